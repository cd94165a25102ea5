// morubira-cli generate --rows R --cols C [--grade G] [--seed S] [-o FILE] [--timeout SECONDS]:
// one puzzle the solver proved unique, of grade G (1-5 or its name) if
// given, as puzzle text on standard output or atomically into FILE. The same
// seed and options give the same bytes; without --seed a fresh one is drawn,
// and the seed is told on standard error either way so the puzzle can be made
// again. FILE is checked before the work starts; on a terminal the work shows
// its progress, and --timeout ends it unfinished (exit 1).
#include "cli/cli_commands.h"
#include "cli/cli_generate_shared.h"
#include "cli/cli_generate_watch.h"
#include "cli/cli_output.h"
#include "generator/graded_generator.h"
#include "generator/puzzle_generator.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace morubira {

namespace {

int GradedUsage()
{
    std::fputs("使い方: morubira-cli generate --rows ROWS --cols COLS [--grade 1-5|入門|初級|中級|上級|超級] "
               "[--seed SEED] [-o FILE] [--timeout SECONDS]\n",
               stderr);
    return 2;
}

bool ReadWhole(const std::string& text, unsigned long long limit, unsigned long long& value)
{
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    errno = 0;
    char* end = nullptr;
    value = std::strtoull(text.c_str(), &end, 10);
    return errno == 0 && *end == '\0' && value <= limit;
}

bool ReadSeconds(const std::string& text, double& seconds)
{
    char* end = nullptr;
    seconds = std::strtod(text.c_str(), &end);
    return end != text.c_str() && *end == '\0' && seconds > 0 && seconds < 1e9;
}

} // namespace

int CliGenerateGraded(const TCliArgs& args)
{
    TGradedRequest request;
    request.Rows = 0;
    request.Cols = 0;
    std::string out;
    bool seeded = false;
    double timeout = 0;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i + 1 >= args.size())
            return GradedUsage();
        const std::string& value = args[i + 1];
        unsigned long long number = 0;
        if (args[i] == "--rows" || args[i] == "--cols") {
            if (!ReadWhole(value, 1000, number))
                return GradedUsage();
            (args[i] == "--rows" ? request.Rows : request.Cols) = static_cast<int>(number);
        } else if (args[i] == "--grade") {
            request.Grade = GradeFromText(value);
            if (!request.Grade) {
                std::fprintf(stderr, "morubira-cli generate: 難易度は 1〜5 か 入門・初級・中級・上級・超級 です: %s\n",
                             value.c_str());
                return 2;
            }
        } else if (args[i] == "--seed") {
            const std::optional<std::uint64_t> seed = ReadSeed(value);
            if (!seed)
                return 2;
            request.Seed = *seed;
            seeded = true;
        } else if (args[i] == "-o") {
            out = value;
        } else if (args[i] == "--timeout") {
            if (!ReadSeconds(value, timeout))
                return GradedUsage();
        } else {
            return GradedUsage();
        }
        ++i;
    }
    if (request.Rows < 1 || request.Cols < 1 || request.Rows > 252 || request.Cols > 252) {
        std::fputs("morubira-cli generate: 行と列の数は 1〜252 です\n", stderr);
        return 2;
    }
    if (!out.empty() && !CheckTarget(out))
        return 2;
    if (!seeded)
        request.Seed = std::random_device{}() * 0x100000000ULL + std::random_device{}();

    std::atomic<std::uint64_t> attempts{0};
    TGenerateProgress progress;
    request.Attempts = &attempts;
    request.Progress = &progress;
    TGradedPuzzle made;
    bool timedOut = false;
    {
        TGenerateWatch watch(timeout, attempts, progress);
        request.Cancel = &watch.Cancel();
        made = GenerateGraded(request);
        watch.Stop();
        timedOut = watch.TimedOut();
    }
    if (made.End != TGradedEnd::Made) {
        const std::string what = request.Grade ? std::string("難易度「") + GradeName(*request.Grade) + "」の " : "";
        if (timedOut)
            std::fprintf(stderr,
                         "morubira-cli generate: 時間切れです。%s%d×%d の問題を %g 秒で作れませんでした（種 %llu，"
                         "試行 %d 回）。--timeout を延ばすか、別の種か大きさを試してください\n",
                         what.c_str(), request.Rows, request.Cols, timeout,
                         static_cast<unsigned long long>(request.Seed), made.Attempts);
        else
            std::fprintf(stderr,
                         "morubira-cli generate: %s%d×%d の問題を %d 回の試行で作れませんでした（種 %llu）。"
                         "別の種か大きさを試してください\n",
                         what.c_str(), request.Rows, request.Cols, made.Attempts,
                         static_cast<unsigned long long>(request.Seed));
        return 1;
    }
    const std::string text = PuzzleText(made.Puzzle);
    if (out.empty()) {
        PutStandardOutput(text);
        // The seed line below says the puzzle is out: it must be.
        if (!StandardOutputWritten("morubira-cli generate"))
            return 2;
    } else if (!WriteTarget(out, text)) {
        return 2;
    }
    std::fprintf(stderr, "種 %llu，難易度 %s，試行 %d 回\n", static_cast<unsigned long long>(request.Seed),
                 GradeName(made.Report.Grade), made.Attempts);
    return 0;
}

}  // namespace morubira
