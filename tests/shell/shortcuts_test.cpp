// The keyboard shortcuts: each presses its button exactly when the mouse
// could, in every state of the window; F1 shows the help while it is held;
// the tooltips name the keys.
#include "view/painting/view_fonts.h"
#include "window_fixture.h"

#include <QSignalSpy>
#include <QtTest>

#include <map>

using namespace morubira;

namespace {

// One key press to try. Name does double duty: it becomes part of the row name and is the text by
// which the test finds the entry again, so it must be unique in Keys and spelled exactly as in the
// Acts maps.
struct TKey {
    const char* Name;
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
};

// Every entry is tried in every state. A key that is named in an Acts map but absent here would
// get no row, so a new shortcut has to be added in both places.
const TKey Keys[] = {
    {"Ctrl+O", Qt::Key_O, Qt::ControlModifier},
    {"Ctrl+S", Qt::Key_S, Qt::ControlModifier},
    {"Ctrl+N", Qt::Key_N, Qt::ControlModifier},
    {"F5", Qt::Key_F5, Qt::NoModifier},
    {"Space", Qt::Key_Space, Qt::NoModifier},
    {"P", Qt::Key_P, Qt::NoModifier},
    {"Ctrl+Z", Qt::Key_Z, Qt::ControlModifier},
    {"Ctrl+Y", Qt::Key_Y, Qt::ControlModifier},
    {"Ctrl+Shift+Z", Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier},
    {"H", Qt::Key_H, Qt::NoModifier},
    // Plain letters that are no shortcut, and a shortcut's letter with the wrong modifier.
    {"O", Qt::Key_O, Qt::NoModifier},
    {"Ctrl+H", Qt::Key_H, Qt::ControlModifier},
};

// The names are those used in the pressed column. Clicks are counted only for the buttons listed
// here, so a button left out could be pressed by a key without the test noticing. The window keeps
// ownership; the pointers are good only as long as it lives.
std::map<QString, QPushButton*> ButtonsByName(TTestableForm& w)
{
    return {{"Open", w.ButtonOpen},       {"New", w.ButtonNew},       {"Save", w.ButtonSave},
            {"Start", w.ButtonStart},     {"Undo", w.ButtonUndo},     {"Redo", w.ButtonRedo},
            {"Pause", w.ButtonPause},     {"Continue", w.ButtonContinue}, {"SaveAll", w.ButtonSaveAll},
            {"OpenAll", w.ButtonOpenAll}, {"Hint", w.ButtonHint}};
}

// Brings the window one step further with real mouse clicks, so each state is reached the way a
// user reaches it. QFAIL returns from this helper only: an unknown step marks the row as failed,
// but the caller goes on with its next statement.
void Step(TWindowFixture& f, const QString& step)
{
    TTestableForm& w = *f.W;
    if (step == "m0" || step == "m1")
        QTest::mouseClick(w.RadioGroupMenu->Item(step == "m0" ? 0 : 1), Qt::LeftButton);
    else if (step == "start")
        QTest::mouseClick(w.ButtonStart, Qt::LeftButton);
    else if (step == "pause")
        QTest::mouseClick(w.ButtonPause, Qt::LeftButton);
    else if (step == "undo")
        QTest::mouseClick(w.ButtonUndo, Qt::LeftButton);
    else if (step == "move")
        f.Click(1, 2, Qt::RightButton);
    else if (step == "open game") {
        // The two lines after the puzzle turn the file into a game with a move to replay; the
        // "solve" step writes the same puzzle without them.
        WriteTextFile(f.File("Morubira7_.txt"), CornerPuzzle + QStringList{"   1 30", "2   1   2"});
        // The choice must be queued before the click, because the scripted dialog takes it during
        // the click and treats an empty queue as a cancelled dialog.
        f.P.Dialogs.OpenChoices << f.File("Morubira7_.txt");
        QTest::mouseClick(w.ButtonOpenAll, Qt::LeftButton);
    } else if (step == "solve") {
        WriteTextFile(f.File("Morubira7.txt"), CornerPuzzle);
        f.P.Dialogs.OpenChoices << f.File("Morubira7.txt");
        QTest::mouseClick(w.ButtonOpenAll, Qt::LeftButton);
        QTest::mouseClick(w.ButtonStart, Qt::LeftButton);
        // The five squares form a plus: the centre (2,2) and its four neighbours. Only the first
        // pair names its type, from which the list's element type is deduced; the bare braces
        // after it convert to that type.
        for (const auto& [r, c] : {std::pair{1, 2}, {2, 1}, {2, 2}, {2, 3}, {3, 2}})
            f.Click(r, c, Qt::RightButton);
    } else
        QFAIL(qPrintable("unknown step " + step));
}

} // namespace

class TShortcutsTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this once before the first test, so the substitutions are in place before any
    // window is built.
    void initTestCase() { InstallGothicSubstitutions(); }

    void eachKeyPressesItsButtonOnlyWhenTheMouseCould_data();
    void eachKeyPressesItsButtonOnlyWhenTheMouseCould();
    void f1ShowsTheHelpWhileHeld();
    void arrowsPanTheBoardButAFieldKeepsThem();
    void tooltipsNameTheKeys_data();
    void tooltipsNameTheKeys();
};

void TShortcutsTest::eachKeyPressesItsButtonOnlyWhenTheMouseCould_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("pressed"); // the button's name, or empty for none

    // Per state, the keys that press a button; every other key presses none.
    const struct {
        // State starts the row's name, Steps are run in order on a fresh window, and Acts maps a
        // key's name to the name of the button it must press.
        const char* State;
        QStringList Steps;
        std::map<QString, QString> Acts;
    } states[] = {
        {"start-up", {}, {}}, // no panel shown yet: nothing can be pressed
        {"edit", {"m0"}, {{"Ctrl+O", "Open"}, {"Ctrl+N", "New"}, {"Ctrl+S", "Save"}}},
        {"play menu", {"m1"}, {{"Ctrl+O", "OpenAll"}, {"Ctrl+S", "SaveAll"}, {"F5", "Start"}}},
        {"playing", {"m1", "start", "move"}, {{"Space", "Pause"}, {"P", "Pause"}, {"Ctrl+Z", "Undo"}, {"H", "Hint"}}},
        {"playing, move undone",
         {"m1", "start", "move", "undo"},
         {{"Space", "Pause"}, {"P", "Pause"}, {"Ctrl+Y", "Redo"}, {"Ctrl+Shift+Z", "Redo"}, {"H", "Hint"}}},
        {"paused",
         {"m1", "start", "move", "pause"},
         {{"Ctrl+O", "OpenAll"}, {"Ctrl+S", "SaveAll"}, {"F5", "Start"}, {"Space", "Continue"}, {"P", "Continue"}}},
        // The replayed move enables undo, as it does for the mouse.
        {"game loaded",
         {"m1", "open game"},
         {{"Ctrl+O", "OpenAll"}, {"F5", "Start"}, {"Space", "Continue"}, {"P", "Continue"}, {"Ctrl+Z", "Undo"}}},
        {"solved", {"m1", "solve"}, {{"Ctrl+O", "OpenAll"}, {"Ctrl+S", "SaveAll"}, {"F5", "Start"}}},
        // The play panel's buttons keep their mask while hidden, but cannot be pressed.
        {"paused, edit menu", {"m1", "start", "move", "pause", "m0"}, {{"Ctrl+O", "Open"}, {"Ctrl+N", "New"}, {"Ctrl+S", "Save"}}},
    };
    // Crosses 9 states with 12 keys into 108 rows, so the keys that must do nothing are tested as
    // thoroughly as the ones that act.
    for (const auto& s : states)
        for (const TKey& k : Keys) {
            // A key missing from Acts yields an empty pressed name. In "playing", Ctrl+Z finds
            // "Undo", while F5 finds nothing and its row expects no click at all.
            const auto act = s.Acts.find(QString::fromLatin1(k.Name));
            QTest::addRow("%s, %s", s.State, k.Name)
                << s.Steps << QString::fromLatin1(k.Name) << (act != s.Acts.end() ? act->second : QString());
        }
}

