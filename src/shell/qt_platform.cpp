#include "shell/qt_platform.h"

#include "shell/message_lines.h"

#include <QCursor>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QSpacerItem>
#include <QStringList>

#include <algorithm>

namespace morubira {

namespace {

// Qt widens a box up to half its screen, at most 500 pixels, before it wraps
// the text itself, wherever the width runs out; lines that fit in that less
// the icon's column and the margins are left alone.
int MessageLineWidth(const QWidget* parent)
{
    const QScreen* screen = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen();
    const int screenWidth = screen != nullptr ? screen->availableGeometry().width() : 800;
    return std::max(std::min(screenWidth / 2, 500) - 120, 200);
}

// A message box with its lines broken where Japanese reads well
// (message_lines.h), and wide enough for its title: a short answer such as
// "解は一つです" would otherwise leave the title bar too narrow to read.
int ShowBox(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
            QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(icon, title, QString(), buttons, parent);
    box.setDefaultButton(defaultButton);
    // A quoted line of a file is shown as it is, never as markup.
    box.setTextFormat(Qt::PlainText);
    const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    box.setText(BreakMessageLines(text, label != nullptr ? label->font() : box.font(), MessageLineWidth(parent)));
    // A seed or a verdict can be selected and copied, with the mouse or with Tab, Ctrl+A and Ctrl+C.
    box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        const int width = box.fontMetrics().horizontalAdvance(title) + 240;
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), grid->rowCount(), 0, 1,
                      grid->columnCount());
    }
    return ExecOver(box, parent);
}

} // namespace

int ExecOver(QDialog& dialog, QWidget* window)
{
    const int answer = dialog.exec();
    // The window's keys are actions, which run only in the active window;
    // without a window manager nobody else hands the keyboard back.
    if (window != nullptr)
        window->activateWindow();
    return answer;
}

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
    if (ExecOver(dialog, parent) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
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
