// Printing through the system's print dialog: the one place the program
// uses Qt's print support, so that it can be loaded only when the learner
// first prints.
#include "Paper.h"

#if PHASORIX_PRINTING
#include <QPrintDialog>
#include <QPrinter>
#endif

#include "Application.h"

namespace phasorix {

bool Print(QWidget* parent, const QString& language, const QString& document, const PagePainter& paint)
{
#if PHASORIX_PRINTING
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(document);
    printer.setCreator(QStringLiteral("Phasorix"));
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
#ifndef Q_OS_WIN
    // Qt's own dialog says what it prints; Windows' keeps its own title.
    dialog.setWindowTitle(document);
#endif
    if (dialog.exec() != QDialog::Accepted) return false;
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        // Qt's dialog told to print to a file: the program's own PDF writer
        // writes it, so a failure keeps the older file and says why.
        const QString path = printer.outputFileName();
        const SaveOutcome outcome = WritePdf(path, document, paint, printer.pageLayout(), printer.resolution());
        if (!outcome) Application()->ShowBox(FailureText(path, outcome, language), QMessageBox::Warning, parent);
        return bool(outcome);
    }
    if (paint(printer)) return true;
    Application()->ShowBox(PrintFailureText(document, language), QMessageBox::Warning, parent);
    return false;
#else
    Q_UNUSED(parent);
    Q_UNUSED(language);
    Q_UNUSED(document);
    Q_UNUSED(paint);
    return false;
#endif
}

}  // namespace phasorix
