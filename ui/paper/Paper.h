// The companions' paper: "Save as" (the file dialog, the suffix, the same
// place offered again after a failure), the box that says why a save
// failed, and printing through the system's print dialog, each in the
// user's language (Russian or English) from one table of words. The files
// themselves are written by SaveFile.h's writers; Print() is Printing.cpp's,
// which loads the printing module (PrintingModule.cpp, the one source that
// uses Qt's print support) at the first print.
#pragma once

#include <QList>
#include <QString>

#include <functional>

#include "SaveFile.h"

// Printing needs Qt's print support with its printer and its print dialog;
// a Qt built without them (as the Windows build's Qt may be) prints nothing
// and the windows show no Print button. This is the one place that asks.
#if __has_include(<QtPrintSupport/qtprintsupportglobal.h>)
#include <QtPrintSupport/qtprintsupportglobal.h>
#if defined(QT_FEATURE_printer) && defined(QT_FEATURE_printdialog)
#if QT_CONFIG(printer) && QT_CONFIG(printdialog)
#define PHASORIX_PRINTING 1
#endif
#endif
#endif
#ifndef PHASORIX_PRINTING
#define PHASORIX_PRINTING 0
#endif

class QLocale;
class QPagedPaintDevice;
class QWidget;

namespace phasorix {

inline constexpr bool kCanPrint = PHASORIX_PRINTING;

// The paper's language for a user of `locale`: "ru" when the first of the
// user's languages that the program speaks is Russian, "en" otherwise.
QString PaperLanguage(const QLocale& locale);

// The kinds of file the companions save, each with its filter's words and suffix.
enum class FileKind { Text, Table, Pdf, Png, Svg, Task };  // Task: the quantities' task file
QString FilterOf(FileKind kind, const QString& language);
QString SuffixOf(FileKind kind);  // "txt", "csv", "pdf", "png", "svg", "phasorix"

// The path as saved: `path` where it ends in one of `kinds`' suffixes,
// otherwise with the suffix of `chosen` added ("bericht" -> "bericht.pdf").
// The kind returned is the one its suffix names.
QString WithSuffix(const QString& path, FileKind chosen, const QList<FileKind>& kinds, FileKind* kind = nullptr);

// The box's text for a save of `path` that failed: what failed, why in the
// program's words, then the system's.
QString FailureText(const QString& path, const SaveOutcome& outcome, const QString& language);

// "Save as": the file dialog with `caption`, offering `suggested` (a name, or
// a path) and the kinds of file `kinds` (the first chosen first); the path
// gets its suffix (WithSuffix), `write` writes it. A failure says why in a
// box over `parent` and the dialog comes again with the same path, until the
// file is saved (true) or the user cancels (false).
using KindWriter = std::function<SaveOutcome(const QString& path, FileKind kind)>;
bool SaveAs(QWidget* parent, const QString& language, const QString& caption, const QString& suggested,
            const QList<FileKind>& kinds, const KindWriter& write);

// Prints through the system's print dialog (where the program can print):
// `document` names the print job, and on Linux it is the dialog's title
// (Windows' own dialog keeps its own). `paint` draws the pages on the
// device it is given and says whether it could. Where the dialog is told
// to print to a PDF file, the program writes that file itself, whole or not
// at all, and says why where it could not. False where nothing was printed.
using PagePainter = std::function<bool(QPagedPaintDevice& device)>;
bool Print(QWidget* parent, const QString& language, const QString& document, const PagePainter& paint);
// The box's text where the printer could not be written to.
QString PrintFailureText(const QString& document, const QString& language);

}  // namespace phasorix
