/*
 * Turns world coordinates into pixels and draws lines, boxes, flood fills and text straight into
 * the memory of one 32-bit image. A drawing call first maps its points with WorldToPixel, then a
 * pixel routine clips and writes, and the changed rectangle goes to PictureChanged. The pen
 * position carries over from one line to the next. The colour filter must learn of any colour that
 * may stay in the picture, because DrawUprightBox skips its search when the filter rules a colour
 * out; an extra mark costs a search, a missing one a wrong fill. Flood-fill stamps depend on the
 * picture size and text cells on the font, so changing either discards them.
 */
#include "view/painting/world_canvas.h"

#include "board/checked.h"
#include "board/errors.h"
#include "view/painting/view_fonts.h"

#include <QPainter>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace morubira {

void ThrowCoordinateRange(double v)
{
    throw ERangeError("範囲外の値です: 座標 " + std::to_string(v));
}

// The order matters: the origin is taken from the picture's size, so the picture comes first, and
// SetFontSize creates the font metrics that text drawing dereferences. PictureChanged runs the
// empty base version here, since a derived class is not yet constructed.
TWorldCanvas::TWorldCanvas(QSize pixels)
{
    Font.setFamily(FixedGothicFamily());
    ResizePicture(pixels);
    SetOrigin(Width() / 2, Height() / 2);
    SetScale(60);
    SetFontSize(12);
    ResetAxes();
}

// Negative sizes count as zero. The image is Format_RGB32, four bytes a pixel, so its rows have no
// padding; the drawing routines rely on this when they address a pixel as y * width + x.
void TWorldCanvas::ResizePicture(QSize pixels)
{
    const int w = std::max(0, pixels.width());
    const int h = std::max(0, pixels.height());
    if (!Pic.isNull() && Pic.width() == w && Pic.height() == h)
        return;
    QImage next(w, h, QImage::Format_RGB32);
    next.fill(ColorToRgb(Background));
    // A null picture has width and height 0, so the first sizing copies no rows.
    const int keepW = std::min(w, Pic.width());
    const int keepH = std::min(h, Pic.height());
    for (int y = 0; y < keepH; ++y)
        std::memcpy(next.scanLine(y), Pic.constScanLine(y), static_cast<std::size_t>(keepW) * sizeof(QRgb));
    Pic = std::move(next);
    // Sized again by the first flood fill that needs it: most boxes never do.
    Visit.clear();
    Visit.shrink_to_fit();
    // Goes with the emptied stamps: the next flood fill allocates zeroed stamps and counts from 1
    // again.
    Generation = 0;
    // The filter is added to, not reset, because the kept part of the picture still holds its old
    // colours.
    Colors.Add(ColorToRgb(Background));
    PictureChanged(QRect(0, 0, w, h));
}

std::optional<TColor> TWorldCanvas::PixelColor(int px, int py) const
{
    if (px < 0 || py < 0 || px >= Width() || py >= Height())
        return std::nullopt;
    return RgbToColor(Pic.pixel(px, py));
}

// Drops empty rectangles, such as the one StrokeTo returns for a line that misses the picture, so
// PictureChanged is not called for nothing.
void TWorldCanvas::Changed(const QRect& pixels)
{
    if (!pixels.isEmpty())
        PictureChanged(pixels);
}

// Called after Font has been altered, with a copy of its former value. Text cells are keyed by
// text and colours but not by font, so they must go whenever the font differs. The test for
// missing metrics makes the first call build them even if the font is unchanged.
void TWorldCanvas::FontChanged(const QFont& before)
{
    if (Metrics && Font == before)
        return;
    Metrics.emplace(Font);
    TextCells.clear();
}

void TWorldCanvas::SetFontStyle(unsigned styles)
{
    const QFont before = Font;
    FontStyles = styles;
    Font.setBold((styles & FontBold) != 0);
    Font.setItalic((styles & FontItalic) != 0);
    Font.setUnderline((styles & FontUnderline) != 0);
    Font.setStrikeOut((styles & FontStrikeOut) != 0);
    FontChanged(before);
}

