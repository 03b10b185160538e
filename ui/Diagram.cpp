#include "Diagram.h"

#include <QStringList>

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <exception>
#include <numbers>

#include "Conversions.h"
#include "Operations.h"

namespace phasorix {

namespace {

// The exponent of zero: below every other, so it never sets the scale.
constexpr int kZeroExponent = INT_MIN / 4;

// floor(log2 |x|) of a finite x, read from its bits: exact for denormals too.
int BinaryExponent(Extended x)
{
    if (x.IsZero()) return kZeroExponent;
    const float80::Bits bits = x.ToBits();
    const int field = int(float80::ExponentField(bits));
    const int top = 63 - std::countl_zero(bits.significand);
    return (field == 0 ? 1 : field) - float80::kBias - (float80::kSignificandBits - 1) + top;
}

// x / 2^shift as a double, straight from the bits, so a value far outside
// double's range still lands near 1 once `shift` is its own exponent.
double ScaledDouble(Extended x, int shift)
{
    if (x.IsZero()) return 0.0;
    const float80::Bits bits = x.ToBits();
    const int field = int(float80::ExponentField(bits));
    const double magnitude = std::ldexp(double(bits.significand),
                                        (field == 0 ? 1 : field) - float80::kBias - (float80::kSignificandBits - 1) - shift);
    return float80::SignOf(bits) ? -magnitude : magnitude;
}

// x times 2^n, exact while the result stays normal. Three steps, as n may
// span the whole range from the smallest denormal to the largest number.
Extended TimesPowerOfTwo(Extended x, int n)
{
    const int step = n / 3;
    for (const int part : {step, step, n - 2 * step})
        x = Mul(x, Extended::FromBits(float80::Normal(false, part, float80::kIntegerBit)));
    return x;
}

// The modulus of re + j im for any parts: Modulus squares them, which
// overflows beyond about 1e2466 and loses them below 1e-2466, so the parts
// are brought near 1 first and the modulus taken back after.
Extended ModulusOfAnySize(Extended real, Extended imaginary)
{
    const int exponent = std::max(BinaryExponent(real), BinaryExponent(imaginary));
    if (exponent == kZeroExponent) return Extended();
    const Extended near1 = Modulus(TimesPowerOfTwo(real, -exponent), TimesPowerOfTwo(imaginary, -exponent));
    return TimesPowerOfTwo(near1, exponent);
}

// A panel's four texts held apart, for the operations run on a copy.
class PanelCopy : public NumberPanel {
public:
    explicit PanelCopy(const NumberPanel& panel)
    {
        for (const Field field : {Field::Abs, Field::Pwr, Field::Real, Field::Img}) texts_[Index(field)] = panel.Text(field);
    }
    // An answer starts as zeros in every field, so the operation has something readable to write
    // over.
    PanelCopy() = default;
    std::string Text(Field field) const override { return texts_[Index(field)]; }
    void SetText(Field field, const std::string& text) override { texts_[Index(field)] = text; }

private:
    // The enumerators of Field must stay within 0 to 3, because their values index the four texts
    // directly.
    static std::size_t Index(Field field) { return std::size_t(field); }
    std::array<std::string, 4> texts_{"0", "0", "0", "0"};
};

QString FieldName(Field field)
{
    switch (field) {
    case Field::Abs: return QStringLiteral("модуль");
    case Field::Pwr: return QStringLiteral("аргумент");
    case Field::Real: return QStringLiteral("действительная часть");
    case Field::Img: return QStringLiteral("мнимая часть");
    }
    return {};
}

QString FormName(PanelForm form)
{
    return form == PanelForm::Exponential ? QStringLiteral("показательная форма")
                                          : QStringLiteral("алгебраическая форма");
}

// One form of a panel, read as the program's actions read it.
struct Reading {
    bool ok = false;
    PanelForm form = PanelForm::Exponential;
    QString failure;  // why it does not read, in words
    Extended a, b;    // modulus and argument (in the user's units), or real and imaginary part
    double cosine = 1, sine = 0, radians = 0;  // of the argument
    int exponent = kZeroExponent;              // of the point's largest part

    bool Polar() const { return form == PanelForm::Exponential; }

