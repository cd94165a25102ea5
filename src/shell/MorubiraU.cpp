#include "shell/MorubiraU.h"

#include "board/display_text.h"
#include "view/painting/view_fonts.h"
#include "shell/help_text.h"
#include "storage/puzzle_text.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>

namespace morubira {

namespace {

const QColor InactiveCaption(191, 205, 219);

QFont GothicFont(const QString& face, int pixels, bool bold)
{
    QFont f(face);
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

const QString FixedGothic = FixedGothicFamily();
const QString ProportionalGothic = ProportionalGothicFamily();

void SetBackground(QWidget* w, const QColor& color)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, color);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// Active and inactive only: a disabled control keeps the platform's disabled
// text colour, so what cannot be used looks so.
void SetTextColor(QWidget* w, const QColor& color)
{
    QPalette p = w->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            p.setColor(group, role, color);
    w->setPalette(p);
}

QLabel* MakeDisplayPanel(QWidget* parent, const QString& caption, const QRect& geometry, const QFont& font,
                         const QColor& color)
{
    auto* panel = new QLabel(caption, parent);
    panel->setGeometry(geometry);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setAlignment(Qt::AlignCenter);
    panel->setFont(font);
    SetTextColor(panel, color);
    return panel;
}

QLabel* MakePanelLabel(QWidget* parent, const QString& caption)
{
    auto* label = new QLabel(caption, parent);
    label->setGeometry(0, 0, 134, 27);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(GothicFont(FixedGothic, 16, true));
    SetTextColor(label, Qt::black);
    return label;
}

} // namespace

TFormMain::TFormMain(TPlatform& platform, QWidget* parent) : QWidget(parent), Platform(platform)
{
    BuildControls();
    ConnectHandlers();
    BuildActions();
    FormCreate();
}

TFormMain::~TFormMain()
{
    SolverJob.Stop();
}

QPushButton* TFormMain::MakeCommandButton(QWidget* parent, const QString& caption, int x, int y, int h)
{
    auto* b = new QPushButton(caption, parent);
    b->setGeometry(x, y, 120, h);
    b->setEnabled(false);
    // The column is for the mouse: every key goes to the window's actions.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

void TFormMain::BuildControls()
{
    setWindowTitle(QStringLiteral("ザルモパズル　もるびら"));
    setMinimumSize(MinimumWidth, MinimumHeight);
    setFont(GothicFont(ProportionalGothic, 12, false));
    SetTextColor(this, Qt::yellow);

    PanelImage = new QWidget(this);

    // The viewport sets the slider's range and steps when the surface is made.
    TrackBarUnit = new QSlider(Qt::Vertical, PanelImage);
    // The smallest unit sits at the top of the slider.
    TrackBarUnit->setInvertedAppearance(true);
    TrackBarUnit->setFocusPolicy(Qt::NoFocus);
    // The column's text colours are for text only, not for the ticks and arrows of the view controls.
    TrackBarUnit->setPalette(QApplication::palette());

    ScrollBarYoko = new QScrollBar(Qt::Horizontal, PanelImage);
    ScrollBarYoko->setPageStep(5);
    ScrollBarYoko->setSingleStep(1);
    ScrollBarYoko->setFocusPolicy(Qt::NoFocus);
    ScrollBarTate = new QScrollBar(Qt::Vertical, PanelImage);
    ScrollBarTate->setPageStep(5);
    ScrollBarTate->setSingleStep(1);
    ScrollBarTate->setFocusPolicy(Qt::NoFocus);
    ScrollBarYoko->setPalette(QApplication::palette());
    ScrollBarTate->setPalette(QApplication::palette());

    MemoSetsumei = new QPlainTextEdit(PanelImage);
    MemoSetsumei->setReadOnly(true);
    MemoSetsumei->setLineWrapMode(QPlainTextEdit::NoWrap);
    MemoSetsumei->setFont(GothicFont(ProportionalGothic, 17, true));
    SetTextColor(MemoSetsumei, Qt::black);
    MemoSetsumei->setPlainText(HelpTextLines().join(QLatin1Char('\n')));
    MemoSetsumei->resize(HelpSize);
    MemoSetsumei->hide();

    QStringList clues{QString()};
    for (int i = 1; i <= 29; ++i)
        clues << QString::number(i);
    RadioGroupTarget = new TRadioGroup(QStringLiteral("島の広さ"), clues, 3, PanelImage);
    RadioGroupTarget->resize(169, 241);
    RadioGroupTarget->setFont(GothicFont(ProportionalGothic, 16, true));
    SetBackground(RadioGroupTarget, QColor(0xFF, 0xE0, 0xE0));
    SetTextColor(RadioGroupTarget, Qt::black);
    RadioGroupTarget->hide();

    BuildCommandColumn();

    Timer = new QTimer(this);
    Timer->setInterval(1000);
    // The recovery copy is looked at every beat; the keeper writes it only when it changed.
    RecoveryTimer = new QTimer(this);
    RecoveryTimer->setInterval(TRecoveryKeeper::BeatMilliseconds);
    setAcceptDrops(true);
}

void TFormMain::BuildCommandColumn()
{
    PanelMain = new QWidget(this);
    PanelMain->setFont(GothicFont(FixedGothic, 16, true));
    SetTextColor(PanelMain, QApplication::palette().color(QPalette::WindowText));

    RadioGroupMenu = new TRadioGroup(QString(), {QStringLiteral("問題編集"), QStringLiteral("パズル実行")}, 1, PanelMain);
    RadioGroupMenu->resize(134, 65);

    PanelStack = new QWidget;
    PanelStack->resize(134, 0);
    PanelMondai = new QFrame(PanelStack);
    PanelMondai->setFrameStyle(QFrame::Panel | QFrame::Raised);
    SetBackground(PanelMondai, InactiveCaption);
    PanelMondai->resize(134, 245);
    LabelMondai = MakePanelLabel(PanelMondai, QStringLiteral("問題編集"));
    ButtonOpen = MakeCommandButton(PanelMondai, QStringLiteral("開く"), 8, 26, 29);
    ButtonOpen->setToolTip(ShortcutToolTip(QStringLiteral("問題を開く"), TShortcutCommand::Open));
    ButtonNew = MakeCommandButton(PanelMondai, QStringLiteral("新規"), 8, 60, 29);
    ButtonNew->setToolTip(ShortcutToolTip(QStringLiteral("新しい盤を作る"), TShortcutCommand::New));
    ButtonSave = MakeCommandButton(PanelMondai, QStringLiteral("保存"), 8, 94, 29);
    ButtonSave->setToolTip(ShortcutToolTip(QStringLiteral("問題を保存する"), TShortcutCommand::Save));
    ButtonCheck = MakeCommandButton(PanelMondai, QStringLiteral("解の検査"), 8, 128, 29);
    ButtonCheck->setEnabled(true);
    ButtonGenerate = MakeCommandButton(PanelMondai, QStringLiteral("自動作成"), 8, 162, 29);
    ButtonGenerate->setEnabled(true);
    ButtonPrint = MakeCommandButton(PanelMondai, QStringLiteral("印刷"), 8, 196, 29);
    ButtonPrint->setEnabled(true);
    PanelMondai->hide();

    QStringList sizeCaptions;
    for (const TFixedBoardSize& size : FixedBoardSizes)
        sizeCaptions << QString::fromUtf8(size.Caption);
    RadioGroupSize = new TRadioGroup(QStringLiteral("サイズ"), sizeCaptions, 1, PanelStack);
    RadioGroupSize->resize(134, 129);
    // Centred like the panels' captions, not flush against the column's edge.
    RadioGroupSize->setAlignment(Qt::AlignHCenter);
    RadioGroupSize->setFont(GothicFont(FixedGothic, 16, false));
    SetTextColor(RadioGroupSize, Qt::black);
    RadioGroupSize->hide();
    PanelCustomSize = new TCustomSizePanel(PanelStack);
    PanelCustomSize->setFont(GothicFont(FixedGothic, 16, false));
    SetTextColor(PanelCustomSize, Qt::black);
    PanelCustomSize->hide();

    GeneratePanel = new TGeneratePanel(PanelStack);
    SetBackground(GeneratePanel, InactiveCaption);
    SetTextColor(GeneratePanel, Qt::black);
    GeneratePanel->hide();

    PanelPuzzle = new QFrame(PanelStack);
    PanelPuzzle->setFrameStyle(QFrame::Panel | QFrame::Raised);
    SetBackground(PanelPuzzle, InactiveCaption);
    PanelPuzzle->resize(134, 383);
    LabelPuzzle = MakePanelLabel(PanelPuzzle, QStringLiteral("パズル実行"));
    ButtonOpenAll = MakeCommandButton(PanelPuzzle, QStringLiteral("開く"), 8, 31, 28);
    ButtonOpenAll->setToolTip(ShortcutToolTip(QStringLiteral("問題か途中の対局を開く"), TShortcutCommand::Open));
    ButtonStart = MakeCommandButton(PanelPuzzle, QStringLiteral("開始"), 8, 64, 28);
    ButtonStart->setToolTip(ShortcutToolTip(QStringLiteral("最初から始める"), TShortcutCommand::Start));
    ButtonContinue = MakeCommandButton(PanelPuzzle, QStringLiteral("続行"), 8, 98, 28);
    ButtonContinue->setToolTip(ShortcutToolTip(QStringLiteral("続きから始める"), TShortcutCommand::PauseOrContinue));
    ButtonUndo = MakeCommandButton(PanelPuzzle, QStringLiteral("一手戻る"), 8, 131, 28);
    ButtonUndo->setToolTip(ShortcutToolTip(QStringLiteral("一手戻す"), TShortcutCommand::Undo));
    ButtonPause = MakeCommandButton(PanelPuzzle, QStringLiteral("中断"), 8, 165, 28);
    ButtonPause->setToolTip(ShortcutToolTip(QStringLiteral("時計を止める"), TShortcutCommand::PauseOrContinue));
    ButtonSaveAll = MakeCommandButton(PanelPuzzle, QStringLiteral("保存"), 8, 198, 28);
    ButtonSaveAll->setToolTip(ShortcutToolTip(QStringLiteral("対局を手順と時間ごと保存する"), TShortcutCommand::Save));
    PanelMarksuu = MakeDisplayPanel(PanelPuzzle, QString(), QRect(8, 232, 120, 28), GothicFont(FixedGothic, 21, true),
                                    QColor(0x80, 0x00, 0x80));
    PanelTime = MakeDisplayPanel(PanelPuzzle, QStringLiteral("  00分00秒"), QRect(7, 265, 120, 28),
                                 GothicFont(FixedGothic, 16, true), QColor(0xFF, 0x00, 0x00));
    ButtonHint = MakeCommandButton(PanelPuzzle, QStringLiteral("ヒント"), 8, 299, 28);
    ButtonHint->setToolTip(ShortcutToolTip(QStringLiteral("決まるマスを一つ示す"), TShortcutCommand::Hint));
    ButtonRedo = MakeCommandButton(PanelPuzzle, QStringLiteral("一手進む"), 8, 333, 28);
    ButtonRedo->setToolTip(ShortcutToolTip(QStringLiteral("戻した手をもう一度指す"), TShortcutCommand::Redo));
    PanelPuzzle->hide();

    ScrollPanels = new QScrollArea(PanelMain);
    ScrollPanels->setFrameShape(QFrame::NoFrame);
    ScrollPanels->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScrollPanels->setFocusPolicy(Qt::NoFocus);
    ScrollPanels->verticalScrollBar()->setPalette(QApplication::palette());
    ScrollPanels->setWidget(PanelStack);

    PanelClose = new QWidget(PanelMain);
    PanelClose->resize(134, 80);
    ButtonSetsumei = new QPushButton(QStringLiteral("説明表示"), PanelClose);
    ButtonSetsumei->setGeometry(19, 7, 96, 30);
    ButtonSetsumei->setToolTip(QStringLiteral("押している間，説明が表示されます．（F1 を押している間も）"));
    ButtonSetsumei->setFocusPolicy(Qt::NoFocus);
    ButtonClose = new QPushButton(QStringLiteral("終了"), PanelClose);
    ButtonClose->setGeometry(20, 41, 96, 30);
    ButtonClose->setFocusPolicy(Qt::NoFocus);

    CheckBoxPalette = new QCheckBox(QStringLiteral("色覚配慮の配色"), PanelMain);
    CheckBoxPalette->setFont(GothicFont(ProportionalGothic, 13, true));
    CheckBoxPalette->setFocusPolicy(Qt::NoFocus);
    CheckBoxPalette->setToolTip(QStringLiteral("島・壁・未定のマスと警告の色を，赤緑の色覚でも見分けやすい配色にする"));
}

void TFormMain::ConnectHandlers()
{
    connect(ButtonClose, &QPushButton::clicked, this, [this] { ButtonCloseClick(); });
    ButtonSetsumei->installEventFilter(this);
    connect(RadioGroupMenu, &TRadioGroup::ItemChosen, this, [this](int k) { RadioGroupMenuClick(k); });
    connect(ButtonStart, &QPushButton::clicked, this, [this] { ButtonStartClick(); });
    connect(ButtonPause, &QPushButton::clicked, this, [this] { ButtonPauseClick(); });
    connect(ButtonContinue, &QPushButton::clicked, this, [this] { ButtonContinueClick(); });
    connect(ButtonUndo, &QPushButton::clicked, this, [this] { ButtonUndoClick(); });
    connect(ButtonRedo, &QPushButton::clicked, this, [this] { ButtonRedoClick(); });
    connect(CheckBoxPalette, &QCheckBox::clicked, this, [this](bool on) { CheckBoxPaletteClick(on); });
    connect(RecoveryTimer, &QTimer::timeout, this, [this] { KeepRecovery(); });
    connect(ButtonCheck, &QPushButton::clicked, this, [this] { ButtonCheckClick(); });
    connect(ButtonHint, &QPushButton::clicked, this, [this] { ButtonHintClick(); });
    connect(ButtonGenerate, &QPushButton::clicked, this, [this] { ButtonGenerateClick(); });
    connect(GeneratePanel->MakeButton, &QPushButton::clicked, this, [this] { ButtonMakeClick(); });
    connect(Timer, &QTimer::timeout, this, [this] { TimerTimer(); });
    connect(RadioGroupTarget, &TRadioGroup::ItemChosen, this,
            [this](int k) { Handle([this, k] { Input->RadioGroupTargetClick(k); }); });
    connect(ButtonNew, &QPushButton::clicked, this, [this] { ButtonNewClick(); });
    connect(RadioGroupSize, &TRadioGroup::ItemChosen, this, [this](int k) { RadioGroupSizeClick(k); });
    connect(PanelCustomSize, &TCustomSizePanel::SizeChosen, this, [this] { RadioGroupSizeClick(CustomSizeItem); });
    connect(ButtonPrint, &QPushButton::clicked, this, [this] { ButtonPrintClick(); });
    connect(ButtonOpen, &QPushButton::clicked, this, [this] { ButtonOpenClick(TPanel::Edit); });
    connect(ButtonOpenAll, &QPushButton::clicked, this, [this] { ButtonOpenClick(TPanel::Play); });
    connect(ButtonSave, &QPushButton::clicked, this, [this] { ButtonSaveClick(TPanel::Edit); });
    connect(ButtonSaveAll, &QPushButton::clicked, this, [this] { ButtonSaveClick(TPanel::Play); });
}

void TFormMain::BuildActions()
{
    Actions.Add(TShortcutCommand::Open, {ButtonOpen, ButtonOpenAll});
    Actions.Add(TShortcutCommand::Save, {ButtonSave, ButtonSaveAll});
    Actions.Add(TShortcutCommand::New, {ButtonNew});
    Actions.Add(TShortcutCommand::Start, {ButtonStart});
    Actions.Add(TShortcutCommand::PauseOrContinue, {ButtonPause, ButtonContinue});
    Actions.Add(TShortcutCommand::Undo, {ButtonUndo});
    Actions.Add(TShortcutCommand::Redo, {ButtonRedo});
    Actions.Add(TShortcutCommand::Hint, {ButtonHint});
    // The help shows while F1 is held; keyReleaseEvent hides it.
    Actions.Add(TShortcutCommand::Help, [this] { Handle([this] { ButtonSetsumeiMouseDown(); }); });
    // The arrows pan the board, ten times as far with Shift, for as long as they are held.
    for (const Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down})
        for (const Qt::KeyboardModifiers shift : {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier)})
            Actions.Add({QKeySequence(QKeyCombination(shift, key))},
                        [this, key, shift] {
                            if (Viewport != nullptr)
                                Handle([&] { Viewport->FormKeyDown(key, shift); });
                        },
                        true);
}

