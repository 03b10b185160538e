// Compiled once per back end: with PHASORIX_PORTABLE_ARITHMETIC=1 it describes
// the portable one, without it the x87.
#include "BackendProbe.h"

#include "Conversions.h"
#include "Extended.h"
#include "Failures.h"
#include "NumberText.h"
#include "Operations.h"
#include "Panel.h"

namespace phasorix::probe {

namespace {

Extended ToExtended(Bits bits)
{
    return Extended::FromBits(bits);
}

// Runs one operation and turns the four engine failures into a Fault; other exceptions pass
// through. A fault leaves the value at its default, so two back ends that fail alike compare
// equal.
template <class Operation>
Outcome Run(Operation operation)
{
    try {
        return {operation().ToBits(), Fault::None};
    } catch (const EZeroDivide&) {
        return {{}, Fault::ZeroDivide};
    } catch (const EInvalidOp&) {
        return {{}, Fault::InvalidOp};
    } catch (const EOverflow&) {
        return {{}, Fault::Overflow};
    } catch (const EConvertError&) {
        return {{}, Fault::ConvertError};
    }
}

// Holds a reference, so SetText writes straight into the caller's array, which must outlive the
// panel. The cast relies on Field's order, Abs, Pwr, Real, Img, being that of PanelTexts.
class Panel : public NumberPanel {
public:
    explicit Panel(PanelTexts& texts) : texts_(texts) {}
    std::string Text(Field field) const override { return texts_[static_cast<std::size_t>(field)]; }
    void SetText(Field field, const std::string& text) override { texts_[static_cast<std::size_t>(field)] = text; }

private:
    PanelTexts& texts_;
};

class Settings : public FormatSettings {
public:
    bool Degrees() const override { return true; }
    int Precision() const override { return 12; }
    int Digits() const override { return 12; }
    Separators LocaleSeparators() const override { return {".", ","}; }
};

template <class Action>
Fault RunAction(Action action)
{
    // Run needs a result to take bits from, so a default Extended stands in and is dropped. Fields
    // written before a fault keep their new text.
    const Outcome outcome = Run([&] {
        action();
        return Extended();
    });
    return outcome.fault;
}

// The entries are matched to Probe's members by position, and several share a type, so swapping
// two of them would still compile. Lambdas without captures convert to plain function pointers at
// compile time, which lets other files call through the table while their own globals are being
// initialised.
const Probe kProbe = {
#if PHASORIX_PORTABLE_ARITHMETIC
    "portable",
#else
    "x87",
#endif
    [](Bits a, Bits b) { return Run([&] { return Add(ToExtended(a), ToExtended(b)); }); },
    [](Bits a, Bits b) { return Run([&] { return Sub(ToExtended(a), ToExtended(b)); }); },
    [](Bits a, Bits b) { return Run([&] { return Mul(ToExtended(a), ToExtended(b)); }); },
    [](Bits a, Bits b) { return Run([&] { return Div(ToExtended(a), ToExtended(b)); }); },
    [](Bits x) { return Run([&] { return Sqrt(ToExtended(x)); }); },
    [](Bits x) { return Run([&] { return Sin(ToExtended(x)); }); },
    [](Bits x) { return Run([&] { return Cos(ToExtended(x)); }); },
    [](Bits y, Bits x) { return Run([&] { return Atan2(ToExtended(y), ToExtended(x)); }); },
    [](Bits value, int precision, int digits) {
        // Built on the first call and then reused, so later calls don't pay for the strings.
        static const Separators kSeparators{".", ","};
        return FormatNumber(ToExtended(value), precision, digits, kSeparators);
    },
    [](const std::string& text) {
        static const Separators kSeparators{".", ""};
        return Run([&] { return ParseNumber(text, kSeparators); });
    },
    [](PanelTexts& texts) {
        Panel panel(texts);
        return RunAction([&] { ExponentialToAlgebraic(panel, Settings()); });
    },
    [](PanelTexts& texts) {
        Panel panel(texts);
        return RunAction([&] { AlgebraicToExponential(panel, Settings()); });
    },
    [](const PanelTexts& number1, const PanelTexts& number2, PanelTexts& answer) {
        // Panel needs texts it can write to, so the const inputs are copied and only the answer
        // reaches the caller.
        PanelTexts first = number1, second = number2;
        Panel n1(first), n2(second), a(answer);
        return RunAction([&] { ParallelSum(n1, n2, a, Settings()); });
    },
};

}  // namespace

#if PHASORIX_PORTABLE_ARITHMETIC
// The name differs per back end, so both compilations can be linked into one program.
const Probe& PortableBackend()
#else
const Probe& X87Backend()
#endif
{
    return kProbe;
}

}  // namespace phasorix::probe
