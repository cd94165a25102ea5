/*
 * Turns a board into a list of coloured, numbered squares and draws that list through a painter,
 * as SVG text or onto the sheets of a paged device. BoardFigure settles the fill and number
 * colours once, so the drawing functions need neither the board nor its survey. PaintBoardFigure
 * and BoardFigureSvg work in the same order: fills, grid lines, the frame on paper, then the
 * numbers, so later shapes lie over earlier ones. Both take their proportions from the shares
 * below. PrintFigurePages sets the captions and leaves each board to PaintBoardFigure.
 */
#include "view/painting/board_figure.h"

#include "view/painting/board_painter.h"
#include "view/painting/view_fonts.h"

#include <QFont>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

namespace morubira {

namespace {

// Grid lines and numbers in proportion to the square, as the painting has
// them: a line a twentieth of the square, numbers two thirds of it high. On
// paper the frame is three lines wide, so the board's edge reads at a glance.
constexpr double LineShare = 1.0 / 20;
constexpr double FrameShare = 3 * LineShare;
constexpr double NumberShare = 2.0 / 3;
constexpr TColor PaperColor = 0xFFFFFF;
constexpr TColor InkColor = 0x000000;

// The grid lines drawn one by one: on paper only those inside the frame.
int FirstLine(const TBoardFigure& figure)
{
    return figure.Style == TFigureStyle::Paper ? 1 : 0;
}

QColor ToQColor(TColor c)
{
    return QColor::fromRgb(ColorToRgb(c));
}

// TColor holds red in its low byte, so the bytes are written from the lowest up: 0x005FAF becomes
// #AF5F00.
std::string SvgColor(TColor c)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", c & 0xFFu, (c >> 8) & 0xFFu, (c >> 16) & 0xFFu);
    return text;
}

// Short and exact enough for a drawing: at most three decimals, no trailing zeros.
std::string Num(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", v);
    std::string s = text;
    while (s.back() == '0')
        s.pop_back();
    // 12.500 has become 12.5 by now, while 100.000 has become "100." and still has to lose its
    // point.
    if (s.back() == '.')
        s.pop_back();
    // A tiny negative such as -0.0001 is rounded to -0.000 and stripped to "-0".
    return s == "-0" ? "0" : s;
}

// Appending piece by piece spares the temporaries of a chain of operator+,
// and GCC 12 at -O3 misreads those as overlapping copies.
template <typename... Pieces>
void Append(std::string& out, const Pieces&... pieces)
{
    (out.append(std::string_view(pieces)), ...);
}

} // namespace

// Squares are pushed row by row, the order in which TBoardFigure::At computes its index.
TBoardFigure BoardFigure(const Board& board, const TRegionSurvey& survey, TFigureStyle style,
                         const TViewPalette& palette)
{
    TBoardFigure figure;
    figure.Rows = board.Rows;
    figure.Cols = board.Cols;
    figure.Style = style;
    figure.Squares.reserve(static_cast<std::size_t>(board.SquareCount()));
    for (int r = 1; r <= board.Rows; ++r)
        for (int c = 1; c <= board.Cols; ++c) {
            const Cell& cell = board.Raw(r, c);
            TFigureSquare square;
            // Paper tells only walls apart: undecided squares and islands are both white, and
            // neither marks nor the survey count. A clue of 0 is copied as it is, since the
            // drawing skips it.
            if (style == TFigureStyle::Paper) {
                square.Fill = cell.State == CellState::Wall ? PaperWallColor : PaperColor;
                square.Clue = cell.Clue;
                square.ClueColor = InkColor;
            } else {
                // A Border square has no fill of its own and takes the board area's colour.
                // Without a clue colour, Clue keeps its 0 and no number is drawn.
                square.Fill =
                    CellFillColor(cell, survey.WallsDivided, survey.TouchesBorder, palette).value_or(palette.BoardArea);
                if (const auto clue = ClueColor(cell, palette)) {
                    square.Clue = cell.Clue;
                    square.ClueColor = *clue;
                }
            }
            figure.Squares.push_back(square);
        }
    return figure;
}