void TFormMain::keyPressEvent(QKeyEvent* event)
{
    // No key is anyone else's: the commands' keys are actions, the rest do nothing.
    event->accept();
}

void TFormMain::keyReleaseEvent(QKeyEvent* event)
{
    event->accept();
    if (event->isAutoRepeat())
        return;
    if (event->key() == Qt::Key_F1)
        Handle([this] { ButtonSetsumeiMouseUp(); });
    else if (Viewport != nullptr)
        // A pan draws the whole board once the arrow is let go.
        Handle([this] { Viewport->FormKeyUp(false); });
}

void TFormMain::FormCreate()
{
    Game = std::make_unique<TGameSession>(*this, *this, Platform.Clock);
    Input = std::make_unique<TBoardInput>(Game->Core(), *this);
    if (const QScreen* s = screen()) {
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
    CommandButtons = {ButtonOpen,     ButtonNew,     ButtonSave,    ButtonStart, ButtonUndo,
                      ButtonPause,    ButtonContinue, ButtonSaveAll, ButtonOpenAll, ButtonRedo};
}

void TFormMain::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayoutWindow();
    RunGuarded(Platform.Messages, [this] { FormResize(); });
}

void TFormMain::FormResize()
{
    if (Image != nullptr) {
        // Later resizes keep the view centre.
        return;
    }
    Image = new TMyImage(PanelImage);
    LayoutWindow();
    Image->FollowWidgetSize();
    Image->SetOrigin(Image->Width() / 2, Image->Height() / 2);
    Image->show();
    MemoSetsumei->raise();
    RadioGroupTarget->raise();
    Painter = std::make_unique<TBoardPainter>(*Image, Game->Core().B, Game->Core().Survey);
    Viewport = std::make_unique<TViewport>(*Image, *Painter, Game->Core().B, ScrollBarYoko, ScrollBarTate, TrackBarUnit);
    SetUpBoardCanvas(*Image, TrackBarUnit->value());
    Image->installEventFilter(this);
    ConnectView();
    SetButtons(MaskPuzzleLoaded);
    Game->LoadRecords();
    LoadSamplePuzzle();
}

