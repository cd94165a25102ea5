#include "shell/composer_panel.h"

#include <QVBoxLayout>

namespace morubira {

namespace {

constexpr int ChoicePixels = 12;
constexpr int RowHeight = 24;
// Two lines of the verdict: the longest, with its count, wraps once.
constexpr int VerdictHeight = 2 * 16;

} // namespace

TComposerPanel::TComposerPanel(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    QFont small = font();
    small.setPixelSize(ChoicePixels);
    small.setBold(false);
    setFont(small);

    // Inside the frame's line, the rows 8 from the column's edge as its buttons are.
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(6, 2, 4, 6);
    rows->setSpacing(2);

    // Clicked with the mouse: the window's keys stay its own.
    CheckBoxDecided = new QCheckBox(QStringLiteral("確定マスを表示"));
    CheckBoxDecided->setFixedHeight(RowHeight);
    CheckBoxDecided->setFocusPolicy(Qt::NoFocus);
    CheckBoxDecided->setToolTip(
        QStringLiteral("数字を置くたびに，どの解でも島（点）か壁（斜線）に決まるマスを薄い色で示す"));
    rows->addWidget(CheckBoxDecided);

    // Its room is kept while it is empty, so the choices below do not jump.
    LabelVerdict = new QLabel;
    LabelVerdict->setFixedHeight(VerdictHeight);
    LabelVerdict->setWordWrap(true);
    LabelVerdict->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QSizePolicy keep = LabelVerdict->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    LabelVerdict->setSizePolicy(keep);
    LabelVerdict->hide();
    rows->addWidget(LabelVerdict);

    auto* caption = new QLabel(QStringLiteral("対称の目安"));
    caption->setFixedHeight(20);
    rows->addWidget(caption);
    SymmetryBox = new QComboBox;
    SymmetryBox->setFocusPolicy(Qt::NoFocus);
    // In the order of TSymmetry.
    SymmetryBox->addItems({QStringLiteral("なし"), QStringLiteral("点対称（半回転）"), QStringLiteral("左右対称"),
                           QStringLiteral("上下対称")});
    SymmetryBox->setFixedHeight(26);
    SymmetryBox->setToolTip(
        QStringLiteral("マウスの下のマスと対になるマスを枠で示し，対のマスに数字のない数字に印を付ける"));
    rows->addWidget(SymmetryBox);

    connect(CheckBoxDecided, &QCheckBox::toggled, this, [this] { emit Changed(); });
    connect(SymmetryBox, &QComboBox::currentIndexChanged, this, [this] { emit Changed(); });
}

}  // namespace morubira
