// The operation panel: five operation buttons. The main window embeds it
// twice, wires the buttons that apply to each instance and disables the rest.
#pragma once

#include <QWidget>

class QGroupBox;

namespace phasorix {

class TButton;

class TFrame3 : public QWidget {
    Q_OBJECT

public:
    explicit TFrame3(QWidget* parent);

    // Names the buttons for a screen reader after the form the instance works
    // in ("в алгебраической форме"): both instances carry the same captions.
    void SetAccessibleNames(const QString& inForm);

    QGroupBox* GroupBox1;
    TButton* Button1;  // sum, Tag 1
    TButton* Button2;  // parallel sum
    TButton* Button3;  // product
    TButton* Button5;  // ratio
    TButton* Button6;  // difference, Tag -1
};

}  // namespace phasorix
