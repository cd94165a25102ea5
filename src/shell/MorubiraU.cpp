/*
 * Builds the main window and wires its widgets to the session, the board input and the view.
 * Construction makes the controls, connections and key actions, then the session; the board's
 * surface, the composer's overlay and the first puzzle wait for the first resize, when the view
 * has a size. From then on a click or key reaches a handler, which mostly runs its body through
 * Handle so that an error is shown by the guard. Closing asks about unsaved work, drops the
 * recovery copy and stops the solver.
 */
#include "shell/MorubiraU.h"

#include "board/display_text.h"
#include "shell/window_style.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScreen>

namespace morubira {

TFormMain::TFormMain(TPlatform& platform, QWidget* parent) : QWidget(parent), Platform(platform)
{
    // The order matters: the connections and actions need the widgets BuildControls makes, and
    // FormCreate hands the finished BoardView to the session.
    BuildControls();
    ConnectHandlers();
    BuildActions();
    FormCreate();
}

TFormMain::~TFormMain()
{
    // Stops the solver's work before the members and child widgets are torn down.
    SolverJob.Stop();
}

void TFormMain::BuildControls()
{
    setWindowTitle(QStringLiteral("ザルモパズル　もるびら"));
    setMinimumSize(MinimumWidth, MinimumHeight);
    setFont(GothicFont(ProportionalGothic(), 12, false));
    SetTextColor(this, Qt::yellow);

    BoardView = new TBoardView(Platform, this);
    CommandColumn = new TCommandColumn(this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // The stretch factor of 1 gives spare width to the board view; the command column has none and
    // keeps to the width it asks for.
    row->addWidget(BoardView, 1);
    row->addWidget(CommandColumn);

    // The clock's beat is one second. Neither timer is started here.
    Timer = new QTimer(this);
    Timer->setInterval(1000);
    // The recovery copy is looked at every beat; the keeper writes it only when it changed.
    RecoveryTimer = new QTimer(this);
    RecoveryTimer->setInterval(TRecoveryKeeper::BeatMilliseconds);
    setAcceptDrops(true);
}

void TFormMain::ConnectHandlers()
{
    TCommandColumn& c = *CommandColumn;
    connect(c.ButtonClose, &QPushButton::clicked, this, [this] { ButtonCloseClick(); });
    // Help shows while the button is held, so it needs the press and the release separately;
    // clicked would come after the release. eventFilter picks both up.
    c.ButtonSetsumei->installEventFilter(this);
    connect(c.RadioGroupMenu, &TRadioGroup::ItemChosen, this, [this](int k) { RadioGroupMenuClick(k); });
    connect(c.ButtonStart, &QPushButton::clicked, this, [this] { ButtonStartClick(); });
    connect(c.ButtonPause, &QPushButton::clicked, this, [this] { ButtonPauseClick(); });
    connect(c.ButtonContinue, &QPushButton::clicked, this, [this] { ButtonContinueClick(); });
    connect(c.ButtonUndo, &QPushButton::clicked, this, [this] { ButtonUndoClick(); });
    connect(c.ButtonRedo, &QPushButton::clicked, this, [this] { ButtonRedoClick(); });
    // QCheckBox::clicked is emitted for the user's own clicks and not for setChecked, so setting
    // the box from code does not run the handler again.
    connect(c.CheckBoxPalette, &QCheckBox::clicked, this, [this](bool on) { CheckBoxPaletteClick(on); });
    connect(RecoveryTimer, &QTimer::timeout, this, [this] { KeepRecovery(); });
    connect(c.ButtonCheck, &QPushButton::clicked, this, [this] { ButtonCheckClick(); });
    connect(c.ButtonHint, &QPushButton::clicked, this, [this] { ButtonHintClick(); });
    connect(c.ButtonGenerate, &QPushButton::clicked, this, [this] { ButtonGenerateClick(); });
    connect(c.GeneratePanel->MakeButton, &QPushButton::clicked, this, [this] { ButtonMakeClick(); });
    connect(Timer, &QTimer::timeout, this, [this] { TimerTimer(); });
    connect(BoardView->RadioGroupTarget, &TRadioGroup::ItemChosen, this,
            [this](int k) { Handle([this, k] {
                // Both calls share one guarded body: if the input's handler throws, the overlay is
                // not updated after it.
                Input->RadioGroupTargetClick(k);
                FollowClues();
            }); });
    connect(c.ButtonNew, &QPushButton::clicked, this, [this] { ButtonNewClick(); });
    connect(c.RadioGroupSize, &TRadioGroup::ItemChosen, this, [this](int k) { RadioGroupSizeClick(k); });
    // A size chosen in the custom panel goes through the same handler as the fixed sizes, under
    // the item number CustomSizeItem.
    connect(c.PanelCustomSize, &TCustomSizePanel::SizeChosen, this, [this] { RadioGroupSizeClick(CustomSizeItem); });
    connect(c.ButtonPrint, &QPushButton::clicked, this, [this] { ButtonPrintClick(); });
    // The edit and play panels each have their own open and save buttons; the TPanel argument
    // tells the shared handler which pair was used.
    connect(c.ButtonOpen, &QPushButton::clicked, this, [this] { ButtonOpenClick(TPanel::Edit); });
    connect(c.ButtonOpenAll, &QPushButton::clicked, this, [this] { ButtonOpenClick(TPanel::Play); });
    connect(c.ButtonSave, &QPushButton::clicked, this, [this] { ButtonSaveClick(TPanel::Edit); });
    connect(c.ButtonSaveAll, &QPushButton::clicked, this, [this] { ButtonSaveClick(TPanel::Play); });
    connect(c.ButtonWalkthrough, &QPushButton::clicked, this, [this] { ButtonWalkthroughClick(); });
    connect(c.ButtonTrial, &QPushButton::clicked, this, [this] { ButtonTrialClick(); });
    connect(c.ButtonKeepTrial, &QPushButton::clicked, this, [this] { ButtonKeepTrialClick(); });
    connect(c.ButtonTakeBackTrial, &QPushButton::clicked, this, [this] { ButtonTakeBackTrialClick(); });
    connect(c.CheckBoxKeys, &QCheckBox::clicked, this, [this](bool on) { CheckBoxKeysClick(on); });
    const TWalkthroughPanel& steps = *BoardView->WalkPanel;
    connect(steps.ButtonNext, &QPushButton::clicked, this, [this] { WalkthroughStep(true); });
    connect(steps.ButtonPrevious, &QPushButton::clicked, this, [this] { WalkthroughStep(false); });
    connect(steps.ButtonApply, &QPushButton::clicked, this, [this] { WalkthroughApply(); });
    connect(steps.ButtonClose, &QPushButton::clicked, this, [this] { Handle([this] { CloseWalkthrough(); }); });

    // What the board view cannot show itself.
    connect(BoardView, &TBoardView::RegionCountShown, this, [this](int count) {
        // A negative count means there is nothing to show and clears the panel; other counts are
        // narrowed to 16 bits for the formatter.
        CommandColumn->PanelMarksuu->setText(
            count < 0 ? QString() : QString::fromStdString(FormatRegionCount(static_cast<std::uint16_t>(count))));
    });
    connect(BoardView, &TBoardView::PlayTimeShown, this, [this](int seconds) { ShowClock(seconds); });
    // Whenever a button is enabled from here, Actions.Update has to follow, so that the shortcut
    // changes together with its button.
    connect(BoardView, &TBoardView::UndoEnabled, this, [this](bool on) {
        CommandColumn->ButtonUndo->setEnabled(on);
        Actions.Update();
    });
    // A clue being chosen is something to save.
    connect(BoardView, &TBoardView::PickerShown, this, [this] {
        CommandColumn->ButtonSave->setEnabled(true);
        Actions.Update();
    });
    // The typed clue's keys go with the picker.
    connect(BoardView, &TBoardView::PickerHidden, this, [this] { Actions.Update(); });
}

void TFormMain::ConnectView()
{
    // These handlers use Composer, which does not exist until the surface is made; that is why
    // they are connected from FormResize and not in ConnectHandlers.
    connect(BoardView, &TBoardView::SurfacePressed, this, [this](TMouseButton button, bool ctrl, QPoint p) {
        Handle([&] {
            // A click while editing ends the check's highlight; play clears its own marks.
            if (Game->Mode() == TMode::Editing)
                Game->Core().Survey.ClearMarks();
            Input->ImageMouseDown(button, ctrl, p.x(), p.y());
        });
    });
    connect(BoardView, &TBoardView::SurfaceMoved, this, [this](QPoint p) {
        Handle([&] {
            // The input handles the move before the overlay does, and a failure in the first skips
            // the second.
            Input->ImageMouseMove(p.x(), p.y());
            Composer->MouseMoved(p);
        });
    });
    connect(BoardView, &TBoardView::SurfaceLeft, this, [this] { Handle([this] { Composer->MouseLeft(); }); });
    connect(BoardView, &TBoardView::SurfaceReleased, this, [this] { Handle([&] { Input->ImageMouseUp(); }); });
}

void TFormMain::BuildActions()
{
    const TCommandColumn& c = *CommandColumn;
    // Where two buttons share a command, as with the edit and play panels' open buttons, a single
    // action serves both.
    Actions.Add(TShortcutCommand::Open, {c.ButtonOpen, c.ButtonOpenAll});
    Actions.Add(TShortcutCommand::Save, {c.ButtonSave, c.ButtonSaveAll});
    Actions.Add(TShortcutCommand::New, {c.ButtonNew});
    Actions.Add(TShortcutCommand::Start, {c.ButtonStart});
    // Pause and continue share one key, so both buttons are given to the same command.
    Actions.Add(TShortcutCommand::PauseOrContinue, {c.ButtonPause, c.ButtonContinue});
    Actions.Add(TShortcutCommand::Undo, {c.ButtonUndo});
    Actions.Add(TShortcutCommand::Redo, {c.ButtonRedo});
    Actions.Add(TShortcutCommand::Hint, {c.ButtonHint});
    Actions.Add(TShortcutCommand::Walkthrough, {c.ButtonWalkthrough});
    const TWalkthroughPanel& steps = *BoardView->WalkPanel;
    Actions.Add(TShortcutCommand::WalkNext, {steps.ButtonNext});
    Actions.Add(TShortcutCommand::WalkPrevious, {steps.ButtonPrevious});
    Actions.Add(TShortcutCommand::WalkApply, {steps.ButtonApply});
    Actions.Add(TShortcutCommand::WalkClose, {steps.ButtonClose});
    Actions.Add(TShortcutCommand::Trial, {c.ButtonTrial});
    Actions.Add(TShortcutCommand::KeepTrial, {c.ButtonKeepTrial});
    Actions.Add(TShortcutCommand::TakeBackTrial, {c.ButtonTakeBackTrial});
    Actions.Add(TShortcutCommand::KeyboardPlay, {c.CheckBoxKeys});
    // Z and X click the cursor's square while keyboard play is on and its check box is shown.
    const auto keyboardPlay = [this] { return KeyboardPlayShown(); };
    // One pass per mouse button: each action captures its own button and carries the keyboardPlay
    // condition.
    for (const auto& [command, button] : {std::pair{TShortcutCommand::CursorLeftClick, TMouseButton::Left},
                                          std::pair{TShortcutCommand::CursorRightClick, TMouseButton::Right}})
        Actions.Add(command, [this, button] { Handle([&] { Input->ClickCursorSquare(button); }); }, keyboardPlay);
    // The help shows while F1 is held; keyReleaseEvent hides it.
    Actions.Add(TShortcutCommand::Help, [this] { Handle([this] { ButtonSetsumeiMouseDown(); }); });
    // The arrows pan the board, ten times as far with Shift, for as long as they
    // are held; with keyboard play on they move its cursor instead.
    for (const Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down})
        for (const Qt::KeyboardModifiers shift :
             {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier)})
            Actions.Add({QKeySequence(QKeyCombination(shift, key))},
                        [this, key, shift] { ArrowKey(key, shift); }, true);
    AddClueKeys();
}

