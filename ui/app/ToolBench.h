// The tools with the calculator: the record of the work, started with the
// main window (kept from the start, so a tool first opened later still knows
// what was written last and every step taken), the desk, every tool's key
// and the key between the calculator and the workbench. The workbench and
// each tool in it are made on first use; the calculator knows none of them.
#pragma once

#include <QString>

class QWidget;

namespace phasorix {

class TForm1;
class TQuantities;
class TWorkbench;
class TWorkLog;
class TDesk;

// Starts, with the main window `form`, the record of the work, the desk and
// the keys of every tool row (ToolRows), which work from every window of the
// program. Nothing of the tools themselves is made.
void StartTools(TForm1& form);

// The record of the work on the main window's panels; null before StartTools.
TWorkLog* WorkLog();
TDesk* Desk();

// The learner's named quantities, made with the record of the work and
// going with it; null before StartTools.
TQuantities* Quantities();

// Opens the workbench with the tool `id` in front, making either on first
// use; asked again, it brings the tool forward and never closes it.
void OpenTool(const QString& id);

// The workbench, and the widget of the tool `id` in it; null until made.
TWorkbench* Workbench();
QWidget* ToolWidget(const QString& id);

// Destroys the workbench with its tools (where it was made), the desk and
// the record, before the main window goes.
void DestroyTools();

}  // namespace phasorix
