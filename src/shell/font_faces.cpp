/*
 * Maps the two Gothic faces to substitute families and builds fonts sized in pixels, not in
 * DPI-dependent points.
 */
#include "shell/font_faces.h"

void InstallFontSubstitutions()
{
    QFont::insertSubstitution(FixedGothic, QStringLiteral("IPAGothic"));
    QFont::insertSubstitution(ProportionalGothic, QStringLiteral("IPAPGothic"));
}

QFont GothicFont(const QString& face, int pixels, bool bold)
{
    QFont f(face);
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}