void TFormMain::keyPressEvent(QKeyEvent* event)
{
    // No key is anyone else's: the commands' keys are actions, the rest do nothing.
    event->accept();
}

void TFormMain::keyReleaseEvent(QKeyEvent* event)
{
    event->accept();
    // A held key sends repeated releases marked as auto-repeat. Acting on them would hide the help
    // or stop the pan while the key is still down.
    if (event->isAutoRepeat())
        return;
    // Any key's release other than F1's ends a pan, so letting go of an unrelated key stops it
    // too.
    if (event->key() == Qt::Key_F1)
        Handle([this] { ButtonSetsumeiMouseUp(); });
    else
        Handle([this] { BoardView->EndKeyPan(); });
}

void TFormMain::FormCreate()
{
    // Each object is built on the ones before: Input takes the session's core, and Decor takes
    // both the session and the input.
    Game = std::make_unique<TGameSession>(*BoardView, *this, Platform.Clock);
    Input = std::make_unique<TBoardInput>(Game->Core(), *this, *BoardView);
    Decor = std::make_unique<TDeskDecor>(*Game, *Input);
    BoardView->SetDecor(Decor.get());
    if (const QScreen* s = screen()) {
        // Centres the restored size in the available area: with 926 x 560, the corner lies 463
        // left of and 280 above the centre.
        const QRect avail = s->availableGeometry();
        setGeometry(QRect(avail.center() - QPoint(RestoredWidth / 2, RestoredHeight / 2),
                          QSize(RestoredWidth, RestoredHeight)));
        // Without a window manager a maximised state is never applied; start at the full size anyway.
        setGeometry(avail);
    }
    setWindowState(Qt::WindowMaximized);
    CollectButtons();
}

