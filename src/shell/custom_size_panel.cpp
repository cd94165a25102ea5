/*
 * Builds a row of two spin boxes for a board's sides, and a framed panel that puts a button under
 * such a row. The row is made apart from the panel so that other panels can use it too. A press of
 * the button is passed on as SizeChosen without the size, which the receiver reads from the boxes.
 */
#include "shell/custom_size_panel.h"

#include "board/board.h"
#include "shell/typed_field.h"

namespace morubira {

namespace {

constexpr int SideBoxWidth = 54;
constexpr int RowHeight = 26;

QSpinBox* MakeSideBox(const QString& tip)
{
    auto* box = new TTypedField<QSpinBox>;
    // The spin box holds its value within these limits, so a size set from code is clamped as
    // well.
    box->setRange(1, MaxBoardSide);
    // Both boxes start from the first fixed size's rows, the columns box included.
    box->setValue(FixedBoardSizes[0].Size.Rows);
    box->setFixedSize(SideBoxWidth, RowHeight);
    box->setToolTip(tip);
    box->setFocusPolicy(Qt::ClickFocus);
    return box;
}

} // namespace

TBoardSideBoxes MakeBoardSideBoxes()
{
    TBoardSideBoxes boxes{};
    boxes.Rows = MakeSideBox(QStringLiteral("行数（1～252）"));
    boxes.Times = new QLabel(QStringLiteral("×"));
    boxes.Times->setFixedSize(14, RowHeight);
    boxes.Times->setAlignment(Qt::AlignCenter);
    boxes.Cols = MakeSideBox(QStringLiteral("列数（1～252）"));
    // The row and its widgets have no parent yet; adding the row to a panel's layout gives them
    // one.
    boxes.Row = new QHBoxLayout;
    boxes.Row->setSpacing(0);
    for (QWidget* w : std::initializer_list<QWidget*>{boxes.Rows, boxes.Times, boxes.Cols})
        boxes.Row->addWidget(w);
    boxes.Row->addStretch();
    return boxes;
}

TCustomSizePanel::TCustomSizePanel(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setFixedHeight(66);
    // Inside the frame's line: the boxes 6 from the edges, the button 8 as the column's buttons are.
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(5, 3, 5, 0);
    rows->setSpacing(4);
    const TBoardSideBoxes boxes = MakeBoardSideBoxes();
    Rows = boxes.Rows;
    Times = boxes.Times;
    Cols = boxes.Cols;
    rows->addLayout(boxes.Row);
    ButtonMake = new QPushButton(QStringLiteral("この大きさ"));
    ButtonMake->setFixedSize(120, 28);
    ButtonMake->setFocusPolicy(Qt::NoFocus);
    auto* buttonRow = new QHBoxLayout;
    // The margin of 5 and the frame's line make 6, and these 2 bring the button to 8.
    buttonRow->setContentsMargins(2, 0, 0, 0);
    buttonRow->addWidget(ButtonMake, 0, Qt::AlignLeft);
    rows->addLayout(buttonRow);
    rows->addStretch();
    connect(ButtonMake, &QPushButton::clicked, this, &TCustomSizePanel::SizeChosen);
}

// Only fills in the boxes: SizeChosen comes from the button alone, so no board is asked for here.
void TCustomSizePanel::SetSize(const TBoardSize& size)
{
    Rows->setValue(size.Rows);
    Cols->setValue(size.Cols);
}

}  // namespace morubira
