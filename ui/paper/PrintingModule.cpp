// The printing module (Printing.h): the one source that uses Qt's printer
// and print dialog, built as a module of its own (phasorix_printing) that
// Print() (Printing.cpp) loads at the first print.
#include "Printing.h"

#include <QPrintDialog>
#include <QPrinter>

extern "C" Q_DECL_EXPORT bool PhasorixPrint(const phasorix::PrintJob& job)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(job.document);
    printer.setCreator(QStringLiteral("Phasorix"));
    QPrintDialog dialog(&printer, job.parent);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
#ifndef Q_OS_WIN
    // Qt's own dialog says what it prints; Windows' keeps its own title.
    dialog.setWindowTitle(job.document);
#endif
    if (dialog.exec() != QDialog::Accepted) return false;
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        // Qt's dialog told to print to a file: the program's own PDF writer
        // writes it, so a failure keeps the older file and says why.
        return job.printToFile(printer.outputFileName(), printer.pageLayout(), printer.resolution());
    }
    if (job.paint(printer)) return true;
    job.failed();
    return false;
}
