/*
 * Steps forwards and backwards through a solved walkthrough on a private copy of the board. Next
 * and Previous move ShownCount, and with it two things in step: Grid, which accumulates what the
 * shown steps decided, and Marks, which describes the last shown step alone. Both return the
 * touched squares so that the view can redraw just those.
 */
#include "session/walkthrough_model.h"

#include <cstdio>
#include <stdexcept>

namespace morubira {

// Marks takes its size from Grid, which works because Grid is declared, and so initialised, before
// it.
TWalkthroughModel::TWalkthroughModel(int rows, int cols, TSolverGrid board, std::vector<TWalkStep> steps)
    : Cols(cols), Grid(std::move(board)), Steps(std::move(steps)), Marks(Grid.size(), 0)
{
    if (Grid.size() != static_cast<std::size_t>(rows * cols))
        throw std::invalid_argument("walkthrough board size differs from the puzzle");
}

TSquareState TWalkthroughModel::TriedNow(int index) const
{
    const std::uint8_t m = Marks[static_cast<std::size_t>(index)];
    return (m & TriedIslandBit) != 0 ? TSquareState::Island
           : (m & TriedWallBit) != 0 ? TSquareState::Wall
                                     : TSquareState::Undecided;
}

void TWalkthroughModel::MarkStep(int k, bool on, std::vector<int>& touched)
{
    // Step 0 is the board before the first step and has no marks, so Next and Previous can call
    // this at either end without a test of their own.
    if (k < 1)
        return;
    const TWalkStep& s = Steps[static_cast<std::size_t>(k - 1)];
    auto mark = [&](int i, std::uint8_t bit) {
        std::uint8_t& m = Marks[static_cast<std::size_t>(i)];
        m = on ? static_cast<std::uint8_t>(m | bit) : static_cast<std::uint8_t>(m & ~bit);
        touched.push_back(i);
    };
    for (int i : s.Decided)
        mark(i, DecidedBit);
    for (int i : s.Read)
        mark(i, ReadBit);
    // Tried and TriedStates are parallel lists: entry t of one belongs to entry t of the other.
    for (std::size_t t = 0; t < s.Tried.size(); ++t)
        mark(s.Tried[t], s.TriedStates[t] == TSquareState::Island ? TriedIslandBit : TriedWallBit);
}

void TWalkthroughModel::PlayStep(int k, bool forward, std::vector<int>& touched)
{
    const TWalkStep& s = Steps[static_cast<std::size_t>(k - 1)];
    for (std::size_t t = 0; t < s.Decided.size(); ++t) {
        // Going back resets the square to Undecided instead of restoring a saved value, so a step
        // may decide only squares that were undecided before it.
        Grid[static_cast<std::size_t>(s.Decided[t])] = forward ? s.States[t] : TSquareState::Undecided;
        touched.push_back(s.Decided[t]);
    }
}

std::vector<int> TWalkthroughModel::Next()
{
    std::vector<int> touched;
    if (!CanNext())
        return touched;
    // The old marks go before the new ones are set; in the other order, a square shared by both
    // steps would lose its new bit. Such a square then appears more than once in touched.
    MarkStep(ShownCount, false, touched);
    ++ShownCount;
    PlayStep(ShownCount, true, touched);
    MarkStep(ShownCount, true, touched);
    return touched;
}

std::vector<int> TWalkthroughModel::Previous()
{
    std::vector<int> touched;
    if (!CanPrevious())
        return touched;
    MarkStep(ShownCount, false, touched);
    // The step is taken back while ShownCount still names it; the count drops afterwards, and the
    // step before gets its marks again.
    PlayStep(ShownCount, false, touched);
    --ShownCount;
    MarkStep(ShownCount, true, touched);
    return touched;
}

std::string TWalkthroughModel::Caption() const
{
    char head[64];
    std::snprintf(head, sizeof head, "手順 %d / %d", ShownCount, StepCount());
    if (ShownCount == 0)
        return std::string(head) + "\n次へで盤の今の形から一手ずつ進みます．";
    // Current() is not null here, since a count of 0 returned above.
    const TWalkStep& s = *Current();
    return std::string(head) + "（" + RuleName(s.Rule) + "）\n" + s.Sentence;
}

std::vector<Move> TWalkthroughModel::ShownMoves() const
{
    std::vector<Move> moves;
    for (int k = 0; k < ShownCount; ++k) {
        const TWalkStep& s = Steps[static_cast<std::size_t>(k)];
        // Turns a 0-based index into a 1-based row and column: 23 on 10 columns becomes row 3,
        // column 4. Kind 1 stands for an island, 2 for a wall.
        for (std::size_t t = 0; t < s.Decided.size(); ++t)
            moves.push_back({static_cast<std::uint8_t>(s.States[t] == TSquareState::Island ? 1 : 2),
                             static_cast<GridIndex>(s.Decided[t] / Cols + 1),
                             static_cast<GridIndex>(s.Decided[t] % Cols + 1)});
    }
    return moves;
}

}  // namespace morubira
