/*
 * Builds a fixed-width panel, a wrapped caption above a row of four buttons, and refreshes it for
 * each step through ShowStep. The panel starts hidden and connects no clicks itself; its public
 * buttons leave that to the owner. Button tooltips take their keys from the shortcut table.
 */
#include "shell/walkthrough_panel.h"

#include "shell/shortcuts.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace morubira {

namespace {

QPushButton* StepButton(const QString& caption, const QString& what, TShortcutCommand command, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    // As the column's buttons: every key goes to the window's actions.
    b->setFocusPolicy(Qt::NoFocus);
    // Stays disabled until ShowStep says the step allows it.
    b->setEnabled(false);
    b->setToolTip(ShortcutToolTip(what, command));
    return b;
}

} // namespace

TWalkthroughPanel::TWalkthroughPanel(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    // A child widget does not paint its own background by default, and the board would show
    // through.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xF0));
    p.setColor(QPalette::WindowText, Qt::black);
    p.setColor(QPalette::ButtonText, Qt::black);
    setPalette(p);
    auto* column = new QVBoxLayout(this);
    Caption = new QLabel(this);
    Caption->setWordWrap(true);
    Caption->setMinimumWidth(PanelWidth - 24);
    column->addWidget(Caption);
    auto* row = new QHBoxLayout;
    ButtonPrevious = StepButton(QStringLiteral("前へ"), QStringLiteral("一つ前の手順"), TShortcutCommand::WalkPrevious, this);
    ButtonNext = StepButton(QStringLiteral("次へ"), QStringLiteral("次の手順"), TShortcutCommand::WalkNext, this);
    ButtonApply = StepButton(QStringLiteral("盤に反映"), QStringLiteral("示した手順を手として指す（一手ずつ戻せる）"),
                             TShortcutCommand::WalkApply, this);
    ButtonClose = StepButton(QStringLiteral("閉じる"), QStringLiteral("盤を元のままにして閉じる"), TShortcutCommand::WalkClose, this);
    // Closing is possible at any step, so ShowStep leaves this button alone.
    ButtonClose->setEnabled(true);
    for (QPushButton* b : {ButtonPrevious, ButtonNext, ButtonApply, ButtonClose})
        row->addWidget(b);
    column->addLayout(row);
    setFixedWidth(PanelWidth);
    // An explicit hide keeps the panel from appearing along with its parent.
    hide();
}

void TWalkthroughPanel::ShowStep(const QString& caption, bool canPrevious, bool canNext, bool canApply)
{
    Caption->setText(caption);
    ButtonPrevious->setEnabled(canPrevious);
    ButtonNext->setEnabled(canNext);
    ButtonApply->setEnabled(canApply);
    // The width is fixed, so only the height changes to suit the new caption.
    adjustSize();
}

}  // namespace morubira
