// The board's two palettes: the standard one exactly as it always was, the
// second one told apart under simulated protanopia and deuteranopia, the
// control that switches them and the setting that remembers the choice, and a
// help text that names island and wall, not colors alone.
#include "shell/help_text.h"
#include "shell/palette_choice.h"
#include "view/painting/board_painter.h"
#include "view/painting/view_fonts.h"
#include "window_fixture.h"

#include <QCheckBox>
#include <QSettings>
#include <QtTest>

#include <array>
#include <cmath>

using namespace morubira;

namespace {

using TMatrix = std::array<std::array<double, 3>, 3>;

// Machado, Oliveira and Fernandes (2009), severity 1.0, on linear RGB.
constexpr TMatrix Normal{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
// Each row gives one output channel as a mix of red, green and blue. A row adds up to 1, so grey
// stays grey; the negative entries can push a strong colour out of range, which SeenAs clamps.
constexpr TMatrix Protanopia{{{0.152286, 1.052583, -0.204868},
                              {0.114503, 0.786281, 0.099216},
                              {-0.003882, -0.048116, 1.051998}}};
constexpr TMatrix Deuteranopia{{{0.367322, 0.860646, -0.227968},
                                {0.280085, 0.672501, 0.047413},
                                {-0.011820, 0.042940, 0.968881}}};

// A colour in CIELAB: lightness L from 0 to 100, A from green to red, B from blue to yellow.
// Distances here roughly follow what the eye sees, which RGB distances do not.
struct TLab {
    double L, A, B;
};

// Undoes the sRGB curve for a channel of 0 to 255, since the matrices expect linear light: 255
// gives 1, but 128 only about 0.216. Channels up to 10 take the straight part near black.
double Linear(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The colour as seen through the simulation, in CIELAB (D65).
TLab SeenAs(TColor color, const TMatrix& m)
{
    // A TColor keeps red in its lowest byte: 0x0000FF is red and 0x00FFFF yellow.
    const double rgb[3] = {Linear(color & 0xFF), Linear((color >> 8) & 0xFF), Linear((color >> 16) & 0xFF)};
    double s[3];
    for (int i = 0; i < 3; ++i)
        s[i] = std::clamp(m[i][0] * rgb[0] + m[i][1] * rgb[1] + m[i][2] * rgb[2], 0.0, 1.0);
    // Dividing by the D65 white point makes x and z about 1 for white; y needs no division, as its
    // factors already add up to 1.
    const double x = (0.4124 * s[0] + 0.3576 * s[1] + 0.1805 * s[2]) / 0.95047;
    const double y = 0.2126 * s[0] + 0.7152 * s[1] + 0.0722 * s[2];
    const double z = (0.0193 * s[0] + 0.1192 * s[1] + 0.9505 * s[2]) / 1.08883;
    // A cube root, with a straight line below 216/24389, about 0.0089, where the root would be too
    // steep. Black gets f = 16/116, so its L is 116 * 16/116 - 16 = 0.
    auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

// CIE76 colour difference.
double Difference(TColor a, TColor b, const TMatrix& m)
{
    const TLab p = SeenAs(a, m), q = SeenAs(b, m);
    return std::hypot(p.L - q.L, p.A - q.A, p.B - q.B);
}

struct TNamed {
    const char* Name;
    TColor Color;
};

// The fills a player must tell apart: island, wall and undecided, marked or
// not, and the two warning colors of divided walls.
std::vector<TNamed> Fills(const TViewPalette& p)
{
    return {{"Empty", p.Empty},           {"EmptyMarked", p.EmptyMarked},   {"EmptyDivided", p.EmptyDivided},
            {"Island", p.Island},         {"IslandMarked", p.IslandMarked}, {"IslandMarkedAtBorder", p.IslandMarkedAtBorder},
            {"Wall", p.Wall},             {"WallMarked", p.WallMarked},     {"WallDivided", p.WallDivided}};
}

// The clue numbers' three colors and the island fills they are written on.
std::vector<TNamed> ClueColors(const TViewPalette& p)
{
    return {{"ClueExact", p.ClueExact}, {"ClueShort", p.ClueShort},       {"ClueOver", p.ClueOver},
            {"Island", p.Island},       {"IslandMarked", p.IslandMarked}, {"IslandMarkedAtBorder", p.IslandMarkedAtBorder}};
}

// The smallest difference of any pair, and which pair.
std::pair<double, QString> Closest(const std::vector<TNamed>& colors, const TMatrix& m)
{
    // Starts above any real difference, so the first pair replaces it. The inner loop begins after
    // i, so no colour meets itself, which would give 0; nine fills make 36 pairs. On a tie the
    // earlier pair stays.
    std::pair<double, QString> closest{1e9, QString()};
    for (std::size_t i = 0; i < colors.size(); ++i)
        for (std::size_t j = i + 1; j < colors.size(); ++j)
            if (const double d = Difference(colors[i].Color, colors[j].Color, m); d < closest.first)
                closest = {d, QStringLiteral("%1/%2").arg(colors[i].Name, colors[j].Name)};
    return closest;
}

// Well apart at a glance; the standard palette's closest fills under either
// simulation are 2 to 5 apart.
constexpr double MinimumDifference = 20;

QRgb PixelOfSquare(TWindowFixture& f, int r, int c)
{
    // Near the top-left corner, away from a clue's number.
    const QPoint centre = f.SquarePoint(r, c);
    const int unit = f.W->UnitScale();
    return f.W->Image->Picture().pixel(centre.x() - unit / 2, centre.y() - unit / 2);
}

} // namespace

// The pinned values guard the standard palette, the data-driven test measures the second one, and
// the control test follows a click from the check box to the pixels and the stored choice. That
// choice outlives a window, so the control test sets it at its start and ends with Standard again.
class TPaletteTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        InstallGothicSubstitutions();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, Settings.path());
    }

