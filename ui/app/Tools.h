// The tools beside the calculator, one row each: the guide, the phasor
// diagram, the record of calculations, and whatever comes after them. The
// application, the workbench that holds them, the desk, the command line,
// --help, the workbench's tools menu and the tests all read these rows; a
// tool is added by a row here and a room of its own (ARCHITECTURE.md).
#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>

#include <functional>

class QWidget;

namespace phasorix {

class TQuantities;
class TWorkLog;

// What a tool is made with: the record of the work (its one door to the
// panels), the user's language ("ru" or "en"), and the application's hands
// for what a tool asks of the others.
struct ToolContext {
    TWorkLog& log;
    TQuantities* quantities;  // the learner's named quantities, kept from the start
    QString language;
    std::function<void(const QString& id)> open;   // brings another tool forward, made on first use
    std::function<void()> bringCalculatorForward;  // the calculator in front, in full mode
    // Another tool's widget, made and brought forward first (a guide's tool
    // example fills its fields).
    std::function<QWidget*(const QString& id)> openAndFind = nullptr;
};

struct ToolRow {
    QString id;              // "guide": the tests', the code's and the command line's name
    QString nameRu, nameEn;  // as the dock, its tab, the tools menu and the workbench's title say it
    QKeySequence key;        // from any window of the program: opens it, or brings it forward
    QString option;          // "--guide": opens it at start
    QString help;            // the option's line in --help
    QString helpName;        // what --help's last lines call it ("the guide")
    // Makes the tool's widget, the first time it is asked for.
    std::function<QWidget*(const ToolContext&)> make;
    // Where the workbench docks it first.
    Qt::DockWidgetArea area = Qt::RightDockWidgetArea;

    QString Name(const QString& language) const { return language == u"ru" ? nameRu : nameEn; }
};

// Every tool, in the order of their keys. A test may append a row before
// the windows are made; nothing else changes the list.
QList<ToolRow>& ToolRows();
const ToolRow* FindTool(const QString& id);
const ToolRow* ToolOfOption(const QString& option);

// The key that moves the keyboard between the calculator and the workbench.
QKeySequence SwitchKey();

}  // namespace phasorix
