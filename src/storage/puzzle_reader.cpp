/*
 * Puts an already parsed puzzle onto a board core and, for a game, replays its move lines through
 * the core's rules, counting those taken and skipped. Loading from lines parses first and throws
 * on a refused text, so the core is still untouched at that point. Hooks run between the steps,
 * and a read without moves ends after the first one.
 */
#include "storage/puzzle_reader.h"

namespace morubira {

TReplaySummary LayPuzzleText(TBoardCore& core, const TPuzzleText& puzzle, bool withMoves, TPuzzleReadHooks& hooks)
{
    TReplaySummary summary;
    core.InitBoard(puzzle.Rows, puzzle.Cols);
    for (const TClueSquare& clue : puzzle.Clues)
        core.B.AddClue(clue.Row, clue.Col, clue.Clue);
    hooks.BoardLaidOut(withMoves);
    if (!withMoves)
        return summary;

    core.ResetPlay(0);
    hooks.PlayReset();
    if (!puzzle.HasMoveSection)
        return summary;

    summary.HasMoveSection = true;
    summary.Seconds = puzzle.Seconds;
    hooks.MoveSectionFound(puzzle.Seconds);
    for (const TMoveLine& move : puzzle.Moves) {
        // Playable is tested first: an unplayable line still holds zeros for kind, row and column,
        // which must not reach ApplyMove.
        const bool taken = move.Playable && core.ApplyMove(move.Kind, move.Row, move.Col);
        ++(taken ? summary.MovesTaken : summary.MovesSkipped);
        hooks.MoveReplayed(move, taken);
    }
    // Count lines beyond the end of the text stand for empty, unplayable lines.
    if (puzzle.MoveCount > 0 && static_cast<std::size_t>(puzzle.MoveCount) > puzzle.Moves.size())
        summary.MovesSkipped += static_cast<std::size_t>(puzzle.MoveCount) - puzzle.Moves.size();

    // Asked once, after the whole replay: a solved position that later moves undo does not count.
    summary.Solved = core.IsSolved();
    if (summary.Solved)
        hooks.ReplaySolved();
    core.Survey.ClearMarks();
    hooks.ReadFinished(puzzle.Seconds);
    return summary;
}

TReplaySummary LoadPuzzleText(TBoardCore& core, const TLineList& lines, bool withMoves, TPuzzleReadHooks& hooks)
{
    const TParseResult parsed = ParsePuzzleText(lines, withMoves);
    if (!parsed.Ok)
        throw EPuzzleTextError(parsed.Error);
    return LayPuzzleText(core, parsed.Puzzle, withMoves, hooks);
}

}  // namespace morubira
