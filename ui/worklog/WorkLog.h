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
#include <memory>
#include <optional>

#include "Application.h"
#include "Conversions.h"
#include "NumberEntry.h"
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

// Where a number put into number 1 or 2 came from: an earlier step (its
// result or an operand), the record's entry line, where the learner typed it
// whole, or a named quantity (its name in `typed`).
enum class PutSource { None, Step, EntryLine, Quantity };

// What a value of a tool's step is, as the record writes its unit after it:
// В, А, Ом, См, ВА, Вт, вар, Гн, Ф, Гц, or nothing.
enum class ValueKind { None, Volt, Ampere, Ohm, Siemens, VoltAmpere, Watt, Var, Henry, Farad, Hertz };

// A text in each language and notation the record writes: a tool's words.
struct StepWords {
    QString russian{}, english{};            // in the Unicode notation: "Мощность S = U · I*"
    QString russianPlain{}, englishPlain{};  // in the plain notation (ASCII signs); where empty, the Unicode one

    // The words for a reader of `language` ("ru" or "en") in `notation`.
    const QString& In(const QString& language, Notation notation) const;

    bool operator==(const StepWords&) const = default;
};

// One named value a tool read or made: a complex number as a panel holds
// one (its two fields' texts, as the program wrote them or the learner typed
// them), a real number (one text), or a text that is no number. Its texts
// are the program's own number texts, with the user's separators
// (FormatNumber), so the record quotes what does not read and a number
// put back reads as it did.
struct ToolValue {
    enum class Shape { Complex, Real, Text };

    QString name{};  // "U", "Z_1", "f": the tool's or the learner's
    Shape shape = Shape::Real;
    PanelForm form = PanelForm::Algebraic;  // a complex number's: exponential (modulus, argument) or algebraic
    QString first{}, second{};              // its texts: a complex number's two, a real number's or a text's in `first`
    ValueKind kind = ValueKind::None;

    static ToolValue Complex(const QString& name, PanelForm form, const QString& first, const QString& second,
                             ValueKind kind = ValueKind::None)
    {
        return {name, Shape::Complex, form, first, second, kind};
    }
    static ToolValue Real(const QString& name, const QString& text, ValueKind kind = ValueKind::None)
    {
        return {name, Shape::Real, PanelForm::Algebraic, text, {}, kind};
    }
    static ToolValue Text(const QString& name, const QString& text)
    {
        return {name, Shape::Text, PanelForm::Unknown, text, {}, ValueKind::None};
    }

    bool operator==(const ToolValue&) const = default;
};

// A step a tool beside the main window writes into the record of the work
// (TWorkLog::RecordToolStep): the record shows it, copies it as text and as
// a table's row, saves it, and offers each of its numbers to be put back
// into number 1 or 2, as it does a panel's step.
struct ToolStep {
    QString tool{};             // the tool, as the program names it: "Power", "Elements"
    StepWords words{};          // what it did, the entry's beginning: "Мощность S = U · I*"
    QList<ToolValue> inputs{};  // what it read, in order
    QList<ToolValue> results{}; // what it made, in order; where it stopped, those made before
    QString fault{};            // the error box's words where a failure stopped it; empty where it finished

    bool operator==(const ToolStep&) const = default;
};

