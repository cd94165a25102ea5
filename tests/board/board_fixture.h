// A board core built from a picture, with a screen that records what it is told.
#pragma once

#include "board/board_core.h"
#include "board/errors.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace morubira {

class TRecordingScreen : public TBoardScreen {
public:
    std::vector<std::pair<int, int>> Drawn;
    std::optional<int> RegionCount; // empty when blanked
    int RegionCountShown = 0;
    std::optional<int> PlayTime;
    bool UndoEnabled = false;
    int DividedChanges = 0;

    void DrawCell(GridIndex row, GridIndex col) override { Drawn.emplace_back(row, col); }
    void WallsDividedChanged() override { ++DividedChanges; }
    void ShowRegionCount(std::uint16_t count) override
    {
        RegionCount = count;
        ++RegionCountShown;
    }
    void BlankRegionCount() override { RegionCount.reset(); }
    void ShowPlayTime(std::int32_t seconds) override { PlayTime = seconds; }
    void SetUndoEnabled(bool enabled) override { UndoEnabled = enabled; }
};

// Picture rows: '.' empty, 'o' island, '#' wall, '1'-'9' and 'A'-'Z' clues (A = 10).
// Clues are laid in reading order and the board is reset for play; then every
// 'o' and '#' is played as a move, so island numbers come from the real rules.
struct TBoardFixture {
    TRecordingScreen Screen;
    std::unique_ptr<TBoardCore> Core = std::make_unique<TBoardCore>(Screen);

    explicit TBoardFixture(const std::vector<std::string>& picture)
    {
        const int rows = static_cast<int>(picture.size());
        const int cols = rows > 0 ? static_cast<int>(picture[0].size()) : 0;
        Core->InitBoard(rows, cols);
        for (int r = 1; r <= rows; ++r)
            for (int c = 1; c <= cols; ++c) {
                const char ch = picture[r - 1][c - 1];
                if (ch >= '1' && ch <= '9')
                    Core->B.AddClue(r, c, static_cast<std::uint8_t>(ch - '0'));
                else if (ch >= 'A' && ch <= 'Z')
                    Core->B.AddClue(r, c, static_cast<std::uint8_t>(ch - 'A' + 10));
            }
        Core->ResetPlay(0);
        for (int r = 1; r <= rows; ++r)
            for (int c = 1; c <= cols; ++c) {
                const char ch = picture[r - 1][c - 1];
                if ((ch == 'o' || ch == '#') && !Core->ApplyMove(ch == 'o' ? 1 : 2, r, c))
                    throw std::logic_error("fixture picture breaks the move rules at " + std::to_string(r) + "," +
                                           std::to_string(c));
            }
        Core->Survey.ClearMarks();
    }

    Board& B() { return Core->B; }
    Cell& At(int r, int c) { return Core->B.At(r, c); }

    // The board's states as a picture: '.', 'o' (clue squares too), '#'.
    std::vector<std::string> States() const
    {
        std::vector<std::string> out;
        for (int r = 1; r <= Core->B.Rows; ++r) {
            std::string line;
            for (int c = 1; c <= Core->B.Cols; ++c) {
                const CellState s = Core->B.At(r, c).State;
                line += s == CellState::Island ? 'o' : s == CellState::Wall ? '#' : '.';
            }
            out.push_back(line);
        }
        return out;
    }
};

}  // namespace morubira
