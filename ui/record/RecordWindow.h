// The record window, "Журнал вычислений": every step the record of the work
// (TWorkLog) has kept since the program started, one numbered entry each, to
// copy, save, print and clear; a number taken back from an entry into
// number 1 or 2; and an entry line that takes a whole number typed on one
// line. The application makes it the first time it is asked for (F3,
// --record), so the program starts as fast without it. Only its putting back
// and its entry line write fields, only number 1's or number 2's, and only
// through the record's door.
#pragma once

#include <QList>
#include <QWidget>

#include <functional>

#include "Record.h"
#include "RecordModel.h"
#include "SaveFile.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QTextDocument;

namespace phasorix {

class TQuantities;
class TWorkLog;

class TRecordWindow : public QWidget {
    Q_OBJECT

public:
    // Shows the steps `log` keeps, with its words in `language` ("ru" or "en").
    TRecordWindow(TWorkLog& log, const QString& language);

    QListView* List;           // the entries, one a step
    QComboBox* cbNumber;       // what the chosen entry offers: its result, its operands
    QPushButton* btTake1;      // the number chosen into Число 1
    QPushButton* btTake2;      // ... into Число 2
    QPushButton* btQuantity;   // ... made a named quantity, asking its name
    QLineEdit* edEntry;        // a whole number typed on one line: "30 − j40", "50∠53,13"
    QPushButton* btEntry1;     // the typed number into Число 1
    QPushButton* btEntry2;     // ... into Число 2
    QLabel* lbEntryMessage;    // why the typed text was refused
    QPushButton* btCopy;       // the copies' menu
    QPushButton* btSave;
    QPushButton* btPrint;
    QPushButton* btPdf;
    QPushButton* btClear;

    QString Language() const { return language_; }

    // The entries chosen (all where none is), in order.
    QList<qsizetype> ChosenRows() const;

    // What each copy puts on the clipboard: the chosen entries as lines of
    // text (Ctrl+C), as plain ASCII-signed text (Ctrl+Shift+C), or as a
    // tab-separated table with its header (Ctrl+T).
    QString Text(Notation notation) const;
    QString Table() const;
    void CopyText();
    void CopyPlainText();
    void CopyTable();

    // Writes the whole record to `path`, UTF-8 with a byte-order mark: a
    // table where the name ends in ".csv" (cells separated by ";" where the
    // decimal separator is a comma, by "," otherwise), lines of text
    // otherwise. Written whole or not at all; the outcome says why not.
    SaveOutcome SaveRecord(const QString& path) const;
    // The record as a PDF document at `path`, the same way.
    SaveOutcome SavePdf(const QString& path) const;
    void SaveAs();     // Ctrl+S: asks where, then saves (again at the same place after a failure)
    void SavePdfAs();  // Ctrl+Shift+P: asks where, then writes the PDF, the same way
    void Print();      // Ctrl+P: the system's print dialog
    void AskToClear(); // Ctrl+Delete: clears the record once the user agrees

    // Puts the number chosen in cbNumber into number 1 or 2 (`panel` 0 or
    // 1); false where the entry offers none.
    bool TakeNumber(int panel);
    // The learner's quantities, which a number chosen in cbNumber can be
    // made one of (btQuantity); none until the application says.
    void SetQuantities(TQuantities* quantities);
    // Makes the number chosen a quantity, asking its name; the name taken,
    // empty where none was.
    QString TakeQuantity();
    // Reads the entry line and writes its number into number 1 or 2; false,
    // saying why beside the line, where it cannot be read.
    bool WriteEntry(int panel);

private:
    // The constructor's steps: the list, the entry line and the buttons,
    // wired; the window's keys; the list following the record.
    void MakeControls();
    void MakeKeys();
    void FollowTheRecord();
    // A handler of this window's, run inside Dispatch.
    std::function<void()> Act(void (TRecordWindow::*action)());
    std::function<void()> Write(bool (TRecordWindow::*action)(int), int panel);
    void CurrentChanged();
    QTextDocument* Document() const;

    TWorkLog& log_;
    QString language_;
    TRecordModel* model_;
    TQuantities* quantities_ = nullptr;
};

}  // namespace phasorix
