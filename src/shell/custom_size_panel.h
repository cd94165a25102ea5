// The composer's own board size under the size chooser: rows and columns
// (1 to 252) in two spin boxes and a button that makes the board. The boxes
// keep their values while the program runs.
#pragma once

#include "session/board_sizes.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace morubira {

// Rows × columns (1 to 252 each, starting at 10) in a row, to be added to a
// panel's layout; 新規's custom size and 自動作成 both use it.
struct TBoardSideBoxes {
    QSpinBox* Rows;
    QLabel* Times;
    QSpinBox* Cols;
    QHBoxLayout* Row;
};
TBoardSideBoxes MakeBoardSideBoxes();

class TCustomSizePanel : public QFrame {
    Q_OBJECT
public:
    explicit TCustomSizePanel(QWidget* parent);

    TBoardSize Size() const { return {Rows->value(), Cols->value()}; }
    void SetSize(const TBoardSize& size);

    QSpinBox* Rows = nullptr;
    QSpinBox* Cols = nullptr;
    QLabel* Times = nullptr;
    QPushButton* ButtonMake = nullptr;

signals:
    // The button was pressed: make a board of Size().
    void SizeChosen();
};

}  // namespace morubira
