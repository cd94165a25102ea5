// The lines of a message box's text. Japanese has no spaces to wrap at, so a
// box that wraps by itself breaks wherever its width runs out and may leave a
// character or two alone on the last line; here a line too wide is broken
// into lines of even width instead, at a 「、」「。」「：」 where one is near.
#pragma once

#include <QFont>
#include <QString>

namespace morubira {

// text with each line wider than maxWidth (pixels in font) broken
// into lines no wider than that, as even as the breaks allow; a break where
// the lines meet at a blank drops the blank. Lines that fit stay as they are.
QString BreakMessageLines(const QString& text, const QFont& font, int maxWidth);

}  // namespace morubira
