// What the system of equations costs the learner who presses Решить, in one
// run on Qt's offscreen platform: a 6×6 system whose coefficients span
// 1E−4000 to 1E4000 read from its cells, solved exactly, written and
// recorded (its unknowns made quantities), and a 3×3 with its determinants,
// each against one repaint of the main window, a cost the user already
// waits for. Compare within the run.
#include <benchmark/benchmark.h>

#include <QTableWidget>

#include <cstdlib>

#include "ToolBench.h"
#include "SystemWindow.h"
#include "Unit1.h"
#include "WorkLog.h"

namespace {

using namespace phasorix;

void MainWindowRepaint(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(Form1->grab());
}

// Row i has its diagonal at 10^k_i, the rest of the row 10^(k_i − 3), from
// 1E−4000 to 1E4000: every unknown near 1, every step of the elimination on
// integers of thousands of digits.
SystemGrid WideSixBySix()
{
    const int exponents[] = {-4000, -2400, -800, 800, 2400, 4000};
    SystemGrid grid{6, {}, UnknownKind::Current, {}, {}};
    for (int i = 0; i < 6; ++i) {
        QStringList row;
        for (int j = 0; j < 6; ++j)
            row << (i == j ? QStringLiteral("2E%1 + j1E%1").arg(exponents[i])
                           : QStringLiteral("1E%1").arg(exponents[i] - 3));
        row << QStringLiteral("3E%1").arg(exponents[i]);
        grid.rows << row;
    }
    return grid;
}

SystemGrid ThreeByThree()
{
    return {3, {}, UnknownKind::Current,
            {{"30+j40", "-20", "-j10", "100"}, {"-20", "50-j10", "-30", "0"}, {"-j10", "-30", "40+j20", "-j50"}},
            {}};
}

void SolveRounds(benchmark::State& state, const SystemGrid& grid, int rows)
{
    TSystemWindow tool(*WorkLog(), *Quantities(), QStringLiteral("ru"));
    tool.SetContents(grid);
    tool.Solve();
    if (tool.Results->rowCount() != rows) {
        state.SkipWithError("the system was not solved");
        return;
    }
    for (auto _ : state) {
        tool.Solve();
        benchmark::DoNotOptimize(tool.Results->rowCount());
    }
    WorkLog()->ClearSteps();
}

void SolveWideSixBySix(benchmark::State& state)
{
    SolveRounds(state, WideSixBySix(), 6 + 12);
}

void SolveThreeByThreeWithDeterminants(benchmark::State& state)
{
    SolveRounds(state, ThreeByThree(), 4 + 3 + 6);
}

}  // namespace

BENCHMARK(MainWindowRepaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(SolveWideSixBySix)->Unit(benchmark::kMicrosecond);
BENCHMARK(SolveThreeByThreeWithDeterminants)->Unit(benchmark::kMicrosecond);
