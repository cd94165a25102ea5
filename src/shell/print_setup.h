// What 印刷 prints and where. The real one asks in a message box and shows
// Qt's print dialog; tests answer and set a PDF file up without any dialog.
#pragma once

#include <QPointer>
#include <QWidget>

#include <optional>

class QPrinter;

namespace morubira {

struct TPrintChoice {
    // A second page with the solution.
    bool WithSolution = false;
    // The screen's palette instead of black on white.
    bool ScreenColors = false;
};

class TPrintSetup {
public:
    virtual ~TPrintSetup() = default;
    // Asked first; nothing when the user cancels.
    virtual std::optional<TPrintChoice> AskWhatToPrint() = 0;
    // Sets printer up once the pages are known; false when the user cancels.
    virtual bool ChoosePrinter(QPrinter& printer) = 0;
};

class TQtPrintSetup : public TPrintSetup {
public:
    void SetParent(QWidget* parent) { Parent = parent; }
    // 「解答も２ページ目に印刷しますか」 with Yes, No and Cancel, and below it
    // the check box 「画面の配色で印刷」, which keeps its state while the program runs.
    std::optional<TPrintChoice> AskWhatToPrint() override;
    bool ChoosePrinter(QPrinter& printer) override;

private:
    QPointer<QWidget> Parent;
    bool ScreenColors = false;
};

}  // namespace morubira
