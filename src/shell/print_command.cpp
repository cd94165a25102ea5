// The window's half of 印刷: the question what to print, the solution's solve
// on the solver job with its progress box and 中止, the question when the
// solution cannot go with the puzzle, the printer and the pages. What goes on
// them, and what the solve's end means for them, is the session's print plan.
#include "shell/MorubiraU.h"

#include "board/errors.h"
#include "session/print_plan.h"
#include "session/solver_puzzle_source.h"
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
        if (SolverJob.Running())
            return;
        const std::optional<TPrintChoice> choice = Platform.Printing->AskWhatToPrint();
        if (!choice)
            return;
        TNullBoardScreen screen;
        if (!choice->WithSolution) {
            PrintPlanned(PlanPrint(Game->Core().B, false, {}, screen), choice->ScreenColors);
            return;
        }
        // The solve runs on the worker, its box modal as 自動作成's: the window
        // keeps drawing, and the clues stay as they were until it ends.
        const SolverPuzzle clues = SolverPuzzleFromBoard(Game->Core().B);
        auto outcome = std::make_shared<TSolutionOutcome>();
        auto steps = std::make_shared<std::atomic<std::uint64_t>>(0);
        StartSolverRun(
            QStringLiteral("印刷する解答を探しています…"),
            [clues, outcome, steps](const std::atomic<bool>& cancel) {
                TSolveOptions options;
                options.Cancel = &cancel;
                options.Progress = steps.get();
                *outcome = PrintSolutionSolve(clues, options);
            },
            [this, clues, outcome, screenColors = choice->ScreenColors] {
                TNullBoardScreen none;
                TPrintPlan plan = PlanPrintAfterSolve(Game->Core().B, clues, *outcome, SolverJob.Cancelled(), none);
                if (plan.Course == TPrintCourse::Stopped)
                    Platform.Messages.Inform(QStringLiteral("中止しました"));
                PrintPlanned(std::move(plan), screenColors);
            },
            steps, Qt::ApplicationModal);
    });
}

void TFormMain::PrintPlanned(TPrintPlan plan, bool screenColors)
{
    switch (plan.Course) {
    case TPrintCourse::Stopped:
    case TPrintCourse::Outdated:
        return;
    case TPrintCourse::AskPuzzleAlone:
        if (!AskYesCancel(plan.Question))
            return;
        break;
    case TPrintCourse::Print:
        break;
    }
    const Board& b = plan.Puzzle->B;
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
    if (!Platform.Printing->ChoosePrinter(printer))
        return;

    const QString caption = PageCaption(name, b);
    // Black on white unless asked for the board as the player sees it, in the palette they chose.
    const TFigureStyle style = screenColors ? TFigureStyle::Screen : TFigureStyle::Paper;
    const TViewPalette& palette = BoardView->CurrentPalette();
    std::vector<TFigurePage> pages{{caption, BoardFigure(b, plan.Puzzle->Survey, style, palette)}};
    if (plan.Solution)
        pages.push_back({caption + QStringLiteral("　解答"),
                         BoardFigure(plan.Solution->B, plan.Solution->Survey, style, palette)});
    if (!PrintFigurePages(printer, pages))
        throw EFileError("印刷できませんでした");
}

}  // namespace morubira
