#include "shell/custom_size_panel.h"

#include "board/board.h"

namespace morubira {

namespace {

QSpinBox* MakeSideBox(QWidget* parent, int x, const QString& tip)
{
    auto* box = new QSpinBox(parent);
    box->setRange(1, MaxBoardSide);
    box->setValue(FixedBoardSizes[0].Size.Rows);
    box->setGeometry(x, 4, 54, 26);
    box->setToolTip(tip);
    box->setFocusPolicy(Qt::ClickFocus);
    return box;
}

} // namespace

TCustomSizePanel::TCustomSizePanel(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    resize(134, 66);
    Rows = MakeSideBox(this, 6, QStringLiteral("行数（1～252）"));
    Times = new QLabel(QStringLiteral("×"), this);
    Times->setGeometry(60, 4, 14, 26);
    Times->setAlignment(Qt::AlignCenter);
    Cols = MakeSideBox(this, 74, QStringLiteral("列数（1～252）"));
    ButtonMake = new QPushButton(QStringLiteral("この大きさ"), this);
    ButtonMake->setGeometry(8, 34, 120, 28);
    ButtonMake->setFocusPolicy(Qt::ClickFocus);
    connect(ButtonMake, &QPushButton::clicked, this, &TCustomSizePanel::SizeChosen);
}

void TCustomSizePanel::SetSize(const TBoardSize& size)
{
    Rows->setValue(size.Rows);
    Cols->setValue(size.Cols);
}

}  // namespace morubira
