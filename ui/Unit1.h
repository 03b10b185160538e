// The main window: three number panels, two operation panels, the Format
// group and the Mode, About, Close and joke buttons. The Format settings the
// engine reads live in its controls.
#pragma once

#include <QWidget>

#include "Panel.h"

class QCheckBox;
class QGroupBox;
class QLabel;

namespace phasorix {

class TButton;
class TFrame2;
class TFrame3;
class TSpinEdit;

class TForm1 : public QWidget, public FormatSettings {
    Q_OBJECT

public:
    TForm1();

    TFrame3* Frame31;
    QGroupBox* GroupBox1;
    QCheckBox* chDeg;
    TSpinEdit* spPre;
    TSpinEdit* spDig;
    QLabel* Label7;
    QLabel* Label6;
    TFrame3* Frame32;
    TFrame2* Frame21;
    TFrame2* Frame22;
    TFrame2* Frame23;
    TButton* Button1;  // Mode
    TButton* Button2;  // About
    TButton* Button3;  // Close
    TButton* Button4;  // the joke

    // The Format settings, read from the controls at every use.
    bool Degrees() const override;
    int Precision() const override;
    int Digits() const override;
    Separators LocaleSeparators() const override;

    void FormCreate();
    void Button1Click(TButton* sender);
    void Button2Click(TButton* sender);
    void Button3Click(TButton* sender);
    void Button4Click(TButton* sender);
    void Frame31Button3Click(TButton* sender);
    void Frame31Button5Click(TButton* sender);
    void Frame32Button1Click(TButton* sender);
    void Frame32Button2Click(TButton* sender);

private:
    void SetClientHeight(int height);
};

// The main window, created once at start-up.
extern TForm1* Form1;

}  // namespace phasorix