// Replays the steps, sends the key to the window and then compares the click count of every named
// button with what the row expects.
void TShortcutsTest::eachKeyPressesItsButtonOnlyWhenTheMouseCould()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, key);
    QFETCH(QString, pressed);
    TWindowFixture f;
    for (const QString& s : steps)
        Step(f, s);
    // The spies are attached after the steps, so the clicks that set up the state are not counted.
    // They are held by pointer because a QSignalSpy, being a QObject, cannot be copied into the
    // map.
    std::map<QString, std::unique_ptr<QSignalSpy>> spies;
    for (const auto& [name, button] : ButtonsByName(*f.W))
        spies[name] = std::make_unique<QSignalSpy>(button, &QPushButton::clicked);
    // The row's key name was taken from this same table, so the search succeeds and k can be
    // dereferenced.
    const TKey* k = std::find_if(std::begin(Keys), std::end(Keys), [&](const TKey& x) { return key == x.Name; });
    // The key's action is enabled exactly when the key presses a button.
    if (const auto command = ShortcutCommandForKey(k->Key, k->Modifiers))
        QCOMPARE(f.W->CommandActions().Of(*command)->isEnabled(), !pressed.isEmpty());
    QTest::keyClick(f.W.get(), k->Key, k->Modifiers);
    // With Space in "playing", Pause must count 1 and the other ten buttons 0. An empty pressed
    // name matches no button, so all eleven must stay at 0.
    for (const auto& [name, spy] : spies)
        QCOMPARE(spy->count(), name == pressed ? 1 : 0);
    // Keys that open a file dialog find no choice left in the script, which counts as a cancel;
    // that must not raise an error message.
    QCOMPARE(f.P.Messages.Errors, QStringList());
    // The H key may have started a hint run, which has to end before the fixture is destroyed.
    f.W->CancelSolverRun();
}

void TShortcutsTest::f1ShowsTheHelpWhileHeld()
{
    TWindowFixture f;
    TTestableForm& w = *f.W;
    QVERIFY(w.MemoSetsumei->isHidden());
    QTest::keyPress(&w, Qt::Key_F1);
    QVERIFY(w.MemoSetsumei->isVisible());
    // Held keys repeat as release and press pairs: the help stays.
    QKeyEvent repeatRelease(QEvent::KeyRelease, Qt::Key_F1, Qt::NoModifier, QString(), true);
    // The event is built by hand because its last argument marks it as an auto-repeat, which sets
    // it apart from the real release sent below.
    QApplication::sendEvent(&w, &repeatRelease);
    QVERIFY(w.MemoSetsumei->isVisible());
    QTest::keyRelease(&w, Qt::Key_F1);
    QVERIFY(w.MemoSetsumei->isHidden());
}

void TShortcutsTest::arrowsPanTheBoardButAFieldKeepsThem()
{
    TWindowFixture f;
    TTestableForm& w = *f.W;
    const QPointF start = w.ViewCentre();
    QTest::keyClick(&w, Qt::Key_Right);
    QCOMPARE(w.ViewCentre(), start + QPointF(2, 0));
    // Ten steps with Shift, here up to the sample's edge.
    QTest::keyClick(&w, Qt::Key_Up, Qt::ShiftModifier);
    const QPointF panned = w.ViewCentre();
    // Ten steps of 2 units would move the centre by -20; it stops at -17, and the 2 units gained
    // to the right are kept.
    QCOMPARE(panned, start + QPointF(2, -17));
    // In the custom size's field the arrows step its number; the board stays.
    QTest::mouseClick(w.RadioGroupMenu->Item(0), Qt::LeftButton);
    QTest::mouseClick(w.ButtonNew, Qt::LeftButton);
    QSpinBox* rows = w.PanelCustomSize->Rows;
    rows->setFocus();
    // The expected value is one less, so the field has to start above its minimum.
    const int before = rows->value();
    QTest::keyClick(rows, Qt::Key_Down);
    QCOMPARE(rows->value(), before - 1);
    // The reference was taken before the menu change, so neither switching to the edit menu nor
    // pressing New may move the view either.
    QCOMPARE(w.ViewCentre(), panned);
    QCOMPARE(f.P.Messages.Errors, QStringList());
}