void TFormMain::CollectButtons()
{
    CommandButtons = CommandColumn->CommandButtons();
}

void TFormMain::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Handle([this] { FormResize(); });
}

void TFormMain::FormResize()
{
    // The surface marks the set-up below as done. Without this return, each resize would connect
    // the view's signals again and load the sample puzzle over the game.
    if (BoardView->HasSurface()) {
        // Later resizes keep the view centre.
        return;
    }
    // Applies the pending layout now, so that BoardView has its real size when the surface is made
    // from it.
    layout()->activate();
    BoardView->MakeSurface(Game->Core());
    // The overlay comes after the surface and before ConnectView, whose mouse handlers dereference
    // it.
    Composer = std::make_unique<TComposerOverlay>(*CommandColumn->ComposerPanel, *Game, *BoardView);
    ConnectView();
    SetButtons(MaskPuzzleLoaded);
    // The records are loaded before the first puzzle is laid out.
    Game->LoadRecords();
    LoadSamplePuzzle();
}

void TFormMain::LayoutCommandColumn()
{
    CommandColumn->Restack();
    // A panel shown or hidden takes its buttons' keys with it.
    Actions.Update();
}

void TFormMain::ButtonCloseClick()
{
    Handle([this] {
        if (!Game->MayDiscard("保存してませんが，終了しますか"))
            return;
        // Tells closeEvent that the question has been answered; close() calls it, and the player
        // would otherwise be asked a second time.
        CloseConfirmed = true;
        close();
    });
}

