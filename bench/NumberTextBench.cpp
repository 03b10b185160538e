// FormatNumber and ParseNumber against the C library's long double routines
// on the same mixed values and texts. Compare the per-call times within one
// run: FormatNumber / snprintf("%.18Lg") and ParseNumber / strtold.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "Extended.h"
#include "NumberText.h"

namespace {

// Magnitudes from the tiny to the huge, as field results come: short
// decimals, long fractions, results of divisions, scientific extremes.
std::vector<long double> MixedValues()
{
    // 1e4000L and 1e-4000L lie far outside the range of double, so they exercise exponents that
    // only the extended format holds.
    std::vector<long double> values = {0.0L, 1.0L, -2.5L, 3.14159L, 1234.5L, -98765.4321L, 2.0L / 3,
                                       1e-7L, 6.02214076e23L, 1e-300L, -1e100L, 987654321.987654L,
                                       phasorix::kPi, 1e4000L, 1e-4000L};
    // The fixed seed makes each call yield the same values within a run, so the texts built by
    // MixedTexts come from the very numbers in kValues.
    std::mt19937_64 random(42);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    std::uniform_int_distribution<int> exponent(-30, 30);
    // With the 15 values listed above, this makes 256.
    for (int i = 0; i < 241; ++i) {
        long double v = mantissa(random);
        int e = exponent(random);
        for (; e > 0; --e) v *= 10;
        for (; e < 0; ++e) v /= 10;
        values.push_back(v);
    }
    return values;
}

std::vector<std::string> MixedTexts()
{
    const phasorix::Separators separators{".", ""};
    std::vector<std::string> texts;
    const auto values = MixedValues();
    // Precision runs through 4 to 12 and digits through 0 to 12. Index 20, for example, gets
    // precision 6 and digits 7. As 9 and 13 share no factor, a pairing comes back only after 117
    // values.
    for (std::size_t i = 0; i < values.size(); ++i)
        texts.push_back(phasorix::FormatNumber(values[i], 4 + static_cast<int>(i % 9), static_cast<int>(i % 13),
                                               separators));
    texts.insert(texts.end(), {"12", " -1.5 ", "0001E0000005", "2.5E-3", "1E4932", "99999999999999999999"});
    return texts;
}

const std::vector<long double> kValues = MixedValues();
const std::vector<std::string> kTexts = MixedTexts();

void BM_FormatNumber(benchmark::State& state)
{
    const phasorix::Separators separators;
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(phasorix::FormatNumber(kValues[i], 12, 12, separators));
        // Wrapping by comparison keeps an integer division out of the timed loop.
        if (++i == kValues.size()) i = 0;
    }
}
BENCHMARK(BM_FormatNumber);

void BM_Snprintf18Lg(benchmark::State& state)
{
    char buffer[64];
    std::size_t i = 0;
    for (auto _ : state) {
        std::snprintf(buffer, sizeof buffer, "%.18Lg", kValues[i]);
        // FormatNumber returns a string, so building one here charges both sides for it.
        benchmark::DoNotOptimize(std::string(buffer));
        if (++i == kValues.size()) i = 0;
    }
}
BENCHMARK(BM_Snprintf18Lg);

void BM_ParseNumber(benchmark::State& state)
{
    const phasorix::Separators separators{".", ""};
    std::size_t i = 0;
    for (auto _ : state) {
        // The empty thousands separator matches the one the texts were written with.
        benchmark::DoNotOptimize(phasorix::ParseNumber(kTexts[i], separators));
        if (++i == kTexts.size()) i = 0;
    }
}
BENCHMARK(BM_ParseNumber);

void BM_Strtold(benchmark::State& state)
{
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::strtold(kTexts[i].c_str(), nullptr));
        if (++i == kTexts.size()) i = 0;
    }
}
BENCHMARK(BM_Strtold);

}  // namespace
