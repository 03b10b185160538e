// The conversions and operations over plain holders that record every read
// and write, so the order of parses, setting reads and writes is visible.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfenv>
#include <map>
#include <string>
#include <vector>

#include "Conversions.h"
#include "Extended.h"
#include "Failures.h"
#include "NumberText.h"
#include "Operations.h"
#include "Panel.h"

namespace {

using namespace phasorix;

using Log = std::vector<std::string>;

// Supplies the field part of each log entry, so the expected logs in the tests depend on these
// exact spellings. The switch has no default; a value outside the four enumerators falls through
// to "?".
const char* FieldName(Field field)
{
    switch (field) {
    case Field::Abs: return "Abs";
    case Field::Pwr: return "Pwr";
    case Field::Real: return "Real";
    case Field::Img: return "Img";
    }
    return "?";
}

// A panel that keeps its four texts in memory and logs each access made through the NumberPanel
// interface. Set and operator[] bypass the log, so a test can prepare and inspect a panel without
// adding entries to the traffic it is checking.
class Holder : public NumberPanel {
public:
    // The log is held by reference and shared with the other holders and the settings, which is
    // what puts all their entries into one sequence. It must outlive the holder.
    Holder(std::string name, Log& log) : name_(std::move(name)), log_(log) {}

    // Replaces all four texts at once, so nothing from an earlier row survives into the next one.
    void Set(const std::string& abs, const std::string& pwr, const std::string& real, const std::string& img)
    {
        texts_ = {{Field::Abs, abs}, {Field::Pwr, pwr}, {Field::Real, real}, {Field::Img, img}};
    }
    std::string Text(Field field) const override
    {
        // Appending is possible in a const method because log_ is a reference: constness covers
        // the reference, not the vector it refers to.
        log_.push_back("read " + name_ + "." + FieldName(field));
        return texts_.at(field);
    }
    void SetText(Field field, const std::string& text) override
    {
        // The entry carries the formatted text, as in "write A.Abs=6.0000", so one comparison with
        // an expected log checks order and result together.
        log_.push_back("write " + name_ + "." + FieldName(field) + "=" + text);
        texts_[field] = text;
    }
    const std::string& operator[](Field field) const { return texts_.at(field); }

private:
    std::string name_;
    Log& log_;
    // All four keys exist from the start, so at() finds its field even on a holder that was never
    // given texts by Set.
    std::map<Field, std::string> texts_{{Field::Abs, "0"}, {Field::Pwr, "0"}, {Field::Real, "0"}, {Field::Img, "0"}};
};

// Settings that a test changes through the public fields while the code under test reads them
// through the logging getters. LocaleSeparators logs nothing, so expected logs contain no entry
// for it.
class Settings : public FormatSettings {
public:
    explicit Settings(Log& log) : log_(log) {}
    // The comma operator runs push_back first and then yields the field, so the entry is recorded
    // before the caller gets the value.
    bool Degrees() const override { return log_.push_back("Degrees"), degrees; }
    int Precision() const override { return log_.push_back("Precision"), precision; }
    int Digits() const override { return log_.push_back("Digits"), digits; }
    Separators LocaleSeparators() const override { return separators; }

    bool degrees = true;
    int precision = 4;
    int digits = 4;
    Separators separators;

private:
    Log& log_;
};

// The Run methods bind each operation to the fixture's panels, giving them one signature that the
// tables can store as a member pointer. They are public because a test body is a member of a
// derived class, which may not form &Actions::RunRatio from a protected member.
class Actions : public ::testing::Test {
public:
    void RunProduct() { Product(n1, n2, answer, settings); }
    void RunRatio() { Ratio(n1, n2, answer, settings); }
    // The sign argument selects the operation: 1 adds number 2, and -1 in RunDifference subtracts
    // it.
    void RunSum() { SumOrDifference(n1, n2, answer, 1, settings); }
    void RunDifference() { SumOrDifference(n1, n2, answer, -1, settings); }
    void RunParallel() { ParallelSum(n1, n2, answer, settings); }

protected:
    void SetUp() override { EstablishFloatEnvironment(); }

