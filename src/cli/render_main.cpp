// morubira-render, run by morubira-cli render with the same arguments:
// FILE --png OUT [--size WxH] [--unit N] [--moves]. Draws the puzzle (with
// --moves, the replayed game) through the board view's painting library into a
// PNG, on Qt's offscreen platform, so no display is needed. The only program
// of the command line that loads Qt.
#include "cli/cli_commands.h"
#include "cli/cli_puzzle_file.h"

#include "board/board_core.h"
#include "storage/atomic_file.h"
#include "storage/puzzle_reader.h"
#include "view/painting/board_canvas.h"
#include "view/painting/board_painter.h"
#include "view/painting/view_fonts.h"
#include "view/painting/world_canvas.h"

#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>

#include <charconv>
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <string>

namespace morubira {

namespace {

constexpr int MaxSide = 16384;

int RenderUsage()
{
    std::fputs("使い方: morubira-cli render FILE --png OUT [--size WxH] [--unit N] [--moves]\n", stderr);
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
    std::string Png;
    std::optional<int> Width, Height, Unit;
    bool Moves = false;
};

std::optional<TRenderArgs> ParseRenderArgs(const TCliArgs& args)
{
    TRenderArgs r;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--moves") {
            r.Moves = true;
        } else if (a == "--png" && hasValue && r.Png.empty()) {
            r.Png = args[++i];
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
    if (r.File.empty() || r.Png.empty())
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
    const auto core = std::make_unique<TBoardCore>(screen);
    TPuzzleReadHooks noScreen;
    LayPuzzleText(*core, *puzzle, a->Moves, noScreen);
    const Board& b = core->B;

    // With only a unit the picture is the board with half a square around it;
    // with only a size the board is fitted as the window fits it.
    int unit = a->Unit.value_or(UnitStart);
    int width = 0, height = 0;
    if (a->Width) {
        width = *a->Width;
        height = *a->Height;
        if (!a->Unit)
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

    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(QuietQtMessages);
    int argc = 1;
    char name[] = "morubira-render";
    char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);
    InstallGothicSubstitutions();

    TWorldCanvas image(QSize(width, height));
    SetUpBoardCanvas(image, unit);
    TBoardPainter painter(image, b, core->Survey);
    painter.DrawBoard();

    // The PNG goes through the same atomic write as every other file: links
    // followed, permissions kept, devices and pipes refused.
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !image.Picture().save(&buffer, "PNG")) {
        std::fprintf(stderr, "morubira-cli render: PNG を作れませんでした\n");
        return 2;
    }
    WriteFileAtomically(a->Png, std::string_view(png.constData(), static_cast<std::size_t>(png.size())));
    std::printf("%s: %d x %d 画素、1 単位 %d 画素\n", a->Png.c_str(), width, height, unit);
    return 0;
}

} // namespace

}  // namespace morubira

using namespace morubira;

int main(int argc, char** argv)
{
    try {
        return RenderPuzzle(TCliArgs(argv + 1, argv + argc));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "morubira-cli render: %s\n", e.what());
        return 2;
    }
}
