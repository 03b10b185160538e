// What the diagram window adds to an action, in one run on Qt's offscreen
// platform: the product alone (no diagram made yet), then the product with
// the diagram open and redrawn after it, and the main window's own painting
// as the yardstick of a cost the user already waits for. Compare within the
// run: (product + redraw) / product, and the redraw against a repaint of the
// main window.
#include <benchmark/benchmark.h>

#include <QLineEdit>
#include <QPixmap>

#include <cstdlib>

#include "OpenTools.h"
#include "Controls.h"
#include "DiagramWindow.h"
#include "Startup.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"

namespace {

using namespace phasorix;
using namespace phasorix::test;

// Each round changes number 1, so the action writes new answers and the
// diagram has something new to draw.
void Act(int round)
{
    Form1->Frame21->edAbs->setText(round % 2 ? QStringLiteral("2") : QStringLiteral("3"));
    Form1->Frame31->Button3->click();
}

void ProductAlone(benchmark::State& state)
{
    int round = 0;
    for (auto _ : state) Act(++round);
}

void MainWindowRepaint(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(Form1->grab());
}

void ProductAndDiagramRedraw(benchmark::State& state)
{
    ShowDiagramWindow();
    int round = 0;
    for (auto _ : state) {
        Act(++round);
        benchmark::DoNotOptimize(DiagramWindow()->Canvas->grab());
    }
}

void DiagramRedrawAlone(benchmark::State& state)
{
    ShowDiagramWindow();
    for (auto _ : state) benchmark::DoNotOptimize(DiagramWindow()->Canvas->grab());
}

}  // namespace

// In this order: the product alone runs before the diagram window exists.
BENCHMARK(ProductAlone)->Unit(benchmark::kMicrosecond);
BENCHMARK(MainWindowRepaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(ProductAndDiagramRedraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(DiagramRedrawAlone)->Unit(benchmark::kMicrosecond);
