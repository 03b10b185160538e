// Printing through the system's print dialog: Print() loads the printing
// module (Printing.h, PrintingModule.cpp), the one place the program uses
// Qt's print support, when the learner first prints, and hands it the job.
#include "Paper.h"

#if PHASORIX_PRINTING
#include <QCoreApplication>
#include <QLibrary>
#include <QPageLayout>
#endif

#include "Application.h"
#include "Printing.h"

namespace phasorix {

#if PHASORIX_PRINTING
namespace {

// The printing module's entry, loaded at the first print (Printing.h): from
// the program's own folder, where the Windows package and the build put the
// module, or from the program's library folder where it is installed on
// Linux. Null, with the loader's words in `why`, where it cannot be loaded.
PhasorixPrintFunction* PrintingModule(QString& why)
{
    static PhasorixPrintFunction* entry = nullptr;
    if (entry) return entry;
    const QString program = QCoreApplication::applicationDirPath();
    for (const QString& folder : {program, program + QStringLiteral("/" PHASORIX_PRINTING_FROM_PROGRAM)}) {
        QLibrary module(folder + QStringLiteral("/" PHASORIX_PRINTING_FILE));
        entry = reinterpret_cast<PhasorixPrintFunction*>(module.resolve(kPhasorixPrintEntry));
        if (entry) return entry;
        if (why.isEmpty()) why = module.errorString();
    }
    return nullptr;
}

}  // namespace
#endif

bool Print(QWidget* parent, const QString& language, const QString& document, const PagePainter& paint)
{
#if PHASORIX_PRINTING
    const auto failed = [&] {
        Application()->ShowBox(PrintFailureText(document, language), QMessageBox::Warning, parent);
    };
    QString why;
    PhasorixPrintFunction* const print = PrintingModule(why);
    if (!print) {
        qWarning("printing module: %s", qPrintable(why));
        failed();
        return false;
    }
    PrintJob job;
    job.parent = parent;
    job.document = document;
    job.paint = paint;
    job.printToFile = [&](const QString& path, const QPageLayout& layout, int resolution) {
        const SaveOutcome outcome = WritePdf(path, document, paint, layout, resolution);
        if (!outcome) Application()->ShowBox(FailureText(path, outcome, language), QMessageBox::Warning, parent);
        return bool(outcome);
    };
    job.failed = failed;
    return print(job);
#else
    Q_UNUSED(parent);
    Q_UNUSED(language);
    Q_UNUSED(document);
    Q_UNUSED(paint);
    return false;
#endif
}

}  // namespace phasorix