// 12 points become 16 pixels and 10 points become 13 (13.33 rounded). Zero or negative points give
// a font of 1 pixel, while GetFontSize still returns the number passed in.
void TWorldCanvas::SetFontSize(int points)
{
    const QFont before = Font;
    FontPoints = points;
    // Points at 96 pixels per inch, as the canvas of a standard screen measures them.
    Font.setPixelSize(std::max(1, RoundToInt32(points * 96.0 / 72.0)));
    FontChanged(before);
}

void TWorldCanvas::SetFontFamily(const QString& family)
{
    const QFont before = Font;
    Font.setFamily(family);
    FontChanged(before);
}

void TWorldCanvas::SetOrigin(std::int32_t x, std::int32_t y)
{
    OriginX = x;
    OriginY = y;
}

void TWorldCanvas::MoveOrigin(std::int32_t dx, std::int32_t dy)
{
    // Both sums are formed before either is stored, so an exception from the second cannot leave
    // the origin moved along one axis only.
    const std::int32_t x = CheckedAdd(OriginX, dx);
    const std::int32_t y = CheckedAdd(OriginY, dy);
    OriginX = x;
    OriginY = y;
}

void TWorldCanvas::ResetAxes()
{
    Axes = {{{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}}};
}

// Scales whole rows, the constant term included: with sx = 2, h = x + 0.5 becomes 2x + 1. A factor
// of 0 makes the axes impossible to invert, and PixelToWorld then throws.
void TWorldCanvas::ScaleAxes(double sx, double sy)
{
    for (double& a : Axes[0])
        a *= sx;
    for (double& a : Axes[1])
        a *= sy;
}

// Pixel rows count downwards, so the vertical part is subtracted from the origin. With scale 60,
// origin (100, 100) and identity axes, the point (1, 0.5) lands on pixel (160, 70). The world
// point is remembered before rounding, so it is kept even when the rounding throws.
void TWorldCanvas::WorldToPixel(double x, double y, std::int32_t& px, std::int32_t& py)
{
    LastWorldX = x;
    LastWorldY = y;
    const double h = Axes[0][0] * x + Axes[0][1] * y + Axes[0][2];
    const double v = Axes[1][0] * x + Axes[1][1] * y + Axes[1][2];
    px = RoundToInt32(static_cast<double>(Scale) * h + static_cast<double>(OriginX));
    py = RoundToInt32(static_cast<double>(OriginY) - static_cast<double>(Scale) * v);
}

// Undoes the origin and scale, then the constant terms, then solves the remaining two equations by
// their determinant. With scale 60, origin (100, 100) and identity axes, pixel (160, 70) gives du
// = 60 and dv = 30, hence (1, 0.5).
void TWorldCanvas::PixelToWorld(std::int32_t px, std::int32_t py, double& x, double& y) const
{
    const std::int32_t du = CheckedSub(px, OriginX);
    const std::int32_t dv = CheckedSub(OriginY, py);
    const double det = Axes[0][0] * Axes[1][1] - Axes[0][1] * Axes[1][0];
    // Floating-point division by zero would yield infinities or NaN instead of an error, so it is
    // tested by hand. x and y are left unwritten when this throws.
    if (Scale == 0 || det == 0.0)
        throw EOverflowError("浮動小数点のゼロ除算が発生しました（画素から座標への変換）");
    const double u = static_cast<double>(du) / Scale - Axes[0][2];
    const double v = static_cast<double>(dv) / Scale - Axes[1][2];
    x = (Axes[1][1] * u - Axes[0][1] * v) / det;
    y = (Axes[0][0] * v - Axes[1][0] * u) / det;
}

