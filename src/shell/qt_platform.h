// The platform interfaces on Qt: modal boxes and dialogs, a monotonic clock,
// and the real mouse pointer.
#pragma once

#include "shell/platform.h"
#include "shell/print_setup.h"

#include <QElapsedTimer>
#include <QDialog>
#include <QPointer>
#include <QWidget>

namespace morubira {

// Runs a modal dialog over window and gives window the keyboard back after it.
int ExecOver(QDialog& dialog, QWidget* window);

class TQtMessages : public TMessages {
public:
    void SetParent(QWidget* parent) { Parent = parent; }
    bool AskYesCancel(const QString& text) override;
    void Inform(const QString& text) override;
    void ShowError(const QString& text) override;

private:
    QPointer<QWidget> Parent;
};

class TQtFileDialogs : public TFileDialogs {
public:
    void SetParent(QWidget* parent) { Parent = parent; }
    std::optional<QString> ChooseOpenFile(const TFileChoice& choice) override;
    std::optional<QString> ChooseSaveFile(const TFileChoice& choice) override;

private:
    QPointer<QWidget> Parent;
};

class TQtClock : public TClock {
public:
    TQtClock() { Timer.start(); }
    double NowSeconds() override { return static_cast<double>(Timer.nsecsElapsed()) / 1e9; }

private:
    QElapsedTimer Timer;
};

class TQtPointer : public TPointer {
public:
    void MoveTo(QPoint global) override;
};

// Turns "description|pattern|..." into Qt's "description (pattern);;...".
QString QtNameFilters(const QString& filter);

// One set of the real platform objects, owned together.
struct TQtPlatformSet {
    TQtMessages Messages;
    TQtFileDialogs Dialogs;
    TQtClock Clock;
    TQtPointer Pointer;
    TQtPrintSetup Printing;
    TPlatform Platform{Messages, Dialogs, Clock, Pointer, &Printing};
};

}  // namespace morubira
