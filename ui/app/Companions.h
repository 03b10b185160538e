// The windows beside the main one: the guide (F1), the phasor diagram (F2)
// and the record of calculations (F3). The main window knows none of them. The application starts the
// record of the work with the main window, wires the keys, makes each
// companion the first time it is asked for and puts it on the desk.
#pragma once

namespace phasorix {

class TDiagramWindow;
class TForm1;
class THelpWindow;
class TQuantities;
class TQuantitiesWindow;
class TRecordWindow;
class TWorkLog;

// Made on first use; null until then.
extern THelpWindow* HelpWindow;
extern TDiagramWindow* DiagramWindow;
extern TRecordWindow* RecordWindow;
extern TQuantitiesWindow* QuantitiesWindow;

// Starts, with the main window `form`, the record of the work (kept from
// the start, so a companion first opened later still knows what was written
// last and every step taken), the desk and the keys F1, F2 and F3, which work from every window of
// the program. Nothing of the companions themselves is made.
void StartCompanions(TForm1& form);

// The record of the work on the main window's panels; null before
// StartCompanions.
TWorkLog* WorkLog();

// The learner's named quantities, made with the record of the work and
// going with it; null before StartCompanions.
TQuantities* Quantities();

// Shows the help window in the user's language, the diagram window or the
// record window in the user's language (making it on the first call),
// raised and active; a second call brings it back to the front.
void ShowHelpWindow();
void ShowDiagramWindow();
void ShowRecordWindow();
// The quantities' tool (F4), made on first use.
void ShowQuantitiesWindow();

// Destroys the companions (where they were made) and forgets the record,
// before the main window goes.
void DestroyCompanions();

}  // namespace phasorix
