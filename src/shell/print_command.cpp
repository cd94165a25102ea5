// The window's half of 印刷: the printer and its set-up, the question when the
// solution cannot go with the puzzle, and the pages; what goes on them is the
// session's print plan.
#include "shell/MorubiraU.h"

#include "board/errors.h"
#include "session/print_plan.h"
#include "shell/print_setup.h"
#include "view/painting/board_figure.h"

#include <QDir>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

#include <vector>

namespace morubira {

namespace {

QString PageCaption(const QString& name, const Board& b)
{
    return name + QStringLiteral("　%1×%2").arg(b.Rows).arg(b.Cols);
}

} // namespace

void TFormMain::ButtonPrintClick()
{
    Handle([this] {
        if (Platform.Printing == nullptr)
            throw EFileError("印刷できません: 印刷の設定がありません");
        const Board& b = Game->Core().B;
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(b.Cols > b.Rows ? QPageLayout::Landscape : QPageLayout::Portrait);
        printer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        const QString name = QString::fromStdString(Game->PuzzleName().Shown);
        printer.setDocName(name);
        // A PDF is proposed beside the puzzle: the current folder is that of
        // the file opened or saved last. A real printer stays the first
        // choice where there is one; the file name waits for the dialog's PDF choice.
        printer.setOutputFileName(QDir::current().absoluteFilePath(name + QStringLiteral(".pdf")));
        printer.setOutputFormat(QPrinter::NativeFormat);
        bool withSolution = false;
        if (!Platform.Printing->ChoosePrinter(printer, withSolution))
            return;

        TSolveOptions options;
        options.TimeLimitSeconds = PrintSolveSeconds;
        TNullBoardScreen screen;
        const TPrintPlan plan = PlanPrint(b, withSolution, options, screen);
        if (!plan.Refusal.empty() && !AskYesCancel(plan.Refusal + "．問題だけ印刷しますか"))
            return;
        const QString caption = PageCaption(name, b);
        // The page shows the board as the player sees it, in the palette they chose.
        const TViewPalette& palette = Painter != nullptr ? Painter->CurrentPalette() : StandardPalette;
        std::vector<TFigurePage> pages{{caption, BoardFigure(plan.Puzzle->B, plan.Puzzle->Survey, palette)}};
        if (plan.Solution)
            pages.push_back({caption + QStringLiteral("　解答"),
                             BoardFigure(plan.Solution->B, plan.Solution->Survey, palette)});
        if (!PrintFigurePages(printer, pages))
            throw EFileError("印刷できませんでした");
    });
}

}  // namespace morubira
