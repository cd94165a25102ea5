// The walkthrough's step list that opens over the board: the step's sentence,
// and 前へ, 次へ, 盤に反映 and 閉じる, in a Qt layout of its own.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace morubira {

class TWalkthroughPanel : public QFrame {
public:
    explicit TWalkthroughPanel(QWidget* parent);
    static constexpr int PanelWidth = 320;
    // The caption of the step shown, and the buttons as far as they can go.
    void ShowStep(const QString& caption, bool canPrevious, bool canNext, bool canApply);

    QLabel* Caption = nullptr;
    QPushButton* ButtonPrevious = nullptr;
    QPushButton* ButtonNext = nullptr;
    QPushButton* ButtonApply = nullptr;
    QPushButton* ButtonClose = nullptr;
};

}  // namespace morubira
