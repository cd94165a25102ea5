// The window at every size in every mode: no two controls stand on each
// other, each lies whole inside the window or can be scrolled whole into the
// column's view, and the board on the surface still matches the core.
#include "view/painting/view_fonts.h"
#include "whole_board_check.h"
#include "window_fixture.h"

#include <QtTest>

#include <functional>

using namespace morubira;

namespace {

using TModeSetUp = std::function<void(TWindowFixture&)>;

// A control the user sees or works: a leaf of the window's tree, its own
// inner parts (a spin box's line edit) left out.
bool IsControl(const QWidget* w)
{
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QAbstractSlider*>(w) || qobject_cast<const QLabel*>(w) ||
           qobject_cast<const TMyImage*>(w);
}

QList<QWidget*> VisibleControls(TTestableForm& w)
{
    QList<QWidget*> out;
    for (QWidget* c : w.findChildren<QWidget*>()) {
        if (!c->isVisibleTo(&w) || !IsControl(c) || c == w.RadioGroupTarget || w.MemoSetsumei->isAncestorOf(c))
            continue;
        bool inner = false;
        for (QWidget* p = c->parentWidget(); p != &w && !inner; p = p->parentWidget())
            inner = IsControl(p);
        if (!inner)
            out << c;
    }
    return out;
}

// Where the control paints in window coordinates: a frameless label only
// where its text is, anything else over its whole rectangle.
QRect PaintedRect(const QWidget* c, const QWidget* window)
{
    QRect r = c->rect();
    if (const auto* l = qobject_cast<const QLabel*>(c); l && l->frameShape() == QFrame::NoFrame)
        r = QStyle::alignedRect(l->layoutDirection(), l->alignment(), l->fontMetrics().size(0, l->text()),
                                l->contentsRect()) &
            l->contentsRect();
    return r.translated(c->mapTo(window, QPoint(0, 0)));
}

// The part of the painted rectangle that every parent lets through.
QRect ShownRect(const QWidget* c, const QWidget* window)
{
    QRect r = PaintedRect(c, window);
    for (const QWidget* p = c->parentWidget(); p != window; p = p->parentWidget())
        r &= QRect(p->mapTo(window, QPoint(0, 0)), p->size());
    return r & window->rect();
}

QString Describe(const QWidget* c)
{
    QString text;
    if (const auto* b = qobject_cast<const QAbstractButton*>(c))
        text = b->text();
    else if (const auto* l = qobject_cast<const QLabel*>(c))
        text = l->text();
    return QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(c->metaObject()->className()), text);
}

} // namespace

Q_DECLARE_METATYPE(TModeSetUp)

class TWindowFitTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { InstallGothicSubstitutions(); }

    void everyControlIsWholeAndAloneAtEverySize_data();
    void everyControlIsWholeAndAloneAtEverySize();
    void aPanelThatAppearsIsScrolledIntoView();
    void theWindowKeepsItsMinimumSize();

private:
    void CheckWindow(TWindowFixture& f, const QString& when);
};

void TWindowFitTest::everyControlIsWholeAndAloneAtEverySize_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<TModeSetUp>("setUp");

    const auto click = [](QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); };
    const std::vector<std::pair<const char*, TModeSetUp>> modes{
        {"start", [](TWindowFixture&) {}},
        {"edit", [=](TWindowFixture& f) { click(f.W->RadioGroupMenu->Item(0)); }},
        {"edit, size chooser",
         [=](TWindowFixture& f) {
             click(f.W->RadioGroupMenu->Item(0));
             click(f.W->ButtonNew);
         }},
        {"edit, 自動作成",
         [=](TWindowFixture& f) {
             click(f.W->RadioGroupMenu->Item(0));
             click(f.W->ButtonGenerate);
         }},
        {"play",
         [=](TWindowFixture& f) {
             click(f.W->RadioGroupMenu->Item(1));
             click(f.W->ButtonStart);
         }},
        {"paused",
         [=](TWindowFixture& f) {
             click(f.W->RadioGroupMenu->Item(1));
             click(f.W->ButtonStart);
             click(f.W->ButtonPause);
         }},
        {"solved",
         [](TWindowFixture& f) {
             WriteTextFile(f.File("Morubira901.txt"), CornerPuzzle);
             f.W->OpenFromOutside(f.File("Morubira901.txt"));
             QTest::mouseClick(f.W->ButtonStart, Qt::LeftButton);
             // The cross of five walls that solves it.
             for (auto [r, c] : std::array<std::pair<int, int>, 5>{{{1, 2}, {2, 1}, {2, 2}, {2, 3}, {3, 2}}})
                 f.Click(r, c, Qt::RightButton);
             QCOMPARE(f.W->ButtonMask(), MaskSolved);
         }},
        {"help held",
         [](TWindowFixture& f) {
             QTest::mousePress(f.W->ButtonSetsumei, Qt::LeftButton);
             QVERIFY(f.W->MemoSetsumei->isVisible());
         }},
    };
    const std::vector<std::pair<const char*, QSize>> sizes{
        {"minimum", {TFormMain::MinimumWidth, TFormMain::MinimumHeight}},
        {"800x600", {800, 600}},
        {"restored", {TFormMain::RestoredWidth, TFormMain::RestoredHeight}},
        {"large", {1600, 1000}},
    };
    for (const auto& [sizeName, size] : sizes)
        for (const auto& [modeName, setUp] : modes)
            QTest::addRow("%s, %s", sizeName, modeName) << size << setUp;
}

