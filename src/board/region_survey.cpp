#include "board/region_survey.h"

#include "board/checked.h"

namespace morubira {

namespace {

// Above, below, left, right; then the four diagonals.
constexpr int NeighbourRow[8] = {-1, 1, 0, 0, -1, -1, 1, 1};
constexpr int NeighbourCol[8] = {0, 0, -1, 1, -1, 1, 1, -1};

} // namespace

void TRegionSurvey::RegionPush(GridIndex row, GridIndex col)
{
    RegionLength = CheckedAdd<std::uint16_t>(RegionLength, 1);
    RegionCells[RegionLength] = TGridPos{row, col};
    B.At(row, col).Marked = 1;
}

TGridPos TRegionSurvey::RegionPop()
{
    const TGridPos p = RegionCells[RegionCursor];
    RegionCursor = CheckedAdd<std::uint16_t>(RegionCursor, 1);
    return p;
}

bool TRegionSurvey::SetWallsDivided(bool divided)
{
    if (WallsDivided == divided)
        return false;
    WallsDivided = divided;
    Screen.WallsDividedChanged();
    return true;
}

void TRegionSurvey::ClearMarks()
{
    TouchesBorder = false;
    while (RegionLength > 0) {
        const TGridPos p = RegionCells[RegionLength];
        B.At(p.Row, p.Col).Marked = 0;
        Screen.DrawCell(p.Row, p.Col);
        --RegionLength;
    }
}

std::uint16_t TRegionSurvey::SurveyRegion(GridIndex row, GridIndex col, bool diagonal, TStateSet states)
{
    if (!B.IsPlaying(row, col))
        throw ERangeError("盤の外のマスからは調べられません");
    ClearMarks();
    RegionLength = 0;
    TouchesBorder = false;
    RegionCursor = 1;
    RegionPush(row, col);

    const int neighbours = diagonal ? 8 : 4;
    // The cursor is 32-bit here so that a region of all 65535 squares of the
    // largest board ends the loop instead of wrapping.
    std::uint32_t cursor = 1;
    while (cursor <= RegionLength) {
        const TGridPos p = RegionCells[cursor++];
        for (int i = 0; i < neighbours; ++i) {
            const int n = p.Row + NeighbourRow[i];
            const int m = p.Col + NeighbourCol[i];
            // The ring around every playing square keeps n and m inside the grid.
            Cell& cell = B.Raw(n, m);
            if (cell.State == CellState::Border)
                TouchesBorder = true;
            if (states.Contains(cell.State) && !cell.Marked)
                RegionPush(static_cast<GridIndex>(n), static_cast<GridIndex>(m));
        }
    }
    RegionCursor = static_cast<std::uint16_t>(cursor);

    if (!diagonal) {
        Screen.ShowRegionCount(RegionLength);
        Cell& start = B.Raw(row, col);
        // Clues are at most 61, so a size above 255 only has to compare as larger.
        if (start.Clue > 0)
            start.IslandSize = static_cast<std::uint8_t>(RegionLength > 255 ? 255 : RegionLength);
    }
    bool allRepainted = false;
    if (states.Contains(CellState::Empty))
        allRepainted = SetWallsDivided(RegionLength < int{B.EmptyCount} + int{B.WallCount}) &&
                       !states.Contains(CellState::Island) && !states.Contains(CellState::Border);
    // A change of the flag has just repainted every Empty and Wall square,
    // marks included: a region of those alone is on the screen already, and
    // on the largest board drawing it again would cost a fifth of a click.
    if (!allRepainted)
        for (std::uint32_t i = 1; i <= RegionLength; ++i)
            Screen.DrawCell(RegionCells[i].Row, RegionCells[i].Col);
    return RegionLength;
}

std::uint16_t TRegionSurvey::SurveySame(GridIndex row, GridIndex col, bool diagonal)
{
    return SurveyRegion(row, col, diagonal, TStateSet{B.At(row, col).State});
}

std::uint16_t TRegionSurvey::SurveyIsland(GridIndex row, GridIndex col)
{
    return SurveySame(row, col, true);
}

void TRegionSurvey::RenumberIsland(GridIndex row, GridIndex col, std::uint16_t newNo)
{
    const std::uint16_t n = SurveySame(row, col, false);
    for (std::uint32_t i = 1; i <= n; ++i) {
        Cell& cell = B.Raw(RegionCells[i].Row, RegionCells[i].Col);
        if (cell.Clue == 0)
            cell.IslandNo = newNo;
    }
    SurveyIsland(row, col);
}

std::uint16_t TRegionSurvey::SurveyWalls()
{
    // Row 1 first, then the rest in reading order: the survey never leaves the
    // board, and a top row that is all island still gets its walls counted.
    for (int r = 1; r <= B.Rows; ++r)
        for (int c = 1; c <= B.Cols; ++c) {
            const CellState s = B.Raw(r, c).State;
            if (s == CellState::Empty || s == CellState::Wall)
                return SurveyRegion(static_cast<GridIndex>(r), static_cast<GridIndex>(c), false,
                                    TStateSet{CellState::Empty, CellState::Wall});
        }
    ClearMarks();
    SetWallsDivided(false);
    Screen.ShowRegionCount(0);
    return 0;
}

}  // namespace morubira