    // Runs an action and returns its log without the setting reads.
    template <typename F>
    Log PanelTraffic(F action)
    {
        // Drops whatever earlier actions logged, so several actions can be checked one after
        // another in the same test.
        log.clear();
        action();
        Log traffic;
        // rfind with position 0 can match only at the start of the entry, which makes it a prefix
        // test. "Degrees", "Digits" and "Precision" match neither prefix and are left out.
        for (const auto& entry : log)
            if (entry.rfind("read", 0) == 0 || entry.rfind("write", 0) == 0) traffic.push_back(entry);
        return traffic;
    }

    // Declared before the settings and holders because they keep references to it: members are
    // built in this order and destroyed in reverse, so the log exists as long as its users do.
    Log log;
    Settings settings{log};
    Holder n1{"1", log}, n2{"2", log}, answer{"A", log};
};

TEST_F(Actions, ExponentialToAlgebraicReadsArgumentThenModulusAndSettingsAtEachUse)
{
    n1.Set("2", "30", "old", "old");
    ExponentialToAlgebraic(n1, settings);
    // Digits and Precision are read afresh for each written field, not once per conversion. The
    // real part is 2·cos 30° = 1.73205…; precision 4 rounds it to 1.732 and the four decimals then
    // pad it, giving 1.7320 and not 1.7321.
    EXPECT_EQ(log, (Log{"read 1.Pwr", "read 1.Abs", "Degrees", "Digits", "Precision", "write 1.Real=1.7320",
                        "Degrees", "Digits", "Precision", "write 1.Img=1.0000"}));
}

TEST_F(Actions, AlgebraicToExponentialReadsRealThenImaginary)
{
    n1.Set("old", "old", "3", "4");
    AlgebraicToExponential(n1, settings);
    // The modulus needs no angle unit, so Degrees is first read after it has been written. The
    // argument of 3+j4 is 53.1301…°, which four significant digits cut to 53.13 and four decimals
    // pad to 53.1300.
    EXPECT_EQ(log, (Log{"read 1.Real", "read 1.Img", "Digits", "Precision", "write 1.Abs=5.0000", "Degrees",
                        "Digits", "Precision", "write 1.Pwr=53.1300"}));
}

TEST_F(Actions, ConversionExamples)
{
    // The zero rows pin the sign rules of the two-argument arctangent: with real part -1, an
    // imaginary 0 gives 180 and -0 gives -180, and a real part of -0 turns the origin's argument
    // from 0 into 180. The huge-argument rows expect zero for both parts, which no exact cosine
    // and sine pair could give, so they fix a deliberate result and not a rounding of the true
    // one.
    struct Row {
        const char* name;
        bool degrees;
        const char *abs, *pwr, *real, *img;  // inputs of the form converted from
        // Chooses the direction of the conversion, and with it which pair of inputs counts and
        // which pair of fields out1 and out2 are compared with.
        bool toAlgebraic;
        const char *out1, *out2;  // edReal, edImg or edAbs, edPwr
    } rows[] = {
        {"quarter turn", true, "1", "90", "", "", true, "0.0000", "1.0000"},
        {"negative real axis", true, "", "", "-1", "0", false, "1.0000", "180.0000"},
        {"negative zero imaginary", true, "", "", "-1", "-0", false, "1.0000", "-180.0000"},
        {"origin", true, "", "", "0", "0", false, "0.0000", "0.0000"},
        {"negative zero real", true, "", "", "-0", "0", false, "0.0000", "180.0000"},
        {"negative zero real in radians", false, "", "", "-0", "0", false, "0.0000", "3.1420"},
        {"radians", false, "2", "3.14159", "", "", true, "-2.0000", "0.0000"},
        {"negative modulus", true, "-1", "0", "", "", true, "-1.0000", "0.0000"},
        {"huge argument in degrees", true, "1", "1e21", "", "", true, "0.0000", "0.0000"},
        {"huge argument in radians", false, "1", "1e19", "", "", true, "0.0000", "0.0000"},
        {"5e4931 radians", false, "1", "5e4931", "", "", true, "0.0000", "0.0000"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Set for each row because all rows share one fixture; otherwise a radians row would
        // change the unit for the rows after it.
        settings.degrees = row.degrees;
        n1.Set(row.abs, row.pwr, row.real, row.img);
        if (row.toAlgebraic) {
            ExponentialToAlgebraic(n1, settings);
            EXPECT_EQ(n1[Field::Real], row.out1);
            EXPECT_EQ(n1[Field::Img], row.out2);
        } else {
            AlgebraicToExponential(n1, settings);
            EXPECT_EQ(n1[Field::Abs], row.out1);
            EXPECT_EQ(n1[Field::Pwr], row.out2);
        }
    }
}

TEST_F(Actions, CosineRemainderOfAQuarterTurnShowsAsUnsignedZeroAtEveryDigits)
{
    n1.Set("1", "90", "", "");
    // The cosine of a rounded quarter turn is a tiny remainder, not an exact zero. Running from no
    // decimals up to 12, with precision 12, checks that it stays hidden at each of these widths.
    for (int digits = 0; digits <= 12; ++digits) {
        settings.digits = digits;
        settings.precision = 12;
        ExponentialToAlgebraic(n1, settings);
        // The minus sign is looked for in the text itself, so this check does not depend on how
        // parsing treats a negative zero.
        EXPECT_EQ(n1[Field::Real].find('-'), std::string::npos) << n1[Field::Real];
        EXPECT_TRUE(ParseNumber(n1[Field::Real], settings.separators).IsZero()) << digits;
    }
}

TEST_F(Actions, OperationsReadEachTextWhenItsStepComes)
{
    // The two forms on a panel are set independently and need not describe the same number.
    // Product and ratio use 2∠30 and 3∠60, giving 6∠90 and 0.6667∠-30; the others use 1+j and 1-j,
    // giving 2, j2 and, in parallel, 2/2 = 1.
    n1.Set("2", "30", "1", "1");
    n2.Set("3", "60", "1", "-1");
    // Product, ratio, sum and difference write their first field before reading the texts for the
    // second, so a bad second text leaves a half-updated answer. The parallel sum reads all four
    // texts before its first write. The failure table below relies on this difference.
    EXPECT_EQ(PanelTraffic([&] { RunProduct(); }),
              (Log{"read 1.Abs", "read 2.Abs", "write A.Abs=6.0000", "read 1.Pwr", "read 2.Pwr", "write A.Pwr=90.0000"}));
    EXPECT_EQ(PanelTraffic([&] { RunRatio(); }), (Log{"read 1.Abs", "read 2.Abs", "write A.Abs=0.6667", "read 1.Pwr",
                                                      "read 2.Pwr", "write A.Pwr=-30.0000"}));
    EXPECT_EQ(PanelTraffic([&] { RunSum(); }), (Log{"read 1.Real", "read 2.Real", "write A.Real=2.0000", "read 1.Img",
                                                    "read 2.Img", "write A.Img=0.0000"}));
    EXPECT_EQ(PanelTraffic([&] { RunDifference(); }), (Log{"read 1.Real", "read 2.Real", "write A.Real=0.0000",
                                                           "read 1.Img", "read 2.Img", "write A.Img=2.0000"}));
    EXPECT_EQ(PanelTraffic([&] { RunParallel(); }), (Log{"read 1.Real", "read 1.Img", "read 2.Real", "read 2.Img",
                                                         "write A.Real=1.0000", "write A.Img=0.0000"}));
}

// Each row of the engine's table names its function's reads and writes in
// the order the function does them: the record of the work and the diagram
// take them from the row. A one-operand row never reads number 2.
TEST_F(Actions, EachRowNamesItsActionsReadsAndWritesInOrder)
{
    // Spells a table step in the same form as a Holder's log entry, minus the written text, so
    // both sequences can be compared as plain strings.
    const auto step = [](const FieldStep& s) {
        const char* panel = s.panel == Operand::Number1 ? "1" : s.panel == Operand::Number2 ? "2" : "A";
        return std::string(s.panel == Operand::Answer ? "write " : "read ") + panel + "." + FieldName(s.field);
    };
    for (const Operation& operation : kOperations) {
        SCOPED_TRACE(std::string(operation.name));
        // The values must let each operation succeed: modulus 5 keeps the ratio from dividing by
        // zero, and 3+j4 plus 1-j is 4+j3, a non-zero divisor for the parallel sum.
        n1.Set("2", "30", "3", "4");
        n2.Set("5", "60", "1", "-1");
        Log traffic = PanelTraffic([&] { operation.action(n1, n2, answer, settings); });
        // Cuts the text off write entries. A read entry has no '=', so find returns npos and
        // substr keeps the whole entry.
        for (std::string& entry : traffic) entry = entry.substr(0, entry.find('='));
        Log named;
        for (const FieldStep& s : operation.steps) named.push_back(step(s));
        EXPECT_EQ(traffic, named);
        // Derives the arity from the steps: it starts at 1 and becomes 2 as soon as one step
        // touches number 2.
        int operands = 1;
        for (const FieldStep& s : operation.steps) operands = std::max(operands, s.panel == Operand::Number2 ? 2 : 1);
        EXPECT_EQ(operation.arity, operands);
        // Compares addresses, so the lookup has to return the table's own row. Two rows sharing a
        // name would fail here, since one lookup cannot return both.
        EXPECT_EQ(OperationNamed(operation.name), &operation);
    }
}

// The conjugate flips the imaginary part's sign, a zero's too, and writes
// nothing until both parts have parsed.
TEST_F(Actions, TheConjugateFlipsTheImaginaryPartsSign)
{
    // The sign flip of a zero is not visible in the text: an imaginary part of 0 becomes a
    // negative zero but still shows as 0.0000. That is why the sign bit is checked separately
    // after the loop.
    const struct {
        const char *real, *img, *outReal, *outImg;
    } rows[] = {
        {"30", "40", "30.0000", "-40.0000"},
        {"-5", "-2.5", "-5.0000", "2.5000"},
        {"3", "0", "3.0000", "0.0000"},
        {"0", "-0", "0.0000", "0.0000"},
        {"0.00001", "1", "0.0000", "-1.0000"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.real) + " " + row.img);
        n1.Set("old", "old", row.real, row.img);
        answer.Set("old", "old", "old", "old");
        Conjugate(n1, n2, answer, settings);
        EXPECT_EQ(answer[Field::Real], row.outReal);
        EXPECT_EQ(answer[Field::Img], row.outImg);
        EXPECT_EQ(answer[Field::Abs], "old");
        EXPECT_EQ(answer[Field::Pwr], "old");
    }
    // The sign of a zero flips as any other's.
    EXPECT_TRUE((-Extended()).SignBit());
    // The real part is valid and the imaginary part is not, so a conjugate that wrote the real
    // part before parsing the other would replace "old" and be caught.
    n1.Set("old", "old", "1", "abc");
    answer.Set("old", "old", "old", "old");
    EXPECT_THROW(Conjugate(n1, n2, answer, settings), EConvertError);
    EXPECT_EQ(answer[Field::Real], "old");
}

TEST_F(Actions, OperationResults)
{
    // The product's argument is the plain sum 170 + 170 = 340, not brought back to -20. For 10 ||
    // j10 the result is j100 / (10 + j10) = 5 + j5. The last ratio, 1e-4000 / 1e1000 = 1e-5000, is
    // too small to represent and becomes zero without an exception, while its argument still gives
    // 7 - 2 = 5.
    struct Row {
        const char* name;
        void (Actions::*run)();
        const char *a1, *b1, *a2, *b2;  // real and imaginary parts (or modulus and argument)
        const char *out1, *out2;
    } rows[] = {
        {"product keeps 340", &Actions::RunProduct, "1", "170", "1", "170", "1.0000", "340.0000"},
        {"parallel 100 || 100", &Actions::RunParallel, "100", "0", "100", "0", "50.0000", "0.0000"},
        {"parallel 10 || j10", &Actions::RunParallel, "10", "0", "0", "10", "5.0000", "5.0000"},
        {"parallel with zero", &Actions::RunParallel, "0", "0", "5", "3", "0.0000", "0.0000"},
        {"sum with thousands", &Actions::RunSum, "999", "0", "1", "0", "1,000.0000", "0.0000"},
        {"difference of equal huge parts", &Actions::RunDifference, "1e4932", "1", "1e4932", "0", "0.0000", "1.0000"},
        {"ratio underflows silently", &Actions::RunRatio, "1e-4000", "7", "1e1000", "2", "0.0000", "5.0000"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The form is worked out from the member pointer, so a row for another action in modulus
        // and argument form needs that action added here; otherwise its inputs would go into the
        // real and imaginary fields.
        const bool exponential = row.run == &Actions::RunProduct || row.run == &Actions::RunRatio;
        const Field first = exponential ? Field::Abs : Field::Real;
        const Field second = exponential ? Field::Pwr : Field::Img;
        if (exponential) {
            n1.Set(row.a1, row.b1, "0", "0");
            n2.Set(row.a2, row.b2, "0", "0");
        } else {
            n1.Set("0", "0", row.a1, row.b1);
            n2.Set("0", "0", row.a2, row.b2);
        }
        // The marker "old" is a text no action here produces, so a field that still holds it was
        // not written.
        answer.Set("old", "old", "old", "old");
        (this->*row.run)();
        EXPECT_EQ(answer[first], row.out1);
        EXPECT_EQ(answer[second], row.out2);
        // An operation writes only the two fields of its own form.
        EXPECT_EQ(answer[exponential ? Field::Real : Field::Abs], "old");
        EXPECT_EQ(answer[exponential ? Field::Img : Field::Pwr], "old");
    }
}

TEST_F(Actions, ParallelSumWorksInRadiansWhateverTheDegreesSetting)
{
    n1.Set("0", "0", "10", "0");
    n2.Set("0", "0", "0", "10");
    settings.degrees = false;
    RunParallel();
    EXPECT_EQ(answer[Field::Real], "5.0000");
    EXPECT_EQ(answer[Field::Img], "5.0000");
    // The log was not cleared, but Set adds nothing to it, so it holds the entries of this one
    // run. The matching result alone would not prove that the setting was left unread.
    for (const auto& entry : log) EXPECT_NE(entry, "Degrees");
}

// A number panel's four texts, as a failure row gives them; a field it does
// not name reads "0", as a fresh panel's.
struct PanelTexts {
    // Defaults on the members let a row name just the fields its action uses through designated
    // initializers.
    const char* abs = "0";
    const char* pwr = "0";
    const char* real = "0";
    const char* img = "0";
};

// The answer's four texts after a failure; a field it does not name still
// reads "old", the text it had before the action.
struct AnswerTexts {
    const char* abs = "old";
    const char* pwr = "old";
    const char* real = "old";
    const char* img = "old";
};

// Which texts a failing action leaves new: each row runs an action on number
// 1 and number 2, fails with a message that holds `failsWith`, and leaves the
// answer's texts as `leavesAnswer` says (untouched unless it names a field).
struct FailureRow {
    const char* what;
    void (Actions::*run)();
    PanelTexts number1, number2;
    const char* failsWith;
    AnswerTexts leavesAnswer = {};
};

TEST_F(Actions, FailuresLeaveExactlyTheTextsWrittenBeforeTheFailingStep)
{
    // The part of the conversion message that does not depend on the rejected text, so one
    // fragment serves all rows with a bad number.
    const char* const convert = "is not a valid";
    // The limits follow from the range of the extended type: 1e4932 still parses, but twice that
    // overflows. In the parallel rows the sum of the operands is squared: for 1e2466 each square,
    // 1e4932, fits, while (2e2466)² = 4e4932 does not. For 1e-2480 the squares vanish to zero, so
    // the division is 0/0 and reports an invalid operation, not a division by zero.
    const FailureRow rows[] = {
        {.what = "ratio 5/0", .run = &Actions::RunRatio,
         .number1 = {.abs = "5", .pwr = "1"}, .number2 = {.abs = "0", .pwr = "2"},
         .failsWith = "Floating point division by zero"},
        {.what = "ratio 0/0", .run = &Actions::RunRatio,
         .number1 = {.abs = "0", .pwr = "1"}, .number2 = {.abs = "0", .pwr = "2"},
         .failsWith = "Invalid floating point operation"},
        {.what = "ratio 0/-0", .run = &Actions::RunRatio,
         .number1 = {.abs = "0", .pwr = "1"}, .number2 = {.abs = "-0", .pwr = "2"},
         .failsWith = "Invalid floating point operation"},
        {.what = "ratio by a subnormal", .run = &Actions::RunRatio,
         .number1 = {.abs = "1", .pwr = "1"}, .number2 = {.abs = "1e-4940", .pwr = "2"},
         .failsWith = "Floating point overflow"},
        {.what = "ratio, bad second modulus", .run = &Actions::RunRatio,
         .number1 = {.abs = "1", .pwr = "1"}, .number2 = {.abs = "x", .pwr = "2"},
         .failsWith = convert},
        {.what = "ratio, bad argument", .run = &Actions::RunRatio,
         .number1 = {.abs = "1", .pwr = "1"}, .number2 = {.abs = "2", .pwr = "y"},
         .failsWith = convert, .leavesAnswer = {.abs = "0.5000"}},
        {.what = "product overflow", .run = &Actions::RunProduct,
         .number1 = {.abs = "1e2500", .pwr = "1"}, .number2 = {.abs = "1e2500", .pwr = "2"},
         .failsWith = "Floating point overflow"},
        {.what = "product, bad argument", .run = &Actions::RunProduct,
         .number1 = {.abs = "2", .pwr = "abc"}, .number2 = {.abs = "3", .pwr = "2"},
         .failsWith = convert, .leavesAnswer = {.abs = "6.0000"}},
        {.what = "product, argument overflow", .run = &Actions::RunProduct,
         .number1 = {.abs = "2", .pwr = "1e4932"}, .number2 = {.abs = "3", .pwr = "1e4932"},
         .failsWith = "Floating point overflow", .leavesAnswer = {.abs = "6.0000"}},
        {.what = "sum overflow", .run = &Actions::RunSum,
         .number1 = {.real = "1e4932", .img = "0"}, .number2 = {.real = "1e4932", .img = "0"},
         .failsWith = "Floating point overflow"},
        {.what = "sum, bad imaginary part", .run = &Actions::RunSum,
         .number1 = {.real = "1", .img = ""}, .number2 = {.real = "2", .img = "0"},
         .failsWith = convert, .leavesAnswer = {.real = "3.0000"}},
        {.what = "sum, imaginary overflow", .run = &Actions::RunSum,
         .number1 = {.real = "1", .img = "1e4932"}, .number2 = {.real = "2", .img = "1e4932"},
         .failsWith = "Floating point overflow", .leavesAnswer = {.real = "3.0000"}},
        {.what = "difference, imaginary overflow", .run = &Actions::RunDifference,
         .number1 = {.real = "1", .img = "-1e4932"}, .number2 = {.real = "2", .img = "1e4932"},
         .failsWith = "Floating point overflow", .leavesAnswer = {.real = "-1.0000"}},
        {.what = "parallel of opposites", .run = &Actions::RunParallel,
         .number1 = {.real = "0", .img = "10"}, .number2 = {.real = "0", .img = "-10"},
         .failsWith = "Floating point division by zero"},
        {.what = "parallel of zeros", .run = &Actions::RunParallel,
         .number1 = {.real = "0", .img = "0"}, .number2 = {.real = "0", .img = "0"},
         .failsWith = "Invalid floating point operation"},
        {.what = "parallel, squares underflow", .run = &Actions::RunParallel,
         .number1 = {.real = "1e-2480", .img = "0"}, .number2 = {.real = "1e-2480", .img = "0"},
         .failsWith = "Invalid floating point operation"},
        {.what = "parallel, c squared overflows", .run = &Actions::RunParallel,
         .number1 = {.real = "1e2466", .img = "0"}, .number2 = {.real = "1e2466", .img = "0"},
         .failsWith = "Floating point overflow"},
        {.what = "parallel, square overflows", .run = &Actions::RunParallel,
         .number1 = {.real = "2e2466", .img = "0"}, .number2 = {.real = "1", .img = "0"},
         .failsWith = "Floating point overflow"},
        {.what = "parallel, last text bad", .run = &Actions::RunParallel,
         .number1 = {.real = "1", .img = "1"}, .number2 = {.real = "1", .img = "1,5"},
         .failsWith = convert},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        n1.Set(row.number1.abs, row.number1.pwr, row.number1.real, row.number1.img);
        n2.Set(row.number2.abs, row.number2.pwr, row.number2.real, row.number2.img);
        answer.Set("old", "old", "old", "old");
        // EXPECT_THROW would not give access to the message, so the exception is caught by its
        // base class and the row's message fragment tells the kinds of failure apart. ADD_FAILURE
        // is not fatal, so the checks after the block run even if nothing was thrown.
        try {
            (this->*row.run)();
            ADD_FAILURE() << "no failure";
        } catch (const Exception& e) {
            EXPECT_NE(e.Message().find(row.failsWith), std::string::npos) << e.Message();
        }
        // Floating-point exception flags are sticky: one left raised by a failed action could be
        // mistaken for a fault of a later calculation. Underflow is not in the mask.
        EXPECT_EQ(std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW), 0);
        EXPECT_EQ(answer[Field::Abs], row.leavesAnswer.abs);
        EXPECT_EQ(answer[Field::Pwr], row.leavesAnswer.pwr);
        EXPECT_EQ(answer[Field::Real], row.leavesAnswer.real);
        EXPECT_EQ(answer[Field::Img], row.leavesAnswer.img);
    }
}

TEST_F(Actions, ConversionFailuresLeaveThePanelAsTheStepsSay)
{
    // A parse failure of either input leaves all four texts.
    n1.Set("1", "bad", "r", "i");
    EXPECT_THROW(ExponentialToAlgebraic(n1, settings), EConvertError);
    n1.Set("bad", "45", "r", "i");
    EXPECT_THROW(ExponentialToAlgebraic(n1, settings), EConvertError);
    EXPECT_EQ(n1[Field::Real], "r");
    EXPECT_EQ(n1[Field::Img], "i");
    // The argument times pi overflows in degrees only.
    n1.Set("1", "5e4931", "r", "i");
    // 5e4931 times pi is about 1.57e4932, beyond the largest extended value. The same argument in
    // radians skips that multiplication and converts in the examples above.
    EXPECT_THROW(ExponentialToAlgebraic(n1, settings), EOverflow);
    EXPECT_EQ(n1[Field::Real], "r");
    EXPECT_EQ(n1[Field::Img], "i");
    // The squares overflow before the modulus is written, though it would lie in range.
    n1.Set("a", "p", "2e2466", "0");
    // The modulus itself would be 2e2466, but its square, 4e4932, is out of range.
    EXPECT_THROW(AlgebraicToExponential(n1, settings), EOverflow);
    EXPECT_EQ(n1[Field::Abs], "a");
    EXPECT_EQ(n1[Field::Pwr], "p");
    n1.Set("a", "p", "1,5", "0");
    EXPECT_THROW(AlgebraicToExponential(n1, settings), EConvertError);
    EXPECT_EQ(n1[Field::Abs], "a");
}

TEST_F(Actions, ThousandsSeparatorInAnAnswerIsRejectedWhenReadBack)
{
    n1.Set("0", "0", "999", "0");
    n2.Set("0", "0", "1", "0");
    RunSum();
    // Fatal on purpose, because the rest of the test means nothing unless the answer really
    // contains the separator.
    ASSERT_EQ(answer[Field::Real], "1,000.0000");
    try {
        AlgebraicToExponential(answer, settings);
        FAIL() << "read back without complaint";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'1,000.0000' is not a valid floating point value");
    }
    // 1000 has four digits before the point, more than a precision of 3 allows, so the text
    // switches to the exponent form. That form has no thousands separator and can be read back.
    settings.precision = 3;
    RunSum();
    EXPECT_EQ(answer[Field::Real], "1E3");
    AlgebraicToExponential(answer, settings);
    EXPECT_EQ(answer[Field::Abs], "1E3");
}

TEST_F(Actions, SettingsChangeBetweenActionsOnly)
{
    n1.Set("2", "0", "0", "0");
    n2.Set("3", "0", "0", "0");
    settings.digits = 0;
    RunProduct();
    EXPECT_EQ(answer[Field::Abs], "6");
    settings.digits = 2;
    // Formatting happens when an action writes, so the text keeps its zero decimals until the
    // product runs again and gives 6.00.
    EXPECT_EQ(answer[Field::Abs], "6");  // nothing is rewritten by a change
    RunProduct();
    EXPECT_EQ(answer[Field::Abs], "6.00");
    // The first separator is the decimal one, here a comma, and the second, a no-break space,
    // groups thousands. The next input, "2,5", parses only under this setting; 2,5 · 3 with two
    // decimals is then written as "7,50", so reading and writing both follow the change.
    settings.separators = Separators{",", "\u00A0"};
    n1.Set("2,5", "0", "0", "0");
    RunProduct();
    EXPECT_EQ(answer[Field::Abs], "7,50");
}

}  // namespace
