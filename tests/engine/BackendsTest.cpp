// The portable back end against the x87, through the engine's own interface:
// the same bits and the same fault for every operation, the same text from
// FormatNumber for every 80-bit pattern, the same value or rejection from
// ParseNumber, the same answer texts from the actions.
//
// A million operations per function by default; PHASORIX_DIFF_OPERATIONS sets
// another count and PHASORIX_DIFF_SEED another seed.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>

#include "BackendProbe.h"
#include "EngineTest.h"
#include "FloatState.h"
#include "HardOperands.h"

namespace {

using namespace phasorix::probe;
using phasorix::hard_operands::Generate;
using phasorix::hard_operands::Operation;

using phasorix::test::kDiffOperations;
using phasorix::test::kDiffSeed;

const Probe& kX87 = X87Backend();
const Probe& kPortable = PortableBackend();

using phasorix::float80::Hex;

const char* FaultName(Fault fault)
{
    switch (fault) {
    case Fault::None: return "none";
    case Fault::ZeroDivide: return "EZeroDivide";
    case Fault::InvalidOp: return "EInvalidOp";
    case Fault::Overflow: return "EOverflow";
    case Fault::ConvertError: return "EConvertError";
    }
    return "?";
}

std::string Describe(const Outcome& outcome)
{
    return outcome.fault == Fault::None ? Hex(outcome.value) : FaultName(outcome.fault);
}

// A fault carries no value; otherwise the bits must agree.
bool Same(const Outcome& a, const Outcome& b)
{
    return a.fault == b.fault && (a.fault != Fault::None || a.value == b.value);
}

struct Function {
    const char* name;
    Operation operation;
    Outcome (*Probe::*binary)(Bits, Bits);
    Outcome (*Probe::*unary)(Bits);
};

void PrintTo(const Function& function, std::ostream* out)
{
    *out << function.name;
}

class Backends : public ::testing::TestWithParam<Function> {};

TEST_P(Backends, SameBitsAndSameFaults)
{
    const Function& function = GetParam();
    phasorix::test::RunHardOperands(function.name, function.operation, kDiffSeed, kDiffOperations, [&](const auto& operands) {
        const Bits a = operands.a, b = operands.b;
        const Outcome x87 = function.binary ? (kX87.*function.binary)(a, b) : (kX87.*function.unary)(a);
        const Outcome portable = function.binary ? (kPortable.*function.binary)(a, b) : (kPortable.*function.unary)(a);
        return Same(x87, portable) ? std::string() : "x87 " + Describe(x87) + ", portable " + Describe(portable);
    });
}

INSTANTIATE_TEST_SUITE_P(Arithmetic, Backends,
                         ::testing::Values(Function{"Add", Operation::Add, &Probe::add, nullptr},
                                           Function{"Sub", Operation::Sub, &Probe::sub, nullptr},
                                           Function{"Mul", Operation::Mul, &Probe::mul, nullptr},
                                           Function{"Div", Operation::Div, &Probe::div, nullptr},
                                           Function{"Sqrt", Operation::Sqrt, nullptr, &Probe::sqrt}),
                         [](const auto& info) { return std::string(info.param.name); });

// Small deterministic generator for the conversions' inputs.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next()
    {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }

private:
    std::uint64_t state_;
};

TEST(BackendsFormat, SameTextForEveryPattern)
{
    // Refused patterns and NaNs among them leave the x87's invalid flag up
    // (see FormatNumber.WorkedExamples).
    const phasorix::float_state::Kept kept;
    int mismatches = 0;
    for (std::uint64_t i = 0; i < kDiffOperations && mismatches < 10; ++i) {
        // Operands of every kind: hard values, the edges of the range, the
        // encodings the x87 refuses, plain random bits.
        const auto operands = Generate(static_cast<Operation>(i % 5), kDiffSeed + 1, i);
        const Bits value = i % 2 ? operands.a : operands.b;
        Random random(kDiffSeed ^ i);
        const int precision = random.Below(20), digits = random.Below(20);
        const std::string x87 = kX87.format(value, precision, digits);
        const std::string portable = kPortable.format(value, precision, digits);
        if (x87 != portable) {
            ++mismatches;
            ADD_FAILURE() << "FormatNumber #" << i << " of " << Hex(value) << " at " << precision << "/" << digits
                          << ": x87 \"" << x87 << "\", portable \"" << portable << "\"";
        }
    }
}

