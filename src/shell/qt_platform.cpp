#include "shell/qt_platform.h"

#include <QCursor>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>

bool TQtMessages::AskYesCancel(const QString& text)
{
    return QMessageBox::warning(Parent, QStringLiteral("警告"), text, QMessageBox::Yes | QMessageBox::Cancel,
                                QMessageBox::Yes) != QMessageBox::Cancel;
}

void TQtMessages::Inform(const QString& text)
{
    QMessageBox::information(Parent, QStringLiteral("もるびら"), text);
}

void TQtMessages::ShowError(const QString& text)
{
    QMessageBox::critical(Parent, QStringLiteral("エラー"), text);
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
