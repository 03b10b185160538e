// The tool "Система уравнений" (F5): n equations in n complex unknowns, n
// from 2 to 8, as the mesh-current and node-potential methods end in. A grid
// of cells, one row an equation, one cell for each coefficient and one for
// the right-hand side, each an expression of numbers and the learner's
// quantities (engine/Cells.h); the unknowns named I11, I22, ... or as the
// learner names them. Solved exactly and rounded once (engine/Solver.h): the
// unknowns in both forms, for n up to 3 the determinants as Cramer's rule
// shows them, and the check of every equation with the rounded solution put
// back. One solve is one step of the record, and the unknowns become
// quantities. Made the first time it is asked for; it reaches the panels
// only through the record of the work and the quantities.
#pragma once

#include <QStringList>
#include <QWidget>

#include <optional>

#include "Exact.h"
#include "WorkLog.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace phasorix {

class TQuantities;

// What the unknowns are, as their quantities' kind: currents (the mesh
// method's), potentials (the node method's), or numbers of no unit.
enum class UnknownKind { Current, Potential, None };

// The grid as it is kept in a task: the order, the names, the kind and every
// cell's text, the right-hand side last in each row.
struct SystemGrid {
    int order = 2;
    QStringList names;
    UnknownKind kind = UnknownKind::Current;
    QList<QStringList> rows;  // order rows of order + 1 texts

    bool operator==(const SystemGrid&) const = default;
};

// The grid as a task file's section keeps it (a small JSON object), and back;
// nothing from a text that is no such section.
QByteArray SystemGridSection(const SystemGrid& grid);
std::optional<SystemGrid> SystemGridOfSection(const QByteArray& section);

// The default name of unknown k (from 0): I11, I22, ...
QString DefaultUnknownName(int k);

class TSystemWindow : public QWidget {
    Q_OBJECT

public:
    // Solves through `log` (the Format settings, the record's step) and names
    // through `quantities` (the names a cell uses, the unknowns made), with
    // its words in `language` ("ru" or "en").
    TSystemWindow(TWorkLog& log, TQuantities& quantities, const QString& language, QWidget* parent = nullptr);

    QSpinBox* spOrder;         // Уравнений: n
    QLineEdit* edNames;        // the unknowns' names, separated by spaces
    QComboBox* cbKind;         // what they are: currents, potentials, numbers
    QTableWidget* Grid;        // n rows of n coefficients and the right-hand side
    QPushButton* btSolve;      // Решить (Ctrl+Return)
    QLabel* lbMessage;         // beside the grid: a refused cell or name, no single solution
    QTableWidget* Results;     // what the solve shows: name, algebraic form, exponential form
    QPushButton* btNumber1;    // the chosen unknown into Число 1
    QPushButton* btNumber2;    // ... into Число 2

    // The grid as typed, and a grid put in (a task opened, the guide's set-up).
    SystemGrid Contents() const;
    void SetContents(const SystemGrid& grid);

    // Solves as the button does (through Dispatch: a failure shows its box).
    void Solve();

    // The unknowns' names of the last solve, empty where it wrote none.
    const QStringList& SolvedNames() const { return solvedNames_; }

private:
    void SetOrder(int order);
    void NamesEdited();
    void LabelGrid();
    void ShowMessage(const QString& text);
    void SolveNow();
    void PutChosen(std::size_t panel);
    QStringList Names() const;

    TWorkLog& log_;
    TQuantities& quantities_;
    QString language_;
    int order_ = 0;
    QStringList solvedNames_;
};

}  // namespace phasorix