void TWorldCanvas::FillBackground(TColor c)
{
    // The brush is not used, so its colour and style stay as they are.
    Background = c;
    Pic.fill(ColorToRgb(c));
    // Every pixel has just been overwritten, so the filter may forget all earlier colours and hold
    // the background alone.
    Colors.Reset();
    Colors.Add(ColorToRgb(c));
    PictureChanged(Pic.rect());
}

void TWorldCanvas::MoveToPixel(std::int32_t px, std::int32_t py)
{
    PenX = px;
    PenY = py;
}

void TWorldCanvas::MoveToWorld(double x, double y)
{
    std::int32_t px = 0, py = 0;
    WorldToPixel(x, y, px, py);
    MoveToPixel(px, py);
}

void TWorldCanvas::LineToWorld(double x, double y)
{
    std::int32_t px = 0, py = 0;
    WorldToPixel(x, y, px, py);
    LineToPixel(px, py);
}

void TWorldCanvas::DrawLine(double x1, double y1, double x2, double y2)
{
    MoveToWorld(x1, y1);
    LineToWorld(x2, y2);
}

// Stamps a square of PenWidth pixels a side, clipped to the picture. It neither reports the change
// nor records the colour; StrokeTo does the latter and returns the rectangle for its caller to
// report.
void TWorldCanvas::PlotPen(int px, int py)
{
    QRgb* bits = reinterpret_cast<QRgb*>(Pic.bits());
    const int w = Width();
    const int h = Height();
    const QRgb c = ColorToRgb(PenColor);
    if (PenWidth == 1) {
        if (px >= 0 && py >= 0 && px < w && py < h)
            bits[static_cast<std::size_t>(py) * w + px] = c;
        return;
    }
    // The division truncates towards zero, so an even width reaches further right and down: width
    // 2 covers offsets 0 to 1, width 3 covers -1 to 1, width 4 covers -1 to 2.
    const int lo = -(PenWidth - 1) / 2;
    for (int dy = lo; dy < lo + PenWidth; ++dy)
        for (int dx = lo; dx < lo + PenWidth; ++dx) {
            // Widened so that adding the offset to a pixel near the int limit cannot overflow.
            const long long x = static_cast<long long>(px) + dx;
            const long long y = static_cast<long long>(py) + dy;
            if (x >= 0 && y >= 0 && x < w && y < h)
                bits[static_cast<std::size_t>(y) * w + static_cast<std::size_t>(x)] = c;
        }
}

void TWorldCanvas::LineToPixel(std::int32_t px, std::int32_t py)
{
    Changed(StrokeTo(px, py));
}

