// The quantities' tool, «Величины» (F4): the list of the learner's named
// quantities, each with its name, its kind and both forms of its number;
// quantities made from a panel as it stands or from an entry line
// ("Z1 = 10 + j20", "E2 = 50∠30 В"); each put back into Число 1 or 2,
// drawn on the diagram, written into the record, renamed, deleted (asking;
// Ctrl+Z brings the last one back), copied as text or as a table. Made on
// first use; everything by keyboard, every control named for a screen
// reader, its words in the user's language.
#pragma once

#include <QString>
#include <QWidget>

#include "Quantities.h"
#include "SaveFile.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace phasorix {

class TQuantitiesWindow : public QWidget {
    Q_OBJECT

public:
    // Shows `quantities` with its words in `language` ("ru" or "en").
    TQuantitiesWindow(TQuantities& quantities, const QString& language, QWidget* parent = nullptr);

    enum Column { colName, colKind, colAlgebraic, colExponential };
    QTableWidget* tbList;     // one quantity a row, in the order made
    QLineEdit* edName;        // the name a panel's number is taken under
    QComboBox* cbKind;        // the kind it is given (and an entry line's without a unit)
    QPushButton* btFrom1;     // "Из Числа 1"
    QPushButton* btFrom2;     // "Из Числа 2"
    QPushButton* btFromAnswer;// "Из ответа"
    QLineEdit* edEntry;       // "Z1 = 10 + j20", "E2 = 50∠30 В"
    QPushButton* btEntry;     // the entry line's quantity added (Enter)
    QLabel* lbMessage;        // why the entry line or the name was refused
    QPushButton* btTo1;       // the chosen quantity into Число 1 (Ctrl+1)
    QPushButton* btTo2;       // ... into Число 2 (Ctrl+2)
    QPushButton* btDraw;      // drawn on the diagram, or no longer
    QPushButton* btRecord;    // written into the record
    QPushButton* btRename;    // Ctrl+R
    QPushButton* btDelete;    // Delete, asking first
    QPushButton* btCopy;      // Ctrl+C: as text
    QPushButton* btCopyTable; // Ctrl+T: as a table
    QPushButton* btSave;      // Ctrl+S: the task saved
    QPushButton* btOpen;      // Ctrl+O: a task opened

    QString Language() const { return language_; }
    TQuantities& Model() const { return quantities_; }

    // The chosen quantity's name; empty where none is chosen.
    QString Chosen() const;
    // The quantities as lines of text ("Z1 = 10 + j20 Ом = 22.3607∠63.4349° Ом")
    // and as a tab-separated table with its header, as the copies put them.
    QString Text() const;
    QString Table() const;

    // Takes panel `panel` (0, 1, 2) as it stands under edName's name with
    // cbKind's kind, asking where the name is taken; false where nothing
    // was made (the reason beside the entry line).
    bool TakePanel(std::size_t panel);
    // Reads the entry line and adds its quantity, the same way: a number
    // ("Z1 = 10 + j20 Ом"), or an expression of numbers and quantities'
    // names as a system's cell reads it ("I3 = I11 − I22 А"), exact and
    // rounded once.
    bool TakeEntry();
    // Adds `quantity`, asking where its name is taken: replace it, take the
    // next free name, or leave it. The name it was added under; empty where
    // the learner left it.
    QString AddAsking(NamedQuantity quantity);
    // The chosen quantity into number 1 or 2, saying why where it cannot go.
    bool PutChosen(std::size_t panel);
    // Asks for a new name and renames; asks before deleting.
    void RenameChosen();
    void DeleteChosen();
    void Restore();  // Ctrl+Z
    void CopyText();
    void CopyTable();
    void RecordChosen();
    void DrawChosen();

    // The task (every quantity and every tool's part) written to `path`,
    // whole or not at all; Ctrl+S asks where (the paper's "Save as").
    SaveOutcome SaveTask(const QString& path) const;
    void SaveTaskAs();
    // Opens the task at `path`: a file that cannot be read is refused whole,
    // a box naming the line and the reason, nothing changed; Ctrl+O asks
    // which file.
    bool OpenTask(const QString& path);
    void OpenTaskAs();
    // The box's words for a refused task file.
    QString RefusalText(const QString& path, const TaskOpening& opening) const;

private:
    void Fill();
    void ShowChosen();
    void Say(const QString& message);
    // The entry's text after "=" read as an expression, or nothing, said
    // why (`refused`: what the number reading could not read).
    std::optional<QuantityNumber> OfExpression(const QString& text, const std::string& refused);
    QString NumberText(const NamedQuantity& quantity, NumberForm form) const;
    QString KindText(ValueKind kind) const;

    TQuantities& quantities_;
    QString language_;
};

// Adds `quantity`, asking where its name is taken (replace it, take the
// next free name, or leave it), with the message boxes' words in `language`.
// The name it was added under; empty where it was not, and the reason in
// `refusal` where the name is no name.
QString AddAsking(QWidget* parent, TQuantities& quantities, NamedQuantity quantity, const QString& language,
                  QString* refusal = nullptr);

// Makes a quantity of a number shown elsewhere (a record entry's result or
// operand): asks for its name (`proposed` first), then adds it as
// AddAsking does; a refused name is said and asked again. The name taken,
// empty where the learner left it or the texts are no number.
QString AskForQuantity(QWidget* parent, TQuantities& quantities, const NumberTexts& texts, bool degrees,
                       ValueKind kind, const QString& language, const QString& proposed = {});

// The tool as the workbench makes it: on first use, for `quantities`.
TQuantitiesWindow* MakeQuantitiesTool(TQuantities& quantities, const QString& language, QWidget* parent = nullptr);

}  // namespace phasorix