void TWindowFitTest::CheckWindow(TWindowFixture& f, const QString& when)
{
    TTestableForm& w = *f.W;
    const QList<QWidget*> controls = VisibleControls(w);
    QVERIFY(controls.contains(w.Image));
    QVERIFY(controls.contains(w.ButtonClose));

    // Each control whole, after scrolling it into view where it scrolls.
    for (QWidget* c : controls) {
        if (w.ScrollPanels->viewport()->isAncestorOf(c))
            ScrollIntoView(*w.ScrollPanels, *c);
        QVERIFY2(!PaintedRect(c, &w).isEmpty() || qobject_cast<QLabel*>(c),
                 qPrintable(when + QStringLiteral(": ") + Describe(c) + QStringLiteral(" has no room")));
        QVERIFY2(ShownRect(c, &w) == PaintedRect(c, &w),
                 qPrintable(when + QStringLiteral(": ") + Describe(c) + QStringLiteral(" is cut off: %1,%2 %3x%4 shown of %5,%6 %7x%8").arg(ShownRect(c,&w).x()).arg(ShownRect(c,&w).y()).arg(ShownRect(c,&w).width()).arg(ShownRect(c,&w).height()).arg(PaintedRect(c,&w).x()).arg(PaintedRect(c,&w).y()).arg(PaintedRect(c,&w).width()).arg(PaintedRect(c,&w).height())));
    }

    // No two overlap at any position of the column's scroll bar.
    QScrollBar* bar = w.ScrollPanels->verticalScrollBar();
    for (int at = bar->minimum();; at = std::min(bar->maximum(), at + std::max(1, bar->pageStep() / 2))) {
        bar->setValue(at);
        for (qsizetype i = 0; i < controls.size(); ++i)
            for (qsizetype j = i + 1; j < controls.size(); ++j) {
                const QRect both = ShownRect(controls[i], &w) & ShownRect(controls[j], &w);
                QVERIFY2(both.isEmpty(), qPrintable(QStringLiteral("%1, scrolled to %2: %3 and %4 overlap")
                                                        .arg(when)
                                                        .arg(at)
                                                        .arg(Describe(controls[i]), Describe(controls[j]))));
            }
        if (at == bar->maximum())
            break;
    }

    // The help, when held, lies over the board view and inside it.
    if (w.MemoSetsumei->isVisible())
        QVERIFY2(w.PanelImage->rect().contains(w.MemoSetsumei->geometry()), qPrintable(when));

    const QStringList stale = WholeBoardMismatches(*w.Image, w.Session().Core().B, w.Session().Core().Survey);
    QVERIFY2(stale.isEmpty(), qPrintable(when + QStringLiteral(":\n  ") + stale.join(QStringLiteral("\n  "))));
}

void TWindowFitTest::everyControlIsWholeAndAloneAtEverySize()
{
    QFETCH(QSize, size);
    QFETCH(TModeSetUp, setUp);
    TWindowFixture f;
    TTestableForm& w = *f.W;
    w.setWindowState(Qt::WindowNoState);
    w.resize(size);
    QCOMPARE(w.size(), size);
    setUp(f);
    if (QTest::currentTestFailed())
        return;
    CheckWindow(f, QStringLiteral("set up at this size"));
    if (QTest::currentTestFailed())
        return;
    // The same mode reached through other sizes: the column and the view follow every resize.
    w.resize(1600, 1000);
    w.resize(TFormMain::MinimumWidth, TFormMain::MinimumHeight);
    w.resize(size);
    CheckWindow(f, QStringLiteral("resized back to this size"));
    if (size.height() >= 1000)
        QCOMPARE(w.PanelMain->width(), 134);
}

// At the smallest size the edit panel fills the column: 新規 and 自動作成 must
// bring what they open into view rather than leave it below the fold.
void TWindowFitTest::aPanelThatAppearsIsScrolledIntoView()
{
    TWindowFixture f;
    TTestableForm& w = *f.W;
    w.setWindowState(Qt::WindowNoState);
    w.resize(TFormMain::MinimumWidth, TFormMain::MinimumHeight);
    QTest::mouseClick(w.RadioGroupMenu->Item(0), Qt::LeftButton);
    const auto inView = [&](QWidget* c) {
        const QWidget* view = w.ScrollPanels->viewport();
        return QRect(view->mapTo(&w, QPoint(0, 0)), view->size()).contains(QRect(c->mapTo(&w, QPoint(0, 0)), c->size()));
    };
    QVERIFY(inView(w.ButtonOpen));
    QTest::mouseClick(w.ButtonNew, Qt::LeftButton);
    QVERIFY(w.ScrollPanels->verticalScrollBar()->isVisible());
    QVERIFY(inView(w.RadioGroupSize));
    QTest::mouseClick(w.ButtonGenerate, Qt::LeftButton);
    QVERIFY(inView(w.GeneratePanel));
    // Back to play: the play panel from its top.
    QTest::mouseClick(w.RadioGroupMenu->Item(1), Qt::LeftButton);
    QVERIFY(inView(w.ButtonOpenAll));
    QVERIFY(inView(w.ButtonStart));
}

void TWindowFitTest::theWindowKeepsItsMinimumSize()
{
    TWindowFixture f;
    TTestableForm& w = *f.W;
    w.setWindowState(Qt::WindowNoState);
    w.resize(200, 150);
    QCOMPARE(w.size(), QSize(TFormMain::MinimumWidth, TFormMain::MinimumHeight));
}

QTEST_MAIN(TWindowFitTest)
#include "window_fit_test.moc"