// Draws from the pen position up to but not including the given pixel, and returns bounds of what
// changed without reporting them, so a caller can join several strokes into one report. The pen
// moves before any early return, so a clipped line still leaves it at the end point.
QRect TWorldCanvas::StrokeTo(std::int32_t px, std::int32_t py)
{
    const long long x0 = PenX, y0 = PenY, x1 = px, y1 = py;
    PenX = px;
    PenY = py;
    Colors.Add(ColorToRgb(PenColor));
    const long long w = Width(), h = Height();
    const long long pad = PenWidth;
    // A line wholly beside the picture changes nothing; skipping it keeps
    // lines far outside a zoomed-in view from costing their whole length.
    if ((x0 < -pad && x1 < -pad) || (y0 < -pad && y1 < -pad) || (x0 >= w + pad && x1 >= w + pad) ||
        (y0 >= h + pad && y1 >= h + pad))
        return {};
    if (x0 == x1 && y0 == y1)
        return {};
    const long long dx = std::llabs(x1 - x0), dy = std::llabs(y1 - y0);
    const long long sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    if (PenWidth == 1 && (dx == 0 || dy == 0)) {
        // Straight lines, the board's only kind: clip once, then plot the run.
        QRgb* bits = reinterpret_cast<QRgb*>(Pic.bits());
        const QRgb c = ColorToRgb(PenColor);
        if (dy == 0) {
            if (y0 < 0 || y0 >= h)
                return {};
            // The start pixel belongs to the run and the end pixel does not, whichever way the
            // line goes: from 2 to 5 it is 2 to 4, from 5 to 2 it is 3 to 5.
            long long a = sx > 0 ? x0 : x1 + 1, b = sx > 0 ? x1 - 1 : x0;
            a = std::max(a, 0LL);
            b = std::min(b, w - 1);
            if (a > b)
                return {};
            std::fill(bits + y0 * w + a, bits + y0 * w + b + 1, c);
            return QRect(static_cast<int>(a), static_cast<int>(y0), static_cast<int>(b - a + 1), 1);
        } else {
            if (x0 < 0 || x0 >= w)
                return {};
            long long a = sy > 0 ? y0 : y1 + 1, b = sy > 0 ? y1 - 1 : y0;
            a = std::max(a, 0LL);
            b = std::min(b, h - 1);
            if (a > b)
                return {};
            for (long long y = a; y <= b; ++y)
                bits[y * w + x0] = c;
            return QRect(static_cast<int>(x0), static_cast<int>(a), 1, static_cast<int>(b - a + 1));
        }
    }
    // Bresenham's walk; err tracks how far the pixels stray from the true line. From (0, 0) to (3,
    // 1) err starts at 2, and the pixels plotted are (0, 0), (1, 0) and (2, 1).
    long long err = dx - dy;
    long long x = x0, y = y0;
    while (x != x1 || y != y1) {
        // Pixels far outside are stepped through but not plotted: the error term has to advance
        // over them for the visible part to fall on the right pixels.
        if (x >= -pad && y >= -pad && x < w + pad && y < h + pad)
            PlotPen(static_cast<int>(x), static_cast<int>(y));
        // Both tests use the value from before this step; using the updated err in the second
        // would change which pixels are chosen.
        const long long e2 = 2 * err;
        if (e2 > -dy) {
            err -= dy;
            x += sx;
        }
        if (e2 < dx) {
            err += dx;
            y += sy;
        }
    }
    // The bounds are widened by the pen width and clamped while still 64-bit, so narrowing to int
    // loses nothing. They may be larger than the pixels really touched.
    const QRect span = QRect(QPoint(static_cast<int>(std::clamp(std::min(x0, x1) - pad, 0LL, w)),
                                    static_cast<int>(std::clamp(std::min(y0, y1) - pad, 0LL, h))),
                             QPoint(static_cast<int>(std::clamp(std::max(x0, x1) + pad, 0LL, w)),
                                    static_cast<int>(std::clamp(std::max(y0, y1) + pad, 0LL, h))));
    return span & Pic.rect();
}

void TWorldCanvas::FloodFillAt(TFillStyle style, double x, double y)
{
    std::int32_t px = 0, py = 0;
    WorldToPixel(x, y, px, py);
    FloodFillPixel(style, px, py);
}

