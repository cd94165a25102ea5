// Where 印刷 prints and whether the solution goes with it. The real one asks
// and shows Qt's print dialog; tests set a PDF file up without any dialog.
#pragma once

#include <QPointer>
#include <QWidget>

class QPrinter;

namespace morubira {

class TPrintSetup {
public:
    virtual ~TPrintSetup() = default;
    // Sets printer up; false when the user cancels. withSolution: a second
    // page with the solution.
    virtual bool ChoosePrinter(QPrinter& printer, bool& withSolution) = 0;
};

class TQtPrintSetup : public TPrintSetup {
public:
    void SetParent(QWidget* parent) { Parent = parent; }
    bool ChoosePrinter(QPrinter& printer, bool& withSolution) override;

private:
    QPointer<QWidget> Parent;
};

}  // namespace morubira
