// The choices of 自動作成 under the edit panel: the board's size (新規's sizes,
// the composer's own included), the grade, the seed (blank for a fresh one)
// and the button that starts the work; the seed of the last puzzle made stays
// shown so it can be noted or typed again.
#pragma once

#include "session/board_sizes.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <cstdint>

namespace morubira {

class TGeneratePanel : public QFrame {
public:
    explicit TGeneratePanel(QWidget* parent);

    // The chooser's item as 新規 numbers it: a fixed size, or CustomSizeItem.
    int SizeItem() const { return SizeBox->currentIndex(); }
    TBoardSize CustomSize() const { return {CustomRows->value(), CustomCols->value()}; }
    void SetCustomSize(const TBoardSize& size);
    // 0: any grade, 1 to 5: 入門 to 超級.
    int Grade() const { return GradeBox->currentIndex(); }
    QString SeedText() const { return SeedEdit->text(); }
    void ShowMadeSeed(std::uint64_t seed);

    QComboBox* SizeBox = nullptr;
    QSpinBox* CustomRows = nullptr;
    QSpinBox* CustomCols = nullptr;
    QComboBox* GradeBox = nullptr;
    QLineEdit* SeedEdit = nullptr;
    QLabel* MadeSeed = nullptr;
    QPushButton* MakeButton = nullptr;
};

}  // namespace morubira
