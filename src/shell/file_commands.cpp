// The puzzle file commands of TFormMain: new board, open, save, the puzzle's
// name and title, the record book, and the read of a puzzle text with its replay.
#include "shell/MorubiraU.h"

#include "board/checked.h"
#include "shell/puzzle_names.h"
#include "storage/puzzle_reader.h"
#include "storage/puzzle_writer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <array>
#include <cstdio>

namespace {

struct TBoardSize {
    int Rows;
    int Cols;
    const char* Suffix;
};
constexpr std::array<TBoardSize, 4> BoardSizes{{{10, 10, ""}, {17, 17, "G"}, {31, 45, "H"}, {50, 64, "S"}}};

const QString OpenFilter = QStringLiteral("もるびら問題|Morubira*.txt|もるびら問題(中)|MorubiraG*.txt|"
                                          "もるびら問題(大)|MorubiraH*.txt|もるびら問題(特大)|MorubiraS*.txt|すべて|*.*");
const QString SaveFilter = QStringLiteral("もるびら|Morubira*.txt|すべて|*.*");

// As on the home platform, a file chosen in a dialog makes its folder current.
void FollowChosenFolder(const QString& fileName)
{
    QDir::setCurrent(QFileInfo(fileName).absolutePath());
}

// The screen steps of a read, at their places in it.
class TWindowReadHooks : public TPuzzleReadHooks {
public:
    explicit TWindowReadHooks(TFormMain& form) : Form(form) {}
    void BoardLaidOut(bool withMoves) override
    {
        // A count left from the board before would describe nothing on this one.
        Form.BlankRegionCount();
        Form.FitBoard();
        Form.DrawBoard();
        if (!withMoves)
            Form.SetButtons(MaskPuzzleLoaded);
    }
    void PlayReset() override { Form.LetEventsRun(); }
    void MoveSectionFound(std::int32_t seconds) override
    {
        Form.SetButtons(MaskGameLoaded);
        Form.BaseSeconds = seconds;
        Form.ElapsedSeconds = seconds;
        Form.BestSeconds = seconds;
    }
    void MoveReplayed(const TMoveLine&, bool) override { Form.LetEventsRun(); }
    void ReplaySolved() override { Form.FinishSolvedGame(); }
    void ReadFinished(std::int32_t baseSeconds) override
    {
        // The replay's surveys leave their count behind, but not their marks.
        Form.BlankRegionCount();
        Form.ShowClock(baseSeconds);
    }

private:
    TFormMain& Form;
};

} // namespace

void TFormMain::LetEventsRun()
{
    const bool was = Replaying;
    Replaying = true;
    QCoreApplication::processEvents();
    Replaying = was;
}

void TFormMain::LoadPuzzleText(bool withMoves)
{
    TWindowReadHooks hooks(*this);
    if (withMoves)
        BaseSeconds = 0;
    ::LoadPuzzleText(*Core, MemoMondai, withMoves, hooks);
}

void TFormMain::LoadRecords()
{
    Records.LoadRecords(std::string());
}

void TFormMain::SetPuzzleName(const QString& fileName)
{
    const QString s = PuzzleNameFromFile(fileName);
    const std::string bookName = RecordBookName(s);
    PuzzleName = s;
    BestSeconds = NoRecordSeconds;
    BestSeconds = Records.FindRecord(bookName);
    char best[64];
    std::snprintf(best, sizeof best, "%10d分%2d秒", static_cast<int>(BestSeconds / 60), static_cast<int>(BestSeconds % 60));
    setWindowTitle(QStringLiteral("ザルモパズル　もるびら　　") + s + QString::fromUtf8(best));
}

void TFormMain::RecordBestTime()
{
    BestSeconds = ElapsedSeconds;
    Records.RecordBestTime(std::string(), RecordBookName(PuzzleName), LocalFileName(PuzzleName), BestSeconds, Core->B,
                           Core->Log, RecordStamp());
    Modified = false;
}

void TFormMain::ButtonNewClick()
{
    Handle([this] {
        if (Modified && !Platform.Messages.AskYesCancel(QStringLiteral("保存してませんが，終了しますか")))
            return;
        RadioGroupSize->ClearSelection();
        RadioGroupSize->show();
        LayoutCommandColumn();
    });
}

void TFormMain::RadioGroupSizeClick(int index)
{
    Handle([this, index] {
        CheckRange(index, 0, 3, "サイズ");
        const TBoardSize& size = BoardSizes[static_cast<std::size_t>(index)];
        Core->InitBoard(size.Rows, size.Cols);
        FitBoard();
        DrawGrid();
        SetPuzzleName(QStringLiteral("Morubira") + QLatin1String(size.Suffix));
        RadioGroupSize->hide();
        LayoutCommandColumn();
        Modified = true;
    });
}

void TFormMain::ButtonOpenClick(int tag)
{
    Handle([this, tag] {
        if (Modified && !Platform.Messages.AskYesCancel(QStringLiteral("保存してませんが，新しい問題を開きますか ? ")))
            return;
        const auto chosen = Platform.Dialogs.ChooseOpenFile({OpenFilter, OpenFileName, QStringLiteral("txt")});
        if (!chosen)
            return;
        OpenFileName = QFileInfo(*chosen).fileName();
        // Everything that can refuse the file runs before anything changes, so
        // a refused open leaves the game as it was: board, log, clock, name, book.
        TLineList text;
        text.LoadFromFile(LocalFileName(*chosen));
        const bool withMoves = tag == 2;
        const TParseResult parsed = ParsePuzzleText(text, withMoves);
        if (!parsed.Ok)
            throw EPuzzleTextError(parsed.Error);
        RecordBookName(PuzzleNameFromFile(*chosen));
        TRecordBook book;
        book.LoadRecords(LocalFileName(QFileInfo(*chosen).absolutePath()));

        FollowChosenFolder(*chosen);
        MemoMondai = std::move(text);
        Records = std::move(book);
        HidePicker();
        Replaying = true;
        struct TEndReplay {
            bool& Flag;
            ~TEndReplay() { Flag = false; }
        } endReplay{Replaying};
        if (withMoves)
            BaseSeconds = 0;
        TWindowReadHooks hooks(*this);
        LayPuzzleText(*Core, parsed.Puzzle, withMoves, hooks);
        SetPuzzleName(*chosen);
    });
}

void TFormMain::ButtonSaveClick(int tag)
{
    Handle([this, tag] {
        const QString proposed = tag == 2 ? PuzzleName + QLatin1Char('_') : PuzzleName;
        const auto chosen = Platform.Dialogs.ChooseSaveFile({SaveFilter, proposed, QStringLiteral("txt")});
        if (!chosen)
            return;
        // A name the record book cannot hold is refused before anything is written.
        if (tag != 2)
            RecordBookName(PuzzleNameFromFile(*chosen));
        FollowChosenFolder(*chosen);
        SavePuzzleFile(LocalFileName(*chosen), Core->B, Core->Log, tag == 2, ElapsedSeconds);
        Modified = false;
        if (tag != 2)
            SetPuzzleName(*chosen);
    });
}
