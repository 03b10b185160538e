// The learner's named quantities: E1, Z1…Z5, the mesh currents, kept beside
// the three panels for the whole task. Each is a name (by the one name rule
// of engine/Names.h: "Е1" typed on a Russian keyboard finds E1), a kind (В,
// А, Ом, ...) and a number: the texts it was written with, which a panel
// takes back exactly, and the 80-bit parts they hold, which a tool reads by
// name (engine/QuantityNumber.h). The application makes it with the record
// of the work; the tools find, add and replace quantities through it and
// hear of every change.
#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

#include "Exact.h"
#include "QuantityNumber.h"
#include "TaskFile.h"
#include "WorkLog.h"

namespace phasorix {

struct NamedQuantity {
    QString name;  // as the name rule keeps it
    ValueKind kind = ValueKind::None;
    QuantityNumber number;
    bool drawn = false;  // an arrow of the diagram (a pinned arrow is a quantity drawn)

    bool operator==(const NamedQuantity&) const = default;
};

// Why a name was not taken.
enum class NameOutcome {
    Taken,     // done
    BadName,   // no name by the rule (NameCheck says why)
    Exists,    // another quantity has it: the caller asks to replace it or takes FreeName()
    NotFound,  // (rename, remove) no quantity has the old name
};

// How a quantity reaches the record: a step of its own ("Величина Z1 = …"),
// or none where the tool that made it records its own step naming it
// (inside one handler only one tool step is kept, so a tool adding its
// results passes InToolStep).
enum class QuantityStep { Own, InToolStep };

// A tool's part of the task file (the system's grid, the balance's rows):
// its own lines, which the file keeps as they are.
struct TaskSectionKeeper {
    QString name;  // "system", "balance": a-z first, then a-z, 0-9, "_", "-"
    // The lines it keeps now; none where it keeps nothing.
    std::function<QStringList()> lines;
    // Whether lines read from a file are its own: nothing where they are, or
    // the line (from 0, within the section) and the reason they are not. A
    // file any tool refuses is refused whole.
    std::function<std::optional<std::pair<int, QString>>(const QStringList&)> check;
    // Takes lines that check found good (an empty list for a file without
    // its section).
    std::function<void(const QStringList&)> take;
};

// Why a task was not opened: the file's fault (engine/TaskFile.h), or a
// tool's reason for its section, with the file's line.
struct TaskOpening {
    TaskFault fault = TaskFault::None;
    std::size_t line = 0;
    QString expected;    // for TaskFault::MissingLine
    QString toolReason;  // where a tool refused its section (fault None, line set)

    bool Ok() const { return fault == TaskFault::None && toolReason.isEmpty(); }
};

class TQuantities : public QObject {
    Q_OBJECT

public:
    explicit TQuantities(TWorkLog& log, QObject* parent = nullptr);

    TWorkLog& Log() const { return log_; }

    // Every quantity, in the order made.
    const QList<NamedQuantity>& All() const { return quantities_; }
    // By the name rule (NameKey): -1 / null where none has it.
    int IndexOf(const QString& name) const;
    const NamedQuantity* Find(const QString& name) const;

    // A quantity's value as a tool reads it: its algebraic parts (an
    // exponential one's as ">>" computes them in its own unit); nothing where
    // there is no such quantity or its parts overflow.
    std::optional<exact::ComplexBits> Value(const QString& name) const;
    std::optional<exact::Complex> ExactValue(const QString& name) const;

    // The texts a quantity shows in `form`: the ones it was written with, or
    // the other form as that panel's conversion writes it with the Format
    // settings as they stand now (nothing where it would fail).
    std::optional<NumberTexts> TextsIn(const NamedQuantity& quantity, NumberForm form) const;

    // The number panel `panel` (0, 1, 2) holds now, in the form last written
    // there (the algebraic one where none was), read as a quantity's number.
    QuantityReading NumberOfPanel(std::size_t panel) const;
    // A tool's result: its parts, its texts written with the Format settings.
    QuantityNumber NumberOfParts(NumberForm form, float80::Bits first, float80::Bits second) const;