// FillToBorder spreads over everything except the pen colour, FillSurface over pixels that match
// the start pixel. A start outside the picture or a clear brush does nothing. The fill works on
// horizontal runs with an explicit stack, so a large area cannot exhaust the call stack.
void TWorldCanvas::FloodFillPixel(TFillStyle style, std::int32_t px, std::int32_t py)
{
    const int w = Width();
    const int h = Height();
    if (px < 0 || py < 0 || px >= w || py >= h || BrushStyle == TBrushStyle::Clear)
        return;
    QRgb* bits = reinterpret_cast<QRgb*>(Pic.bits());
    const QRgb brush = ColorToRgb(BrushColor);
    const QRgb key = style == TFillStyle::FillToBorder ? ColorToRgb(PenColor) : bits[static_cast<std::size_t>(py) * w + px];
    const bool toBorder = style == TFillStyle::FillToBorder;
    // The surface already has the brush colour, so filling it would change no pixel.
    if (!toBorder && key == brush)
        return;
    Colors.Add(brush);
    const std::size_t pixels = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    if (Visit.size() != pixels) {
        Visit.assign(pixels, 0);
        Generation = 0;
    }
    // When the counter wraps to 0, stamps left by old fills could match a new generation, so all
    // are cleared and counting restarts at 1. Zero thus always means not visited.
    if (++Generation == 0) {
        std::fill(Visit.begin(), Visit.end(), 0u);
        Generation = 1;
    }
    const std::uint32_t gen = Generation;
    std::uint32_t* visit = Visit.data();
    // The stamp is needed besides the colour: in a border fill, a pixel just painted in the brush
    // colour would otherwise still count as open and the fill would never end.
    auto open = [&](std::size_t i) { return visit[i] != gen && ((bits[i] == key) != toBorder); };

    int minX = px, maxX = px, minY = py, maxY = py;
    Seeds.clear();
    Seeds.push_back({px, py});
    while (!Seeds.empty()) {
        const TSeed s = Seeds.back();
        Seeds.pop_back();
        const std::size_t row = static_cast<std::size_t>(s.Y) * w;
        // Another seed's run may have covered this pixel since it was pushed.
        if (!open(row + s.X))
            continue;
        int l = s.X, r = s.X;
        while (l > 0 && open(row + l - 1))
            --l;
        while (r + 1 < w && open(row + r + 1))
            ++r;
        std::fill(bits + row + l, bits + row + r + 1, brush);
        std::fill(visit + row + l, visit + row + r + 1, gen);
        minX = std::min(minX, l);
        maxX = std::max(maxX, r);
        minY = std::min(minY, s.Y);
        maxY = std::max(maxY, s.Y);
        // Looks only straight above and below the run, so the fill does not slip through a
        // diagonal gap. One seed is pushed per open stretch: if a run from 3 to 9 has open
        // neighbours at 3 to 5 and 8 to 9, the seeds are 3 and 8.
        for (int ny : {s.Y - 1, s.Y + 1}) {
            if (ny < 0 || ny >= h)
                continue;
            const std::size_t nrow = static_cast<std::size_t>(ny) * w;
            bool inRun = false;
            for (int x = l; x <= r; ++x) {
                const bool o = open(nrow + x);
                if (o && !inRun)
                    Seeds.push_back({x, ny});
                inRun = o;
            }
        }
    }
    Changed(QRect(QPoint(minX, minY), QPoint(maxX, maxY)));
}

// The height is that of the font, whatever the text, so an empty string measures 0 wide but a full
// line high.
void TWorldCanvas::TextSizeOf(const QString& text, int& w, int& h) const
{
    w = Metrics->horizontalAdvance(text);
    h = Metrics->height();
}

// The world point is mapped first, then shifted by the text size according to the letters, which
// may be in either case. Centring halves in whole pixels: a text 21 wide at pixel 100 starts at
// 90. A solid brush copies a cached opaque cell; a clear one draws the glyphs over what is there.
void TWorldCanvas::TextAt(char hAlign, char vAlign, double x, double y, std::int32_t dx, std::int32_t dy,
                          const QString& text)
{
    std::int32_t left = 0, top = 0;
    WorldToPixel(x, y, left, top);
    const TTextCell* cached = BrushStyle == TBrushStyle::Solid ? &TextCell(text) : nullptr;
    int w = 0, h = 0;
    if (cached) {
        w = cached->Pixels.width();
        h = cached->Pixels.height();
    } else {
        TextSizeOf(text, w, h);
    }
    const char ha = static_cast<char>(std::toupper(static_cast<unsigned char>(hAlign)));
    const char va = static_cast<char>(std::toupper(static_cast<unsigned char>(vAlign)));
    if (ha == 'L')
        left = CheckedAdd(left, dx);
    else if (ha == 'R')
        left = CheckedAdd(CheckedSub(left, w), dx);
    else
        left = CheckedAdd(CheckedSub(left, w / 2), dx);
    if (va == 'B')
        top = CheckedSub(CheckedSub(top, h), dy);
    else if (va == 'T')
        top = CheckedSub(top, dy);
    else
        top = CheckedSub(CheckedSub(top, h / 2), dy);

    const QRect cell(left, top, w, h);
    if (cached) {
        // On an opaque background the text is clipped to its cell, so its
        // pixels depend only on the text, the font and the two colours: the
        // rendered cell is kept and copied, which spares the glyph work on
        // every redraw of a board's clues.
        BlitPixels(cached->Pixels, left, top);
        Colors.Merge(cached->Colors);
        Changed(cell & Pic.rect());
        return;
    }
    {
        // The inner block ends the painter before the change is reported, so no painter is active
        // on the picture when PictureChanged runs.
        QPainter p(&Pic);
        p.setFont(Font);
        p.setPen(QColor::fromRgb(ColorToRgb(FontColor)));
        // drawText takes the baseline, not the top edge, hence the added ascent.
        p.drawText(QPoint(left, top + Metrics->ascent()), text);
    }
    Colors.AddAll(); // blended edges of glyphs can be any colour
    // Glyphs of a bold or italic face may reach a little past their advance.
    const int slack = std::max(2, h / 4);
    Changed(cell.adjusted(-slack, -slack, slack, slack) & Pic.rect());
}

