// The window's two Japanese Gothic faces and their mapping onto the fonts installed here.
#pragma once

#include <QFont>
#include <QString>

inline const QString FixedGothic = QStringLiteral("ＭＳ ゴシック");
inline const QString ProportionalGothic = QStringLiteral("ＭＳ Ｐゴシック");

// Maps the two faces onto IPAGothic and IPAPGothic; call once, after the application object exists.
void InstallFontSubstitutions();

// A font of the given face, pixel height and weight.
QFont GothicFont(const QString& face, int pixels, bool bold);