void TFormMain::ButtonCloseClick()
{
    Handle([this] {
        if (!Game->MayDiscard("保存してませんが，終了しますか"))
            return;
        CloseConfirmed = true;
        close();
    });
}

void TFormMain::closeEvent(QCloseEvent* event)
{
    if (!CloseConfirmed && Game->Modified()) {
        bool go = false;
        RunGuarded(Platform.Messages, [&] { go = Game->MayDiscard("保存してませんが，終了しますか"); });
        if (!go) {
            event->ignore();
            return;
        }
    }
    CloseConfirmed = false;
    // A normal end: nothing is left to recover, whatever the answer was.
    if (Recovery != nullptr) {
        RecoveryTimer->stop();
        Recovery->Keeper().Discard();
    }
    // A solver run ends with the window; its result is dropped.
    SolverJob.Stop();
    EndSolverRun();
    event->accept();
}

void TFormMain::ButtonSetsumeiMouseDown()
{
    MemoSetsumei->show();
    MemoSetsumei->raise();
}

void TFormMain::ButtonSetsumeiMouseUp()
{
    MemoSetsumei->hide();
}

bool TFormMain::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == ButtonSetsumei) {
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick)
            Handle([this] { ButtonSetsumeiMouseDown(); });
        else if (type == QEvent::MouseButtonRelease)
            Handle([this] { ButtonSetsumeiMouseUp(); });
        return false;
    }
    if (watched == Image && Image != nullptr) {
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
            const auto* m = static_cast<QMouseEvent*>(event);
            const TMouseButton button = m->button() == Qt::RightButton    ? TMouseButton::Right
                                        : m->button() == Qt::MiddleButton ? TMouseButton::Middle
                                                                          : TMouseButton::Left;
            const QPoint p = Image->EventPixel(m->position());
            const bool ctrl = m->modifiers().testFlag(Qt::ControlModifier);
            Handle([&] {
                // A click while editing ends the check's highlight; play clears its own marks.
                if (Game->Mode() == TMode::Editing)
                    Game->Core().Survey.ClearMarks();
                Input->ImageMouseDown(button, ctrl, p.x(), p.y());
            });
            return true;
        }
        if (type == QEvent::MouseMove) {
            const QPoint p = Image->EventPixel(static_cast<QMouseEvent*>(event)->position());
            Handle([&] { Input->ImageMouseMove(p.x(), p.y()); });
            return true;
        }
        if (type == QEvent::MouseButtonRelease) {
            Handle([&] { Input->ImageMouseUp(); });
            return true;
        }
        return false;
    }
    return QWidget::eventFilter(watched, event);
}