// Returns the cell for the text in the current font, ink and paper colours, rendering it on first
// use. The reference holds until the map is cleared, which a font change or a later call here can
// do, so use it at once and do not store it.
const TWorldCanvas::TTextCell& TWorldCanvas::TextCell(const QString& text)
{
    const TTextKey key{text, FontColor, BrushColor};
    auto found = TextCells.find(key);
    if (found != TextCells.end())
        return found->second;
    // Emptied before the new cell is added, so the cell about to be returned survives. This caps
    // the map at 1024 cells.
    if (TextCells.size() >= 1024)
        TextCells.clear();
    int w = 0, h = 0;
    TextSizeOf(text, w, h);
    TTextCell cell;
    cell.Pixels = QImage(std::max(w, 0), std::max(h, 0), QImage::Format_RGB32);
    cell.Pixels.fill(ColorToRgb(BrushColor));
    // Empty text has width 0, which gives a null image that cannot be painted on; BlitPixels then
    // copies nothing.
    if (!cell.Pixels.isNull()) {
        QPainter p(&cell.Pixels);
        p.setFont(Font);
        p.setPen(QColor::fromRgb(ColorToRgb(FontColor)));
        p.drawText(QPoint(0, Metrics->ascent()), text);
    }
    // Records the colours really present, blended glyph edges included, so TextAt can merge them
    // into the picture's filter instead of marking every colour as possible.
    for (int y = 0; y < cell.Pixels.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(cell.Pixels.constScanLine(y));
        for (int x = 0; x < cell.Pixels.width(); ++x)
            cell.Colors.Add(row[x]);
    }
    return TextCells.emplace(key, std::move(cell)).first->second;
}

// Copies the part of src that falls inside the picture; recording colours and reporting the change
// are left to TextAt. With left = -3 the copy starts at picture column 0 and source column 3.
void TWorldCanvas::BlitPixels(const QImage& src, std::int32_t left, std::int32_t top)
{
    const long long x0 = std::max<long long>(left, 0);
    const long long y0 = std::max<long long>(top, 0);
    const long long x1 = std::min<long long>(static_cast<long long>(left) + src.width(), Width());
    const long long y1 = std::min<long long>(static_cast<long long>(top) + src.height(), Height());
    if (x0 >= x1 || y0 >= y1)
        return;
    QRgb* bits = reinterpret_cast<QRgb*>(Pic.bits());
    for (long long y = y0; y < y1; ++y) {
        const QRgb* from = reinterpret_cast<const QRgb*>(src.constScanLine(static_cast<int>(y - top))) + (x0 - left);
        std::memcpy(bits + y * Width() + x0, from, static_cast<std::size_t>(x1 - x0) * sizeof(QRgb));
    }
}

