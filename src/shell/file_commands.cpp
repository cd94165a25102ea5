// The window's half of the file commands: the dialogs, the names made from
// file names and the folder; the session decides the rest.
#include "shell/MorubiraU.h"

#include "board/checked.h"
#include "board/errors.h"
#include "shell/puzzle_names.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

namespace morubira {

namespace {

// The character and token grids are told apart by their content, whatever
// their names; their filters only list the names such files usually have.
// The first lists every ending 開く reads, so a puzzle saved under the
// user's own name shows at once.
const QString OpenFilter = QStringLiteral("もるびらで開けるファイル|*.txt *.grid *.tokens|"
                                          "もるびら問題|Morubira*.txt|もるびら問題(中)|MorubiraG*.txt|"
                                          "もるびら問題(大)|MorubiraH*.txt|もるびら問題(特大)|MorubiraS*.txt|"
                                          "文字グリッド|*.grid|トークングリッド|*.tokens|すべて|*.*");
const QString SaveFilter = QStringLiteral("もるびら|Morubira*.txt|すべて|*.*");

// A file chosen in a dialog makes its folder current (and so the record book's).
QString FolderOf(const QString& fileName)
{
    return QFileInfo(fileName).absolutePath();
}

} // namespace

void TFormMain::SetTitle(const std::string& title)
{
    setWindowTitle(QString::fromStdString(title));
}

void TFormMain::EnterFolder(const std::string& folder)
{
    QDir::setCurrent(QFile::decodeName(folder.c_str()));
}

void TFormMain::ShowNewBoard()
{
    // Fitting draws the whole board.
    BoardView->FitBoard();
    FollowClues();
}

void TFormMain::ShowNewGrid()
{
    BoardView->FitBoard();
    BoardView->DrawGrid();
    FollowClues();
}

void TFormMain::LoadSamplePuzzle()
{
    Game->LoadSample(PuzzleNamesFor(QStringLiteral("Morubira000")));
}

void TFormMain::ButtonNewClick()
{
    Handle([this] {
        if (!Game->MayDiscard("保存してませんが，終了しますか"))
            return;
        CommandColumn->RadioGroupSize->ClearSelection();
        CommandColumn->GeneratePanel->hide();
        CommandColumn->RadioGroupSize->show();
        CommandColumn->PanelCustomSize->show();
        LayoutCommandColumn();
    });
}

void TFormMain::RadioGroupSizeClick(int index)
{
    Handle([this, index] {
        CheckRange(index, 0, CustomSizeItem, "サイズ");
        const std::optional<TBoardSize> size = ChosenBoardSize(index);
        if (!size)
            throw ERangeError("範囲外の値です: 盤の大きさ");
        Game->NewBoard(size->Rows, size->Cols, PuzzleNamesFor(QString::fromStdString(NewPuzzleName(*size))));
        CommandColumn->RadioGroupSize->hide();
        CommandColumn->PanelCustomSize->hide();
        LayoutCommandColumn();
    });
}

std::optional<TBoardSize> TFormMain::ChosenBoardSize(int item) const
{
    return BoardSizeOfItem(item, CommandColumn->PanelCustomSize->Size());
}

void TFormMain::ButtonOpenClick(TPanel panel)
{
    Handle([this, panel] {
        if (!Game->MayDiscard(OpenQuestion))
            return;
        const auto chosen = Platform.Dialogs.ChooseOpenFile({OpenFilter, OpenFileName, QStringLiteral("txt")});
        if (!chosen)
            return;
        OpenFile(*chosen, panel);
    });
}

void TFormMain::OpenFile(const QString& chosen, TPanel panel)
{
    OpenFileName = QFileInfo(chosen).fileName();
    const TPuzzleNames names = PuzzleNamesFor(PuzzleNameFromFile(chosen));
    Game->Open(LocalFileName(chosen), LocalFileName(FolderOf(chosen)), panel == TPanel::Play, names);
    BoardView->HidePicker();
}

void TFormMain::ButtonSaveClick(TPanel panel)
{
    Handle([this, panel] {
        const bool withMoves = panel == TPanel::Play;
        const TSaveProposal proposal = Game->ProposeSave(withMoves);
        const auto chosen = Platform.Dialogs.ChooseSaveFile(
            {SaveFilter, QString::fromStdString(proposal.Name), QStringLiteral("txt")});
        if (!chosen)
            return;
        // A name the record book cannot hold is refused before anything is written.
        std::optional<TPuzzleNames> renameTo;
        if (proposal.Renames)
            renameTo = PuzzleNamesFor(PuzzleNameFromFile(*chosen));
        Game->Save(LocalFileName(*chosen), LocalFileName(FolderOf(*chosen)), withMoves,
                   renameTo ? &*renameTo : nullptr);
    });
}

}  // namespace morubira
