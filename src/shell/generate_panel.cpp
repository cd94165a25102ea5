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
    resize(134, 206);
    auto* caption = new QLabel(QStringLiteral("自動作成"), this);
    caption->setGeometry(0, 2, 134, 22);
    caption->setAlignment(Qt::AlignCenter);

    SizeBox = new QComboBox(this);
    // Chosen with the mouse: the window's keys are its own.
    SizeBox->setFocusPolicy(Qt::NoFocus);
    for (const TFixedBoardSize& size : FixedBoardSizes)
        SizeBox->addItem(QString::fromUtf8(size.Caption));
    SizeBox->addItem(QStringLiteral("自由な大きさ"));
    SizeBox->setGeometry(6, 26, 122, 26);

    // The composer's own size, the same one 新規 remembers; only the last item uses it.
    const TBoardSideBoxes sides = MakeBoardSideBoxes(this, 56);
    CustomRows = sides.Rows;
    CustomCols = sides.Cols;
    const auto enableSides = [sides](int item) {
        for (QWidget* w : std::initializer_list<QWidget*>{sides.Rows, sides.Times, sides.Cols})
            w->setEnabled(item == CustomSizeItem);
    };
    enableSides(SizeBox->currentIndex());
    connect(SizeBox, &QComboBox::currentIndexChanged, this, enableSides);

    GradeBox = new QComboBox(this);
    GradeBox->setFocusPolicy(Qt::NoFocus);
    GradeBox->addItem(QStringLiteral("難易度 指定なし"));
    for (int g = 0; g < GradeCount; ++g)
        GradeBox->addItem(QStringLiteral("難易度 ") + QString::fromUtf8(GradeName(static_cast<TGrade>(g))));
    GradeBox->setGeometry(6, 86, 122, 26);

    SeedEdit = new TTypedField<QLineEdit>(this);
    SeedEdit->setPlaceholderText(QStringLiteral("種（空欄で無作為）"));
    SeedEdit->setToolTip(QStringLiteral("同じ種・大きさ・難易度からは同じ問題ができます．"));
    SeedEdit->setGeometry(6, 116, 122, 26);

    // The whole width inside the frame: a seed has up to 20 digits.
    MadeSeed = new QLabel(this);
    MadeSeed->setGeometry(2, 144, 130, 22);
    MadeSeed->setAlignment(Qt::AlignCenter);
    MadeSeed->setTextInteractionFlags(Qt::TextSelectableByMouse);

    MakeButton = new QPushButton(QStringLiteral("作成"), this);
    MakeButton->setGeometry(8, 170, 118, 29);
    MakeButton->setFocusPolicy(Qt::NoFocus);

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