// Picks the alignment so the text lies on the side the offset points to: a positive dx starts it
// right of the point, a negative dx ends it left of the point, and a positive dy sets it above.
void TWorldCanvas::TextNear(std::int32_t dx, std::int32_t dy, double x, double y, const QString& text)
{
    const char ha = dx == 0 ? 'C' : (dx > 0 ? 'L' : 'R');
    const char va = dy == 0 ? 'C' : (dy > 0 ? 'B' : 'T');
    TextAt(ha, va, x, y, dx, dy, text);
}

// Takes both x values first, then both y values, unlike DrawLine. Each line omits its end pixel
// and the next one starts there, so the closed loop covers all four corners and leaves the pen at
// the first.
void TWorldCanvas::DrawFrame(double x1, double x2, double y1, double y2)
{
    MoveToWorld(x1, y1);
    LineToWorld(x1, y2);
    LineToWorld(x2, y2);
    LineToWorld(x2, y1);
    LineToWorld(x1, y1);
}

// Does the work of DrawFilledBox in one pass for a box with sides parallel to the picture and a
// pen of width 1. False means no pixel was changed and the caller must take the general route. The
// corners in drawing order are a (x1, y1), b (x1, y2), c (x2, y2) and d (x2, y1).
bool TWorldCanvas::DrawUprightBox(bool outlineFromBrush, double x1, double x2, double y1, double y2)
{
    std::int32_t ax = 0, ay = 0, bx = 0, by = 0, cx = 0, cy = 0, dx = 0, dy = 0, mx = 0, my = 0;
    WorldToPixel(x1, y1, ax, ay);
    WorldToPixel(x2, y2, cx, cy);
    if (Axes[0][1] == 0 && Axes[1][0] == 0) {
        // Without shear each pixel coordinate follows from one world coordinate.
        bx = ax;
        by = cy;
        dx = cx;
        dy = ay;
    } else {
        WorldToPixel(x1, y2, bx, by);
        WorldToPixel(x2, y1, dx, dy);
    }
    // Leaves the last world point where the closing line of DrawFrame would; mapping the centre
    // further down overwrites it, so it is set again there.
    LastWorldX = x1;
    LastWorldY = y1;
    if (PenWidth != 1 || ax != bx || cx != dx || ay != dy || by != cy)
        return false;
    const int left = std::min(ax, cx), right = std::max(ax, cx);
    const int top = std::min(ay, by), bottom = std::max(ay, by);
    // A box wholly beside the picture changes no pixel: on the largest board
    // at the smallest unit two squares in five are, and each redraw of the
    // board would otherwise draw them all.
    if (right < 0 || bottom < 0 || left >= Width() || top >= Height()) {
        MoveToPixel(ax, ay);
        return true;
    }
    WorldToPixel((x1 + x2) / 2, (y1 + y2) / 2, mx, my);
    LastWorldX = x1;
    LastWorldY = y1;
    // Flipping the two lowest bits twice restores the colour: a black outline gives the frame
    // 0x000003, and a second ^ 3u gives 0x000000 again.
    const TColor frame = (outlineFromBrush ? BrushColor : PenColor) ^ 3u;
    // The inside lies strictly between the frame lines. A centre on a line or
    // off the picture, or a clear brush, fills nothing; and a box of a single
    // pixel, whose frame draws nothing, must not flood the whole picture.
    const bool fills = BrushStyle == TBrushStyle::Solid && mx > left && mx < right && my > top && my < bottom &&
                       mx >= 0 && my >= 0 && mx < Width() && my < Height();
    if (fills) {
        const QRect inside = QRect(QPoint(left + 1, top + 1), QPoint(right - 1, bottom - 1)) & Pic.rect();
        const QRgb stop = ColorToRgb(frame);
        QRgb* bits = reinterpret_cast<QRgb*>(Pic.bits());
        const int w = Width();
        // A clear filter bit proves the frame colour absent and saves the search; a set bit may
        // come from another colour with the same hash, so the pixels are then examined.
        const bool plain = !Colors.MayHold(stop);
        for (int y = inside.top(); y <= inside.bottom() && !plain; ++y) {
            const QRgb* row = bits + static_cast<std::size_t>(y) * w;
            unsigned hits = 0;
            for (int x = inside.left(); x <= inside.right(); ++x)
                hits |= static_cast<unsigned>(row[x] == stop);
            // A flood fill would stop at such a pixel, so filling the whole inside could give a
            // different picture. Nothing has been painted yet, which lets the general route start
            // from an untouched picture.
            if (hits != 0)
                return false;
        }
        // Inside and outline row by row: the two side lines then cost no
        // extra pass down the picture.
        const QRgb fill = ColorToRgb(BrushColor);
        const QRgb outline = ColorToRgb(frame ^ 3u);
        Colors.Add(fill);
        Colors.Add(outline);
        const int h = Height();
        const int from = std::max(left, 0), to = std::min(right, w - 1);
        for (int y = std::max(top, 0); y <= std::min(bottom, h - 1); ++y) {
            QRgb* row = bits + static_cast<std::size_t>(y) * w;
            if (y == top || y == bottom) {
                std::fill(row + from, row + to + 1, outline);
                continue;
            }
            if (left >= 0)
                row[left] = outline;
            std::fill(row + inside.left(), row + inside.right() + 1, fill);
            if (right < w)
                row[right] = outline;
        }
        // Ends with the pen at the first corner, as the closed frame of the general route does.
        MoveToPixel(ax, ay);
    } else {
        // Nothing to fill, so the outline is drawn at once in its final colour. StrokeTo is used
        // rather than LineToPixel so that the box is reported once, not side by side.
        const TColor remembered = PenColor;
        PenColor = frame ^ 3u;
        MoveToPixel(ax, ay);
        StrokeTo(bx, by);
        StrokeTo(cx, cy);
        StrokeTo(dx, dy);
        StrokeTo(ax, ay);
        PenColor = remembered;
    }
    // The frame and the inside together: the box's pixels within the picture.
    Changed(QRect(QPoint(left, top), QPoint(right, bottom)) & Pic.rect());
    return true;
}

