// The operation panel: five operation buttons. The main window embeds it
// twice, wires the buttons that apply to each instance and disables the rest.
#pragma once

#include <QWidget>

#include <array>
#include <cstddef>

class QGroupBox;

namespace phasorix {

// The buttons the panel was designed with. Not the number of the engine's
// operations: the conjugate has no button, and a panel's buttons that run
// nothing in an instance stay in place, disabled.
inline constexpr std::size_t kFrame3ButtonCount = 5;

class TButton;

// In the main window Frame31 works in exponential form (product and ratio:
// Button3, Button5) and Frame32 in algebraic form (sum, difference, parallel
// sum: Button1, Button6, Button2); each instance's other buttons stay in
// place, disabled. The frame has no handlers of its own: the main window's
// are named after the instance and the button, Frame31Button3Click for the
// product.
class TFrame3 : public QWidget {
    Q_OBJECT

public:
    explicit TFrame3(QWidget* parent);

    // Names the buttons for a screen reader after the form the instance works
    // in ("в алгебраической форме"): both instances carry the same captions.
    void SetAccessibleNames(const QString& inForm);

    // The five buttons, in tab order.
    std::array<TButton*, kFrame3ButtonCount> Buttons() const;

    QGroupBox* GroupBox1;  // the frame, captioned after its form: "В показательной", "В алгебраической"
    TButton* Button1;      // "Сумма (---)": sum, series impedances; Tag 1, the sign number 2 is added with
    TButton* Button2;      // "Сумма через проводимости (||)": parallel sum; its Tag 1 is never read
    TButton* Button3;      // "Произведение": product
    TButton* Button5;      // "Отношение": ratio
    TButton* Button6;      // "Разность": difference; Tag -1, the sign number 2 is added with
    // There is no Button4. The five buttons keep the numbers the window was
    // designed with, which the handlers' names (Frame31Button5Click) and the
    // controls' object names carry, so the gap is not closed up. The main
    // window's own Button4 is the joke button, nothing to do with this panel.
};

}  // namespace phasorix
