// What the record adds to an action, in one run on Qt's offscreen platform:
// the product through the engine's table alone (no event handler, so nothing
// recorded), the product's button clicked (run through the application and
// recorded as a step, the record window not yet made), the same with the
// record window open and its list repainted after each step, and the main
// window's own painting as the yardstick of a cost the user already waits
// for. Compare within the run: recorded / alone, and the window's share
// against a repaint of the main window. Then what the record of the work
// holds per step (StepMemory, glibc's heap in use): 20,000 actions, a
// quarter of them faulting on a 100 kB text in a field, the text unchanged
// for the first 10,000 and pasted anew every 1,000 after; its counters are
// bytes per step for an unchanged text, and for the whole run.
#include <benchmark/benchmark.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <QLineEdit>
#include <QListView>
#include <QPixmap>

#include "Application.h"
#include "OpenTools.h"
#include "Controls.h"
#include "Failures.h"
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

// The heap in use, where the C library says; 0 elsewhere.
double HeapInUse()
{
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    return double(mallinfo2().uordblks);
#else
    return 0;
#endif
}

// One action as the record of the work sees it through Dispatch, its
// failure's words included, without the error box a person would close.
void Act(TButton* button, const Operation& operation)
{
    emit Application()->ActionStarted(button, {.operation = &operation});
    try {
        operation.action(*Form1->Frame21, *Form1->Frame22, *Form1->Frame23, *Form1);
    } catch (const Exception& failure) {
        emit Application()->FailureShown(button, QString::fromStdString(ErrorBoxText(failure.Message())));
    }
    emit Application()->ActionFinished(button);
}

void StepMemory(benchmark::State& state)
{
    const Operation& product = *OperationNamed("Product");
    const Operation& sum = *OperationNamed("Sum");
    const auto paste = [](int n) {
        Form1->Frame21->edAbs->setText(QString(100'000, u'x') + QString::number(n));
    };
    const auto actions = [&](int count, bool pasting) {
        for (int i = 0; i < count; ++i) {
            if (pasting && i % 1000 == 0) paste(i / 1000 + 1);
            Form1->Frame22->edReal->setText(i % 2 ? QStringLiteral("1") : QStringLiteral("2"));
            // Every fourth a product, which faults on the text in number 1's modulus.
            if (i % 4 == 0)
                Act(Form1->Frame31->Button3, product);
            else
                Act(Form1->Frame32->Button1, sum);
        }
    };
    for (auto _ : state) {
        WorkLog()->ClearSteps();
        paste(0);
        const double start = HeapInUse();
        actions(10'000, false);
        const double unchanged = HeapInUse();
        actions(10'000, true);
        const double end = HeapInUse();
        state.counters["bytes_per_unchanged_step"] = (unchanged - start) / 10'000;
        state.counters["bytes_per_step"] = (end - start) / 20'000;
        state.counters["steps"] = double(WorkLog()->Steps().size());
        WorkLog()->ClearSteps();
    }
    Form1->Frame21->edAbs->setText(QStringLiteral("2"));
}

}  // namespace

// In this order: the first two run before the record window exists.
BENCHMARK(ProductAlone)->Unit(benchmark::kMicrosecond);
BENCHMARK(ProductRecorded)->Unit(benchmark::kMicrosecond);
BENCHMARK(MainWindowRepaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(ProductRecordedAndShown)->Unit(benchmark::kMicrosecond);
BENCHMARK(RecordRepaintAlone)->Unit(benchmark::kMicrosecond);
BENCHMARK(StepMemory)->Unit(benchmark::kMillisecond)->Iterations(1);
