#include "shell/qt_platform.h"

#include <QCursor>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <QStringList>

namespace morubira {

namespace {

// A message box wide enough for its title: a short answer such as "解は一つです"
// would otherwise leave the title bar too narrow to read.
int ShowBox(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
            QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(icon, title, text, buttons, parent);
    box.setDefaultButton(defaultButton);
    // A seed or a verdict can be selected and copied, with the mouse or with Tab, Ctrl+A and Ctrl+C.
    box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        const int width = box.fontMetrics().horizontalAdvance(title) + 240;
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), grid->rowCount(), 0, 1,
                      grid->columnCount());
    }
    return box.exec();
}

} // namespace

bool TQtMessages::AskYesCancel(const QString& text)
{
    return ShowBox(Parent, QMessageBox::Warning, QStringLiteral("警告"), text, QMessageBox::Yes | QMessageBox::Cancel,
                   QMessageBox::Yes) != QMessageBox::Cancel;
}

void TQtMessages::Inform(const QString& text)
{
    ShowBox(Parent, QMessageBox::Information, QStringLiteral("もるびら"), text, QMessageBox::Ok, QMessageBox::Ok);
}

void TQtMessages::ShowError(const QString& text)
{
    ShowBox(Parent, QMessageBox::Critical, QStringLiteral("エラー"), text, QMessageBox::Ok, QMessageBox::Ok);
}

QString QtNameFilters(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << parts[i] + QStringLiteral(" (") + parts[i + 1] + QLatin1Char(')');
    return filters.join(QStringLiteral(";;"));
}

namespace {

std::optional<QString> RunDialog(QWidget* parent, const TFileChoice& choice, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(parent);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setDirectory(QDir::currentPath());
    dialog.setNameFilter(QtNameFilters(choice.Filter));
    dialog.setDefaultSuffix(choice.DefaultSuffix);
    // A name with a wildcard is a pattern to list, not a file to propose.
    if (!choice.FileName.contains(QLatin1Char('*')))
        dialog.selectFile(choice.FileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first();
}

} // namespace

std::optional<QString> TQtFileDialogs::ChooseOpenFile(const TFileChoice& choice)
{
    return RunDialog(Parent, choice, QFileDialog::AcceptOpen);
}

std::optional<QString> TQtFileDialogs::ChooseSaveFile(const TFileChoice& choice)
{
    return RunDialog(Parent, choice, QFileDialog::AcceptSave);
}

void TQtPointer::MoveTo(QPoint global)
{
    QCursor::setPos(global);
}

}  // namespace morubira
