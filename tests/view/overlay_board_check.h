// The whole board on a canvas against the core's state with an overlay laid
// over it: every square's fill from the painting's tables (the decided
// colours over squares without a clue), and each mark of the overlay found
// where it belongs and nowhere else. The overlay expected is the caller's
// own, made independently of the window's.
#pragma once

#include "view/painting/board_overlay.h"
#include "whole_board_check.h"

namespace morubira {

// One line for each square whose picture differs from what its cell, the
// survey and over call for in palette; empty when the picture matches.
inline QStringList OverlaidBoardMismatches(TWorldCanvas& image, const Board& b, const TRegionSurvey& survey,
                                           const TBoardOverlay& overlay, const TViewPalette& palette = StandardPalette)
{
    const auto hex = [](TColor c) { return QStringLiteral("0x%1").arg(c, 6, 16, QLatin1Char('0')); };
    const QRect picture(0, 0, image.Width(), image.Height());
    const auto colourAt = [&](double x, double y) {
        std::int32_t px = 0, py = 0;
        image.WorldToPixel(x, y, px, py);
        return image.PixelColor(px, py).value_or(0xDEADBEEF);
    };
    QStringList out;
    for (int r = 1; r <= b.Rows; ++r)
        for (int c = 1; c <= b.Cols; ++c) {
            const Cell& cell = b.Raw(r, c);
            const TSquareOverlay over = overlay.At(r, c) != nullptr ? *overlay.At(r, c) : TSquareOverlay{};
            TColor fill =
                OverlaidFillColor(cell, &over, survey.WallsDivided, survey.TouchesBorder, palette).value_or(0xDEADBEEF);
            const std::optional<TColor> ink = ClueColor(cell, palette);
            const QRect full = SquareInside(image, b, r, c);
            // Only squares wholly on the picture: the marks need all of it.
            if (!picture.contains(full))
                continue;
            const QString where = QStringLiteral("(%1, %2)").arg(r).arg(c);
            const bool plain = cell.State == CellState::Empty && cell.Clue == 0;
            const TDecidedMark decided = plain ? over.Decided : TDecidedMark::None;
            // A new board shows its grid alone: an open square not drawn since
            // keeps the board area's colour throughout.
            if (plain && decided == TDecidedMark::None && image.PixelColor(full.left(), full.top()) == palette.BoardArea)
                fill = palette.BoardArea;
            // Without a number every pixel is the fill or a mark's colour;
            // a number is drawn smooth, so there only the probes below count.
            if (!ink) {
                QString wrong;
                for (int y = full.top(); y <= full.bottom() && wrong.isEmpty(); ++y)
                    for (int x = full.left(); x <= full.right() && wrong.isEmpty(); ++x) {
                        const TColor got = image.PixelColor(x, y).value_or(0xDEADBEEF);
                        const bool edge = x == full.left() || x == full.right() || y == full.top() || y == full.bottom();
                        const bool allowed =
                            got == fill ||
                            (!edge && ((decided != TDecidedMark::None && got == palette.DecidedMark) ||
                                       (over.Clash && got == palette.ClashFrame) ||
                                       (over.Partner && got == palette.GuideFrame) ||
                                       (over.Unpaired && got == palette.GuideMark)));
                        if (!allowed)
                            wrong = QStringLiteral("%1: %2 at pixel (%3, %4), fill %5")
                                        .arg(where, hex(got))
                                        .arg(x)
                                        .arg(y)
                                        .arg(hex(fill));
                    }
                if (!wrong.isEmpty()) {
                    out << wrong;
                    continue;
                }
            } else {
                // A number's square carries no decided mark, however the overlay has it.
                if (palette.DecidedMark != *ink)
                    for (int y = full.top(); y <= full.bottom(); ++y)
                        for (int x = full.left(); x <= full.right(); ++x)
                            if (image.PixelColor(x, y) == palette.DecidedMark) {
                                out << QStringLiteral("%1: a decided mark over the number").arg(where);
                                y = full.bottom();
                                break;
                            }
                for (int x = full.left(); x <= full.right(); ++x)
                    for (const int y : {full.top(), full.bottom()})
                        if (const TColor got = image.PixelColor(x, y).value_or(0); got != fill) {
                            out << QStringLiteral("%1: edge %2, fill %3 expected").arg(where, hex(got), hex(fill));
                            x = full.right();
                            break;
                        }
            }
            // Probes, in world units from the square's centre: each mark where it belongs, or the fill.
            const double cx = 2.0 * c - 1 - b.Cols;
            const double cy = 2.0 * r - 1 - b.Rows;
            const auto probe = [&](const char* what, double dx, double dy, bool present, TColor mark) {
                const TColor got = colourAt(cx + dx, cy + dy);
                if (present ? got != mark : got == mark && mark != fill)
                    out << QStringLiteral("%1: %2 %3 (%4 there)")
                               .arg(where, QString::fromLatin1(what), present ? QStringLiteral("missing")
                                                                              : QStringLiteral("drawn"),
                                    hex(got));
            };
            if (!ink) {
                // The dot fills the centre; the hatching crosses it but leaves the space beside its middle stroke.
                probe("decided mark", 0, 0, decided != TDecidedMark::None, palette.DecidedMark);
                probe("island dot", 0.15, 0.15, decided == TDecidedMark::Island, palette.DecidedMark);
            }
            probe("clash frame", -1 + ClashFrameInset, 0, over.Clash, palette.ClashFrame);
            probe("partner frame", 0, -1 + GuideFrameInset, over.Partner, palette.GuideFrame);
            const double guide = -(GuideMarkFrom + GuideMarkTo) / 2;
            probe("unpaired mark", guide, guide, over.Unpaired, palette.GuideMark);
        }
    return out;
}

}  // namespace morubira