// One step of the work: an operation, a panel's conversion, a number put into
// a panel by the record window, a tool's step, or a fault that came from
// none of them.
struct WorkStep {
    int number = 0;                         // 1, 2, ... since the program started
    const Operation* operation = nullptr;   // the operation, or
    const Conversion* conversion = nullptr; // the conversion, of panel `panel`
    std::shared_ptr<const ToolStep> tool;   // or the tool's step
    int panel = -1;
    QList<FieldText> read;     // the fields it reads, as they stood when it began
    QList<FieldText> written;  // every field it wrote, in order, up to the end or the fault
    QString fault;             // the error box's words; empty where it succeeded
    // The Format settings that applied.
    bool degrees = true;
    int precision = 4, digits = 4;
    // A number put into panel `panel` (number 1 or 2): from step `from`,
    // typed whole as `typed`, or the quantity named `typed`; `written` holds
    // its two fields.
    PutSource put = PutSource::None;
    int from = 0;
    QString typed;
    // The panels' names in this step (ArrowName): of the panels it read, as
    // they were when it began; of a panel it wrote, the name its number was
    // given (a conversion keeps the panel's, another step starts with none
    // and shows one given later).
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
    // The last action, while its construction stands: an operation that
    // finished, until the next step, a text typed into a panel it read, or
    // a change of Градусы; null otherwise. Its `read` and `written` are
    // what the diagram draws the construction from.
    const WorkStep* LastAction() const { return lastAction_ ? &*lastAction_ : nullptr; }
    const Operation* LastOperation() const { return lastAction_ ? lastAction_->operation : nullptr; }

    // A name the learner gave a panel's arrow ("U_R", "I"); empty where none.
    // It names the number the panel holds: it stays while that number does
    // (the panel's own >> and << keep it), an action that writes another
    // number there or a text typed into it ends it, and the latest step
    // that wrote the panel's number shows it, given after that step too
    // (StepChanged). A number put in from a named quantity takes its name.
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

    // Records a tool's step, with the Format settings and arrow names as
    // they stand. Called outside any action, it is recorded at once, as it
    // stands. Called from a handler that runs through Dispatch, it is kept
    // until that handler ends, and a later call replaces it: a tool records
    // its inputs before it computes and again with each result, and a
    // failure that stops it is recorded as the step's fault, with the
    // results recorded before it (the error box still shows it, as for
    // every action):
    //     ToolStep step{.tool = "Power", .words = ..., .inputs = {u, i}};
    //     log.RecordToolStep(step);
    //     step.results << ToolValue::Complex("S", PanelForm::Exponential, ..., ValueKind::VoltAmpere);
    //     log.RecordToolStep(step);
    // The step's texts are held once where they are the same as the step
    // before's, as a panel step's are.
    void RecordToolStep(const ToolStep& step);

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
    // Step `index` of Steps() shows something else now: a name given to
    // the number it wrote.
    void StepChanged(qsizetype index);

private:
    void Began(QObject* sender, const Action& action);
    void Failed(QObject* sender, const QString& text);
    void Ended(QObject* sender);
    void Written(int panel, PanelForm form, bool typed = true);
    void Record(const WorkStep& step);
    WorkStep NewStep() const;
    QString TextOf(int panel, Field field) const;
    QString Held(const QString& text) const;
    ToolValue Held(const ToolValue& value) const;

    TForm1& form_;
    std::array<TFrame2*, kPanelCount> frames_{};
    std::array<PanelForm, kPanelCount> lastWritten_{};
    std::array<QString, kPanelCount> arrowNames_;
    // The step that wrote each panel's number, while it stands there; -1
    // where it was typed, or nothing wrote it.
    std::array<qsizetype, kPanelCount> wroteNumber_{-1, -1, -1};
    std::optional<WorkStep> lastAction_;
    QList<WorkStep> steps_;
    // How deep in our event handlers (Dispatch) the program is.
    int dispatching_ = 0;
    // The step under way between an action's start and end.
    bool acting_ = false;
    QObject* actor_ = nullptr;
    WorkStep current_;
    // A tool's step under way, recorded when the handler ends.
    std::optional<ToolStep> tool_;
    // Each field's text as last read or written, and the last few distinct
    // texts of other kinds (the faults' words, a tool's values): a text that
    // stands unchanged from step to step is held once (QString shares it),
    // so a 100 kB text pasted into a field costs its size once, not at
    // every step that reads it or faults on it.
    mutable std::array<std::array<QString, 4>, kPanelCount> fieldTexts_;
    mutable std::array<QString, 8> recentTexts_;
    mutable std::size_t nextRecent_ = 0;
};

}  // namespace phasorix
