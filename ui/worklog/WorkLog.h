// The record of the work on the main window's panels, kept from the
// program's start: every action and conversion with the fields it read and
// wrote, every fault with the fields written before it stopped the action,
// which of a panel's two forms was written last, and what the windows beside
// the main one add about a panel (a name for its arrow). It is the one
// witness the companion windows learn the panels from, and their one door to
// them: they read and write the panels and the Format settings through the
// engine's interfaces it hands out, never the main window's controls.
#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <array>

#include "Conversions.h"
#include "Operations.h"

namespace phasorix {

class TForm1;
class TFrame2;

inline constexpr std::size_t kPanelCount = 3;  // number 1, number 2, the answer

// Which of a panel's two forms was written last: typed, pasted, or written by
// an action or a conversion. Unknown where nothing has been written in the
// panel since the program started.
enum class PanelForm { Unknown, Exponential, Algebraic };

// A field's text as an action found or left it.
struct FieldText {
    int panel = 0;  // 0 number 1, 1 number 2, 2 the answer
    Field field = Field::Abs;
    QString text;

    bool operator==(const FieldText&) const = default;
};

// Where a number put into number 1 or 2 by the record window came from: an
// earlier step (its result or an operand), or the record's entry line, where
// the learner typed it whole.
enum class PutSource { None, Step, EntryLine };

// One step of the work: an operation, a panel's conversion, a number put into
// a panel by the record window, or a fault that came from none of them.
struct WorkStep {
    int number = 0;                         // 1, 2, ... since the program started
    const Operation* operation = nullptr;   // the operation, or
    const Conversion* conversion = nullptr; // the conversion, of panel `panel`
    int panel = -1;
    QList<FieldText> read;     // the fields it reads, as they stood when it began
    QList<FieldText> written;  // every field it wrote, in order, up to the end or the fault
    QString fault;             // the error box's words; empty where it succeeded
    // The Format settings that applied.
    bool degrees = true;
    int precision = 4, digits = 4;
    // A number the record window put into panel `panel` (number 1 or 2):
    // from step `from`, or typed whole as `typed`; `written` holds its two
    // fields.
    PutSource put = PutSource::None;
    int from = 0;
    QString typed;
    // The names the panels' arrows had when the step began (ArrowName).
    std::array<QString, kPanelCount> arrowNames;
};

class TWorkLog : public QObject {
    Q_OBJECT

public:
    explicit TWorkLog(TForm1& form);

    // The main window's panels and Format settings, through the engine's
    // interfaces: what a companion reads, and writes only as the user would.
    NumberPanel& Panel(std::size_t index) const;
    std::array<const NumberPanel*, kPanelCount> Panels() const;
    FormatControls& Format() const;

    const QList<WorkStep>& Steps() const { return steps_; }
    PanelForm LastWritten(std::size_t panel) const { return lastWritten_[panel]; }
    // The last operation, until a field is written after it; null otherwise.
    const Operation* LastOperation() const { return lastOperation_; }

    // A name the learner gave a panel's arrow ("U_R", "I"); empty where none.
    QString ArrowName(std::size_t panel) const { return arrowNames_[panel]; }
    void SetArrowName(std::size_t panel, const QString& name);

    // Writes a number's two fields of form `form` (the algebraic `Real` and
    // `Img`, or the exponential `Abs` and `Pwr`) into number 1 or number 2
    // (`panel` 0 or 1; nothing else) through Panel(), as the record window
    // puts a number back or writes its entry line, and records it as a step
    // with `how`'s source (put, from, typed). False, writing nothing, for
    // the answer.
    bool PutNumber(std::size_t panel, PanelForm form, const QString& first, const QString& second,
                   const WorkStep& how);

    // Forgets every step: the next one is step 1 again.
    void ClearSteps();

signals:
    // A text, a Format setting, the separators or an action: what the panels
    // show may read differently now.
    void Changed();
    // A step was added to Steps().
    void StepRecorded(const WorkStep& step);
    // Steps() was emptied.
    void StepsCleared();

private:
    void Began(QObject* sender);
    void Failed(QObject* sender, const QString& text);
    void Ended(QObject* sender);
    void Written(int panel, PanelForm form);
    WorkStep NewStep() const;
    QString TextOf(int panel, Field field) const;

    TForm1& form_;
    std::array<TFrame2*, kPanelCount> frames_{};
    std::array<PanelForm, kPanelCount> lastWritten_{};
    std::array<QString, kPanelCount> arrowNames_;
    const Operation* lastOperation_ = nullptr;
    QList<WorkStep> steps_;
    // The step under way between an action's start and end.
    bool acting_ = false;
    QObject* actor_ = nullptr;
    WorkStep current_;
};

}  // namespace phasorix