void TWorldCanvas::DrawFilledBox(bool outlineFromBrush, double x1, double x2, double y1, double y2)
{
    // An upright box whose inside holds no pixel of the temporary frame
    // colour fills exactly its inside, so that case is filled directly.
    if (DrawUprightBox(outlineFromBrush, x1, x2, y1, y2))
        return;
    const TColor remembered = PenColor;
    // The temporary frame is drawn over by the final one pixel for pixel, so
    // its colour is not left in the picture.
    const TColorFilter colorsBefore = Colors;
    try {
        // A frame in a colour one step off the final outline: the fill stops at
        // it and nowhere else, so old lines and text inside the box are painted over.
        PenColor = (outlineFromBrush ? BrushColor : PenColor) ^ 3u;
        DrawFrame(x1, x2, y1, y2);
        FloodFillAt(TFillStyle::FillToBorder, (x1 + x2) / 2, (y1 + y2) / 2);
        PenColor ^= 3u;
        DrawFrame(x1, x2, y1, y2);
    } catch (...) {
        PenColor = remembered;
        // The temporary frame may be left partly drawn, so no colour can be ruled out any more.
        Colors.AddAll();
        throw;
    }
    // Drops the temporary frame colour from the filter, which lets later boxes with the same
    // outline skip their search. PenColor still holds the final outline colour here, so it must be
    // added before the caller's pen is restored.
    Colors = colorsBefore;
    Colors.Add(ColorToRgb(BrushColor));
    Colors.Add(ColorToRgb(PenColor));
    PenColor = remembered;
}

}  // namespace morubira
