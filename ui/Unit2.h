// The number panel: one complex number in exponential and algebraic form,
// with the two buttons that convert between them.
#pragma once

#include <QWidget>

#include "Panel.h"

class QGroupBox;
class QLabel;
class QLineEdit;

namespace phasorix {

class TButton;

class TFrame2 : public QWidget, public NumberPanel {
    Q_OBJECT

public:
    // The conversions read `settings` (the main window's Format settings)
    // at every use, as the operations do.
    TFrame2(QWidget* parent, const FormatSettings& settings);

    QGroupBox* GroupBox1;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLineEdit* edAbs;
    QLineEdit* edPwr;
    TButton* Button1;
    TButton* Button2;
    QLineEdit* edReal;
    QLineEdit* edImg;

    // The panel texts, as the engine reads and writes them.
    std::string Text(Field field) const override;
    void SetText(Field field, const std::string& text) override;

    void Button1Click(TButton* sender);
    void Button2Click(TButton* sender);

    // Names the fields and buttons for a screen reader after the number the
    // panel holds, in the genitive ("числа 1", "ответа"): the three panels
    // look alike, and only their group captions tell them apart.
    void SetAccessibleNames(const QString& ofNumber);

private:
    QLineEdit* Edit(Field field) const;

    const FormatSettings& settings_;
};

}  // namespace phasorix
