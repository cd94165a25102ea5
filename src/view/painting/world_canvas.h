// The picture of the board view with world coordinates laid over its pixels:
// pen, brush and font, lines, frames, boxes, flood fills and text, all pixel-exact.
// It is not a widget, so the command-line renderer draws through it without a window.
#pragma once

#include "view/painting/view_color.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

#include <array>
#include <bitset>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

namespace morubira {

// The two flood-fill styles: up to the pen colour, or over one colour.
enum class TFillStyle : int { FillSurface = 0, FillToBorder = 1 };

enum class TBrushStyle { Solid, Clear };

// Font style set, one bit each.
enum TFontStyle : unsigned {
    FontBold = 1,
    FontItalic = 2,
    FontUnderline = 4,
    FontStrikeOut = 8,
};

[[noreturn]] void ThrowCoordinateRange(double v);

// Round half to even, as an int32 pixel or position; a value that does not
// fit (or is not a number) is the range error. Done by hand, independent of
// the floating-point rounding mode and without a library call: it runs for
// every corner of every square.
inline std::int32_t RoundToInt32(double v)
{
    constexpr double Limit = 4611686018427387904.0; // 2^62
    if (!(v > -Limit && v < Limit))
        ThrowCoordinateRange(v);
    long long t = static_cast<long long>(v);
    const double frac = v - static_cast<double>(t);
    if (frac > 0.5 || (frac == 0.5 && (t & 1) != 0))
        ++t;
    else if (frac < -0.5 || (frac == -0.5 && (t & 1) != 0))
        --t;
    if (t < std::numeric_limits<std::int32_t>::min() || t > std::numeric_limits<std::int32_t>::max())
        ThrowCoordinateRange(v);
    return static_cast<std::int32_t>(t);
}

class TWorldCanvas {
public:
    // The picture starts at the given size in pixels, filled black, with the
    // origin at its centre, scale 60, a 12-point font and the identity axes.
    explicit TWorldCanvas(QSize pixels = QSize(0, 0));
    virtual ~TWorldCanvas() = default;
    TWorldCanvas(const TWorldCanvas&) = delete;
    TWorldCanvas& operator=(const TWorldCanvas&) = delete;

    // World-to-pixel state; see WorldToPixel.
    std::int32_t OriginX = 0;
    std::int32_t OriginY = 0;
    std::int32_t Scale = 0;
    // Axes[0] = (a11, a12, a13), Axes[1] = (a21, a22, a23).
    std::array<std::array<double, 3>, 2> Axes{};
    double LastWorldX = 0;
    double LastWorldY = 0;

    // The picture in its pixels (device pixels when shown on a high-density screen).
    const QImage& Picture() const { return Pic; }
    int Width() const { return Pic.width(); }
    int Height() const { return Pic.height(); }
    // Changes the picture's size, keeping what fits and filling the rest with
    // the last background colour. The world mapping is left alone.
    void ResizePicture(QSize pixels);
    // The picture's colour at a pixel as 0xBBGGRR; outside the picture, nullopt.
    std::optional<TColor> PixelColor(int px, int py) const;

    // Canvas settings.
    void SetPenColor(TColor c) { PenColor = c; }
    void SetPenWidth(int w) { PenWidth = w < 1 ? 1 : w; }
    void SetBrushColor(TColor c) { BrushColor = c; }
    void SetBrushStyle(TBrushStyle s) { BrushStyle = s; }
    void SetFontStyle(unsigned styles);
    void SetFontSize(int points);
    void SetFontColor(TColor c) { FontColor = c; }
    void SetFontFamily(const QString& family);
    TColor GetPenColor() const { return PenColor; }
    int GetPenWidth() const { return PenWidth; }
    TColor GetBrushColor() const { return BrushColor; }
    TBrushStyle GetBrushStyle() const { return BrushStyle; }
    TColor GetFontColor() const { return FontColor; }
    int GetFontSize() const { return FontPoints; }
    unsigned GetFontStyle() const { return FontStyles; }
    const QFont& GetFont() const { return Font; }

