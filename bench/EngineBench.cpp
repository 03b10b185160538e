// The engine's two back ends side by side, and against the C library, on the
// same inputs in one run. Compare per-call times within the run:
//   FormatNumber / snprintf("%.18Lg") and ParseNumber / strtold, x87 back end;
//   portable / x87 for each conversion and action.
// The actions (">>", "<<", the parallel sum) show the cost of the correctly
// rounded sine, cosine and atan2.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "BackendProbe.h"
#include "Float80.h"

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

}  // namespace
