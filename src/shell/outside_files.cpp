// What reaches the window from outside: a file named on the command line or
// dropped on the window, opened as the play panel's open would; the recovery
// copy of a run that did not end normally; and that copy kept up to date.
#include "shell/MorubiraU.h"

#include "board/errors.h"
#include "shell/error_guard.h"
#include "shell/puzzle_names.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace morubira {

namespace {

// The one local file a drag carries, or nothing.
QString DraggedFile(const QMimeData* mime)
{
    if (mime == nullptr || !mime->hasUrls() || mime->urls().size() != 1)
        return {};
    const QUrl url = mime->urls().first();
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

} // namespace

QStringList FileArguments(const QStringList& arguments)
{
    QStringList files;
    bool optionsEnd = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (!optionsEnd && a == QStringLiteral("--"))
            optionsEnd = true;
        else if (optionsEnd || !a.startsWith(QLatin1Char('-')))
            files << a;
    }
    return files;
}

void TFormMain::StartUp(const QStringList& files, std::unique_ptr<TRecoveryStore> recovery)
{
    // The keys are the window's actions, which Qt runs only for the active
    // window; without a window manager to activate it, the window asks itself.
    activateWindow();
    ApplyPaletteChoice(LoadPaletteChoice());
    Recovery = std::move(recovery);
    if (Recovery != nullptr)
        OfferRecovery();
    if (!files.isEmpty())
        OpenFromOutside(files.first());
    if (Recovery != nullptr)
        RecoveryTimer->start();
}

void TFormMain::OfferRecovery()
{
    Handle([this] {
        std::optional<TRecoveryCopy> copy;
        try {
            copy = Recovery->Keeper().Leftover();
        } catch (const EFileError& e) {
            // Said before it goes: what was there may matter to the user.
            Platform.Messages.Inform(QStringLiteral("復元用のコピーを読めませんでした（%1）。削除します。")
                                         .arg(QString::fromStdString(e.what())));
        }
        if (copy && Platform.Messages.AskYesCancel(QStringLiteral(
                        "前回は正常に終了しなかったため，保存していない問題が残っています．\n復元しますか ? "))) {
            ShowMenuPanel(copy->Panel);
            Game->Restore(*copy, PuzzleNamesFor(QString::fromStdString(copy->Name)));
            return;
        }
        Recovery->Keeper().Discard();
    });
}

void TFormMain::KeepRecovery()
{
    if (Recovery == nullptr)
        return;
    const bool kept = Guarded([this] {
        Recovery->Keeper().Keep(*Game, Game->Panel(), Platform.Clock.NowSeconds());
    });
    // One message is enough: a copy that cannot be written is given up for this run.
    if (!kept) {
        RecoveryTimer->stop();
        Recovery.reset();
    }
}

void TFormMain::OpenFromOutside(const QString& file)
{
    // A drop while a message box or a dialog of another command is open would
    // run this command in the middle of that one: the file waits for it to end.
    if (Busy > 0) {
        WaitingFiles.push_back(file);
        return;
    }
    Handle([this, &file] {
        if (!Game->MayOpenFromOutside())
            return;
        ShowMenuPanel(TPanel::Play);
        OpenFile(QFileInfo(file).absoluteFilePath(), TPanel::Play);
    });
}

void TFormMain::OpenWaitingFiles()
{
    while (Busy == 0 && !WaitingFiles.empty()) {
        const QString file = WaitingFiles.front();
        WaitingFiles.pop_front();
        OpenFromOutside(file);
    }
}

void TFormMain::dragEnterEvent(QDragEnterEvent* event)
{
    if (!DraggedFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TFormMain::dropEvent(QDropEvent* event)
{
    const QString file = DraggedFile(event->mimeData());
    if (file.isEmpty())
        return;
    event->acceptProposedAction();
    OpenFromOutside(file);
}

}  // namespace morubira
