// Scripted platform for the window's tests: answers, chosen files and the
// time are set by the test; every question, message and pointer move is recorded.
#pragma once

#include "shell/platform.h"

#include <QStringList>

#include <deque>
#include <functional>
#include <utility>
#include <vector>

namespace morubira {

class TScriptedMessages : public TMessages {
public:
    std::deque<bool> Answers;  // next answers to AskYesCancel; none left counts as a fault
    QStringList Questions;
    QStringList Informed;
    QStringList Errors;
    int Unscripted = 0;
    // Runs once, inside the next question, as events run under a real message box.
    std::function<void()> DuringQuestion;

    bool AskYesCancel(const QString& text) override
    {
        Questions << text;
        if (DuringQuestion)
            std::exchange(DuringQuestion, nullptr)();
        if (Answers.empty()) {
            ++Unscripted;
            return false;
        }
        const bool a = Answers.front();
        Answers.pop_front();
        return a;
    }
    void Inform(const QString& text) override { Informed << text; }
    void ShowError(const QString& text) override { Errors << text; }
};

class TScriptedDialogs : public TFileDialogs {
public:
    // Next chosen files; an empty name, or none left, is a cancelled dialog.
    QStringList OpenChoices;
    QStringList SaveChoices;
    std::vector<TFileChoice> OpenAsked;
    std::vector<TFileChoice> SaveAsked;

    std::optional<QString> ChooseOpenFile(const TFileChoice& choice) override
    {
        OpenAsked.push_back(choice);
        return Next(OpenChoices);
    }
    std::optional<QString> ChooseSaveFile(const TFileChoice& choice) override
    {
        SaveAsked.push_back(choice);
        return Next(SaveChoices);
    }

private:
    static std::optional<QString> Next(QStringList& q)
    {
        if (q.isEmpty() || q.first().isEmpty()) {
            if (!q.isEmpty())
                q.removeFirst();
            return std::nullopt;
        }
        return std::optional<QString>(q.takeFirst());
    }
};

class TFakeClock : public TClock {
public:
    double Now = 1000.0;
    double NowSeconds() override { return Now; }
};

class TRecordingPointer : public TPointer {
public:
    std::vector<QPoint> Moves;
    void MoveTo(QPoint global) override { Moves.push_back(global); }
};

struct TScriptedPlatform {
    TScriptedMessages Messages;
    TScriptedDialogs Dialogs;
    TFakeClock Clock;
    TRecordingPointer Pointer;
    TPlatform Platform{Messages, Dialogs, Clock, Pointer};
};

}  // namespace morubira
