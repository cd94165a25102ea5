/*
 * Keeps an exclusive set of radio buttons whose ids are their positions in the item list, and
 * places them by hand at each resize. A choice is announced through ItemChosen, while
 * ClearSelection empties the group silently, after which ItemIndex gives -1.
 */
#include "shell/radio_group.h"

#include <QFontMetrics>

namespace morubira {

TRadioGroup::TRadioGroup(const QString& caption, const QStringList& items, int columns, QWidget* parent)
    : QGroupBox(caption, parent), Group(this), Columns(columns)
{
    Group.setExclusive(true);
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], this);
        b->setFocusPolicy(Qt::NoFocus);
        Group.addButton(b, i);
        Buttons.push_back(b);
    }
    // A change of choice toggles two buttons, the old one off and the new one on; only the second
    // is passed on.
    connect(&Group, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked && !signalsBlocked())
            emit ItemChosen(id);
    });
}

void TRadioGroup::ClearSelection()
{
    QAbstractButton* checked = Group.checkedButton();
    if (checked == nullptr)
        return;
    const bool wasBlocked = blockSignals(true);
    // An exclusive group does not let its checked button be unchecked, so the rule is lifted for
    // that one step.
    Group.setExclusive(false);
    checked->setChecked(false);
    Group.setExclusive(true);
    blockSignals(wasBlocked);
}

void TRadioGroup::resizeEvent(QResizeEvent* event)
{
    QGroupBox::resizeEvent(event);
    LayoutItems();
}

void TRadioGroup::LayoutItems()
{
    if (Buttons.isEmpty())
        return;
    const int top = title().isEmpty() ? 4 : QFontMetrics(font()).height() + 2;
    // Rounded up: 5 items in 2 columns give (5 + 1) / 2 = 3 rows, so item 3 starts the second
    // column.
    const int rows = (static_cast<int>(Buttons.size()) + Columns - 1) / Columns;
    const int itemHeight = qMax(1, (height() - top - 4) / rows);
    const int columnWidth = qMax(1, (width() - 8) / Columns);
    for (int i = 0; i < Buttons.size(); ++i) {
        const int col = i / rows;
        const int row = i % rows;
        Buttons[i]->setGeometry(6 + col * columnWidth, top + row * itemHeight, columnWidth - 2, itemHeight);
    }
}

}  // namespace morubira
