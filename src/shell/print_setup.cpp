/*
 * Asks first whether the solution is wanted, then lets Qt's print dialog set up the caller's
 * printer; cancelling either step returns false.
 */
#include "shell/print_setup.h"

#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

namespace morubira {

bool TQtPrintSetup::ChoosePrinter(QPrinter& printer, bool& withSolution)
{
    QMessageBox question(QMessageBox::Question, QStringLiteral("印刷"),
                         QStringLiteral("解答も２ページ目に印刷しますか"),
                         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, Parent);
    question.setDefaultButton(QMessageBox::No);
    const int answer = question.exec();
    if (answer == QMessageBox::Cancel)
        return false;
    // Already written when the print dialog is cancelled, so it means something only after a true
    // result.
    withSolution = answer == QMessageBox::Yes;
    QPrintDialog dialog(&printer, Parent);
    dialog.setWindowTitle(QStringLiteral("印刷"));
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace morubira
