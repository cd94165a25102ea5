// Program start: the application object, the font faces, the one main window.
#include "shell/MorubiraU.h"
#include "shell/qt_platform.h"
#include "view/view_fonts.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    InstallGothicSubstitutions();
    TQtPlatformSet platform;
    TFormMain formMain(platform.Platform);
    platform.Messages.SetParent(&formMain);
    platform.Dialogs.SetParent(&formMain);
    formMain.show();
    return QApplication::exec();
}