    void theStandardPaletteIsUnchanged();
    void colorBlindFillsStayApartUnderBothSimulations_data();
    void colorBlindFillsStayApartUnderBothSimulations();
    void theControlRepaintsTheBoardAndTheChoiceIsRemembered();
    void theHelpNamesIslandAndWallWheneverItNamesAColor();

private:
    QTemporaryDir Settings;
};

void TPaletteTest::theStandardPaletteIsUnchanged()
{
    const TViewPalette& p = StandardPalette;
    // The values are written out as numbers, so a changed colour fails here. The 15 must grow with
    // the list. On a failure the message is the index from 0: 8 means Island.
    const std::array<std::pair<TColor, TColor>, 15> pinned{{{p.Background, 0x000080},
                                                             {p.BoardArea, 0xFFFF00},
                                                             {p.GridLine, 0x000000},
                                                             {p.EmptyDivided, 0xFF00FF},
                                                             {p.EmptyMarked, 0xFFFF00},
                                                             {p.Empty, 0xFFFF80},
                                                             {p.IslandMarkedAtBorder, 0x005FAF},
                                                             {p.IslandMarked, 0x00AFFF},
                                                             {p.Island, 0x00FFFF},
                                                             {p.WallDivided, 0x0000FF},
                                                             {p.WallMarked, 0x007F00},
                                                             {p.Wall, 0x00FF00},
                                                             {p.ClueExact, 0xFF0000},
                                                             {p.ClueShort, 0x0000FF},
                                                             {p.ClueOver, 0x00FF00}}};
    for (std::size_t i = 0; i < pinned.size(); ++i)
        QVERIFY2(pinned[i].first == pinned[i].second, qPrintable(QString::number(i)));
}

void TPaletteTest::colorBlindFillsStayApartUnderBothSimulations_data()
{
    QTest::addColumn<int>("group"); // 0 fills, 1 clue numbers
    QTest::addColumn<int>("vision");
    for (int group : {0, 1})
        for (int vision : {0, 1, 2})
            QTest::addRow("%s, %s", group == 0 ? "fills" : "clue numbers",
                          vision == 0 ? "normal" : vision == 1 ? "protanopia" : "deuteranopia")
                << group << vision;
}