// --- TBoardScreen ---

void TFormMain::DrawCell(GridIndex row, GridIndex col)
{
    if (Painter != nullptr)
        Painter->DrawCell(row, col);
}

void TFormMain::WallsDividedChanged()
{
    if (Painter != nullptr)
        Painter->DrawEmptyAndWallCells();
}

void TFormMain::ShowRegionCount(std::uint16_t count)
{
    PanelMarksuu->setText(QString::fromStdString(FormatRegionCount(count)));
}

void TFormMain::BlankRegionCount()
{
    PanelMarksuu->setText(QString());
}

void TFormMain::ShowPlayTime(std::int32_t seconds)
{
    ShowClock(seconds);
}

bool TFormMain::AskYesCancel(const std::string& text)
{
    return Platform.Messages.AskYesCancel(QString::fromStdString(text));
}

void TFormMain::Inform(const std::string& text)
{
    Platform.Messages.Inform(QString::fromStdString(text));
}

void TFormMain::SetUndoEnabled(bool enabled)
{
    ButtonUndo->setEnabled(enabled);
    Actions.Update();
}

// --- TInputHost: the view ---

QPointF TFormMain::PixelToWorld(int x, int y) const
{
    double wx = 0;
    double wy = 0;
    Image->PixelToWorld(x, y, wx, wy);
    return {wx, wy};
}

