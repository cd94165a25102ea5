// The region survey: breadth-first collection of the squares connected to a
// start square through chosen states, marked for the painting and counted.
// Its queue is the fixed RegionCells list, so a survey costs the region, not the board.
#pragma once

#include "board/board.h"
#include "board/board_screen.h"

#include <array>
#include <cstdint>

namespace morubira {

// A set of CellState values, bit i for state i.
class TStateSet {
public:
    constexpr TStateSet() = default;
    constexpr TStateSet(std::initializer_list<CellState> states)
    {
        for (CellState s : states)
            Bits |= Bit(s);
    }
    constexpr bool Contains(CellState s) const { return (Bits & Bit(s)) != 0; }

private:
    static constexpr std::uint8_t Bit(CellState s) { return static_cast<std::uint8_t>(1u << static_cast<unsigned>(s)); }
    std::uint8_t Bits = 0;
};

class TRegionSurvey {
public:
    TRegionSurvey(Board& board, TBoardScreen& screen) : B(board), Screen(screen) {}

    std::array<TGridPos, FixedListSize> RegionCells{};
    std::uint16_t RegionLength = 0;
    std::uint16_t RegionCursor = 0;
    bool TouchesBorder = false;
    bool WallsDivided = false;
    // Sets WallsDivided and tells the screen when it changes; true then.
    bool SetWallsDivided(bool divided);

    std::uint16_t SurveyRegion(GridIndex row, GridIndex col, bool diagonal, TStateSet states);
    std::uint16_t SurveySame(GridIndex row, GridIndex col, bool diagonal);
    std::uint16_t SurveyIsland(GridIndex row, GridIndex col);
    void RenumberIsland(GridIndex row, GridIndex col, std::uint16_t newNo);
    // Surveys the Empty and Wall squares from the first such square in reading
    // order (row 1 first); surveys nothing and returns 0 when there is none.
    std::uint16_t SurveyWalls();
    void ClearMarks();
    void RegionPush(GridIndex row, GridIndex col);
    TGridPos RegionPop();

private:
    Board& B;
    TBoardScreen& Screen;
};

}  // namespace morubira
