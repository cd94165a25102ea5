/*
 * Turns the panel's choices, the clues on the board and the mouse position into marks over the
 * squares. A change of clues, mode or choices enters through Follow, which asks State whether an
 * analysis is due and hands it to Job. The run's reports return through Reported and Finished,
 * tagged with the request's id, and lead to Refresh, which builds a complete overlay for Show to
 * swap in. Mouse moves take a shorter path through MovePartner, which edits the overlay in place.
 */
#include "shell/composer_overlay.h"

#include "input/board_input.h"
#include "session/solver_puzzle_source.h"
#include "session/symmetry_guide.h"

namespace morubira {

TComposerOverlay::TComposerOverlay(TComposerPanel& panel, TGameSession& game, TBoardView& view)
    : Panel(panel), Game(game), View(view)
{
    // The view is given the address of Shown, so later updates must change that object's contents,
    // not replace the object.
    View.SetOverlay(&Shown);
    connect(&Panel, &TComposerPanel::Changed, this, [this] { Follow(); });
}

TComposerOverlay::~TComposerOverlay()
{
    // Shown goes away with this object, so the view must let go of its address first.
    View.SetOverlay(nullptr);
}

bool TComposerOverlay::Editing() const
{
    return Game.Mode() == TMode::Editing;
}

void TComposerOverlay::Follow()
{
    const Board& board = Game.Core().B;
    const bool on = Panel.CheckBoxDecided->isChecked();
    // The clues are read only when they are to be analysed.
    const std::optional<TAnalysisRequest> request =
        State.Follow(on, Editing(), on && Editing() ? SolverPuzzleFromBoard(board) : SolverPuzzle{});
    // Without a request, a running job goes on as long as State is active; otherwise it is
    // cancelled.
    if (request) {
        // Shared by the work and the completion callback, so the result lives until the later of
        // them is done with it.
        auto result = std::make_shared<TAnalysis>();
        const std::uint64_t id = request->Id;
        // What the run proves on the way is shown on this thread, like its end.
        auto progress = [this, id](const TAnalysis& sofar) {
            // Queued because the report comes from the worker; sofar is copied into the call, as
            // the reference need not outlast the report.
            QMetaObject::invokeMethod(
                this, [this, id, sofar] { Reported(id, sofar); }, Qt::QueuedConnection);
        };
        // The worker gets its own copy of the puzzle and so does not read the board while it is
        // being edited.
        Job.Start(
            [puzzle = request->Puzzle, result, progress](const std::atomic<bool>& cancel) {
                TSolveOptions options;
                options.TimeLimitSeconds = TComposerAnalysis::TimeLimitSeconds;
                options.Cancel = &cancel;
                options.RivalSearch = true;
                *result = AnalysePuzzle(puzzle, options, progress);
            },
            [this, id, result](std::exception_ptr error) { Finished(id, result, error); });
    } else if (!State.Active()) {
        Job.Cancel();
    }
    // Needed even when no run starts: a new symmetry or mode changes the marks by itself.
    Refresh();
}

void TComposerOverlay::Finished(std::uint64_t id, const std::shared_ptr<TAnalysis>& result, std::exception_ptr error)
{
    // The id lets State tell which request this outcome belongs to; the result is moved out only
    // when there was no error.
    const bool shown = error ? State.Fail(id) : State.Finish(id, std::move(*result));
    if (shown)
        Refresh();
}

void TComposerOverlay::Reported(std::uint64_t id, TAnalysis sofar)
{
    if (State.Progress(id, std::move(sofar)))
        Refresh();
}

void TComposerOverlay::Refresh()
{
    const Board& board = Game.Core().B;
    TBoardOverlay next = PlainOverlay(board.Rows, board.Cols);
    // A result whose square count differs from the board's is skipped, which keeps the index below
    // within Decided.
    if (const TAnalysis* result = State.Shown(); result != nullptr && result->Decided.size() == next.Squares.size())
        for (std::size_t i = 0; i < next.Squares.size(); ++i) {
            const TDecidedSquare d = result->Decided[i];
            next.Squares[i].Decided = d == TDecidedSquare::Island ? TDecidedMark::Island
                                      : d == TDecidedSquare::Wall ? TDecidedMark::Wall
                                                                  : TDecidedMark::None;
        }
    for (const int i : State.ClashSquares())
        if (i >= 0 && static_cast<std::size_t>(i) < next.Squares.size())
            next.Squares[static_cast<std::size_t>(i)].Clash = true;
    if (Editing())
        for (const TGridPos p : UnpairedClues(Panel.Symmetry(), board))
            next.At(p.Row, p.Col)->Unpaired = true;
    // Worked out again from the last mouse position, since the symmetry, mode or board may have
    // changed without a mouse move.
    Partner = PartnerOf(Hovered);
    if (Partner)
        if (TSquareOverlay* square = next.At(Partner->Row, Partner->Col))
            square->Partner = true;
    const QString verdict = QString::fromStdString(State.VerdictText());
    Panel.LabelVerdict->setText(verdict);
    Panel.LabelVerdict->setVisible(!verdict.isEmpty());
    Show(std::move(next));
}

void TComposerOverlay::Show(TBoardOverlay next)
{
    const bool sameBoard = next.Rows == Shown.Rows && next.Cols == Shown.Cols;
    // Swapped before drawing, so the view paints the new marks; next now holds the old ones for
    // comparison. After a change from 10 by 10 to 12 by 12 the two cannot be compared square by
    // square, so each is held against a plain one.
    std::swap(Shown, next);
    for (int r = 1; r <= Shown.Rows; ++r)
        for (int c = 1; c <= Shown.Cols; ++c) {
            // A board laid out anew was drawn plain: only what lies over it is missing.
            const bool changed = sameBoard ? *Shown.At(r, c) != *next.At(r, c) : *Shown.At(r, c) != TSquareOverlay{};
            if (changed)
                View.DrawCell(static_cast<GridIndex>(r), static_cast<GridIndex>(c));
        }
}

std::optional<TGridPos> TComposerOverlay::PartnerOf(std::optional<TGridPos> hovered) const
{
    const Board& board = Game.Core().B;
    if (!hovered || !Editing() || Panel.Symmetry() == TSymmetry::None || !board.IsPlaying(hovered->Row, hovered->Col))
        return std::nullopt;
    // On a 10 by 10 board a half turn pairs row 2, column 3 with row 9, column 8.
    return PartnerSquare(Panel.Symmetry(), board.Rows, board.Cols, *hovered);
}

void TComposerOverlay::MovePartner(std::optional<TGridPos> hovered)
{
    Hovered = hovered;
    const std::optional<TGridPos> partner = PartnerOf(hovered);
    // Two empty positions count as the same; the test of a also keeps an empty one from being
    // dereferenced.
    const auto same = [](const std::optional<TGridPos>& a, const std::optional<TGridPos>& b) {
        return a.has_value() == b.has_value() && (!a || (a->Row == b->Row && a->Col == b->Col));
    };
    // Moving within one square ends here without drawing; Hovered is already stored for the next
    // Refresh.
    if (same(partner, Partner))
        return;
    // Two squares change: the old partner and the new one, nothing else is drawn.
    if (Partner)
        if (TSquareOverlay* square = Shown.At(Partner->Row, Partner->Col))
            square->Partner = false;
    if (partner)
        if (TSquareOverlay* square = Shown.At(partner->Row, partner->Col))
            square->Partner = true;
    // Both flags are settled before either square is drawn, and the old position is kept because
    // Partner is overwritten.
    const std::optional<TGridPos> old = Partner;
    Partner = partner;
    for (const std::optional<TGridPos>& p : {old, partner})
        if (p && Shown.At(p->Row, p->Col) != nullptr)
            View.DrawCell(p->Row, p->Col);
}

void TComposerOverlay::MouseMoved(QPoint pixel)
{
    const QPointF world = View.PixelToWorld(pixel.x(), pixel.y());
    MovePartner(SquareAtWorld(Game.Core().B, world.x(), world.y()));
}

}  // namespace morubira
