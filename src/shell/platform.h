// What the window asks of the platform, one interface each: message boxes,
// file dialogs, the clock and the pointer. Real ones on Qt, scripted ones in tests.
#pragma once

#include "session/session_host.h"

#include <QPoint>
#include <QString>

#include <optional>

namespace morubira {

class TMessages {
public:
    virtual ~TMessages() = default;
    // A warning box with Yes and Cancel; false only for Cancel.
    virtual bool AskYesCancel(const QString& text) = 0;
    // A plain message box with OK.
    virtual void Inform(const QString& text) = 0;
    // An error box: the current command has been abandoned.
    virtual void ShowError(const QString& text) = 0;
};

struct TFileChoice {
    QString Filter;         // "description|pattern|description|pattern..."
    QString FileName;       // proposed name
    QString DefaultSuffix;  // added to a name typed without one
};

class TFileDialogs {
public:
    virtual ~TFileDialogs() = default;
    // The chosen file's full name, or nothing when the user cancels.
    virtual std::optional<QString> ChooseOpenFile(const TFileChoice& choice) = 0;
    // Asks before overwriting an existing file.
    virtual std::optional<QString> ChooseSaveFile(const TFileChoice& choice) = 0;
};

using TClock = TTimeSource;

class TPointer {
public:
    virtual ~TPointer() = default;
    // Moves the mouse pointer to a point of the screen.
    virtual void MoveTo(QPoint global) = 0;
};

class TPrintSetup;

struct TPlatform {
    TMessages& Messages;
    TFileDialogs& Dialogs;
    TClock& Clock;
    TPointer& Pointer;
    // Where 印刷 prints (print_setup.h); none: printing is refused.
    TPrintSetup* Printing = nullptr;
};

}  // namespace morubira
