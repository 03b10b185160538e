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

#include <functional>
#include <optional>
#include <utility>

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
// cell's text, the right-hand side last in each row; and the chain the
// diagram draws, as typed («Цепочка:»).
struct SystemGrid {
    int order = 2;
    QStringList names;
    UnknownKind kind = UnknownKind::Current;
    QList<QStringList> rows;  // order rows of order + 1 texts
    QString chain;

    bool operator==(const SystemGrid&) const = default;
};

// The grid as the task file keeps it, its section "system" of lines:
//   order 2
//   kind current                       (current, potential or none)
//   names ["I11","I22"]                (as JSON: at most `order` texts)
//   row ["10+j40 + Z3","−Z3","100"]    (one a row, order + 1 texts)
//   chain ["I22 + I3 = I11"]           (only where one is typed; a file
//                                       written before it was kept has none)
QStringList SystemGridLines(const SystemGrid& grid);

// A section's lines read back: the grid, or the line (from 0) and why not,
// in `language` ("ru" or "en"); the whole is refused for one wrong line.
struct SystemGridReading {
    SystemGrid grid;
    int line = 0;
    QString reason;  // empty where the lines are a grid

    bool Ok() const { return reason.isEmpty(); }
};
SystemGridReading SystemGridOfLines(const QStringList& lines, const QString& language);
// The task file's check of the section: the line and the reason it is refused.
std::function<std::optional<std::pair<int, QString>>(const QStringList&)> TaskCheck(const QString& language);

// The default name of unknown k (from 0): I11, I22, ...
QString DefaultUnknownName(int k);

// A chain as the learner writes it: the names drawn head to tail, and those
// its sum should equal.
struct ChainOfNames {
    QStringList chained, closing;
};
// "I2 + I3 = I1" read into names by the name rule; none for a term that is no name.
std::optional<ChainOfNames> ReadChain(const QString& text);

class TSystemWindow : public QWidget {
    Q_OBJECT

public:
    // Solves through `log` (the Format settings, the record's step) and names
    // through `quantities` (the names a cell uses, the unknowns made), with
    // its words in `language` ("ru" or "en").
    TSystemWindow(TWorkLog& log, TQuantities& quantities, const QString& language, QWidget* parent = nullptr);
    // Leaves the grid as it stands to the task file.
    ~TSystemWindow() override;

    QSpinBox* spOrder;         // Уравнений: n
    QLineEdit* edNames;        // the unknowns' names, separated by spaces
    QComboBox* cbKind;         // what they are: currents, potentials, numbers
    QTableWidget* Grid;        // n rows of n coefficients and the right-hand side
    QPushButton* btSolve;      // Решить (Ctrl+Return)
    QLabel* lbMessage;         // beside the grid: a refused cell or name, no single solution
    QTableWidget* Results;     // what the solve shows: name, algebraic form, exponential form
    QPushButton* btNumber1;    // the chosen unknown into Число 1
    QPushButton* btNumber2;    // ... into Число 2
    // The chain the diagram draws: empty for the unknowns of the last solve
    // in their order, or the learner's "I2 + I3 = I1" (quantities' names:
    // those before "=" head to tail, the others drawn beside as its sum).
    QLineEdit* edChain;
    QPushButton* btDiagram;    // every unknown of the last solve drawn on the diagram, and the chain

    // The grid as typed, and a grid put in (a task opened, the guide's set-up).
    SystemGrid Contents() const;
    void SetContents(const SystemGrid& grid);

    // A task opened: the grid its section holds (a blank one for none), as
    // the quantities hand it over.
    void TakeTask(const QStringList& lines);

    // Solves as the button does (through Dispatch: a failure shows its box).
    void Solve();

    // The guide's worked example "two-mesh" (its link "#tool-system-two-mesh"):
    // the Format settings as the guide writes with, the circuit's E1, E2, Z1,
    // Z2, Z3 as quantities and the mesh equations typed into the grid;
    // nothing solved. "two-mesh-solved" goes on as the guide does: solved,
    // the middle branch's I3 = I11 − I22 made a quantity (exact, rounded
    // once, as the quantities' entry line makes it) and the chain of
    // Kirchhoff's law typed, «На диаграмму» not yet pressed. False for an
    // example it does not know.
    Q_INVOKABLE bool SetUpExample(const QString& example);

    // The unknowns' names of the last solve, empty where it wrote none.
    const QStringList& SolvedNames() const { return solvedNames_; }

private:
    QStringList TaskLines() const;
    void SetOrder(int order);
    void NamesEdited();
    void LabelGrid();
    void ShowMessage(const QString& text);
    void SolveNow();
    void PutChosen(std::size_t panel);
    void Draw();
    QStringList Names() const;

    TWorkLog& log_;
    TQuantities& quantities_;
    QString language_;
    int order_ = 0;
    QStringList solvedNames_;
};

}  // namespace phasorix