    QPointF Scaled(int shift) const
    {
        if (Polar()) {
            const double modulus = ScaledDouble(a, shift);
            return {modulus * cosine, modulus * sine};
        }
        return {ScaledDouble(a, shift), ScaledDouble(b, shift)};
    }
};

Reading ReadForm(const NumberPanel& panel, PanelForm form, const FormatSettings& settings)
{
    Reading reading;
    reading.form = form;
    const Field first = reading.Polar() ? Field::Abs : Field::Real;
    const Field second = reading.Polar() ? Field::Pwr : Field::Img;
    Field reached = first;
    try {
        reading.a = ReadField(panel, first, settings);
        reached = second;
        reading.b = ReadField(panel, second, settings);
    } catch (const std::exception&) {
        reading.failure = QStringLiteral("%1 «%2» — не число")
                              .arg(FieldName(reached), QString::fromStdString(panel.Text(reached)));
        return reading;
    }
    if (reading.Polar()) {
        try {
            const Extended radians = UnitsToRad(reading.b, settings);
            reading.cosine = ScaledDouble(Cos(radians), 0);
            reading.sine = ScaledDouble(Sin(radians), 0);
            reading.radians = ScaledDouble(radians, 0);
        } catch (const std::exception&) {
            reading.failure = QStringLiteral("аргумент «%1» слишком велик").arg(QString::fromStdString(panel.Text(second)));
            return reading;
        }
        reading.exponent = BinaryExponent(reading.a);
    } else {
        reading.exponent = std::max(BinaryExponent(reading.a), BinaryExponent(reading.b));
    }
    reading.ok = true;
    return reading;
}

// Half a unit of the last digit a text shows, scaled: what rounding to the
// digits shown may have moved the value by. "230.0000" gives 0.00005 and
// "1.76E3" 5. A whole number ("230", the "0" of an untouched field) is
// taken as the program would write it, with `digits` (Знаков) fraction
// digits: typed, it is exact, and read as 230 +- 0.5 it would let "0" agree
// with anything under 0.5.
double HalfUnitShown(const std::string& text, const Separators& separators, int digits, int shift)
{
    const std::size_t letter = text.find_first_of("Ee");
    const std::string mantissa = text.substr(0, letter);
    const std::size_t point = separators.decimal.empty() ? std::string::npos : mantissa.find(separators.decimal);
    int fraction = 0;
    if (point != std::string::npos) {
        for (std::size_t i = point + separators.decimal.size(); i < mantissa.size(); ++i)
            if (mantissa[i] >= '0' && mantissa[i] <= '9') ++fraction;
    } else if (letter == std::string::npos) {
        fraction = digits;
    }
    long exponent = 0;
    if (letter != std::string::npos) {
        std::size_t i = letter + 1;
        const bool negative = i < text.size() && text[i] == '-';
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
            exponent = std::min(exponent * 10 + (text[i] - '0'), 100000L);
        if (negative) exponent = -exponent;
    }
    return 0.5 * std::exp(double(exponent - fraction) * std::numbers::ln10 - double(shift) * std::numbers::ln2);
}

// What rounding may have moved a field's value by, scaled: half a unit of
// the last digit its text shows, and at least half a unit of the last of the
// Точность significant digits the program writes, since a result is padded
// with zeros past them ("199.2000" written at Точность 4 is 199.2 +- 0.05).
double RoundingOf(const std::string& text, const FormatSettings& settings, int shift)
{
    const Separators separators = settings.LocaleSeparators();
    const double shown = HalfUnitShown(text, separators, settings.Digits(), shift);
    Extended value;
    try {
        value = ParseNumber(text, separators);
    } catch (const std::exception&) {
        return shown;
    }
    if (value.IsZero()) return shown;
    const int exponent = BinaryExponent(value);
    const double log10 = exponent * std::numbers::ln2 / std::numbers::ln10 + std::log10(std::abs(ScaledDouble(value, exponent)));
    const int precision = std::clamp(settings.Precision(), 2, 18);
    const double significant =
        0.5 * std::exp((std::floor(log10) - precision + 1) * std::numbers::ln10 - double(shift) * std::numbers::ln2);
    return std::max(shown, significant);
}

// The label's "A∠φ", in the program's number text.
QString ValueText(const Reading& reading, const FormatSettings& settings)
{
    const int precision = settings.Precision();
    const int digits = settings.Digits();
    const Separators separators = settings.LocaleSeparators();
    const auto text = [&](Extended x) { return QString::fromStdString(FormatNumber(x, precision, digits, separators)); };
    QString modulus, argument;
    if (reading.Polar()) {
        modulus = text(reading.a);
        argument = text(reading.b);
    } else {
        try {
            modulus = text(ModulusOfAnySize(reading.a, reading.b));
        } catch (const std::exception&) {
            modulus = QStringLiteral("INF");
        }
        argument = text(RadToUnits(Atan2(reading.b, reading.a), settings));
    }
    return modulus + u'∠' + argument + (settings.Degrees() ? QStringLiteral("°") : QStringLiteral(" рад"));
}

// Expects one of the two real forms, as Form() gives; Unknown would come back as Exponential.
PanelForm Other(PanelForm form)
{
    return form == PanelForm::Exponential ? PanelForm::Algebraic : PanelForm::Exponential;
}

// Whether two readings of one panel are the same point within what the digits
// the four texts show allow. Compared at the panel's own scale: beside a
// number of 1e4000 both points would be zero in double.
bool Agree(const NumberPanel& panel, const Reading& polar, const Reading& algebraic, const FormatSettings& settings,
           int shift)
{
    const auto halfUnit = [&](Field field, int fieldShift) { return RoundingOf(panel.Text(field), settings, fieldShift); };
    const QPointF p = polar.Scaled(shift);
    const QPointF q = algebraic.Scaled(shift);
    const double angleHalfUnit = halfUnit(Field::Pwr, 0) * (settings.Degrees() ? std::numbers::pi / 180 : 1.0);
    const double allowed = halfUnit(Field::Real, shift) + halfUnit(Field::Img, shift) + halfUnit(Field::Abs, shift) +
                           std::abs(ScaledDouble(polar.a, shift)) * angleHalfUnit +
                           1e-12 * (std::hypot(p.x(), p.y()) + std::hypot(q.x(), q.y()));
    return std::max(std::abs(p.x() - q.x()), std::abs(p.y() - q.y())) <= allowed;
}

}  // namespace

// Undoes the scene's scaling by multiplying with 2^shift: at shift 3, 0.75 becomes 6. A result
// beyond the range of double becomes infinite or zero, which is why the scene keeps scaled points.
QPointF DiagramScene::Plane(QPointF scaled) const
{
    return {std::ldexp(scaled.x(), shift), std::ldexp(scaled.y(), shift)};
}

QString DiagramScene::Description() const
{
    QStringList parts;
    for (const DiagramArrow& arrow : arrows) {
        // A left-out arrow's note says "не нарисовано" and why.
        QString part = arrow.name + QStringLiteral(": ");
        if (arrow.drawn) {
            part += arrow.value + QStringLiteral(" (") + FormName(arrow.form) + u')';
            if (!arrow.note.isEmpty()) part += QStringLiteral(", ") + arrow.note;
        } else {
            part += arrow.note;
        }
        parts << part;
    }
    // Without the check, None would add an empty part and leave a stray "; " before the full stop.
    if (construction != Construction::None) parts << ConstructionText(construction);
    return QStringLiteral("Векторная диаграмма. ") + parts.join(QStringLiteral("; ")) + u'.';
}

QString ConstructionText(Construction construction)
{
    switch (construction) {
    case Construction::Sum: return QStringLiteral("Ответ = Число 1 + Число 2: параллелограмм");
    case Construction::Difference: return QStringLiteral("Ответ = Число 1 − Число 2: параллелограмм с −Число 2");
    case Construction::Product: return QStringLiteral("Ответ = Число 1 × Число 2: аргументы складываются");
    case Construction::Ratio: return QStringLiteral("Ответ = Число 1 / Число 2: аргументы вычитаются");
    case Construction::ParallelSum: return QStringLiteral("Ответ = Число 1 ∥ Число 2: ветви и их параллельная сумма");
    case Construction::None: break;
    }
    return {};
}

DiagramScene BuildDiagram(const std::array<const NumberPanel*, 3>& panels, const DiagramState& state,
                          const FormatSettings& settings)
{
    DiagramScene scene;
    static const std::array<QString, 3> names{QStringLiteral("Число 1"), QStringLiteral("Число 2"),
                                              QStringLiteral("Ответ")};

    std::array<Reading, 3> drawn, other;
    for (std::size_t i = 0; i < 3; ++i) {
        const Reading polar = ReadForm(*panels[i], PanelForm::Exponential, settings);
        const Reading algebraic = ReadForm(*panels[i], PanelForm::Algebraic, settings);
        PanelForm form = state.lastWritten[i];
        if (form == PanelForm::Unknown) {
            // Nothing written yet: a form that reads wins over one that does
            // not, a form that says something over one left at zero, and the
            // exponential form, read first in the panel, over the algebraic.
            const auto isZero = [](const Reading& r) { return r.a.IsZero() && (r.Polar() || r.b.IsZero()); };
            form = polar.ok && (!algebraic.ok || !isZero(polar) || isZero(algebraic)) ? PanelForm::Exponential
                   : algebraic.ok                                                      ? PanelForm::Algebraic
                                                                                       : PanelForm::Exponential;
        }
        drawn[i] = form == PanelForm::Exponential ? polar : algebraic;
        other[i] = form == PanelForm::Exponential ? algebraic : polar;
    }

    // The construction: the operation run again on copies of the operands, as
    // the action read them; an operation that fails now shows nothing.
    std::array<Reading, 3> operand;  // number 1, number 2, the answer made
    Construction construction = state.construction;
    if (construction != Construction::None) {
        const bool exponential = construction == Construction::Product || construction == Construction::Ratio;
        const PanelForm form = exponential ? PanelForm::Exponential : PanelForm::Algebraic;
        const PanelCopy n1(*panels[0]), n2(*panels[1]);
        PanelCopy answer;
        try {
            switch (construction) {
            case Construction::Sum: SumOrDifference(n1, n2, answer, 1, settings); break;
            case Construction::Difference: SumOrDifference(n1, n2, answer, -1, settings); break;
            case Construction::Product: Product(n1, n2, answer, settings); break;
            case Construction::Ratio: Ratio(n1, n2, answer, settings); break;
            case Construction::ParallelSum: ParallelSum(n1, n2, answer, settings); break;
            case Construction::None: break;
            }
            operand = {ReadForm(n1, form, settings), ReadForm(n2, form, settings), ReadForm(answer, form, settings)};
        } catch (const std::exception&) {
            construction = Construction::None;
        }
        if (!operand[0].ok || !operand[1].ok || !operand[2].ok) construction = Construction::None;
    }
    scene.construction = construction;

    // One scale for everything drawn: the largest exponent comes to 2^0.
    int exponent = kZeroExponent;
    for (std::size_t i = 0; i < 3; ++i) {
        if (drawn[i].ok) exponent = std::max(exponent, drawn[i].exponent);
        if (other[i].ok) exponent = std::max(exponent, other[i].exponent);
        if (construction != Construction::None) exponent = std::max(exponent, operand[i].exponent);
    }
    scene.shift = exponent == kZeroExponent ? 0 : exponent;

    for (std::size_t i = 0; i < 3; ++i) {
        DiagramArrow& arrow = scene.arrows[i];
        arrow.name = names[i];
        arrow.form = drawn[i].form;
        arrow.otherDrawn = other[i].ok;
        if (other[i].ok) arrow.other = other[i].Scaled(scene.shift);
        if (!drawn[i].ok) {
            arrow.note = QStringLiteral("не нарисовано: ") + drawn[i].failure;
            continue;
        }
        arrow.drawn = true;
        arrow.end = drawn[i].Scaled(scene.shift);
        const QPointF own = drawn[i].Scaled(drawn[i].exponent == kZeroExponent ? 0 : drawn[i].exponent);
        const double length = std::hypot(own.x(), own.y());
        if (length > 0) arrow.direction = own / length;
        arrow.value = ValueText(drawn[i], settings);
        const Reading& polar = drawn[i].Polar() ? drawn[i] : other[i];
        const Reading& algebraic = drawn[i].Polar() ? other[i] : drawn[i];
        const int panelExponent = std::max(polar.exponent, algebraic.exponent);
        if (!other[i].ok) {
            arrow.disagrees = true;
            arrow.note = QString::fromUtf16(kDisagreementNote) + QStringLiteral(" (") + FormName(Other(arrow.form)) +
                         QStringLiteral(": ") + other[i].failure + u')';
        } else if (!Agree(*panels[i], polar, algebraic, settings, panelExponent == kZeroExponent ? 0 : panelExponent)) {
            arrow.disagrees = true;
            arrow.note = QString::fromUtf16(kDisagreementNote);
        }
    }

    switch (construction) {
    case Construction::Sum:
    case Construction::Difference:
    case Construction::ParallelSum:
        scene.first = operand[0].Scaled(scene.shift);
        scene.second = operand[1].Scaled(scene.shift);
        if (construction == Construction::Difference) scene.second = -scene.second;
        scene.tip = construction == Construction::ParallelSum ? operand[2].Scaled(scene.shift)
                                                              : scene.first + scene.second;
        break;
    case Construction::Product:
    case Construction::Ratio:
        scene.firstAngle = operand[0].radians;
        scene.secondAngle = operand[1].radians;
        scene.answerAngle = operand[2].radians;
        break;
    case Construction::None: break;
    }
    return scene;
}

}  // namespace phasorix
