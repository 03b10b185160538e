// The elements tool, «Элементы» (F6): R, L, C and f typed with their
// prefixes and units ("31,8 мГн", "100 мкФ"); out come ω, X_L and X_C, each
// element's impedance, the series Z, the parallel Y and its Z and the
// resonant frequency f0, each with its formula and numbers, in both forms,
// and each a named quantity; the work is one step of the record. An element
// left empty is absent. Values may be shown with an SI prefix (the learner's
// choice). Made on first use; everything by keyboard, every control named
// for a screen reader, its words in the user's language.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>

#include <array>
#include <optional>

#include "ElementsTool.h"
#include "NumberEntry.h"
#include "Quantities.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace phasorix {

class TElementsWindow : public QWidget {
    Q_OBJECT

public:
    // Works with the learner's quantities (and through them the record of
    // the work), its words in `language` ("ru" or "en").
    TElementsWindow(TQuantities& quantities, const QString& language, QWidget* parent = nullptr);

    enum Column { colName, colFormula, colAlgebraic, colExponential };
    QLineEdit* edR;            // R, ohms
    QLineEdit* edL;            // L, henries
    QLineEdit* edC;            // C, farads
    QLineEdit* edF;            // f, hertz
    // Beside each field: why its text was refused, empty where it reads.
    QLabel* lbR;
    QLabel* lbL;
    QLabel* lbC;
    QLabel* lbF;
    QPushButton* btWork;       // «Рассчитать» (Enter in a field too)
    QCheckBox* chEngineering;  // «С приставками СИ»: values shown as 31,831 мГн
    QTableWidget* tbResults;   // one result a row: its name, formula with numbers, both forms
    QLabel* lbMessage;         // what the work says beside its results (names taken, nothing given)

    QString Language() const { return language_; }

    // The row of result `name` ("X_L", "Z"), -1 where it is not shown.
    int RowOf(const QString& name) const;
    // The cell of that row, as shown.
    QString Cell(const QString& name, Column column) const;

    // Does what the button does.
    void Work();

private:
    // One result as shown: its name, its formula with the numbers, its value.
    struct Row {
        QString symbol;  // the formula's own name: "Z"
        QString name;    // the quantity's: "Z", or a free one ("Z2") where the learner's took it
        QString formula; // "X_L = 2π·f·L = 2π·50 Гц·31,8 мГн = 9,9903 Ом"
        ValueKind kind = ValueKind::None;
        ElementUnit unit = ElementUnit::Ohm;
        bool real = false;  // ω, X_L, X_C, f0
        exact::ComplexBits value{};
    };
    // The rows with their words in `language` ("ru", "en": the record's step
    // is written in both), the values shown with a prefix where `engineering`.
    QList<Row> Rows(bool engineering, Notation notation, const QString& language) const;
    QString Shown(float80::Bits value, ElementUnit unit, bool engineering, const QString& language) const;
    QString Number(const Row& row, NumberForm form, Notation notation, const QString& language) const;
    ElementEntry Read(QLineEdit* edit, QLabel* refusal, ElementField field) const;
    void Compute();
    QStringList AddQuantities();
    void Show();

    TQuantities& quantities_;
    QString language_;
    // The last work: the fields as read (absent elements empty) and what came out.
    struct Entry {
        float80::Bits value;
        std::string typed;
    };
    std::array<std::optional<Entry>, 4> entries_;
    std::optional<ElementsOutput> output_;
    // The quantity each result was put under, by its formula's name.
    QHash<QString, QString> names_;
    // The quantities this tool made last, as it made them: its next work
    // replaces these where the learner left them as they were.
    QList<NamedQuantity> made_;
};

// The elements tool's widget, for the workbench's row of tools.
TElementsWindow* MakeElementsTool(TQuantities& quantities, const QString& language, QWidget* parent = nullptr);

}  // namespace phasorix