    // `name` where no quantity has it, otherwise the first free one after it:
    // Z_L -> Z_L2, Z_L3, ...; Z1 -> Z1_2 (Z12 would read as twelve).
    QString FreeName(const QString& name) const;

    // Adds a quantity under its name (kept as the rule keeps it). Exists, and
    // nothing changes, where the name is taken.
    NameOutcome Add(NamedQuantity quantity, QuantityStep step = QuantityStep::Own);
    // Adds it, or puts it in the place of the one with its name.
    NameOutcome Replace(NamedQuantity quantity, QuantityStep step = QuantityStep::Own);
    // Adds it under FreeName(its name); the name it took, empty for a bad name.
    QString AddAsFree(NamedQuantity quantity, QuantityStep step = QuantityStep::Own);
    NameOutcome Rename(const QString& from, const QString& to);
    // Removes one, keeping it to be brought back (Restore).
    NameOutcome Remove(const QString& name);
    // Brings the last removed back, under a free name where its own is taken
    // now; the name it has, empty where none was removed.
    QString Restore();
    bool CanRestore() const { return !removed_.isEmpty(); }

    // Every quantity replaced at once (an opened task): no step, no undo.
    void SetAll(const QList<NamedQuantity>& quantities);

    // Puts a quantity's texts, exactly, into number 1 or 2 (`panel` 0 or 1)
    // through TWorkLog::PutNumber. False, writing nothing, for another
    // panel, or an exponential one made in the other unit than Градусы
    // shows now (its argument would read wrongly).
    bool PutIntoPanel(const QString& name, std::size_t panel);

    // Draws a quantity on the diagram as an arrow of its own, or no longer.
    bool SetDrawn(const QString& name, bool drawn);
    // The quantities the diagram draws head to tail, in this order, closed
    // by their sum (Kirchhoff's law on the drawing where a quantity drawn
    // equals it). Names of no quantity are left out; each is drawn.
    void SetChain(const QStringList& names);
    // One quantity into the end of the chain, or out of it.
    bool SetChained(const QString& name, bool chained);
    const QStringList& Chain() const { return chain_; }
    // Gives a quantity another kind (the diagram's list chooses it).
    bool SetKind(const QString& name, ValueKind kind);
    // Writes a quantity into the record as an entry of its own.
    bool WriteIntoRecord(const QString& name);

    // The task file: every quantity and every tool's section (a section
    // read from a file that no tool here keeps is written again as it was).
    void KeepInTask(const TaskSectionKeeper& keeper);
    QByteArray TaskText() const;
    // Opens a task's text: where every part of it reads, the quantities are
    // replaced and each tool takes its section; otherwise nothing changes.
    TaskOpening OpenTask(const QByteArray& text);

signals:
    void Added(const QString& name);
    void Replaced(const QString& name);
    void Renamed(const QString& from, const QString& to);
    void Removed(const QString& name);
    // Anything above, or SetAll: the list is what All() says now.
    void QuantitiesChanged();

private:
    void RecordStep(const QString& russian, const QString& english, const QList<ToolValue>& inputs,
                    const QList<ToolValue>& results);

    TWorkLog& log_;
    QList<NamedQuantity> quantities_;
    QList<NamedQuantity> removed_;
    QStringList chain_;  // names as the quantities have them
    QList<TaskSectionKeeper> keepers_;
    std::vector<TaskSection> otherSections_;  // read, kept by no tool here
};

// The value of a quantity as a record's tool step names it.
ToolValue ToolValueOf(const NamedQuantity& quantity);
// ToolValue's form for a number form, and back.
PanelForm PanelFormOf(NumberForm form);

// A kind's unit as the record writes it, "Ом" / "Ohm" ("" for none), and
// its name in the task file ("Ohm", "none").
QString KindUnit(ValueKind kind, const QString& language);

}  // namespace phasorix
