// Printing through the system's print dialog, in a module of its own
// (phasorix-printing) that the program loads when it first prints: Qt's
// print support, which the module links, is then mapped and bound only by a
// program that prints, not by every start of the calculator. The module
// knows nothing of the program but what a job hands it; Paper's Print() loads
// it and makes the jobs.
#pragma once

#include <QString>

#include <functional>

class QPageLayout;
class QPagedPaintDevice;
class QWidget;

namespace phasorix {

struct PrintJob {
    QWidget* parent = nullptr;  // the print dialog's window
    QString document;           // the print job's name, and the dialog's title on Linux
    // Draws the pages on the device it is given and says whether it could.
    std::function<bool(QPagedPaintDevice& device)> paint;
    // Where the dialog was told to print to a PDF file: writes that file
    // with the page layout and resolution chosen, whole or not at all, says
    // why where it could not, and says whether it wrote it.
    std::function<bool(const QString& path, const QPageLayout& layout, int resolution)> printToFile;
    // Says that the pages could not be printed.
    std::function<void()> failed;
};

}  // namespace phasorix

// The module's one entry, looked up by this name: shows the print dialog
// over the job's window and prints the job. False where nothing was printed.
using PhasorixPrintFunction = bool(const phasorix::PrintJob& job);
inline constexpr char kPhasorixPrintEntry[] = "PhasorixPrint";
