// The subcommands of morubira-cli: each takes its arguments (after the
// subcommand's name) and returns the exit code: 0 done, 1 the puzzle text does
// not fit the format (generate: no puzzle made in the attempts or the time),
// 2 a usage error or a file that cannot be read or written (main turns any
// code into 2 when standard output could not be written).
#pragma once

#include <string>
#include <vector>

namespace morubira {

using TCliArgs = std::vector<std::string>;

int CliCheck(const TCliArgs& args);
int CliReplay(const TCliArgs& args);
int CliSolve(const TCliArgs& args);
int CliAnalyze(const TCliArgs& args);
int CliRender(const TCliArgs& args);
int CliGenerate(const TCliArgs& args);
// The one-puzzle form of generate (--rows, --cols, --grade, --seed, -o).
int CliGenerateGraded(const TCliArgs& args);
int CliConvert(const TCliArgs& args);

}  // namespace morubira
