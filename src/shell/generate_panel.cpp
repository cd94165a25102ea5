#include "shell/generate_panel.h"

#include "generator/difficulty_grade.h"
#include "shell/custom_size_panel.h"
#include "shell/typed_field.h"

namespace morubira {

namespace {

// The choices' face, and the smallest the made seed may shrink to.
constexpr int ChoicePixels = 12;
constexpr int SmallestSeedPixels = 9;

} // namespace

TGeneratePanel::TGeneratePanel(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setFixedHeight(206);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 1, 0, 0);
    column->setSpacing(0);
    auto* caption = new QLabel(QStringLiteral("自動作成"));
    caption->setFixedHeight(22);
    caption->setAlignment(Qt::AlignCenter);
    column->addWidget(caption);
    column->addSpacing(2);

    // The choices 6 from the panel's edges, inside the frame's line.
    auto* choices = new QVBoxLayout;
    choices->setContentsMargins(5, 0, 5, 0);
    choices->setSpacing(4);
    column->addLayout(choices);

    SizeBox = new QComboBox;
    // Chosen with the mouse: the window's keys are its own.
    SizeBox->setFocusPolicy(Qt::NoFocus);
    for (const TFixedBoardSize& size : FixedBoardSizes)
        SizeBox->addItem(QString::fromUtf8(size.Caption));
    SizeBox->addItem(QStringLiteral("自由な大きさ"));
    SizeBox->setFixedHeight(26);
    choices->addWidget(SizeBox);

    // The composer's own size, the same one 新規 remembers; only the last item uses it.
    const TBoardSideBoxes sides = MakeBoardSideBoxes();
    CustomRows = sides.Rows;
    CustomCols = sides.Cols;
    choices->addLayout(sides.Row);
    const auto enableSides = [sides](int item) {
        for (QWidget* w : std::initializer_list<QWidget*>{sides.Rows, sides.Times, sides.Cols})
            w->setEnabled(item == CustomSizeItem);
    };
    enableSides(SizeBox->currentIndex());
    connect(SizeBox, &QComboBox::currentIndexChanged, this, enableSides);

    GradeBox = new QComboBox;
    GradeBox->setFocusPolicy(Qt::NoFocus);
    GradeBox->addItem(QStringLiteral("難易度 指定なし"));
    for (int g = 0; g < GradeCount; ++g)
        GradeBox->addItem(QStringLiteral("難易度 ") + QString::fromUtf8(GradeName(static_cast<TGrade>(g))));
    GradeBox->setFixedHeight(26);
    choices->addWidget(GradeBox);

    SeedEdit = new TTypedField<QLineEdit>;
    SeedEdit->setPlaceholderText(QStringLiteral("種（空欄で無作為）"));
    SeedEdit->setToolTip(QStringLiteral("同じ種・大きさ・難易度からは同じ問題ができます．"));
    SeedEdit->setFixedHeight(26);
    choices->addWidget(SeedEdit);
    column->addSpacing(2);

    // Nearly the whole width inside the frame: a seed has up to 20 digits.
    MadeSeed = new QLabel;
    MadeSeed->setFixedHeight(22);
    MadeSeed->setAlignment(Qt::AlignCenter);
    MadeSeed->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* seedRow = new QHBoxLayout;
    seedRow->setContentsMargins(1, 0, 1, 0);
    seedRow->addWidget(MadeSeed);
    column->addLayout(seedRow);
    column->addSpacing(4);

    MakeButton = new QPushButton(QStringLiteral("作成"));
    MakeButton->setFixedSize(118, 29);
    MakeButton->setFocusPolicy(Qt::NoFocus);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->setContentsMargins(7, 0, 0, 0);
    buttonRow->addWidget(MakeButton, 0, Qt::AlignLeft);
    column->addLayout(buttonRow);
    column->addStretch();

    // The column's big bold face leaves no room for the choices' texts.
    QFont small = font();
    small.setPixelSize(ChoicePixels);
    small.setBold(false);
    for (QWidget* w : std::initializer_list<QWidget*>{SizeBox, CustomRows, sides.Times, CustomCols, GradeBox, SeedEdit, MadeSeed})
        w->setFont(small);
}

void TGeneratePanel::SetCustomSize(const TBoardSize& size)
{
    CustomRows->setValue(size.Rows);
    CustomCols->setValue(size.Cols);
}

void TGeneratePanel::ShowMadeSeed(std::uint64_t seed)
{
    const QString text = QStringLiteral("種 %1").arg(seed);
    // A long seed is shown smaller rather than cut, so it can be read and selected whole.
    QFont face = MadeSeed->font();
    for (int pixels = ChoicePixels; pixels >= SmallestSeedPixels; --pixels) {
        face.setPixelSize(pixels);
        if (QFontMetrics(face).horizontalAdvance(text) <= MadeSeed->contentsRect().width())
            break;
    }
    MadeSeed->setFont(face);
    MadeSeed->setText(text);
}

}  // namespace morubira
