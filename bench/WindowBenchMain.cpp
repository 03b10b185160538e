// The start of every window benchmark: the program's application object and
// windows on Qt's offscreen platform unless another is asked for, with the
// operands the benchmarks' actions start from (2∠30° and 5∠-45°, number 1's
// modulus being set by each round), then Google Benchmark's run.
#include <benchmark/benchmark.h>

#include <QLineEdit>

#include "Startup.h"
#include "Unit1.h"
#include "Unit2.h"

using namespace phasorix;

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