// Texts as users type and fields show them: short and long digit strings,
// fractions, exponents small and huge, signs, spaces, stray characters.
std::string RandomText(Random& random)
{
    static const char* const kPieces[] = {"0", "1", "5", "9", "12345678901234567890", ".", "e", "E-", "e+",
                                          "-",  "+", " ", "4932", "4951", "500", "x"};
    std::string text;
    const int pieces = 1 + random.Below(8);
    for (int p = 0; p < pieces; ++p) {
        if (random.Below(3) == 0) {
            // A run of random digits, up to the length where the mantissa overflows.
            const int length = random.Below(64) == 0 ? 4000 + random.Below(1000) : 1 + random.Below(30);
            for (int d = 0; d < length; ++d) text += static_cast<char>('0' + random.Below(10));
        } else {
            text += kPieces[random.Below(16)];
        }
    }
    return text;
}

TEST(BackendsParse, SameValueOrRejection)
{
    int mismatches = 0;
    Random random(kDiffSeed);
    const std::uint64_t texts = kDiffOperations / 4;
    for (std::uint64_t i = 0; i < texts && mismatches < 10; ++i) {
        std::string text = RandomText(random);
        // Every other text is a field result, read back.
        if (i % 2) {
            const auto operands = Generate(Operation::Div, kDiffSeed + 2, i);
            text = kX87.format(operands.a, 2 + random.Below(17), random.Below(19));
            std::erase(text, ',');
        }
        const Outcome x87 = kX87.parse(text);
        const Outcome portable = kPortable.parse(text);
        if (!Same(x87, portable)) {
            ++mismatches;
            ADD_FAILURE() << "ParseNumber #" << i << " of \"" << text.substr(0, 80) << "\": x87 " << Describe(x87)
                          << ", portable " << Describe(portable);
        }
    }
}

// Sine, cosine and atan2 go through MPFR with both back ends; what differs is
// the way in and out.
TEST(BackendsTranscendental, SameBits)
{
    const std::uint64_t count = kDiffOperations / 50;
    for (std::uint64_t i = 0; i < count; ++i) {
        const auto operands = Generate(Operation::Div, kDiffSeed + 3, i);
        const Bits a = operands.a, b = operands.b;
        ASSERT_TRUE(Same(kX87.sin(a), kPortable.sin(a))) << "sin " << Hex(a);
        ASSERT_TRUE(Same(kX87.cos(a), kPortable.cos(a))) << "cos " << Hex(a);
        ASSERT_TRUE(Same(kX87.atan2(a, b), kPortable.atan2(a, b))) << "atan2 " << Hex(a) << " " << Hex(b);
    }
}

TEST(BackendsActions, SameAnswerTexts)
{
    Random random(kDiffSeed);
    auto number = [&random] {
        static const char* const kTexts[] = {"0", "-0", "1", "10", "2.5", "-3", "1e-2480", "1e2466", "2e2466",
                                             "5e4931", "1e21", "123456.789", "1e-4940", "x", "1,5", "3.14159"};
        PanelTexts texts;
        for (auto& text : texts) text = kTexts[random.Below(16)];
        return texts;
    };
    const std::uint64_t count = kDiffOperations / 100;
    for (std::uint64_t i = 0; i < count; ++i) {
        const PanelTexts number1 = number(), number2 = number();
        PanelTexts x87 = number1, portable = number1;
        ASSERT_EQ(kX87.toAlgebraic(x87), kPortable.toAlgebraic(portable));
        ASSERT_EQ(x87, portable);
        x87 = portable = number1;
        ASSERT_EQ(kX87.toExponential(x87), kPortable.toExponential(portable));
        ASSERT_EQ(x87, portable);
        PanelTexts x87Answer{"a", "p", "r", "i"}, portableAnswer = x87Answer;
        ASSERT_EQ(kX87.parallelSum(number1, number2, x87Answer), kPortable.parallelSum(number1, number2, portableAnswer));
        ASSERT_EQ(x87Answer, portableAnswer);
    }
}

}  // namespace
