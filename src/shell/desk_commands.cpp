// The window's side of the player's desk: the walkthrough run on the solver's
// worker and shown over the board, the trial moves' buttons, keyboard play.
#include "shell/MorubiraU.h"

#include "session/solver_puzzle_source.h"
#include "solver/walkthrough.h"

namespace morubira {

void TFormMain::UpdateDeskButtons(bool playing)
{
    // Does nothing while Game or Input is still null, so the reads below can rely on both.
    if (Game == nullptr || Input == nullptr)
        return;
    TCommandColumn& c = *CommandColumn;
    const bool trial = Game->InTrial();
    // The button needs a game being played, no solver run under way and no open walkthrough.
    // ButtonWalkthroughClick tests the same three conditions itself before starting a run.
    c.ButtonWalkthrough->setEnabled(playing && !SolverJob.Running() && Walkthrough == nullptr);
    c.ButtonTrial->setEnabled(playing);
    c.ButtonTrial->setChecked(trial);
    c.ButtonKeepTrial->setEnabled(playing && trial);
    c.ButtonTakeBackTrial->setEnabled(playing && trial);
    c.CheckBoxKeys->setChecked(Input->KeyboardPlay());
    Actions.Update();
}

void TFormMain::TrialChanged()
{
    UpdateDeskButtons(Game->Mode() == TMode::Playing);
}

// The steps were worked out from the board as it stood at the click, so a change to the board
// closes them. Does nothing when no walkthrough is open.
void TFormMain::BoardMoved()
{
    if (Walkthrough != nullptr)
        CloseWalkthrough();
}

void TFormMain::ButtonWalkthroughClick()
{
    Handle([this] {
        if (Game->Mode() != TMode::Playing || SolverJob.Running() || Walkthrough != nullptr)
            return;
        // Puzzle and grid are copied out of the board here, and the worker's lambda holds these
        // copies instead of reading the game. The finishing lambda gives the same copies to
        // WalkthroughReport together with the board as it is by then.
        const SolverPuzzle puzzle = SolverPuzzleFromBoard(Game->Core().B);
        const TSolverGrid grid = SolverGridFromBoard(Game->Core().B);
        // Both lambdas share ownership: the worker's fills the result and the finishing one reads
        // it, after this handler's locals may be gone.
        auto result = std::make_shared<TWalkthroughResult>();
        const double limit = HintSeconds;
        StartSolverRun(
            QStringLiteral("解説を用意しています…"),
            [puzzle, grid, result, limit](const std::atomic<bool>& cancel) {
                const TSolveOptions options = WindowSolveOptions(limit, cancel);
                *result = FindWalkthrough(puzzle, grid, options);
            },
            [this, puzzle, grid, result] {
                const TWalkthroughOutcome outcome =
                    WalkthroughReport(Game->Core().B, Game->Mode(), puzzle, grid, *result, SolverJob.Cancelled());
                ShowSolverReport(outcome.Report);
                // The steps are moved out of the result, so this has to stay after
                // WalkthroughReport has read it.
                if (outcome.ShowSteps)
                    OpenWalkthrough(TWalkthroughModel(puzzle.Rows, puzzle.Cols, grid, std::move(result->Steps)));
            });
    });
}

void TFormMain::OpenWalkthrough(TWalkthroughModel model)
{
    Game->Core().Survey.ClearMarks();
    // Walkthrough owns the model and Decor keeps only a plain pointer to it, so the pointer is set
    // after the model exists and cleared before it goes.
    Walkthrough = std::make_unique<TWalkthroughModel>(std::move(model));
    Decor->Walkthrough = Walkthrough.get();
    // Moves on to the first step at once, so the panel has a caption and button states before the
    // list is shown.
    WalkthroughStep(true);
    BoardView->ShowStepList();
    UpdateDeskButtons(true);
}

// Next and Previous both return the squares whose look changed, and only those are redrawn. The
// panel's caption and buttons are then set from the model's new position.
void TFormMain::WalkthroughStep(bool forward)
{
    Handle([this, forward] {
        if (Walkthrough == nullptr)
            return;
        const std::vector<int> changed = forward ? Walkthrough->Next() : Walkthrough->Previous();
        const int cols = Game->Core().B.Cols;
        // The model counts squares from 0 along the rows, while DrawCell counts rows and columns
        // from 1. With 10 columns, i = 23 is row 23 / 10 + 1 = 3 and column 23 % 10 + 1 = 4.
        for (int i : changed)
            BoardView->DrawCell(static_cast<GridIndex>(i / cols + 1), static_cast<GridIndex>(i % cols + 1));
        const TWalkStep* step = Walkthrough->Current();
        // There is nothing to play before the first step, or when the only step shown decides no
        // square. Shown() is tested first, so step is not read when no step is shown.
        const bool playable = Walkthrough->Shown() > 0 && !(step->Decided.empty() && Walkthrough->Shown() == 1);
        BoardView->WalkPanel->ShowStep(QString::fromStdString(Walkthrough->Caption()), Walkthrough->CanPrevious(),
                                       Walkthrough->CanNext(), playable);
        Actions.Update();
    });
}

void TFormMain::CloseWalkthrough()
{
    if (Walkthrough == nullptr)
        return;
    // The decor's pointer is cleared before the model is destroyed, since DecorAt reads through it
    // whenever it is not null. The whole board is drawn afterwards to remove what the steps laid
    // over it.
    Decor->Walkthrough = nullptr;
    Walkthrough.reset();
    BoardView->WalkPanel->hide();
    DrawBoard();
    UpdateDeskButtons(Game->Mode() == TMode::Playing);
}

void TFormMain::WalkthroughApply()
{
    Handle([this] {
        if (Walkthrough == nullptr || Game->Mode() != TMode::Playing)
            return;
        // The moves are copied first because CloseWalkthrough destroys the model that supplies
        // them. They are played only once the overlay is gone.
        const std::vector<Move> moves = Walkthrough->ShownMoves();
        CloseWalkthrough();
        Game->PlayMoves(moves);
    });
}

void TFormMain::ButtonTrialClick()
{
    Handle([this] {
        // The toggle pressed again keeps the trial, as 確定 does.
        if (Game->InTrial())
            Game->KeepTrial();
        else
            Game->BeginTrial();
        // Sets the button's checked look from InTrial() again, whichever branch ran.
        UpdateDeskButtons(Game->Mode() == TMode::Playing);
    });
}

void TFormMain::ButtonKeepTrialClick()
{
    Handle([this] { Game->KeepTrial(); });
}

void TFormMain::ButtonTakeBackTrialClick()
{
    Handle([this] {
        // Closes an open walkthrough before the trial's moves are taken back, as its steps belong
        // to the board that still has them.
        BoardMoved();
        Game->TakeBackTrial();
    });
}

void TFormMain::CheckBoxKeysClick(bool on)
{
    Handle([this, on] {
        Input->SetKeyboardPlay(on);
        UpdateDeskButtons(Game->Mode() == TMode::Playing);
    });
}

// The board's input gets the key only while keyboard play is shown. If it is not, or BoardKeyPress
// returns false, the key pans the view.
void TFormMain::ArrowKey(int key, Qt::KeyboardModifiers modifiers)
{
    Handle([&] {
        // With keyboard play on the arrows move the cursor; off, or in the editor, they pan the view.
        if (!KeyboardPlayShown() || !Input->BoardKeyPress(key, modifiers))
            BoardView->PanByKey(key, modifiers);
    });
}

// isVisibleTo asks whether the check box would show if the window did. A box hidden along with its
// parent therefore turns keyboard play off, while a hidden window does not.
bool TFormMain::KeyboardPlayShown() const
{
    return Input != nullptr && Input->KeyboardPlay() && CommandColumn->CheckBoxKeys->isVisibleTo(this);
}

}  // namespace morubira