// The margins add one square to each dimension, hence the + 1. A 10 x 10 board in a target of 220
// x 330 gets min(20, 30) = 20 per square, so it is 200 x 200 with its corner 10 from the left and
// 65 from the top.
QRectF FigureRect(const TBoardFigure& figure, const QRectF& target)
{
    if (figure.Rows < 1 || figure.Cols < 1 || target.width() <= 0 || target.height() <= 0)
        return {};
    const double side = std::min(target.width() / (figure.Cols + 1), target.height() / (figure.Rows + 1));
    const QSizeF size(side * figure.Cols, side * figure.Rows);
    return QRectF(target.center() - QPointF(size.width() / 2, size.height() / 2), size);
}

void PaintBoardFigure(QPainter& painter, const TBoardFigure& figure, const QRectF& target)
{
    const QRectF board = FigureRect(figure, target);
    // An empty rectangle also stands for a figure without rows or columns, so this return keeps
    // the division by Cols below from dividing by zero.
    if (board.isEmpty())
        return;
    const double side = board.width() / figure.Cols;
    painter.save();
    // Square edges often fall between pixels; smoothed, neighbouring fills would blend with what
    // is below and leave faint seams.
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (int r = 1; r <= figure.Rows; ++r)
        for (int c = 1; c <= figure.Cols; ++c)
            painter.fillRect(QRectF(board.left() + (c - 1) * side, board.top() + (r - 1) * side, side, side),
                             ToQColor(figure.At(r, c).Fill));

    painter.setRenderHint(QPainter::Antialiasing, true);
    QPen pen(Qt::black);
    pen.setWidthF(side * LineShare);
    // Square caps reach half a line width past the ends, which fills the corners where the outer
    // lines of the screen style meet.
    pen.setCapStyle(Qt::SquareCap);
    painter.setPen(pen);
    const int first = FirstLine(figure);
    for (int i = first; i <= figure.Rows - first; ++i)
        painter.drawLine(QPointF(board.left(), board.top() + i * side), QPointF(board.right(), board.top() + i * side));
    for (int j = first; j <= figure.Cols - first; ++j)
        painter.drawLine(QPointF(board.left() + j * side, board.top()), QPointF(board.left() + j * side, board.bottom()));
    // The frame comes after the inner lines and covers their ends: it reaches 1.5 line widths
    // outwards from the edge, their caps only half of one.
    if (figure.Style == TFigureStyle::Paper) {
        pen.setWidthF(side * FrameShare);
        pen.setJoinStyle(Qt::MiterJoin);
        // The painter keeps its own copy of the pen, so the changed width and join count only once
        // it is set again.
        painter.setPen(pen);
        // drawRect fills with the current brush, and a brush left by the caller would hide the
        // squares.
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(board);
    }

    QFont font(FixedGothicFamily());
    font.setBold(true);
    // QFont accepts only pixel sizes above 0, and a very small square would round to 0.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(side * NumberShare))));
    painter.setFont(QFont(font, painter.device()));
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    for (int r = 1; r <= figure.Rows; ++r)
        for (int c = 1; c <= figure.Cols; ++c) {
            const TFigureSquare& square = figure.At(r, c);
            if (square.Clue == 0)
                continue;
            painter.setPen(ToQColor(square.ClueColor));
            painter.drawText(QRectF(board.left() + (c - 1) * side, board.top() + (r - 1) * side, side, side),
                             Qt::AlignCenter, QString::number(square.Clue));
        }
    painter.restore();
}

