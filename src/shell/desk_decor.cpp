/*
 * Works out what is drawn over one square, combining the trial's dot and the keyboard's cursor
 * with the open walkthrough's step, if there is one. It only reads the session, the input and the
 * model, so the answer follows their state at each call.
 */
#include "shell/desk_decor.h"

namespace morubira {

namespace {

// An undecided square gives no state, which leaves that part of the decor unset.
std::optional<CellState> CellStateOf(TSquareState s)
{
    if (s == TSquareState::Undecided)
        return std::nullopt;
    return s == TSquareState::Island ? CellState::Island : CellState::Wall;
}

} // namespace

TSquareDecor TDeskDecor::DecorAt(int row, int col) const
{
    TSquareDecor d;
    d.Dot = Session.TrialMarked(row, col);
    d.Cursor = Input.CursorAt(row, col);
    if (Walkthrough != nullptr) {
        // Turns a row and column counted from 1 into the model's index from 0: row 3, column 4 on
        // 10 columns is 2 * 10 + 3 = 23.
        const int i = (row - 1) * Session.Core().B.Cols + (col - 1);
        // The board's own squares keep their look; the steps only fill open ones.
        if (Session.Core().B.Raw(row, col).State == CellState::Empty)
            d.ShownAs = CellStateOf(Walkthrough->ShownState(i));
        d.DecidedNow = Walkthrough->DecidedNow(i);
        d.Framed = Walkthrough->ReadNow(i);
        d.Tried = CellStateOf(Walkthrough->TriedNow(i));
    }
    return d;
}

}  // namespace morubira
