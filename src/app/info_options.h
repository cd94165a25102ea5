// --help and --version of the window's program, answered before Qt starts so
// that they need no display; every other argument is left to the program.
#pragma once

#include <optional>

namespace morubira {

// The exit code when an argument asked for the help or the version (printed
// by then); nothing when the program should start.
std::optional<int> AnswerInfoOption(int argc, char** argv);

}  // namespace morubira
