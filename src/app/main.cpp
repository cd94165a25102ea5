// Program start: the application object, the font faces, the one main window.
#include "app/info_options.h"
#include "shell/MorubiraU.h"
#include "shell/qt_platform.h"
#include "shell/recovery_store.h"
#include "view/painting/view_fonts.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>

using namespace morubira;

int main(int argc, char* argv[])
{
    if (const std::optional<int> exitCode = AnswerInfoOption(argc, argv))
        return *exitCode;
    QApplication app(argc, argv);
    // The file dialogs and the buttons of the message boxes speak Japanese too.
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(), "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);
    InstallGothicSubstitutions();
    TQtPlatformSet platform;
    TFormMain formMain(platform.Platform);
    platform.Messages.SetParent(&formMain);
    platform.Dialogs.SetParent(&formMain);
    platform.Printing.SetParent(&formMain);
    formMain.show();
    // Once the window is up, so the start's questions and messages have a parent.
    QTimer::singleShot(0, &formMain, [&formMain] {
        formMain.StartUp(FileArguments(QApplication::arguments()), TRecoveryStore::Open(RecoveryFolder()));
    });
    return QApplication::exec();
}
