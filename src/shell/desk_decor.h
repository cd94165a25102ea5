// What the window lays over each square: the trial moves' dots, the
// keyboard's cursor and the open walkthrough's step.
#pragma once

#include "input/board_input.h"
#include "session/game_session.h"
#include "session/walkthrough_model.h"
#include "view/painting/square_decor.h"

namespace morubira {

class TDeskDecor : public TSquareDecorSource {
public:
    TDeskDecor(const TGameSession& session, const TBoardInput& input) : Session(session), Input(input) {}
    TSquareDecor DecorAt(int row, int col) const override;
    // The walkthrough shown over the board, or null.
    const TWalkthroughModel* Walkthrough = nullptr;

private:
    const TGameSession& Session;
    const TBoardInput& Input;
};

}  // namespace morubira
