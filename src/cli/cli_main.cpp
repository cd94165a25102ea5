// morubira-cli: finds the subcommand in the table and runs it.
#include "cli/cli_commands.h"
#include "cli/cli_output.h"
#include "cli/heap_setup.h"
#include "session/print_plan.h"

#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

namespace morubira {

namespace {

// One subcommand: Name must equal the first argument whole, Usage is printed after the program's
// name in the help, and Run gets the remaining arguments and returns the exit code.
struct TCliCommand {
    std::string_view Name;
    std::string_view Usage;
    int (*Run)(const TCliArgs&);
};

// One line per subcommand.
constexpr TCliCommand Commands[] = {
    {"check", "check FILE", CliCheck},
    {"replay", "replay FILE [--json]", CliReplay},
    {"solve", "solve FILE [--json] [--timeout SECONDS] [--no-grade]", CliSolve},
    {"analyze", "analyze FILE [--json] [--timeout SECONDS]", CliAnalyze},
    {"render", "render FILE [--png OUT] [--svg OUT] [--pdf OUT] [--size WxH] [--unit N] [--screen-colors] [--moves | --solution [--timeout SECONDS]]", CliRender},
    {"generate", "generate --rows ROWS --cols COLS [--grade G] [--seed SEED] [-o FILE] [--timeout SECONDS] | generate [--hard | --composer [--reasoned] [--drafts DRAFTS]] ROWS COLS COUNT SEED FOLDER [MAX_ISLAND [SECONDS]]", CliGenerate},
    {"convert", "convert IN OUT --to text|grid|tokens", CliConvert},
};

// Prints the help to out and hands exitCode back unchanged, so main can print and return in one
// expression: standard output with 0 when help was asked for, standard error with 2 after a
// mistake.
int Usage(std::FILE* out, int exitCode)
{
    std::fputs("使い方:\n", out);
    // A string_view promises no closing null, so the length is passed along with the pointer.
    for (const TCliCommand& c : Commands)
        std::fprintf(out, "  morubira-cli %.*s\n", static_cast<int>(c.Usage.size()), c.Usage.data());
    std::fputs("  morubira-cli --help | --version\n"
               "\n"
               "generate の SEED は 0〜18446744073709551615 の整数です。出力先は作り始める前に確かめます。\n"
               "generate --timeout SECONDS: その秒数で作れなければやめます（終了コード 1、既定は無制限）。\n"
               "  標準エラーが端末なら、経過の秒数と段階をその一行に書き直して見せます。\n"
               "analyze: どの解でも同じに塗られるマスを示します（o 島，# 壁，. 解によって違う，\n"
               "  ? 時間内に決まらない）。解がなければ、両立しない数字の組を挙げます。\n",
               out);
    std::fputs("render: PNG は画面の絵そのもの（画面の配色）です。SVG と PDF は印刷と同じく白地に黒で描き、\n"
               "  --screen-colors を付けると画面の配色で描きます。\n",
               out);
    std::fprintf(out, "render --solution --timeout SECONDS: 解を探す時間の上限（既定は印刷と同じ %g 秒）。\n",
                 PrintSolveSeconds);
    std::fputs("標準出力に書き込めなかったときは、どのコマンドも理由を言って終了コード 2 で終わります。\n", out);
    return exitCode;
}

} // namespace

}  // namespace morubira

using namespace morubira;

int main(int argc, char** argv)
{
    if (argc < 2)
        return Usage(stderr, 2);
    const std::string_view name = argv[1];
    // Usage runs first, as an argument of the call, so its text is already printed when
    // FinishStandardOutput flushes and checks it.
    if (name == "--help" || name == "-h")
        return FinishStandardOutput("morubira-cli", Usage(stdout, 0));
    if (name == "--version" || name == "-V") {
        std::printf("morubira-cli %s\n", MORUBIRA_VERSION);
        return FinishStandardOutput("morubira-cli", 0);
    }
    PrepareHeap();
    for (const TCliCommand& c : Commands) {
        if (c.Name != name)
            continue;
        const std::string who = "morubira-cli " + std::string(name);
        // Stays 2 when Run throws, so an exception ends as a failure with its message.
        int exitCode = 2;
        try {
            // The program's name and the subcommand are left out: "morubira-cli check a.txt" has
            // argc 3 and passes just "a.txt", while a bare "check" passes an empty list.
            exitCode = c.Run(TCliArgs(argv + 2, argv + argc));
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s: %s\n", who.c_str(), e.what());
        }
        // Reached after an exception too. Output that could not be written turns even an exit code
        // of 0 into 2.
        return FinishStandardOutput(who, exitCode);
    }
    std::fprintf(stderr, "morubira-cli: 知らないコマンドです: %s\n", argv[1]);
    return Usage(stderr, 2);
}
