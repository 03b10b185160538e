// The engine's two back ends side by side, and against the C library, on the
// same inputs in one run. Compare per-call times within the run:
//   FormatNumber / snprintf("%.18Lg") and ParseNumber / strtold, x87 back end;
//   portable / x87 for each conversion and action.
// The actions (">>", "<<", the parallel sum) show the cost of the correctly
// rounded sine, cosine and atan2. The system solver, exact and rounded once,
// against the parallel sum: a 6x6 whose coefficients span 1E-4000 to
// 1E4000, and a 3x3 with its determinants, each solved and written.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "BackendProbe.h"
#include "Exact.h"
#include "Float80.h"
#include "Solver.h"

namespace {

using phasorix::float80::Bits;
using phasorix::probe::PanelTexts;
using phasorix::probe::Probe;

// Magnitudes from the tiny to the huge, as field results come: short
// decimals, long fractions, results of divisions, scientific extremes.
std::vector<long double> MixedValues()
{
    std::vector<long double> values = {0.0L, 1.0L, -2.5L, 3.14159L, 1234.5L, -98765.4321L, 2.0L / 3,
                                       1e-7L, 6.02214076e23L, 1e-300L, -1e100L, 987654321.987654L,
                                       0xC90FDAA22168C235p-62L, 1e4000L, 1e-4000L};
    std::mt19937_64 random(42);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    std::uniform_int_distribution<int> exponent(-30, 30);
    for (int i = 0; i < 241; ++i) {
        long double v = mantissa(random);
        int e = exponent(random);
        for (; e > 0; --e) v *= 10;
        for (; e < 0; ++e) v /= 10;
        values.push_back(v);
    }
    return values;
}

const std::vector<long double> kValues = MixedValues();

const std::vector<Bits> kValueBits = [] {
    std::vector<Bits> raw;
    for (long double v : kValues) raw.push_back(phasorix::float80::FromLongDouble(v));
    return raw;
}();

// The values as fields show them, without thousands separators (which the
// parser would refuse).
const std::vector<std::string> kTexts = [] {
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < kValueBits.size(); ++i) {
        std::string text = phasorix::probe::X87Backend().format(kValueBits[i], 4 + static_cast<int>(i % 9),
                                                               static_cast<int>(i % 13));
        std::erase(text, ',');
        texts.push_back(text);
    }
    texts.insert(texts.end(), {"12", " -1.5 ", "0001E0000005", "2.5E-3", "1E4932", "99999999999999999999"});
    return texts;
}();

const Probe* BackEnd(const benchmark::State& state)
{
    return state.range(0) == 0 ? &phasorix::probe::X87Backend() : &phasorix::probe::PortableBackend();
}

void BM_FormatNumber(benchmark::State& state)
{
    const Probe* probe = BackEnd(state);
    state.SetLabel(probe->name);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(probe->format(kValueBits[i], 12, 12));
        if (++i == kValueBits.size()) i = 0;
    }
}
BENCHMARK(BM_FormatNumber)->Arg(0)->Arg(1);

void BM_Snprintf18Lg(benchmark::State& state)
{
    char buffer[64];
    std::size_t i = 0;
    for (auto _ : state) {
        std::snprintf(buffer, sizeof buffer, "%.18Lg", kValues[i]);
        benchmark::DoNotOptimize(std::string(buffer));
        if (++i == kValues.size()) i = 0;
    }
}
BENCHMARK(BM_Snprintf18Lg);

void BM_ParseNumber(benchmark::State& state)
{
    const Probe* probe = BackEnd(state);
    state.SetLabel(probe->name);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(probe->parse(kTexts[i]));
        if (++i == kTexts.size()) i = 0;
    }
}
BENCHMARK(BM_ParseNumber)->Arg(0)->Arg(1);

void BM_Strtold(benchmark::State& state)
{
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::strtold(kTexts[i].c_str(), nullptr));
        if (++i == kTexts.size()) i = 0;
    }
}
BENCHMARK(BM_Strtold);

// ">>" on 2 at 30 degrees: a sine and a cosine.
void BM_ExponentialToAlgebraic(benchmark::State& state)
{
    const Probe* probe = BackEnd(state);
    state.SetLabel(probe->name);
    for (auto _ : state) {
        PanelTexts panel{"2", "30", "0", "0"};
        benchmark::DoNotOptimize(probe->toAlgebraic(panel));
    }
}
BENCHMARK(BM_ExponentialToAlgebraic)->Arg(0)->Arg(1);

