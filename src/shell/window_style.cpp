/*
 * Small helpers that build fonts and recolour widgets, each changing a copy of the widget's
 * palette and setting it back so that the other colours stay.
 */
#include "shell/window_style.h"

#include "view/painting/view_fonts.h"

#include <QPalette>

namespace morubira {

QFont GothicFont(const QString& face, int pixels, bool bold)
{
    QFont f(face);
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

const QString& FixedGothic()
{
    // The family is looked up on the first call only; the reference stays valid for later callers.
    static const QString face = FixedGothicFamily();
    return face;
}

const QString& ProportionalGothic()
{
    static const QString face = ProportionalGothicFamily();
    return face;
}

void SetBackground(QWidget* w, const QColor& color)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, color);
    w->setPalette(p);
    // Without this a plain child widget would not paint the Window colour just set.
    w->setAutoFillBackground(true);
}

void SetTextColor(QWidget* w, const QColor& color)
{
    QPalette p = w->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            p.setColor(group, role, color);
    w->setPalette(p);
}

}  // namespace morubira