// Where a row lists several keys, such as Space and P for Pause, the tooltip must name all of
// them.
void TShortcutsTest::tooltipsNameTheKeys_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("keys");
    QTest::newRow("Open") << "Open" << QStringList{"Ctrl+O"};
    QTest::newRow("OpenAll") << "OpenAll" << QStringList{"Ctrl+O"};
    QTest::newRow("Save") << "Save" << QStringList{"Ctrl+S"};
    QTest::newRow("SaveAll") << "SaveAll" << QStringList{"Ctrl+S"};
    QTest::newRow("New") << "New" << QStringList{"Ctrl+N"};
    QTest::newRow("Start") << "Start" << QStringList{"F5"};
    QTest::newRow("Pause") << "Pause" << QStringList{"Space", "P"};
    QTest::newRow("Continue") << "Continue" << QStringList{"Space", "P"};
    QTest::newRow("Undo") << "Undo" << QStringList{"Ctrl+Z"};
    QTest::newRow("Redo") << "Redo" << QStringList{"Ctrl+Y", "Ctrl+Shift+Z"};
    QTest::newRow("Hint") << "Hint" << QStringList{"H"};
    QTest::newRow("Walkthrough") << "Walkthrough" << QStringList{"W"};
    QTest::newRow("WalkNext") << "WalkNext" << QStringList{"PgDown", "N"};
    QTest::newRow("WalkPrevious") << "WalkPrevious" << QStringList{"PgUp", "B"};
    QTest::newRow("WalkApply") << "WalkApply" << QStringList{"Ctrl+Return"};
    QTest::newRow("WalkClose") << "WalkClose" << QStringList{"Esc"};
    QTest::newRow("Trial") << "Trial" << QStringList{"T"};
    QTest::newRow("KeepTrial") << "KeepTrial" << QStringList{"Return"};
    QTest::newRow("TakeBackTrial") << "TakeBackTrial" << QStringList{"Backspace"};
    QTest::newRow("Keys") << "Keys" << QStringList{"K"};
}

void TShortcutsTest::tooltipsNameTheKeys()
{
    QFETCH(QString, button);
    QFETCH(QStringList, keys);
    TWindowFixture f;
    // The base type QAbstractButton is needed because "Keys" is a check box, not a push button.
    std::map<QString, QAbstractButton*> buttons;
    for (const auto& [name, b] : ButtonsByName(*f.W))
        buttons[name] = b;
    const TTestableForm& w = *f.W;
    buttons.insert({{"Walkthrough", w.ButtonWalkthrough},
                    {"WalkNext", w.WalkPanel->ButtonNext},
                    {"WalkPrevious", w.WalkPanel->ButtonPrevious},
                    {"WalkApply", w.WalkPanel->ButtonApply},
                    {"WalkClose", w.WalkPanel->ButtonClose},
                    {"Trial", w.ButtonTrial},
                    {"KeepTrial", w.ButtonKeepTrial},
                    {"TakeBackTrial", w.ButtonTakeBackTrial},
                    {"Keys", w.CheckBoxKeys}});
    // at() throws on a name that is not in the map, where operator[] would insert a null pointer
    // and the next call would crash.
    const QString tip = buttons.at(button)->toolTip();
    for (const QString& k : keys)
        QVERIFY2(tip.contains(k), qPrintable(tip));
    QVERIFY2(f.W->ButtonSetsumei->toolTip().contains("F1"), qPrintable(f.W->ButtonSetsumei->toolTip()));
}

// Supplies main with a QApplication. The moc file is included below because a class with Q_OBJECT
// is defined in this source file rather than in a header.
QTEST_MAIN(TShortcutsTest)
#include "shortcuts_test.moc"
