// A framed group of radio items laid out in columns (column by column), with
// "no item chosen" as a state of its own and a notification only for user choices.
#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QStringList>
#include <QVector>

namespace morubira {

class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    TRadioGroup(const QString& caption, const QStringList& items, int columns, QWidget* parent);

    int ItemIndex() const { return Group.checkedId(); }
    int ItemCount() const { return static_cast<int>(Buttons.size()); }
    QRadioButton* Item(int index) const { return Buttons.at(index); }
    // No item chosen; does not notify.
    void ClearSelection();

signals:
    // The user chose an item other than the chosen one.
    void ItemChosen(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void LayoutItems();

    QButtonGroup Group;
    QVector<QRadioButton*> Buttons;
    int Columns;
};

}  // namespace morubira