void TFormMain::closeEvent(QCloseEvent* event)
{
    // Closing by the window frame arrives here without a confirmation, so a modified game is asked
    // about now.
    if (!CloseConfirmed && Game->Modified()) {
        // Starts as false so that a failure inside the guarded body leaves the window open and the
        // game kept.
        bool go = false;
        Handle([&] { go = Game->MayDiscard("保存してませんが，終了しますか"); });
        if (!go) {
            event->ignore();
            return;
        }
    }
    // The confirmation is good for one close; if the window is shown and closed again, the
    // question can come up anew.
    CloseConfirmed = false;
    // A normal end: nothing is left to recover, whatever the answer was.
    if (Recovery != nullptr) {
        // The timer stops before the copy is discarded, so no later beat can write a new one.
        RecoveryTimer->stop();
        Recovery->Keeper().Discard();
    }
    // A solver run ends with the window; its result is dropped.
    SolverJob.Stop();
    // Clears up the run's side in the window after the job itself has been stopped.
    EndSolverRun();
    event->accept();
}

void TFormMain::ButtonSetsumeiMouseDown()
{
    BoardView->ShowHelp();
}

void TFormMain::ButtonSetsumeiMouseUp()
{
    BoardView->HideHelp();
}

bool TFormMain::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == CommandColumn->ButtonSetsumei) {
        const QEvent::Type type = event->type();
        // Qt reports the second press of a quick pair as a double click, not as a press; without
        // that case the help would stay hidden on it.
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick)
            Handle([this] { ButtonSetsumeiMouseDown(); });
        else if (type == QEvent::MouseButtonRelease)
            Handle([this] { ButtonSetsumeiMouseUp(); });
    }
    // The event is passed on and not swallowed, so the button still draws itself pressed and
    // released.
    return QWidget::eventFilter(watched, event);
}

bool TFormMain::AskYesCancel(const std::string& text)
{
    // fromStdString reads the session's text as UTF-8. The answer goes straight back to the
    // session, which waits for it.
    return Platform.Messages.AskYesCancel(QString::fromStdString(text));
}

void TFormMain::Inform(const std::string& text)
{
    Platform.Messages.Inform(QString::fromStdString(text));
}

void TFormMain::DrawBoard()
{
    BoardView->DrawBoard();
}

void TFormMain::HighlightSquares(const std::vector<int>& squares)
{
    BoardView->HighlightSquares(squares);
}

}  // namespace morubira
