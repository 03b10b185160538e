// What the diagram window adds to an action, in one run on Qt's offscreen
// platform: the product alone (no diagram made yet), then the product with
// the diagram open and redrawn after it, and the main window's own painting
// as the yardstick of a cost the user already waits for. Compare within the
// run: (product + redraw) / product, and the redraw against a repaint of the
// main window; last, a handout of twelve pinned arrows (chained, an angle
// marked, only the pins drawn) redrawn alone, where the labels have the most
// to keep clear of.
#include <benchmark/benchmark.h>

#include <QLineEdit>
#include <QCheckBox>
#include <QComboBox>
#include <QPixmap>
#include <QTableWidget>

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

// Twelve arrows of series RLC on one sheet, pinned from number 1 as a
// teacher pins them, the voltages chained, the angle between I and U marked.
void HandoutRedraw(benchmark::State& state)
{
    ShowDiagramWindow();
    const struct {
        const char* name;
        Quantity quantity;
        const char* modulus;
        const char* argument;
    } arrows[] = {{"U_R", Quantity::Volt, "100", "0"},     {"U_L", Quantity::Volt, "200", "90"},
                  {"U_C", Quantity::Volt, "120", "-90"},   {"U", Quantity::Volt, "128.0625", "38.6598"},
                  {"U_LC", Quantity::Volt, "80", "90"},    {"I", Quantity::Ampere, "2", "0"},
                  {"Z_R", Quantity::Ohm, "50", "0"},       {"Z_L", Quantity::Ohm, "100", "90"},
                  {"Z_C", Quantity::Ohm, "60", "-90"},     {"Z", Quantity::Ohm, "64.0312", "38.6598"},
                  {"Y", Quantity::Siemens, "0.0156", "-38.6598"}, {"S", Quantity::None, "256.125", "38.6598"}};
    for (const auto& arrow : arrows) {
        Form1->Frame21->edAbs->setText(QString::fromLatin1(arrow.modulus));
        Form1->Frame21->edPwr->setText(QString::fromLatin1(arrow.argument));
        DiagramWindow()->QuantityBox(0)->setCurrentIndex(int(arrow.quantity));
        WorkLog()->SetArrowName(0, QString::fromLatin1(arrow.name));
        DiagramWindow()->Pin(0);
    }
    for (const int row : {3, 4, 5}) DiagramWindow()->tbArrows->item(row, TDiagramWindow::colChain)->setCheckState(Qt::Checked);
    for (const int row : {6, 8}) DiagramWindow()->tbArrows->item(row, TDiagramWindow::colAngle)->setCheckState(Qt::Checked);
    DiagramWindow()->chHandout->setChecked(true);
    for (auto _ : state) benchmark::DoNotOptimize(DiagramWindow()->Canvas->grab());
}

}  // namespace

// In this order: the product alone runs before the diagram window exists.
BENCHMARK(ProductAlone)->Unit(benchmark::kMicrosecond);
BENCHMARK(MainWindowRepaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(ProductAndDiagramRedraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(DiagramRedrawAlone)->Unit(benchmark::kMicrosecond);
BENCHMARK(HandoutRedraw)->Unit(benchmark::kMicrosecond);