// "<<" on 3 + j4: a square root and an atan2.
void BM_AlgebraicToExponential(benchmark::State& state)
{
    const Probe* probe = BackEnd(state);
    state.SetLabel(probe->name);
    for (auto _ : state) {
        PanelTexts panel{"0", "0", "3", "4"};
        benchmark::DoNotOptimize(probe->toExponential(panel));
    }
}
BENCHMARK(BM_AlgebraicToExponential)->Arg(0)->Arg(1);

// 10 || j10: three square roots, three atan2, a sine and a cosine.
void BM_ParallelSum(benchmark::State& state)
{
    const Probe* probe = BackEnd(state);
    state.SetLabel(probe->name);
    const PanelTexts number1{"0", "0", "10", "0"}, number2{"0", "0", "0", "10"};
    for (auto _ : state) {
        PanelTexts answer{"0", "0", "0", "0"};
        benchmark::DoNotOptimize(probe->parallelSum(number1, number2, answer));
    }
}
BENCHMARK(BM_ParallelSum)->Arg(0)->Arg(1);

// The Format settings the probes' actions use: Precision 12, Digits 12,
// degrees.
class BenchSettings : public phasorix::FormatSettings {
public:
    bool Degrees() const override { return true; }
    int Precision() const override { return 12; }
    int Digits() const override { return 12; }
    phasorix::Separators LocaleSeparators() const override { return {}; }
};

phasorix::exact::Complex Exact(long double re, long double im)
{
    using phasorix::exact::Rational;
    return {Rational(phasorix::float80::FromLongDouble(re)), Rational(phasorix::float80::FromLongDouble(im))};
}

// Each row scaled by its own power of ten from 1E-3900 to 1E3900 and each
// column by one from 1E-100 to 1E100: coefficients across 1E-4000..1E4000,
// unknowns in range.
phasorix::LinearSystem WideSystem()
{
    const int rowPowers[6] = {-3900, -2340, -780, 780, 2340, 3900};
    const int columnPowers[6] = {-100, -60, -20, 20, 60, 100};
    const auto power = [](int e) {
        long double p = 1;
        for (; e > 0; --e) p *= 10;
        for (; e < 0; ++e) p /= 10;
        return p;
    };
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    phasorix::LinearSystem system;
    system.order = 6;
    for (int i = 0; i < 6; ++i) {
        for (int j = 0; j < 6; ++j) {
            const long double scale = power(rowPowers[i] + columnPowers[j]);
            system.coefficients.push_back(Exact(mantissa(random) * scale, mantissa(random) * scale));
        }
        system.rightHandSides.push_back(Exact(mantissa(random) * power(rowPowers[i]), mantissa(random) * power(rowPowers[i])));
    }
    return system;
}

void BM_SolveWide6x6(benchmark::State& state)
{
    const BenchSettings settings;
    const phasorix::LinearSystem system = WideSystem();
    for (auto _ : state) benchmark::DoNotOptimize(phasorix::Solve(system, settings));
}
BENCHMARK(BM_SolveWide6x6);

// Two meshes and a third of R, L and C at 50 Hz, as a learner's task gives
// them: the impedances rounded as the fields hold them.
void BM_Solve3x3WithDeterminants(benchmark::State& state)
{
    const BenchSettings settings;
    phasorix::LinearSystem system;
    system.order = 3;
    system.coefficients = {Exact(30, 40.8407044966673121L), Exact(-10, 0), Exact(0, -15.9154943091895336L),
                           Exact(-10, 0), Exact(25, -6.36619772367581343L), Exact(-15, 0),
                           Exact(0, -15.9154943091895336L), Exact(-15, 0), Exact(40, 31.4159265358979324L)};
    system.rightHandSides = {Exact(100, 0), Exact(43.3012701892219323L, 25), Exact(0, -50)};
    for (auto _ : state) benchmark::DoNotOptimize(phasorix::Solve(system, settings));
}
BENCHMARK(BM_Solve3x3WithDeterminants);

}  // namespace
