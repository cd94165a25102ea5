#include "shell/custom_size_panel.h"

#include "board/board.h"
#include "shell/typed_field.h"

namespace morubira {

namespace {

QSpinBox* MakeSideBox(QWidget* parent, int x, int y, const QString& tip)
{
    auto* box = new TTypedField<QSpinBox>(parent);
    box->setRange(1, MaxBoardSide);
    box->setValue(FixedBoardSizes[0].Size.Rows);
    box->setGeometry(x, y, 54, 26);
    box->setToolTip(tip);
    box->setFocusPolicy(Qt::ClickFocus);
    return box;
}

} // namespace

TBoardSideBoxes MakeBoardSideBoxes(QWidget* parent, int y)
{
    TBoardSideBoxes boxes{};
    boxes.Rows = MakeSideBox(parent, 6, y, QStringLiteral("行数（1～252）"));
    boxes.Times = new QLabel(QStringLiteral("×"), parent);
    boxes.Times->setGeometry(60, y, 14, 26);
    boxes.Times->setAlignment(Qt::AlignCenter);
    boxes.Cols = MakeSideBox(parent, 74, y, QStringLiteral("列数（1～252）"));
    return boxes;
}

TCustomSizePanel::TCustomSizePanel(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    resize(134, 66);
    const TBoardSideBoxes boxes = MakeBoardSideBoxes(this, 4);
    Rows = boxes.Rows;
    Times = boxes.Times;
    Cols = boxes.Cols;
    ButtonMake = new QPushButton(QStringLiteral("この大きさ"), this);
    ButtonMake->setGeometry(8, 34, 120, 28);
    ButtonMake->setFocusPolicy(Qt::NoFocus);
    connect(ButtonMake, &QPushButton::clicked, this, &TCustomSizePanel::SizeChosen);
}

void TCustomSizePanel::SetSize(const TBoardSize& size)
{
    Rows->setValue(size.Rows);
    Cols->setValue(size.Cols);
}

}  // namespace morubira
