// morubira-render, run by morubira-cli render with the same arguments:
// FILE [--png OUT] [--svg OUT] [--pdf OUT] [--size WxH] [--unit N] [--screen-colors]
// [--moves | --solution [--timeout SECONDS]].
// Draws the puzzle (with --moves the replayed game, with --solution the
// solver's solution, sought as 印刷 seeks it and within its time) through the
// board view's painting library, on Qt's offscreen platform, so no display is
// needed. The PNG is the window's pixel picture; SVG and PDF are the same
// board as vector shapes, black on white as 印刷 prints (--screen-colors: in
// the screen's colours). The PDF is an A4 page, with --solution followed by a
// page with the solution, as 印刷 prints.
// The only program of the command line that loads Qt.
#include "cli/cli_commands.h"
#include "cli/cli_output.h"
#include "cli/cli_puzzle_file.h"

#include "board/board_core.h"
#include "session/print_plan.h"
#include "storage/atomic_file.h"
#include "storage/puzzle_reader.h"
#include "view/painting/board_canvas.h"
#include "view/painting/board_figure.h"
#include "view/painting/board_painter.h"
#include "view/painting/view_fonts.h"
#include "view/painting/world_canvas.h"

#include <QBuffer>
#include <QByteArray>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace morubira {

namespace {

constexpr int MaxSide = 16384;

int RenderUsage()
{
    std::fputs("使い方: morubira-cli render FILE [--png OUT] [--svg OUT] [--pdf OUT] [--size WxH] [--unit N] "
               "[--screen-colors] [--moves | --solution [--timeout SECONDS]]\n",
               stderr);
    return 2;
}

std::optional<int> ParseInt(std::string_view s)
{
    int v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size())
        return std::nullopt;
    return v;
}

struct TRenderArgs {
    std::string File;
    std::string Png, Svg, Pdf;
    std::optional<int> Width, Height, Unit;
    bool Moves = false;
    bool Solution = false;
    // SVG and PDF in the screen's colours instead of black on white.
    bool ScreenColors = false;
    // The solver's limit for --solution; 印刷's when not given.
    std::optional<double> SolveSeconds;
};

std::optional<TRenderArgs> ParseRenderArgs(const TCliArgs& args)
{
    TRenderArgs r;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--moves") {
            r.Moves = true;
        } else if (a == "--solution") {
            r.Solution = true;
        } else if (a == "--screen-colors") {
            r.ScreenColors = true;
        } else if (a == "--png" && hasValue && r.Png.empty()) {
            r.Png = args[++i];
        } else if (a == "--svg" && hasValue && r.Svg.empty()) {
            r.Svg = args[++i];
        } else if (a == "--pdf" && hasValue && r.Pdf.empty()) {
            r.Pdf = args[++i];
        } else if (a == "--timeout" && hasValue && !r.SolveSeconds) {
            const std::string& v = args[++i];
            char* end = nullptr;
            r.SolveSeconds = std::strtod(v.c_str(), &end);
            if (end == v.c_str() || *end != '\0' || !(*r.SolveSeconds > 0))
                return std::nullopt;
        } else if (a == "--unit" && hasValue && !r.Unit) {
            r.Unit = ParseInt(args[++i]);
            if (!r.Unit || *r.Unit < UnitMin || *r.Unit > UnitMax)
                return std::nullopt;
        } else if (a == "--size" && hasValue && !r.Width) {
            const std::string& v = args[++i];
            const std::size_t x = v.find('x');
            if (x == std::string::npos)
                return std::nullopt;
            r.Width = ParseInt(std::string_view(v).substr(0, x));
            r.Height = ParseInt(std::string_view(v).substr(x + 1));
            if (!r.Width || !r.Height || *r.Width < 1 || *r.Height < 1 || *r.Width > MaxSide || *r.Height > MaxSide)
                return std::nullopt;
        } else if (r.File.empty() && !a.empty() && !a.starts_with("--")) {
            r.File = a;
        } else {
            return std::nullopt;
        }
    }
    if (r.File.empty() || (r.Png.empty() && r.Svg.empty() && r.Pdf.empty()) || (r.Moves && r.Solution) ||
        (r.SolveSeconds && !r.Solution))
        return std::nullopt;
    return r;
}

// Qt's platform chatter (runtime folders and the like) is no business of a
// command-line user; real failures are reported by the command itself.
void QuietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

// The screen's palette is always the standard one: a file does not depend
// on the settings of whoever renders it.
TFigureStyle FigureStyle(const TRenderArgs& a)
{
    return a.ScreenColors ? TFigureStyle::Screen : TFigureStyle::Paper;
}

