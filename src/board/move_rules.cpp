#include "board/move_rules.h"

namespace morubira {

namespace {

bool IsWall(const Cell& cell) { return cell.State == CellState::Wall; }

} // namespace

bool TMoveRules::IslandRuleAllows(int row, int col, std::uint16_t& islandNo) const
{
    islandNo = 0;
    const int dr[4] = {-1, 1, 0, 0};
    const int dc[4] = {0, 0, -1, 1};
    for (int i = 0; i < 4; ++i) {
        const Cell& n = B.Raw(row + dr[i], col + dc[i]);
        if (n.State != CellState::Island || n.IslandNo == 0)
            continue;
        if (islandNo != 0 && n.IslandNo != islandNo)
            return false;
        islandNo = n.IslandNo;
    }
    return true;
}

bool TMoveRules::WallRuleAllows(int row, int col) const
{
    // The three other squares of each 2 x 2 block holding (row, col):
    // above-left, above-right, below-left, below-right.
    for (int dr : {-1, 1})
        for (int dc : {-1, 1})
            if (IsWall(B.Raw(row, col + dc)) && IsWall(B.Raw(row + dr, col + dc)) && IsWall(B.Raw(row + dr, col)))
                return false;
    return true;
}

void TMoveRules::RemoveIsland(int row, int col)
{
    Cell& cell = B.Raw(row, col);
    const std::uint16_t old = cell.IslandNo;
    const auto r = static_cast<GridIndex>(row);
    const auto c = static_cast<GridIndex>(col);
    Survey.RenumberIsland(r, c, 0);
    Survey.ClearMarks();
    B.CountChange(CellState::Island, CellState::Empty);
    cell.State = CellState::Empty;
    Screen.BlankRegionCount();
    if (old != 0) {
        const TGridPos clue = B.ClueCells[old];
        Survey.RenumberIsland(clue.Row, clue.Col, old);
    }
}

bool TMoveRules::ApplyMove(std::uint8_t kind, int row, int col)
{
    // A malformed saved game may ask anything: only real moves on playing,
    // non-clue squares go through, and nothing changes when the log is full.
    if ((kind != 1 && kind != 2) || !B.IsPlaying(row, col) || Log.IsFull())
        return false;
    Cell& cell = B.Raw(row, col);
    if (cell.Clue > 0)
        return false;

    switch (cell.State) {
    case CellState::Empty:
        if (kind == 1) {
            std::uint16_t islandNo = 0;
            if (!IslandRuleAllows(row, col, islandNo))
                return false;
            B.CountChange(CellState::Empty, CellState::Island);
            cell.State = CellState::Island;
            cell.IslandNo = islandNo;
            if (islandNo != 0) {
                const TGridPos clue = B.ClueCells[islandNo];
                Survey.RenumberIsland(clue.Row, clue.Col, islandNo);
            }
        } else {
            if (!WallRuleAllows(row, col))
                return false;
            B.CountChange(CellState::Empty, CellState::Wall);
            cell.State = CellState::Wall;
        }
        break;
    case CellState::Island:
        if (kind == 1)
            return false;
        RemoveIsland(row, col);
        break;
    case CellState::Wall:
        if (kind == 2)
            return false;
        B.CountChange(CellState::Wall, CellState::Empty);
        cell.State = CellState::Empty;
        break;
    case CellState::Border:
        return false;
    }

    Screen.DrawCell(static_cast<GridIndex>(row), static_cast<GridIndex>(col));
    Log.Append(Move{kind, static_cast<GridIndex>(row), static_cast<GridIndex>(col)});
    Screen.SetUndoEnabled(true);
    return true;
}

void TMoveRules::UndoMove()
{
    if (Log.MoveTop == 0)
        return;
    Survey.ClearMarks();
    const Move e = Log.Last();
    // The reverse move is applied as a play move and then dropped together with
    // e. When touching clues make the island rule refuse it, the square cannot
    // go back; e then stays in the log, so the log still describes the board.
    // The reverse move never meets a full log: it needs one free entry, and we
    // make room by dropping e first and restoring it if the reverse is refused.
    --Log.MoveTop;
    if (!ApplyMove(static_cast<std::uint8_t>(3 - e.Kind), e.Row, e.Col)) {
        Log.Append(e);
    } else {
        --Log.MoveTop;
    }
    Screen.SetUndoEnabled(false);
    if (Log.MoveTop > 0)
        Screen.SetUndoEnabled(true);
    Survey.SurveyWalls();
}

}  // namespace morubira
