// The main window: three number panels, two operation panels, the Format
// group and the Mode, About, Close and joke buttons. The Format settings the
// engine reads live in its controls.
#pragma once

#include <QWidget>

#include <array>
#include <string_view>

#include "Engine.h"
#include "Operations.h"

class QCheckBox;
class QGroupBox;
class QLabel;

namespace phasorix {

class TButton;
class TFrame2;
class TFrame3;
class TSpinEdit;

// The design's names, kept: the handlers of the operation panels' buttons
// are named after the panel instance and the button (Frame31Button3Click is
// Button3 of Frame31), and live here because they reach all three number
// panels.
class TForm1 : public QWidget, public FormatControls {
    Q_OBJECT

public:
    TForm1();

    TFrame3* Frame31;      // operation panel "В показательной": product and ratio, in exponential form
    QGroupBox* GroupBox1;  // the Format group, "Формат"
    QCheckBox* chDeg;      // "Градусы": arguments in degrees when checked, in radians when not
    TSpinEdit* spPre;      // Precision: at most this many significant digits in a result, 0 to 12;
                           // 0 and 1 write two, the fewest FormatNumber writes
    TSpinEdit* spDig;      // Digits: this many digits after the decimal separator, 0 to 12
    QLabel* Label7;        // "Знаков", the caption of spDig
    QLabel* Label6;        // "Точность", the caption of spPre
    TFrame3* Frame32;      // operation panel "В алгебраической": sum, difference, parallel sum
    TFrame2* Frame21;      // number 1, "Число 1"
    TFrame2* Frame22;      // number 2, "Число 2"
    TFrame2* Frame23;      // the answer, "Ответ": what the operations write
    TButton* Button1;      // "Режим", Mode: full or compact window; its Tag holds the mode
    TButton* Button2;      // "О программе": the About dialog
    TButton* Button3;      // "Закрыть": closes the window, which ends the program
    TButton* Button4;      // "ВД": the joke box

    // The Format settings, read from the controls at every use.
    bool Degrees() const override;                 // chDeg
    int Precision() const override;                // spPre
    int Digits() const override;                   // spDig
    Separators LocaleSeparators() const override;  // the user's locale, kept by the application
    // The same settings set as the user would set them.
    void SetDegrees(bool degrees) override;
    void SetPrecision(int precision) override;
    void SetDigits(int digits) override;

    void FormCreate();                          // the window's start: hints on, then Mode into full mode
    void Button1Click(TButton* sender);         // Mode: compact when full, full when compact
    void Button2Click(TButton* sender);         // About: shows the About dialog modally
    void Button3Click(TButton* sender);         // Close
    void Button4Click(TButton* sender);         // the joke box, "Ха! Щас! Мечтай!"
    void Frame31Button3Click(TButton* sender);  // product: number 1 times number 2 into the answer
    void Frame31Button5Click(TButton* sender);  // ratio: number 1 divided by number 2
    void Frame32Button1Click(TButton* sender);  // sum (Frame32's Button1, Tag 1) and difference (Button6, Tag -1)
    void Frame32Button2Click(TButton* sender);  // parallel sum: number 1 and number 2 as impedances in parallel

private:
    // Mode's change of height: the width stays, and the size stays fixed.
    void SetClientHeight(int height);
};

// How the main window offers each operation of the engine's table, one row
// each: the panel instance and its button that run it, and the handler,
// named after them as the window was designed (the sum and the difference
// share Frame32Button1Click, told apart by the button's Tag). The click
// hands the row's operation along (Dispatch), so the record of the work and
// the diagram know it without asking the button's name. A row without a
// panel has no button (the conjugate, which the tools run); a panel's
// buttons that no row names stay in place, disabled.
struct OperationButton {
    std::string_view operation;  // the engine's row, by its name
    TFrame3* TForm1::*frame;
    TButton* TFrame3::*button;
    void (TForm1::*handler)(TButton* sender);
};
extern const std::array<OperationButton, kOperationCount> kOperationButtons;

// The main window, created once at start-up.
extern TForm1* Form1;

}  // namespace phasorix
