// The choices of 自動作成 under the edit panel: the board's size, the grade,
// the seed (blank for a fresh one) and the button that starts the work; the
// seed of the last puzzle made stays shown so it can be noted or typed again.
#pragma once

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cstdint>

namespace morubira {

class TGeneratePanel : public QFrame {
public:
    explicit TGeneratePanel(QWidget* parent);

    int Rows() const;
    int Cols() const;
    // 0: any grade, 1 to 5: 入門 to 超級.
    int Grade() const { return GradeBox->currentIndex(); }
    QString SeedText() const { return SeedEdit->text(); }
    void ShowMadeSeed(std::uint64_t seed);

    QComboBox* SizeBox = nullptr;
    QComboBox* GradeBox = nullptr;
    QLineEdit* SeedEdit = nullptr;
    QLabel* MadeSeed = nullptr;
    QPushButton* MakeButton = nullptr;
};

// The puzzle name a new board of this size takes ("Morubira", "MorubiraG" ...).
QString GeneratedPuzzleName(int rows, int cols);

}  // namespace morubira
