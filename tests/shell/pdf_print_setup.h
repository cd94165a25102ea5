// 印刷 for the window's tests: the question answered as set, and a PDF file
// set up without any dialog.
#pragma once

#include "shell/print_setup.h"

#include <QPrinter>
#include <QString>

#include <optional>

namespace morubira {

class TPdfPrintSetup : public TPrintSetup {
public:
    // The answer to the question; nothing: Cancel.
    std::optional<TPrintChoice> Choice = TPrintChoice{};
    // The PDF file; empty: the printer's set-up is cancelled.
    QString File;
    int Asked = 0;
    int PrintersChosen = 0;

    std::optional<TPrintChoice> AskWhatToPrint() override
    {
        ++Asked;
        return Choice;
    }
    bool ChoosePrinter(QPrinter& printer) override
    {
        ++PrintersChosen;
        if (File.isEmpty())
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(File);
        return true;
    }
};

}  // namespace morubira