    // Coordinate system.
    void SetOrigin(std::int32_t x, std::int32_t y);
    void MoveOrigin(std::int32_t dx, std::int32_t dy);
    void SetScale(std::int32_t s) { Scale = s; }
    void ResetAxes();
    void ScaleAxes(double sx, double sy);
    // px = Round(Scale*(a11 x + a12 y + a13) + OriginX), py = Round(OriginY - Scale*(a21 x + a22 y + a23)).
    void WorldToPixel(double x, double y, std::int32_t& px, std::int32_t& py);
    // The exact inverse, not rounded.
    void PixelToWorld(std::int32_t px, std::int32_t py, double& x, double& y) const;

    // Drawing, in world coordinates.
    void FillBackground(TColor c);
    void MoveToWorld(double x, double y);
    void LineToWorld(double x, double y);
    void DrawLine(double x1, double y1, double x2, double y2);
    void FloodFillAt(TFillStyle style, double x, double y);
    // dx moves the text right, dy up the screen, whatever the alignment letters
    // ("L"/"R"/else centred; "B"/"T"/else centred).
    void TextAt(char hAlign, char vAlign, double x, double y, std::int32_t dx, std::int32_t dy, const QString& text);
    void TextNear(std::int32_t dx, std::int32_t dy, double x, double y, const QString& text);
    void DrawFrame(double x1, double x2, double y1, double y2);
    void DrawFilledBox(bool outlineFromBrush, double x1, double x2, double y1, double y2);
    void DrawBox(double x1, double x2, double y1, double y2) { DrawFilledBox(false, x1, x2, y1, y2); }

    // Pixel-level forms of the pen operations (end pixel excluded, like a canvas line-to).
    void MoveToPixel(std::int32_t px, std::int32_t py);
    void LineToPixel(std::int32_t px, std::int32_t py);
    void FloodFillPixel(TFillStyle style, std::int32_t px, std::int32_t py);

protected:
    // Called with every rectangle of pixels that a drawing call changed, so a
    // widget can repaint just that part of the screen.
    virtual void PictureChanged(const QRect&) {}

private:
    void PlotPen(int px, int py);
    QRect StrokeTo(std::int32_t px, std::int32_t py);
    void Changed(const QRect& pixels);
    void FontChanged(const QFont& before);
    void TextSizeOf(const QString& text, int& w, int& h) const;
    bool DrawUprightBox(bool outlineFromBrush, double x1, double x2, double y1, double y2);
    struct TTextCell;
    const TTextCell& TextCell(const QString& text);
    void BlitPixels(const QImage& src, std::int32_t left, std::int32_t top);

    QImage Pic;
    TColor PenColor = 0x000000;
    int PenWidth = 1;
    TColor BrushColor = 0xFFFFFF;
    TBrushStyle BrushStyle = TBrushStyle::Solid;
    TColor FontColor = 0x000000;
    int FontPoints = 12;
    unsigned FontStyles = 0;
    QFont Font;
    std::optional<QFontMetrics> Metrics;
    TColor Background = 0x000000;
    // The colours the picture may hold, one bit per hashed colour: a clear bit
    // proves a colour absent, so a box need not look for its frame colour.
    class TColorFilter {
    public:
        void Reset() { Bits.reset(); }
        void Add(QRgb c) { Bits.set(Slot(c)); }
        void AddAll() { Bits.set(); }
        void Merge(const TColorFilter& o) { Bits |= o.Bits; }
        bool MayHold(QRgb c) const { return Bits.test(Slot(c)); }

    private:
        static std::size_t Slot(QRgb c) { return (((c & 0xFFFFFFu) * 2654435761u) >> 20) & 4095u; }
        std::bitset<4096> Bits;
    };
    TColorFilter Colors;
    std::int32_t PenX = 0;
    std::int32_t PenY = 0;

    // Flood-fill bookkeeping kept between fills so a fill allocates nothing:
    // a pixel is visited when its stamp equals the current fill's generation.
    std::vector<std::uint32_t> Visit;
    std::uint32_t Generation = 0;
    struct TSeed {
        int X, Y;
    };
    std::vector<TSeed> Seeds;

    // Rendered text cells on an opaque background, for the current font.
    struct TTextKey {
        QString Text;
        TColor Ink;
        TColor Paper;
        bool operator<(const TTextKey& o) const
        {
            return std::tie(Ink, Paper, Text) < std::tie(o.Ink, o.Paper, o.Text);
        }
    };
    struct TTextCell {
        QImage Pixels;
        TColorFilter Colors;
    };
    std::map<TTextKey, TTextCell> TextCells;
};

}  // namespace morubira