QPoint TFormMain::WorldToPixel(double x, double y)
{
    std::int32_t px = 0;
    std::int32_t py = 0;
    Image->WorldToPixel(x, y, px, py);
    return {px, py};
}

int TFormMain::UnitScale() const
{
    return Image->Scale;
}

QSize TFormMain::SurfaceSize() const
{
    return Image != nullptr ? Image->Picture().size() : QSize();
}

QPointF TFormMain::ViewCentre() const
{
    return {Viewport->ViewCentreX, Viewport->ViewCentreY};
}

void TFormMain::PanTo(double x, double y)
{
    Viewport->PanTo(x, y);
}

void TFormMain::DrawBoard()
{
    if (Painter != nullptr)
        Painter->DrawBoard();
}

void TFormMain::DrawGrid()
{
    if (Painter != nullptr)
        Painter->DrawGrid();
}

void TFormMain::FitBoard()
{
    if (Viewport != nullptr)
        Viewport->FitBoard();
}

void TFormMain::ConnectView()
{
    connect(Image, &TMyImage2::PictureResized, this,
            [this] { RunGuarded(Platform.Messages, [this] { Viewport->KeepViewCentre(); }); });
    connect(TrackBarUnit, &QSlider::valueChanged, this,
            [this] { Handle([this] { Viewport->TrackBarUnitChange(); }); });
    for (QScrollBar* bar : {ScrollBarYoko, ScrollBarTate})
        connect(bar, &QScrollBar::valueChanged, this, [this] { Handle([this] { Viewport->ScrollBarTateScroll(); }); });
}

