// The look the window's parts share: the Gothic faces at a pixel size, and
// background and text colours set on a widget's palette.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

namespace morubira {

// The title bar colour of an inactive window, behind the column's panels.
inline const QColor InactiveCaption(191, 205, 219);

QFont GothicFont(const QString& face, int pixels, bool bold);
// The faces the substitutions map to IPAGothic and IPAPGothic.
const QString& FixedGothic();
const QString& ProportionalGothic();

void SetBackground(QWidget* w, const QColor& color);
// Active and inactive only: a disabled control keeps the platform's disabled
// text colour, so what cannot be used looks so.
void SetTextColor(QWidget* w, const QColor& color);

}  // namespace morubira