void WriteBytes(const std::string& file, const QByteArray& bytes)
{
    // Through the same atomic write as every other file: links followed,
    // permissions kept, devices and pipes refused.
    WriteFileAtomically(file, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

int WritePng(const TRenderArgs& a, const TBoardCore& core)
{
    const Board& b = core.B;
    // With only a unit the picture is the board with half a square around it;
    // with only a size the board is fitted as the window fits it.
    int unit = a.Unit.value_or(UnitStart);
    int width = 0, height = 0;
    if (a.Width) {
        width = *a.Width;
        height = *a.Height;
        if (!a.Unit)
            unit = FitUnit(width, height, b.Rows, b.Cols);
    } else {
        width = (2 * b.Cols + 2) * unit;
        height = (2 * b.Rows + 2) * unit;
        if (width > MaxSide || height > MaxSide) {
            std::fprintf(stderr, "morubira-cli render: 画像が大きすぎます（%d x %d）。--unit を小さくしてください\n", width,
                         height);
            return 2;
        }
    }
    TWorldCanvas image(QSize(width, height));
    SetUpBoardCanvas(image, unit);
    TBoardPainter painter(image, b, core.Survey);
    painter.DrawBoard();

    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !image.Picture().save(&buffer, "PNG")) {
        std::fprintf(stderr, "morubira-cli render: PNG を作れませんでした\n");
        return 2;
    }
    WriteBytes(a.Png, png);
    std::printf("%s: %d x %d 画素、1 単位 %d 画素\n", a.Png.c_str(), width, height, unit);
    return 0;
}

void WriteSvg(const TRenderArgs& a, const TBoardCore& core)
{
    // A square of two units, as in the PNG: the same size in user units.
    const int unit = a.Unit.value_or(UnitStart);
    const std::string svg = BoardFigureSvg(BoardFigure(core.B, core.Survey, FigureStyle(a)), 2.0 * unit);
    WriteFileAtomically(a.Svg, svg);
    std::printf("%s: SVG、%d x %d マス\n", a.Svg.c_str(), core.B.Rows, core.B.Cols);
}

int WritePdf(const TRenderArgs& a, const std::vector<TFigurePage>& pages, bool wide)
{
    QByteArray pdf;
    QBuffer buffer(&pdf);
    if (!buffer.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "morubira-cli render: PDF を作れませんでした\n");
        return 2;
    }
    {
        QPdfWriter writer(&buffer);
        writer.setCreator(QStringLiteral("もるびら"));
        writer.setTitle(pages.front().Caption);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageOrientation(wide ? QPageLayout::Landscape : QPageLayout::Portrait);
        writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        if (!PrintFigurePages(writer, pages)) {
            std::fprintf(stderr, "morubira-cli render: PDF を作れませんでした\n");
            return 2;
        }
    }
    WriteBytes(a.Pdf, pdf);
    std::printf("%s: PDF、%zu ページ\n", a.Pdf.c_str(), pages.size());
    return 0;
}

int RenderPuzzle(const TCliArgs& args)
{
    const std::optional<TRenderArgs> a = ParseRenderArgs(args);
    if (!a)
        return RenderUsage();

    int exitCode = 0;
    const std::optional<TPuzzleText> puzzle = ReadPuzzleFile(a->File, a->Moves, exitCode);
    if (!puzzle)
        return exitCode;
    TNullBoardScreen screen;
    TPuzzleReadHooks noScreen;
    const auto core = std::make_unique<TBoardCore>(screen);
    LayPuzzleText(*core, *puzzle, a->Moves, noScreen);

    std::unique_ptr<TBoardCore> solved;
    if (a->Solution) {
        // The board holds the clues alone here: --moves is not allowed beside.
        TSolveOptions options;
        options.TimeLimitSeconds = a->SolveSeconds.value_or(PrintSolveSeconds);
        TPrintPlan plan = PlanPrint(core->B, true, options, screen);
        if (!plan.Solution) {
            std::fprintf(stderr, "morubira-cli render: %s\n", plan.Refusal.c_str());
            return 1;
        }
        solved = std::move(plan.Solution);
    }
    // One picture shows the solution when asked for; the PDF has both pages.
    const TBoardCore& shown = solved ? *solved : *core;

    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(QuietQtMessages);
    int argc = 1;
    char name[] = "morubira-render";
    char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);
    InstallGothicSubstitutions();

    if (!a->Png.empty())
        if (const int code = WritePng(*a, shown); code != 0)
            return code;
    if (!a->Svg.empty())
        WriteSvg(*a, shown);
    if (!a->Pdf.empty()) {
        const QString caption = QFileInfo(QString::fromLocal8Bit(a->File.c_str())).completeBaseName() +
                                QStringLiteral("　%1×%2").arg(core->B.Rows).arg(core->B.Cols);
        std::vector<TFigurePage> pages{{caption, BoardFigure(core->B, core->Survey, FigureStyle(*a))}};
        if (solved)
            pages.push_back({caption + QStringLiteral("　解答"), BoardFigure(solved->B, solved->Survey, FigureStyle(*a))});
        if (const int code = WritePdf(*a, pages, core->B.Cols > core->B.Rows); code != 0)
            return code;
    }
    return 0;
}

} // namespace

}  // namespace morubira

int main(int argc, char** argv)
{
    int exitCode = 2;
    try {
        exitCode = morubira::RenderPuzzle(morubira::TCliArgs(argv + 1, argv + argc));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "morubira-cli render: %s\n", e.what());
    }
    return morubira::FinishStandardOutput("morubira-cli render", exitCode);
}
