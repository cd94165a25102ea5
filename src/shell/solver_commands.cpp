// The window's side of the solver: the uniqueness check of the edit panel and
// the hint of the play panel, each run on a worker with a cancel.
#include "shell/MorubiraU.h"

#include "generator/difficulty_grade.h"
#include "session/solver_puzzle_source.h"
#include "session/solver_report.h"
#include "solver/hint.h"

#include <QElapsedTimer>
#include <QTimer>

#include <optional>

namespace morubira {

namespace {


// The grade under the verdict, with what it rests on; nothing when the
// grading was stopped.
QString GradeText(const std::optional<TGradeReport>& grade)
{
    if (!grade)
        return QString();
    return QStringLiteral("\n難易度：%1（%2 まで，%3 手）")
        .arg(QString::fromUtf8(GradeName(grade->Grade)), QString::fromUtf8(RuleName(grade->Hardest)))
        .arg(grade->Steps);
}

} // namespace

void TFormMain::UpdateSolverButtons()
{
    CommandColumn->ButtonCheck->setEnabled(!SolverJob.Running());
    CommandColumn->ButtonGenerate->setEnabled(!SolverJob.Running());
    // A print with its solution needs the one solver run there is.
    CommandColumn->ButtonPrint->setEnabled(!SolverJob.Running());
    CommandColumn->GeneratePanel->MakeButton->setEnabled(!SolverJob.Running());
    CommandColumn->ButtonHint->setEnabled(!SolverJob.Running() && Game->Mode() == TMode::Playing);
    UpdateDeskButtons(Game->Mode() == TMode::Playing);
}

namespace {

QString SolverProgressText(const QString& label, qint64 seconds, std::uint64_t learned)
{
    QString text = label + QStringLiteral("\n経過 %1 秒").arg(seconds);
    if (learned > 0)
        text += QStringLiteral("　学習 %1 件").arg(learned);
    return text;
}

} // namespace

void TFormMain::StartSolverRun(const QString& label, TSolverJob::TWork work, std::function<void()> done,
                               std::shared_ptr<std::atomic<std::uint64_t>> steps, Qt::WindowModality modality)
{
    SolverJob.Start(this, std::move(work), [this, done = std::move(done)](std::exception_ptr error) {
        EndSolverRun();
        Handle([&] {
            if (error)
                std::rethrow_exception(error);
            done();
        });
    });
    // Modeless by default: the window goes on taking commands while the solver works on its copy.
    auto* progress = new QProgressDialog(SolverProgressText(label, 0, 0), QStringLiteral("中止"), 0, 0, this);
    progress->setWindowTitle(QStringLiteral("もるびら"));
    progress->setWindowModality(modality);
    progress->setMinimumDuration(0);
    connect(progress, &QProgressDialog::canceled, this, [this] { CancelSolverRun(); });
    // A long check must show that it is still working: the time so far and
    // what the search has learned, twice a second.
    auto* ticker = new QTimer(progress);
    QElapsedTimer started;
    started.start();
    connect(ticker, &QTimer::timeout, progress, [progress, label, started, steps] {
        progress->setLabelText(SolverProgressText(label, started.elapsed() / 1000, steps ? steps->load() : 0));
    });
    ticker->start(500);
    progress->show();
    SolverProgress = progress;
    UpdateSolverButtons();
}

void TFormMain::EndSolverRun()
{
    if (SolverProgress != nullptr) {
        SolverProgress->disconnect(this);
        // The keys are the window's actions, live only while it is the active
        // window: the box hands the activation back rather than to nobody.
        const bool hadActivation = SolverProgress->isActiveWindow();
        SolverProgress->hide();
        if (hadActivation)
            activateWindow();
        SolverProgress->deleteLater();
        SolverProgress = nullptr;
    }
    UpdateSolverButtons();
}

void TFormMain::CancelSolverRun()
{
    SolverJob.Cancel();
}

void TFormMain::ShowSolverReport(const std::optional<TSolverReport>& report)
{
    if (!report)
        return;
    if (!report->Frame.empty())
        HighlightSquares(report->Frame);
    Platform.Messages.Inform(QString::fromStdString(report->Message));
}

void TFormMain::ButtonCheckClick()
{
    Handle([this] {
        if (SolverJob.Running())
            return;
        Game->Core().Survey.ClearMarks();
        const SolverPuzzle puzzle = SolverPuzzleFromBoard(Game->Core().B);
        auto result = std::make_shared<TSolveResult>();
        auto grade = std::make_shared<std::optional<TGradeReport>>();
        auto steps = std::make_shared<std::atomic<std::uint64_t>>(0);
        const double limit = CheckSeconds;
        StartSolverRun(
            QStringLiteral("解を検査しています…"),
            [puzzle, result, grade, limit, steps](const std::atomic<bool>& cancel) {
                TSolveOptions options = WindowSolveOptions(limit, cancel);
                options.Progress = steps.get();
                *result = SolvePuzzle(puzzle, options);
                if (result->Verdict == TSolveVerdict::Unique)
                    *grade = GradePuzzle(puzzle, result->Nodes, options);
            },
            [this, puzzle, result, grade] {
                ShowSolverReport(CheckReport(Game->Core().B, puzzle, *result, GradeText(*grade).toStdString(),
                                             SolverJob.Cancelled()));
            },
            steps);
    });
}

void TFormMain::ButtonHintClick()
{
    Handle([this] {
        if (Game->Mode() != TMode::Playing || SolverJob.Running())
            return;
        const SolverPuzzle puzzle = SolverPuzzleFromBoard(Game->Core().B);
        const TSolverGrid grid = SolverGridFromBoard(Game->Core().B);
        auto result = std::make_shared<THintResult>();
        const double limit = HintSeconds;
        StartSolverRun(
            QStringLiteral("ヒントを探しています…"),
            [puzzle, grid, result, limit](const std::atomic<bool>& cancel) {
                const TSolveOptions options = WindowSolveOptions(limit, cancel);
                *result = FindHint(puzzle, grid, options);
            },
            [this, puzzle, grid, result] {
                ShowSolverReport(
                    HintReport(Game->Core().B, Game->Mode(), puzzle, grid, *result, SolverJob.Cancelled()));
            });
    });
}

}  // namespace morubira
