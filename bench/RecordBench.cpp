// What the record adds to an action, in one run on Qt's offscreen platform:
// the product through the engine's table alone (no event handler, so nothing
// recorded), the product's button clicked (run through the application and
// recorded as a step, the record window not yet made), the same with the
// record window open and its list repainted after each step, and the main
// window's own painting as the yardstick of a cost the user already waits
// for. Compare within the run: recorded / alone, and the window's share
// against a repaint of the main window.
#include <benchmark/benchmark.h>

#include <QLineEdit>
#include <QListView>
#include <QPixmap>

#include "OpenTools.h"
#include "Controls.h"
#include "Operations.h"
#include "RecordWindow.h"
#include "Startup.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "WorkLog.h"

namespace {

using namespace phasorix;
using namespace phasorix::test;

// Each round changes number 1, so the action writes new answers.
void SetNumber1(int round)
{
    Form1->Frame21->edAbs->setText(round % 2 ? QStringLiteral("2") : QStringLiteral("3"));
}

void ProductAlone(benchmark::State& state)
{
    const Operation* product = OperationNamed("Product");
    int round = 0;
    for (auto _ : state) {
        SetNumber1(++round);
        product->action(*Form1->Frame21, *Form1->Frame22, *Form1->Frame23, *Form1);
    }
}

void ProductRecorded(benchmark::State& state)
{
    int round = 0;
    for (auto _ : state) {
        SetNumber1(++round);
        Form1->Frame31->Button3->click();
    }
    state.counters["steps"] = double(WorkLog()->Steps().size());
    WorkLog()->ClearSteps();
}

void MainWindowRepaint(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(Form1->grab());
}

void ProductRecordedAndShown(benchmark::State& state)
{
    ShowRecordWindow();
    int round = 0;
    for (auto _ : state) {
        SetNumber1(++round);
        Form1->Frame31->Button3->click();
        benchmark::DoNotOptimize(RecordWindow()->List->viewport()->grab());
    }
    WorkLog()->ClearSteps();
}

void RecordRepaintAlone(benchmark::State& state)
{
    ShowRecordWindow();
    for (int round = 0; round < 50; ++round) {
        SetNumber1(round);
        Form1->Frame31->Button3->click();
    }
    for (auto _ : state) benchmark::DoNotOptimize(RecordWindow()->List->viewport()->grab());
    WorkLog()->ClearSteps();
}

}  // namespace

// In this order: the first two run before the record window exists.
BENCHMARK(ProductAlone)->Unit(benchmark::kMicrosecond);
BENCHMARK(ProductRecorded)->Unit(benchmark::kMicrosecond);
BENCHMARK(MainWindowRepaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(ProductRecordedAndShown)->Unit(benchmark::kMicrosecond);
BENCHMARK(RecordRepaintAlone)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const auto application = StartApplication(argc, argv);
    CreateWindows();
    Form1->Frame21->edPwr->setText(QStringLiteral("30"));
    Form1->Frame22->edAbs->setText(QStringLiteral("5"));
    Form1->Frame22->edPwr->setText(QStringLiteral("-45"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    DestroyWindows();
    return 0;
}
