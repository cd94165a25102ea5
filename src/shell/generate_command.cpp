// The window's side of 自動作成: the panel of choices, the generator on a
// worker with its progress and 中止, and the new puzzle laid on the board.
#include "shell/MorubiraU.h"

#include "board/errors.h"
#include "generator/graded_generator.h"
#include "generator/puzzle_generator.h"
#include "session/generate_choice.h"
#include "shell/puzzle_names.h"

#include <random>

namespace morubira {

void TFormMain::ButtonGenerateClick()
{
    Handle([this] {
        // The generator's panel takes the size chooser's place, custom size included.
        CommandColumn->RadioGroupSize->hide();
        CommandColumn->PanelCustomSize->hide();
        // The size remembered by the chooser is copied in before the panel appears, so both show
        // the same one.
        CommandColumn->GeneratePanel->SetCustomSize(CommandColumn->PanelCustomSize->Size());
        // Pressing the button again hides the panel, as its new visibility is the opposite of its
        // present one.
        CommandColumn->GeneratePanel->setVisible(CommandColumn->GeneratePanel->isHidden());
        LayoutCommandColumn();
    });
}

void TFormMain::ButtonMakeClick()
{
    Handle([this] {
        if (SolverJob.Running())
            return;
        // One custom size for 新規 and 自動作成, kept while the program runs.
        const int item = CommandColumn->GeneratePanel->SizeItem();
        // Only the custom item writes its size back. With a fixed size chosen, the remembered
        // custom size stays as it was.
        if (item == CustomSizeItem)
            CommandColumn->PanelCustomSize->SetSize(CommandColumn->GeneratePanel->CustomSize());
        // The last argument is a fresh 64-bit seed made of two 32-bit draws, one shifted into the
        // upper half: an upper draw of 1 and a lower draw of 2 give 4294967298. The cast to 64
        // bits comes before the shift, which would otherwise be too wide for the type.
        const TGenerateChoice choice =
            ReadGenerateChoice(item, CommandColumn->PanelCustomSize->Size(), CommandColumn->GeneratePanel->Grade(),
                               CommandColumn->GeneratePanel->SeedText().toStdString(),
                               (std::uint64_t{std::random_device{}()} << 32) | std::random_device{}());
        // The board is replaced, as 開く replaces it; nothing quits.
        if (!Game->MayDiscard("保存してませんが，新しい問題を作りますか ? "))
            return;
        TGradedRequest request;
        request.Rows = choice.Rows;
        request.Cols = choice.Cols;
        // Without a chosen grade request.Grade is left unset, and the message for a failed run
        // tests for that.
        if (const std::optional<int> grade = choice.GeneratorGrade())
            request.Grade = static_cast<TGrade>(*grade);
        request.Seed = choice.Seed;
        auto made = std::make_shared<TGradedPuzzle>();
        StartSolverRun(
            QStringLiteral("問題を作っています…"),
            [request, made](const std::atomic<bool>& cancel) {
                // The captured request is const inside the lambda, so the cancel flag's address
                // goes into a copy. The pointer then lives no longer than the run that owns the
                // flag.
                TGradedRequest r = request;
                r.Cancel = &cancel;
                *made = GenerateGraded(r);
            },
            [this, request, made] {
                // Either sign of cancelling drops the result, so a puzzle finished just as the run
                // was cancelled does not replace the board.
                if (SolverJob.Cancelled() || made->End == TGradedEnd::Cancelled) {
                    Platform.Messages.Inform(QStringLiteral("中止しました"));
                    return;
                }
                if (made->End == TGradedEnd::OutOfAttempts) {
                    // The grade's phrase is empty when none was asked for, and the message then
                    // starts with the size.
                    const QString grade = request.Grade ? QStringLiteral("難易度「%1」の ")
                                                              .arg(QString::fromUtf8(GradeName(*request.Grade)))
                                                        : QString();
                    Platform.Messages.Inform(
                        QStringLiteral("%1%2×%3 の問題を %4 回の試行で作れませんでした．\n"
                                       "別の種か大きさを試してください．")
                            .arg(grade)
                            .arg(request.Rows)
                            .arg(request.Cols)
                            .arg(made->Attempts));
                    return;
                }
                const QString name = QString::fromStdString(NewPuzzleName({request.Rows, request.Cols}));
                // One name made from the size supplies all three forms: the title, the record
                // book's name and the file's name.
                Game->NewGenerated(PuzzleText(made->Puzzle), {name.toStdString(), RecordBookName(name), LocalFileName(name)});
                BoardView->HidePicker();
                // Shows the seed that was used, typed or drawn, so the same puzzle can be asked
                // for again with the same size and grade.
                CommandColumn->GeneratePanel->ShowMadeSeed(request.Seed);
                // The grade named here comes from the finished puzzle's report, so there is one to
                // show even when the request had none.
                Platform.Messages.Inform(QStringLiteral("問題を作りました（種 %1，難易度 %2）")
                                             .arg(request.Seed)
                                             .arg(QString::fromUtf8(GradeName(made->Report.Grade))));
            },
            nullptr, Qt::ApplicationModal);
    });
}

}  // namespace morubira