// With a side of 20, a board of 9 columns gives a width of 200: 180 for the squares and 10 on
// either side.
std::string BoardFigureSvg(const TBoardFigure& figure, double side)
{
    const double margin = side / 2;
    const double width = side * (figure.Cols + 1);
    const double height = side * (figure.Rows + 1);
    std::string svg;
    Append(svg, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    Append(svg, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"", Num(width), "\" height=\"", Num(height),
           "\" viewBox=\"0 0 ", Num(width), " ", Num(height), "\">\n");
    // The counterpart of switching antialiasing off for the fills in PaintBoardFigure.
    Append(svg, "<g shape-rendering=\"crispEdges\">\n");
    for (int r = 1; r <= figure.Rows; ++r)
        for (int c = 1; c <= figure.Cols; ++c)
            Append(svg, "<rect x=\"", Num(margin + (c - 1) * side), "\" y=\"", Num(margin + (r - 1) * side),
                   "\" width=\"", Num(side), "\" height=\"", Num(side), "\" fill=\"", SvgColor(figure.At(r, c).Fill),
                   "\"/>\n");
    Append(svg, "</g>\n");

    // All grid lines go into one path: M moves to a line's start, H or V draws to an absolute x or
    // y.
    std::string path;
    const int first = FirstLine(figure);
    for (int i = first; i <= figure.Rows - first; ++i)
        Append(path, "M", Num(margin), " ", Num(margin + i * side), "H", Num(margin + figure.Cols * side));
    for (int j = first; j <= figure.Cols - first; ++j)
        Append(path, "M", Num(margin + j * side), " ", Num(margin), "V", Num(margin + figure.Rows * side));
    // A paper board of one square has no inner lines, and its path stays empty.
    if (!path.empty())
        Append(svg, "<path d=\"", path, "\" fill=\"none\" stroke=\"#000000\" stroke-width=\"", Num(side * LineShare),
               "\" stroke-linecap=\"square\"/>\n");
    if (figure.Style == TFigureStyle::Paper)
        Append(svg, "<path d=\"M", Num(margin), " ", Num(margin), "H", Num(margin + figure.Cols * side), "V",
               Num(margin + figure.Rows * side), "H", Num(margin), "Z\" fill=\"none\" stroke=\"#000000\" stroke-width=\"",
               Num(side * FrameShare), "\" stroke-linejoin=\"miter\"/>\n");

    // The text elements inherit font and anchoring from this group; both anchors are central, so
    // each number is placed by its square's middle, c - 0.5 and r - 0.5 squares from the board's
    // corner.
    Append(svg, "<g font-family=\"IPAGothic, monospace\" font-weight=\"bold\" font-size=\"", Num(side * NumberShare),
           "\" text-anchor=\"middle\" dominant-baseline=\"central\">\n");
    for (int r = 1; r <= figure.Rows; ++r)
        for (int c = 1; c <= figure.Cols; ++c) {
            const TFigureSquare& square = figure.At(r, c);
            if (square.Clue == 0)
                continue;
            Append(svg, "<text x=\"", Num(margin + (c - 0.5) * side), "\" y=\"", Num(margin + (r - 0.5) * side),
                   "\" fill=\"", SvgColor(square.ClueColor), "\">", std::to_string(square.Clue), "</text>\n");
        }
    Append(svg, "</g>\n</svg>\n");
    return svg;
}

bool PrintFigurePages(QPagedPaintDevice& device, const std::vector<TFigurePage>& pages)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const QRectF sheet(0, 0, device.width(), device.height());
    // A caption of 14 points, whatever the device's resolution.
    const double captionHeight = device.logicalDpiY() * 14.0 / 72.0;
    QFont captionFont(ProportionalGothicFamily());
    // At 600 dots per inch, 14 points are 116.67 pixels, set as 117.
    captionFont.setPixelSize(std::max(1, static_cast<int>(std::lround(captionHeight))));
    for (std::size_t i = 0; i < pages.size(); ++i) {
        // begin has already opened the first sheet, so only later pages ask for a new one.
        if (i > 0 && !device.newPage()) {
            painter.end();
            return false;
        }
        painter.setFont(QFont(captionFont, &device));
        painter.setPen(Qt::black);
        const QRectF caption(sheet.left(), sheet.top(), sheet.width(), captionHeight * 1.5);
        painter.drawText(caption, Qt::AlignHCenter | Qt::AlignTop, pages[i].Caption);
        // The caption's strip is one and a half text heights; the board is centred in what remains
        // below it, not on the whole sheet.
        const QRectF rest(sheet.left(), caption.bottom(), sheet.width(), sheet.height() - caption.height());
        PaintBoardFigure(painter, pages[i].Figure, rest);
    }
    return painter.end();
}

}  // namespace morubira
