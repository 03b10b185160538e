// The number panel: one complex number in exponential and algebraic form,
// with the two buttons that convert between them.
#pragma once

#include <QWidget>

#include "Engine.h"

class QGroupBox;
class QLabel;
class QLineEdit;

namespace phasorix {

class TButton;

// Read left to right, the panel shows edAbs x e^(j edPwr), the arrows, then
// edReal +j edImg. The main window holds three: Frame21 is number 1, Frame22
// number 2 and Frame23 the answer.
class TFrame2 : public QWidget, public NumberPanel {
    Q_OBJECT

public:
    // The conversions read `settings` (the main window's Format settings)
    // at every use, as the operations do.
    TFrame2(QWidget* parent, const FormatSettings& settings);

    QGroupBox* GroupBox1;  // the panel's frame; its caption names the number: "Число 1", "Число 2", "Ответ"
    QLabel* Label1;        // the large "e"
    QLabel* Label2;        // "x": the modulus times e
    QLabel* Label3;        // the "j" of the exponent, before the argument
    QLabel* Label4;        // "+j" between the real and the imaginary part
    QLineEdit* edAbs;      // modulus
    QLineEdit* edPwr;      // argument, the exponent: in degrees or radians as chDeg says
    TButton* Button1;      // ">>": exponential form to algebraic
    TButton* Button2;      // "<<": algebraic form to exponential
    QLineEdit* edReal;     // real part
    QLineEdit* edImg;      // imaginary part

    // The panel texts, as the engine reads and writes them.
    std::string Text(Field field) const override;
    void SetText(Field field, const std::string& text) override;

    void Button1Click(TButton* sender);  // ">>": edPwr and edAbs read, edReal and edImg written
    void Button2Click(TButton* sender);  // "<<": edReal and edImg read, edAbs and edPwr written

    // Names the fields and buttons for a screen reader after the number the
    // panel holds, in the genitive ("числа 1", "ответа"): the three panels
    // look alike, and only their group captions tell them apart.
    void SetAccessibleNames(const QString& ofNumber);

signals:
    // An action wrote `field` through SetText, whether or not its text
    // changed; typing and pasting do not come here.
    void FieldWritten(Field field);

private:
    QLineEdit* Edit(Field field) const;

    const FormatSettings& settings_;
};

}  // namespace phasorix