// --- TInputHost: the clue picker ---

// The surface counts device pixels; the picker and the pointer live in the widget's logical ones.
QSize TFormMain::PickerSize() const
{
    const double ratio = Image != nullptr ? Image->devicePixelRatioF() : 1.0;
    return RadioGroupTarget->size() * ratio;
}

void TFormMain::ShowPickerAt(QPoint surfaceTopLeft)
{
    const double ratio = Image != nullptr ? Image->devicePixelRatioF() : 1.0;
    const QPoint offset = Image != nullptr ? Image->pos() : QPoint();
    RadioGroupTarget->move(offset + (QPointF(surfaceTopLeft) / ratio).toPoint());
    RadioGroupTarget->show();
    RadioGroupTarget->raise();
    RadioGroupTarget->setFocus();
    ButtonSave->setEnabled(true);
    Actions.Update();
}

void TFormMain::HidePicker()
{
    RadioGroupTarget->hide();
}

void TFormMain::ClearPickerChoice()
{
    RadioGroupTarget->ClearSelection();
}

void TFormMain::MovePointerToSurfacePixel(QPoint pixel)
{
    if (Image != nullptr)
        Platform.Pointer.MoveTo(Image->mapToGlobal((QPointF(pixel) / Image->devicePixelRatioF()).toPoint()));
}

}  // namespace morubira
