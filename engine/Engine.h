// The engine's front door: what the windows share with it. The windows hold
// the texts and settings (NumberPanel, FormatSettings), read the locale's
// separators, put the floating-point unit into its state at start, run the
// operations (Operations.h) and conversions (Conversions.h), catch their
// failures (Failures.h), draw the complex plane (Plane.h) and write and read
// a whole number on one line (NumberEntry.h), each of which builds on this
// header. They never see the extended real itself nor how it
// is computed on: that is Extended.h and Arithmetic.h, the engine's own, and
// ui/ cannot compile them (Arithmetic.h refuses).
//
// Link safety. The plain types below carry no value computed by a back end,
// only texts and settings, so they are the same whichever back end computes
// and live in namespace phasorix itself: the windows are compiled once, not
// once per back end. Every function stays in the back end's inline namespace
// (phasorix::x87 or phasorix::portable, see Backend.h), so its mangled name
// still says which back end it was built for and a window built against one
// cannot link with an engine built for the other.
#pragma once

#include <string>
#include <string_view>

#include "Backend.h"

namespace phasorix {

// The locale's separators, each one UTF-8 character or empty. An empty
// thousands separator means numbers are written without grouping.
struct Separators {
    std::string decimal = ".";
    std::string thousands = ",";
};

// The four texts of a number panel.
enum class Field {
    Abs,   // edAbs: modulus
    Pwr,   // edPwr: argument, in degrees or radians
    Real,  // edReal: real part
    Img,   // edImg: imaginary part
};

// What the actions need from the windows: the texts of a number panel and the
// Format settings. The windows implement these over their own controls; tests
// use plain holders.
class NumberPanel {
public:
    virtual ~NumberPanel() = default;
    virtual std::string Text(Field field) const = 0;
    virtual void SetText(Field field, const std::string& text) = 0;
};

// Read anew at every use: changing a setting rewrites no field, and an action
// may read a setting more than once.
class FormatSettings {
public:
    virtual ~FormatSettings() = default;
    virtual bool Degrees() const = 0;
    virtual int Precision() const = 0;
    virtual int Digits() const = 0;
    virtual Separators LocaleSeparators() const = 0;
};

// The Format settings as the user sets them: what a window beside the main
// one (the guide's set-up of an example) may change, as the user would, and
// nothing more.
class FormatControls : public FormatSettings {
public:
    virtual void SetDegrees(bool degrees) = 0;
    virtual void SetPrecision(int precision) = 0;
    virtual void SetDigits(int digits) = 0;
};

inline namespace PHASORIX_BACKEND {

// The one-character rule for a separator read from the locale: a value of one
// character is taken as it is, an empty value means no separator, and a value
// of two or more characters falls back to `fallback`.
std::string LocaleSeparator(std::string_view localeValue, std::string_view fallback);

// Puts the floating-point unit into the state the program computes in. The
// portable back end uses no floating-point unit, so there it does nothing.
void EstablishFloatEnvironment();

}  // namespace PHASORIX_BACKEND
}  // namespace phasorix
