/*
 * Asks the two questions of a print run with modal boxes over the parent window: first what to
 * print, later on which printer. The colour tick is carried from one question to the next in
 * ScreenColors.
 */
#include "shell/print_setup.h"

#include "shell/qt_platform.h"

#include <QCheckBox>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

namespace morubira {

std::optional<TPrintChoice> TQtPrintSetup::AskWhatToPrint()
{
    QMessageBox question(QMessageBox::Question, QStringLiteral("印刷"),
                         QStringLiteral("解答も２ページ目に印刷しますか"),
                         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, Parent);
    // Enter alone prints just the puzzle.
    question.setDefaultButton(QMessageBox::No);
    // The box owns its check box.
    auto* screenColors = new QCheckBox(QStringLiteral("画面の配色で印刷"));
    screenColors->setChecked(ScreenColors);
    question.setCheckBox(screenColors);
    const int answer = ExecOver(question, Parent);
    if (answer == QMessageBox::Cancel)
        return std::nullopt;
    // Reached only after Yes or No: a tick changed before Cancel is forgotten, and the next box
    // shows the earlier state.
    ScreenColors = screenColors->isChecked();
    return TPrintChoice{answer == QMessageBox::Yes, ScreenColors};
}

bool TQtPrintSetup::ChoosePrinter(QPrinter& printer)
{
    QPrintDialog dialog(&printer, Parent);
    dialog.setWindowTitle(QStringLiteral("印刷"));
    return ExecOver(dialog, Parent) == QDialog::Accepted;
}

}  // namespace morubira
