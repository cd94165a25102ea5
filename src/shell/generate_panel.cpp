#include "shell/generate_panel.h"

#include "generator/difficulty_grade.h"

#include <array>

namespace morubira {

namespace {

struct TOfferedSize {
    int Rows;
    int Cols;
    const char* Caption;
    const char* Suffix;
};
// The sizes of 新規, named as it names them.
constexpr std::array<TOfferedSize, 4> OfferedSizes{{{10, 10, "小　10×10", ""},
                                                   {17, 17, "中　17×17", "G"},
                                                   {31, 45, "大　31×45", "H"},
                                                   {50, 64, "特大 50×64", "S"}}};

} // namespace

TGeneratePanel::TGeneratePanel(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    resize(134, 176);
    auto* caption = new QLabel(QStringLiteral("自動作成"), this);
    caption->setGeometry(0, 2, 134, 22);
    caption->setAlignment(Qt::AlignCenter);

    SizeBox = new QComboBox(this);
    for (const TOfferedSize& size : OfferedSizes)
        SizeBox->addItem(QString::fromUtf8(size.Caption));
    SizeBox->setGeometry(6, 26, 122, 26);

    GradeBox = new QComboBox(this);
    GradeBox->addItem(QStringLiteral("難易度 指定なし"));
    for (int g = 0; g < GradeCount; ++g)
        GradeBox->addItem(QStringLiteral("難易度 ") + QString::fromUtf8(GradeName(static_cast<TGrade>(g))));
    GradeBox->setGeometry(6, 56, 122, 26);

    SeedEdit = new QLineEdit(this);
    SeedEdit->setPlaceholderText(QStringLiteral("種（空欄で無作為）"));
    SeedEdit->setToolTip(QStringLiteral("同じ種・大きさ・難易度からは同じ問題ができます．"));
    SeedEdit->setGeometry(6, 86, 122, 26);

    MadeSeed = new QLabel(this);
    MadeSeed->setGeometry(6, 114, 122, 22);
    MadeSeed->setAlignment(Qt::AlignCenter);
    MadeSeed->setTextInteractionFlags(Qt::TextSelectableByMouse);

    MakeButton = new QPushButton(QStringLiteral("作成"), this);
    MakeButton->setGeometry(8, 140, 118, 29);
    MakeButton->setFocusPolicy(Qt::ClickFocus);

    // The column's big bold face leaves no room for the choices' texts.
    QFont small = font();
    small.setPixelSize(12);
    small.setBold(false);
    for (QWidget* w : std::initializer_list<QWidget*>{SizeBox, GradeBox, SeedEdit, MadeSeed})
        w->setFont(small);
}

int TGeneratePanel::Rows() const
{
    return OfferedSizes[static_cast<std::size_t>(SizeBox->currentIndex())].Rows;
}

int TGeneratePanel::Cols() const
{
    return OfferedSizes[static_cast<std::size_t>(SizeBox->currentIndex())].Cols;
}

void TGeneratePanel::ShowMadeSeed(std::uint64_t seed)
{
    MadeSeed->setText(QStringLiteral("種 %1").arg(seed));
}

QString GeneratedPuzzleName(int rows, int cols)
{
    for (const TOfferedSize& size : OfferedSizes)
        if (size.Rows == rows && size.Cols == cols)
            return QStringLiteral("Morubira") + QLatin1String(size.Suffix);
    return QStringLiteral("Morubira");
}

}  // namespace morubira
