// Boards as rows shared by the solver's tests: the built-in 17 x 17 sample
// and a small loose board.
#pragma once

#include <string>
#include <vector>

namespace morubira {

inline std::vector<std::string> SampleRows()
{
    return {
        "8.9.4.........2..", ".............2...", ".................", ".........2.......",
        "......3...A....6.", ".....1......1....", ".2...........1...", "2...4...2.3......",
        "...3.....1.....2.", "........3.2...5..", "4....4...........", "......3......3...",
        "...4....1...5....", ".2.......2.......", ".......2.........", ".....1...........",
        "....5.........6.A",
    };
}

// Each clue somewhere inside its island of a solution made by hand: many
// solutions.
inline std::vector<std::string> LooseRows()
{
    return {
        ".5....",
        "......",
        ".....8",
        "..4...",
        "......",
        "2.....",
    };
}

}  // namespace morubira
