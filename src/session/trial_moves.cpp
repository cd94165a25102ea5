// Trial moves and moves played for the player: a trial's moves are marked
// while it lasts and are kept or taken back together.
#include "session/game_session.h"

namespace morubira {

void TGameSession::PlayMoves(const std::vector<Move>& moves)
{
    if (CurrentMode != TMode::Playing || moves.empty())
        return;
    Board.Survey.ClearMarks();
    for (const Move& m : moves)
        Board.ApplyMove(m.Kind, m.Row, m.Col);
    Board.Survey.SurveyWalls();
    MoveTried();
}

void TGameSession::BeginTrial()
{
    if (CurrentMode != TMode::Playing || TrialOn)
        return;
    TrialOn = true;
    TrialStart = Board.Log.MoveTop;
    UpdateTrialMarks();
    Host.TrialChanged();
}

void TGameSession::KeepTrial()
{
    if (!TrialOn)
        return;
    EndTrial();
}

void TGameSession::TakeBackTrial()
{
    if (!TrialOn)
        return;
    CheckUndoneStillFit();
    Board.Survey.ClearMarks();
    std::uint16_t taken = 0;
    while (Board.Log.MoveTop > TrialStart) {
        const std::uint16_t top = Board.Log.MoveTop;
        const Move last = Board.Log.Last();
        Board.UndoMove();
        if (Board.Log.MoveTop == top)
            break; // refused by the island rule: the rest stays
        Undone.push_back(last);
        ++taken;
    }
    if (taken > 0) {
        UndoneRuns.push_back({taken, true});
        Unsaved = true;
    }
    UndoneTop = Board.Log.MoveTop;
    Board.Survey.SurveyWalls();
    EndTrial();
    ShowRedo();
}

void TGameSession::SettleTrial()
{
    if (!TrialOn)
        return;
    if (Host.AskYesCancel("仮置きの手があります．確定しますか ?\n（キャンセルで仮置きの手を取り消します）"))
        KeepTrial();
    else
        TakeBackTrial();
}

void TGameSession::EndTrial()
{
    const bool was = TrialOn;
    TrialOn = false;
    UpdateTrialMarks();
    if (was)
        Host.TrialChanged();
}

bool TGameSession::TrialMarked(int row, int col) const
{
    // The marks are sized for the board of the last trial; a board laid out since has none.
    if (TrialMarks.size() != static_cast<std::size_t>(Board.B.SquareCount()) || !Board.B.IsPlaying(row, col))
        return false;
    return TrialMarks[static_cast<std::size_t>((row - 1) * Board.B.Cols + (col - 1))] != 0;
}

void TGameSession::UpdateTrialMarks()
{
    const int cols = Board.B.Cols;
    const std::size_t squares = static_cast<std::size_t>(Board.B.SquareCount());
    if (TrialMarks.size() != squares) {
        TrialMarks.assign(squares, 0);
        TrialMarkedList.clear();
    }
    auto redraw = [&](int i) {
        Board.Screen.DrawCell(static_cast<GridIndex>(i / cols + 1), static_cast<GridIndex>(i % cols + 1));
    };
    // 2: marked before, not yet seen again; only squares whose mark changes are drawn again.
    std::vector<int> before;
    before.swap(TrialMarkedList);
    for (int i : before)
        TrialMarks[static_cast<std::size_t>(i)] = 2;
    if (TrialOn) {
        // Undoing past the trial's start takes its start down with it.
        if (Board.Log.MoveTop < TrialStart)
            TrialStart = Board.Log.MoveTop;
        for (std::uint32_t k = TrialStart + 1u; k <= Board.Log.MoveTop; ++k) {
            const Move& m = Board.Log.MoveLog[k];
            const auto i = static_cast<std::size_t>((m.Row - 1) * cols + (m.Col - 1));
            if (TrialMarks[i] == 1 || Board.B.Raw(m.Row, m.Col).State == CellState::Empty)
                continue;
            const bool wasMarked = TrialMarks[i] == 2;
            TrialMarks[i] = 1;
            TrialMarkedList.push_back(static_cast<int>(i));
            if (!wasMarked)
                redraw(static_cast<int>(i));
        }
    }
    for (int i : before)
        if (TrialMarks[static_cast<std::size_t>(i)] == 2) {
            TrialMarks[static_cast<std::size_t>(i)] = 0;
            redraw(i);
        }
}

}  // namespace morubira
