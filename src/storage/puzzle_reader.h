// Laying a parsed puzzle text onto the board and replaying its moves. The
// window's steps (buttons, clock, the congratulation) happen in the hooks,
// called at their places in the read.
#pragma once

#include "board/board_core.h"
#include "board/errors.h"
#include "storage/line_list.h"
#include "storage/puzzle_text.h"

#include <cstdint>

namespace morubira {

class TPuzzleReadHooks {
public:
    virtual ~TPuzzleReadHooks() = default;
    // The new board is laid out with its clues; without moves the read ends
    // after this hook (SetButtons 267).
    virtual void BoardLaidOut(bool /*withMoves*/) {}
    // BaseSeconds is 0 and ResetPlay(0) has run. Without a move section the
    // read ends after this hook.
    virtual void PlayReset() {}
    // The move section starts: SetButtons 331, the clock fields := seconds.
    virtual void MoveSectionFound(std::int32_t /*seconds*/) {}
    // After each move line, taken or not.
    virtual void MoveReplayed(const TMoveLine& /*move*/, bool /*taken*/) {}
    // The replayed game solves the puzzle: end the game as play would.
    virtual void ReplaySolved() {}
    // The move section is replayed and the marks cleared: show the play time.
    virtual void ReadFinished(std::int32_t /*baseSeconds*/) {}
};

struct TReplaySummary {
    bool HasMoveSection = false;
    std::int32_t Seconds = 0; // BaseSeconds after the read
    std::size_t MovesTaken = 0;
    std::size_t MovesSkipped = 0; // lines not playable, refused by the rules, or missing
    bool Solved = false;
};

// Lays puzzle onto core. withMoves as the play panel's open command does: reset
// for play, replay the move section, check the solution, clear the marks.
TReplaySummary LayPuzzleText(TBoardCore& core, const TPuzzleText& puzzle, bool withMoves, TPuzzleReadHooks& hooks);

// Parses lines and lays them out; a text that does not fit the format raises
// EPuzzleTextError before anything changes.
TReplaySummary LoadPuzzleText(TBoardCore& core, const TLineList& lines, bool withMoves, TPuzzleReadHooks& hooks);

// A format error or a range error as Error.Kind tells; the window's report
// leads with the kind's own text.
class EPuzzleTextError : public EMorubiraError {
public:
    explicit EPuzzleTextError(const TPuzzleTextError& error) : EMorubiraError(DescribeError(error)), Error(error) {}
    TPuzzleTextError Error;
};

}  // namespace morubira
