// The walkthrough as the play panel shows it: the steps from the board to the
// solution, how many of them are shown, and what each square looks like
// then. The board itself is left alone until the shown steps are played.
#pragma once

#include "board/move_log.h"
#include "solver/walkthrough.h"

#include <cstdint>
#include <string>
#include <vector>

namespace morubira {

class TWalkthroughModel {
public:
    // board: the player's squares in TSolverGrid order, as the steps start from.
    TWalkthroughModel(int rows, int cols, TSolverGrid board, std::vector<TWalkStep> steps);

    int StepCount() const { return static_cast<int>(Steps.size()); }
    // Steps shown so far: 0 (the board as it is) to StepCount.
    int Shown() const { return ShownCount; }
    bool CanNext() const { return ShownCount < StepCount(); }
    bool CanPrevious() const { return ShownCount > 0; }
    // Each returns the squares whose look changed, as indices.
    std::vector<int> Next();
    std::vector<int> Previous();

    // The state a square shows: the board's, or what a shown step decided.
    TSquareState ShownState(int index) const { return Grid[static_cast<std::size_t>(index)]; }
    // Of the last shown step: a square it decided, read, or tried and found failing.
    bool DecidedNow(int index) const { return (Marks[static_cast<std::size_t>(index)] & DecidedBit) != 0; }
    bool ReadNow(int index) const { return (Marks[static_cast<std::size_t>(index)] & ReadBit) != 0; }
    TSquareState TriedNow(int index) const;
    // The last shown step, or null before the first.
    const TWalkStep* Current() const { return ShownCount > 0 ? &Steps[static_cast<std::size_t>(ShownCount - 1)] : nullptr; }
    // What the step list says: which step, and why (UTF-8).
    std::string Caption() const;
    // The moves that play the shown steps, as left and right clicks would.
    std::vector<Move> ShownMoves() const;

private:
    static constexpr std::uint8_t DecidedBit = 1, ReadBit = 2, TriedIslandBit = 4, TriedWallBit = 8;
    // Sets or clears the marks of step k (1-based), appending the squares touched.
    void MarkStep(int k, bool on, std::vector<int>& touched);
    void PlayStep(int k, bool forward, std::vector<int>& touched);

    int Cols;
    TSolverGrid Grid;
    std::vector<TWalkStep> Steps;
    std::vector<std::uint8_t> Marks;
    int ShownCount = 0;
};

}  // namespace morubira