void TPaletteTest::colorBlindFillsStayApartUnderBothSimulations()
{
    QFETCH(int, group);
    QFETCH(int, vision);
    const TMatrix& m = vision == 0 ? Normal : vision == 1 ? Protanopia : Deuteranopia;
    auto colors = [group](const TViewPalette& p) { return group == 0 ? Fills(p) : ClueColors(p); };
    const auto [least, pair] = Closest(colors(ColorBlindPalette), m);
    // The message names the closest pair and its distance, the place to start when a colour has
    // been changed. Under normal vision nothing is demanded of the standard palette.
    QVERIFY2(least >= MinimumDifference, qPrintable(QStringLiteral("%1: %2").arg(pair).arg(least)));
    // The check tells: the standard palette does not pass it under either simulation.
    if (vision != 0)
        QVERIFY(Closest(colors(StandardPalette), m).first < MinimumDifference);
}

void TPaletteTest::theControlRepaintsTheBoardAndTheChoiceIsRemembered()
{
    // A known start value, because the setting lives in a folder shared by the whole run.
    SavePaletteChoice(TPaletteChoice::Standard);
    {
        TWindowFixture f;
        TTestableForm& w = *f.W;
        w.StartUp({}, nullptr);
        QVERIFY(!w.CheckBoxPalette->isChecked());
        QTest::mouseClick(w.RadioGroupMenu->Item(1), Qt::LeftButton);
        QTest::mouseClick(w.ButtonStart, Qt::LeftButton);
        f.Click(1, 2, Qt::RightButton);
        f.Click(2, 1, Qt::LeftButton);
        // Moves the mouse off the square read next: a region under the mouse is drawn in its
        // marked colour, and (2, 1) is compared with the plain one.
        f.Hover(3, 8);
        QCOMPARE(PixelOfSquare(f, 2, 1), ColorToRgb(StandardPalette.Island));
        QTest::mouseClick(w.CheckBoxPalette, Qt::LeftButton);
        QVERIFY(w.CheckBoxPalette->isChecked());
        // Same square, no new move: the click on the check box alone must repaint the board.
        QCOMPARE(PixelOfSquare(f, 2, 1), ColorToRgb(ColorBlindPalette.Island));
        QCOMPARE(PixelOfSquare(f, 3, 8), ColorToRgb(ColorBlindPalette.Empty));
        QCOMPARE(PixelOfSquare(f, 1, 2), ColorToRgb(ColorBlindPalette.Wall));
        // Stored at the click, since the window has not been closed yet.
        QCOMPARE(LoadPaletteChoice(), TPaletteChoice::ColorBlind);
    }
    TWindowFixture g;
    QCOMPARE(PixelOfSquare(g, 1, 2), ColorToRgb(StandardPalette.Empty)); // until the start-up reads the setting
    // Only the stored setting links this window with the first; StartUp is the step that reads it
    // and sets both check box and board.
    g.W->StartUp({}, nullptr);
    QVERIFY(g.W->CheckBoxPalette->isChecked());
    QCOMPARE(PixelOfSquare(g, 1, 2), ColorToRgb(ColorBlindPalette.Empty));
    QTest::mouseClick(g.W->CheckBoxPalette, Qt::LeftButton);
    QCOMPARE(PixelOfSquare(g, 1, 2), ColorToRgb(StandardPalette.Empty));
    QCOMPARE(LoadPaletteChoice(), TPaletteChoice::Standard);
}

void TPaletteTest::theHelpNamesIslandAndWallWheneverItNamesAColor()
{
    const QStringList lines = HelpTextLines();
    bool island = false, wall = false;
    for (const QString& line : lines) {
        island = island || line.contains(QStringLiteral("島"));
        wall = wall || line.contains(QStringLiteral("壁"));
        // Yellow, green and light blue, each found by a single character, so a line with that
        // character in another word falls under the rule too. Both words have to be on the same
        // line as the colour.
        for (const QString& color : {QStringLiteral("黄"), QStringLiteral("緑"), QStringLiteral("水")})
            if (line.contains(color))
                QVERIFY2(line.contains(QStringLiteral("島")) && line.contains(QStringLiteral("壁")), qPrintable(line));
    }
    // Without this an empty help text would pass, as the loop would have nothing to object to.
    QVERIFY(island && wall);
}

QTEST_MAIN(TPaletteTest)
#include "palette_test.moc"
