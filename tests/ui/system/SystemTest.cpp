// The system of equations through its widgets, against the real main window:
// the cells typed with the keyboard, solved, the unknowns read in both forms
// and checked bit for bit against exact references (worked out with Python's
// fractions), their step of the record and their quantities; a refused cell
// or name named beside the grid with nothing solved; the unknowns chained on
// the diagram with its note of Kirchhoff's law; no single solution; an
// unknown past the range ending in the error box; determinants past the range
// or too small to show while the unknowns are not; the grid kept in a task.
#include <QAccessible>
#include <QAccessibleInterface>
#include <QComboBox>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <memory>

#include "Guide.h"
#include "HelpWindow.h"
#include "OpenTools.h"
#include "PowerWindow.h"
#include "QuantitiesWindow.h"
#include "ToolBench.h"
#include "Quantities.h"
#include "SystemWindow.h"
#include "UiTest.h"
#include "WorkLog.h"

using namespace phasorix;
using namespace phasorix::test;

namespace {

std::unique_ptr<TSystemWindow> MakeTool(const QString& language = QStringLiteral("ru"))
{
    auto window = std::make_unique<TSystemWindow>(*WorkLog(), *Quantities(), language);
    window->show();
    if (!QTest::qWaitForWindowActive(window.get())) qWarning("the tool is not active");
    return window;
}

// Types a cell as the user does: the arrows' place, Enter, the text, and Enter
// (or, with `enter` false, the editor left open).
void TypeCell(TSystemWindow& tool, int row, int column, const QString& text, bool enter = true)
{
    tool.Grid->setFocus();
    tool.Grid->setCurrentCell(row, column);
    QTest::keyClick(tool.Grid, Qt::Key_Return);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY2(editor && tool.Grid->isAncestorOf(editor), "no editor opened on the cell");
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Delete);
    KeyClicks(editor, text);
    if (!enter) return;
    QTest::keyClick(editor, Qt::Key_Return);
    // The delegate commits an Enter on the next pass of the event loop.
    QVERIFY(QTest::qWaitFor([&] { return QApplication::focusWidget() == tool.Grid; }));
}

void TypeRows(TSystemWindow& tool, const QList<QStringList>& rows)
{
    for (int i = 0; i < rows.size(); ++i)
        for (int j = 0; j < rows[i].size(); ++j) {
            TypeCell(tool, i, j, rows[i][j]);
            if (QTest::currentTestFailed()) return;
        }
}

QStringList Column(const TSystemWindow& tool, int column)
{
    QStringList texts;
    for (int row = 0; row < tool.Results->rowCount(); ++row) texts << tool.Results->item(row, column)->text();
    return texts;
}

const ToolStep* LastToolStep()
{
    const QList<WorkStep>& steps = WorkLog()->Steps();
    return steps.isEmpty() || !steps.back().tool ? nullptr : steps.back().tool.get();
}

QString HexOf(float80::Bits bits)
{
    return QString::fromStdString(float80::Hex(bits));
}

void AddQuantity(const QString& name, const QString& real, const QString& imaginary)
{
    const QuantityReading reading =
        ReadQuantityNumber({NumberForm::Algebraic, real.toStdString(), imaginary.toStdString()}, true, {".", ","});
    QVERIFY(reading.Ok());
    QCOMPARE(Quantities()->Add({name, ValueKind::Ohm, reading.number}), NameOutcome::Taken);
}

// The description a saved SVG of the diagram carries for a screen reader.
QString SvgDescription(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QString();
    QXmlStreamReader xml(&file);
    while (xml.readNextStartElement() || !xml.atEnd())
        if (xml.isStartElement() && xml.name() == u"desc") return xml.readElementText();
    return QString();
}

// The diagram list's chain marks, by the arrows' names.
QStringList ChainMarked()
{
    QStringList names;
    QTableWidget* list = DiagramWindow()->tbArrows;
    for (int row = 0; row < list->rowCount(); ++row)
        if (list->item(row, TDiagramWindow::colChain)->checkState() == Qt::Checked)
            names << list->item(row, TDiagramWindow::colName)->text();
    return names;
}

}  // namespace

class SystemTest : public WindowTest {
    Q_OBJECT

private slots:
    // Not made at start; F5 from the calculator makes it in the workbench,
    // where it solves as anywhere, and F5 again brings it forward.
    void madeByItsKeyInTheWorkbench()
    {
        QVERIFY(!ToolWidget(QStringLiteral("system")));
        QTest::keyClick(Form1->Frame21->edAbs, Qt::Key_F5);
        auto* tool = qobject_cast<TSystemWindow*>(ToolWidget(QStringLiteral("system")));
        QVERIFY(tool);
        QVERIFY(QTest::qWaitForWindowExposed(tool->window()));
        QVERIFY(tool->isVisible());
        QVERIFY(QTest::qWaitFor([tool] { return QApplication::activeWindow() == tool->window(); }));
        TypeRows(*tool, {{"2", "", "4"}, {"", "j2", "2"}});
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(Column(*tool, 1)[3], u"2.0000 + j0.0000");   // I11 = 4/2
        QCOMPARE(Column(*tool, 1)[4], u"0.0000 \u2212 j1.0000");  // I22 = 2/j2
        QCOMPARE(HexOf(Quantities()->Value(QStringLiteral("I22"))->imaginary), u"BFFF:8000000000000000");
    }

    // Two meshes, typed with a quantity's name in them:
    //   (30 + j40)·I11 − 20·I22 = 100,  −20·I11 + (50 − j10)·I22 = j50.
    // Δ = 1500 + j1700, Δ1 = 5000, Δ2 = j1500; I11 = 375/257 − j425/257,
    // I22 = 255/514 + j225/514 (exact), each part rounded once.
    void twoMeshesTypedAndSolved()
    {
        AddQuantity(QStringLiteral("Z3"), QStringLiteral("20"), QStringLiteral("0"));
        Do("pre=12");
        Do("dig=10");
        const auto tool = MakeTool();
        QCOMPARE(tool->spOrder->value(), 2);
        TypeRows(*tool, {{"10+j40 + Z3", "\u2212Z3", "100"}, {"-Z3", "30 \u2212 j10 + Z3"}});
        // The last cell still open in its editor: Ctrl+Enter commits it and solves.
        TypeCell(*tool, 1, 2, QStringLiteral("j50"), false);
        const qsizetype stepsBefore = WorkLog()->Steps().size();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);

        QCOMPARE(tool->lbMessage->text(), QString());
        QCOMPARE(Column(*tool, 0), (QStringList{"Δ", "Δ1", "Δ2", "I11 = Δ1/Δ", "I22 = Δ2/Δ",
                                                 "Уравнение 1: левая часть", "Уравнение 1: правая часть",
                                                 "Уравнение 2: левая часть", "Уравнение 2: правая часть"}));
        // 375/257 = 1.459143968871595..., 425/257 = 1.653696498054474...,
        // 255/514 = 0.4961089494163424..., 225/514 = 0.4377431906614786...;
        // |Δ| = √5140000 = 2267.156809750927..., arg Δ = 48.57633437499735...°
        // (twelve significant digits, ten after the point).
        const QStringList algebraic = Column(*tool, 1), exponential = Column(*tool, 2);
        QCOMPARE(algebraic[0], u"1,500.0000000000 + j1,700.0000000000");
        QCOMPARE(exponential[0], u"2,267.1568097500∠48.5763343750°");
        QCOMPARE(algebraic[1], u"5,000.0000000000 + j0.0000000000");
        QCOMPARE(algebraic[2], u"0.0000000000 + j1,500.0000000000");
        QCOMPARE(algebraic[3], u"1.4591439689 \u2212 j1.6536964981");
        QCOMPARE(algebraic[4], u"0.4961089494 + j0.4377431907");
        // The check: each left side with the rounded unknowns, beside its right side.
        QCOMPARE(algebraic[5], u"100.0000000000 + j0.0000000000");
        QCOMPARE(algebraic[6], u"100.0000000000 + j0.0000000000");
        QCOMPARE(algebraic[8], u"0.0000000000 + j50.0000000000");

        // The unknowns are quantities, currents, each part the exact one rounded once.
        const std::optional<exact::ComplexBits> i11 = Quantities()->Value(QStringLiteral("I11"));
        const std::optional<exact::ComplexBits> i22 = Quantities()->Value(QStringLiteral("I22"));
        QVERIFY(i11 && i22);
        QCOMPARE(HexOf(i11->real), u"3FFF:BAC53AC53AC53AC5");       // 375/257
        QCOMPARE(HexOf(i11->imaginary), u"BFFF:D3AC53AC53AC53AC");  // -425/257
        QCOMPARE(HexOf(i22->real), u"3FFD:FE01FE01FE01FE02");       // 255/514
        QCOMPARE(HexOf(i22->imaginary), u"3FFD:E01FE01FE01FE020");  // 225/514
        QCOMPARE(Quantities()->Find(QStringLiteral("I11"))->kind, ValueKind::Ampere);

        // One step of the record: the system as typed, the determinants, the unknowns.
        QCOMPARE(WorkLog()->Steps().size(), stepsBefore + 1);
        const ToolStep* step = LastToolStep();
        QVERIFY(step);
        QCOMPARE(step->tool, u"System");
        QCOMPARE(step->words.russian, u"Система уравнений 2×2");
        QCOMPARE(step->fault, QString());
        QCOMPARE(step->inputs.size(), 2);
        QCOMPARE(step->inputs[0].first, u"(10+j40 + Z3)·I11 + (\u2212Z3)·I22 = 100");
        QCOMPARE(step->inputs[1].first, u"(-Z3)·I11 + (30 \u2212 j10 + Z3)·I22 = j50");
        QStringList names;
        for (const ToolValue& value : step->results) names << value.name;
        QCOMPARE(names, (QStringList{"Δ", "Δ1", "Δ2", "I11", "I22"}));
        QCOMPARE(step->results[3], ToolValue::Complex(QStringLiteral("I11"), PanelForm::Algebraic,
                                                      QStringLiteral("1.4591439689"), QStringLiteral("-1.6536964981"),
                                                      ValueKind::Ampere));

        // The chosen unknown into Число 2, as a step naming it.
        tool->Results->setCurrentCell(4, 0);
        QVERIFY(tool->btNumber2->isEnabled());
        QTest::mouseClick(tool->btNumber2, Qt::LeftButton);
        QCOMPARE(QString::fromStdString(WorkLog()->Panel(1).Text(Field::Real)), u"0.4961089494");
        QCOMPARE(QString::fromStdString(WorkLog()->Panel(1).Text(Field::Img)), u"0.4377431907");
        QCOMPARE(WorkLog()->Steps().back().put, PutSource::Quantity);
        QCOMPARE(WorkLog()->Steps().back().typed, u"I22");
        // A determinant is no quantity to put.
        tool->Results->setCurrentCell(0, 0);
        QVERIFY(!tool->btNumber1->isEnabled());
    }

    // A cell the reader refuses, or a name the rule refuses, is named beside
    // the grid (row, column, the part), the keyboard lands on it, and nothing
    // is solved or recorded.
    void refusedCellNamed_data()
    {
        QTest::addColumn<QString>("names");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown name") << "" << 0 << 1 << "Z9" << "ru"
                                      << "Строка 1, столбец 2 (I22): Нет величины с именем «Z9».";
        QTest::newRow("name in English") << "" << 0 << 1 << "Z9" << "en"
                                         << "Row 1, column 2 (I22): There is no quantity named “Z9”.";
        QTest::newRow("two terms side by side") << "" << 1 << 0 << "30 j40" << "ru"
                                                << "Строка 2, столбец 1 (I11): Перед «j40» нужен знак действия: +, −, × или /.";
        QTest::newRow("division by zero on the right")
            << "" << 0 << 2 << "1/(2-2)" << "ru" << "Строка 1, столбец 3 (правая часть): Деление на нуль: «(2-2)» равно 0.";
        QTest::newRow("bracket left open") << "" << 1 << 1 << "(1+2" << "ru"
                                           << "Строка 2, столбец 2 (I22): Скобка не закрыта: «(1+2».";
        QTest::newRow("a long name quoted short")
            << "" << 1 << 1 << "2·" + QString(60, u'Q') << "ru"
            << "Строка 2, столбец 2 (I22): Имя «" + QString(20, u'Q') + "…" + QString(19, u'Q') +
                   "» длиннее 32 знаков.";
        QTest::newRow("own names") << "Ia Ib" << 0 << 0 << "Ia" << "ru"
                                   << "Строка 1, столбец 1 (Ia): Нет величины с именем «Ia».";
        QTest::newRow("name not a letter first") << "I11 1x" << 0 << 0 << "1" << "ru"
                                                 << "Имя неизвестного «1x»: имя начинается не с буквы, а с «1».";
        QTest::newRow("a name twice, Russian Е") << "E1 Е1" << 0 << 0 << "1" << "ru"
                                                 << "Имя неизвестного «Е1»: имя дано двум неизвестным.";
    }

    void refusedCellNamed()
    {
        QFETCH(QString, names);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, text);
        QFETCH(QString, language);
        QFETCH(QString, message);
        const auto tool = MakeTool(language);
        if (!names.isEmpty()) TypeKeys(tool->edNames, names);
        TypeRows(*tool, {{"1", "2", "3"}, {"4", "5", "6"}});
        TypeCell(*tool, row, column, text);
        const qsizetype steps = WorkLog()->Steps().size();
        QTest::mouseClick(tool->btSolve, Qt::LeftButton);
        QCOMPARE(tool->lbMessage->text(), message);
        QCOMPARE(tool->Results->rowCount(), 0);
        QCOMPARE(WorkLog()->Steps().size(), steps);
        QVERIFY(Quantities()->All().isEmpty());
        if (message.contains(u'(')) {
            QCOMPARE(tool->Grid->currentRow(), row);
            QCOMPARE(tool->Grid->currentColumn(), column);
            QVERIFY(tool->Grid->hasFocus());
        } else {
            QVERIFY(tool->edNames->hasFocus());
        }
        // Mended, it solves and the message goes.
        if (message.contains(u'(')) TypeCell(*tool, row, column, QStringLiteral("1"));
        else TypeKeys(tool->edNames, QStringLiteral("I11 I22"));
        QTest::mouseClick(tool->btSolve, Qt::LeftButton);
        QCOMPARE(tool->lbMessage->text(), QString());
        QVERIFY(tool->Results->rowCount() > 0);
    }

    // Δ exactly 0 (the second equation twice the first on the left): the
    // message says so, the last solve's results go, nothing becomes a quantity.
    void noSingleSolution()
    {
        const auto tool = MakeTool();
        TypeRows(*tool, {{"1", "2", "3"}, {"2", "j1", "5"}});
        QTest::mouseClick(tool->btSolve, Qt::LeftButton);
        QVERIFY(tool->Results->rowCount() > 0);
        const qsizetype quantities = Quantities()->All().size();
        QCOMPARE(quantities, 2);
        Quantities()->SetAll({});
        TypeCell(*tool, 1, 1, QStringLiteral("4"));
        QTest::mouseClick(tool->btSolve, Qt::LeftButton);
        QCOMPARE(tool->lbMessage->text(), u"Определитель системы Δ равен 0: у неё нет единственного решения.");
        QCOMPARE(tool->Results->rowCount(), 0);
        QVERIFY(Quantities()->All().isEmpty());
        QVERIFY(tool->SolvedNames().isEmpty());
        const ToolStep* step = LastToolStep();
        QVERIFY(step);
        QCOMPARE(step->results, (QList<ToolValue>{ToolValue::Text(QStringLiteral("Δ"), QStringLiteral("0"))}));
    }

    // I11 = 1E4000 / 1E-4000 is past the range: the engine's overflow, its
    // box from the one failure handler, the step's fault, nothing written.
    void unknownPastTheRangeShowsTheBox()
    {
        BoxAnswerer answerer;
        const auto tool = MakeTool();
        TypeRows(*tool, {{"1E-4000", "0", "1E4000"}, {"0", "1", "1"}});
        QTest::mouseClick(tool->btSolve, Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return !answerer.boxes.isEmpty(); }));
        QCOMPARE(answerer.boxes.size(), 1);
        QCOMPARE(answerer.boxes[0].text, u"Floating point overflow.");
        QCOMPARE(answerer.boxes[0].title, u"Phasorix");
        QCOMPARE(tool->Results->rowCount(), 0);
        QVERIFY(Quantities()->All().isEmpty());
        const ToolStep* step = LastToolStep();
        QVERIFY(step);
        QCOMPARE(step->fault, u"Floating point overflow.");
        QCOMPARE(step->inputs.size(), 2);
        QVERIFY(step->results.isEmpty());
    }

    // Three equations x·Ik = x (x = 1E3000, or 1E-3000, each as its 80-bit
    // value): Δ = Δk = x³ leaves the range, above or below, while every Ik is
    // exactly 1. The solve goes on; a tiny determinant is never written "0".
    void determinantsPastTheRange_data()
    {
        QTest::addColumn<QString>("x");
        QTest::addColumn<QString>("shown");
        QTest::newRow("too large") << "1E3000" << "вне диапазона";
        QTest::newRow("too small") << "1E-3000" << "слишком мал для показа";
    }

    void determinantsPastTheRange()
    {
        QFETCH(QString, x);
        QFETCH(QString, shown);
        const auto tool = MakeTool();
        tool->spOrder->setFocus();
        QTest::keyClick(tool->spOrder, Qt::Key_Up);
        QCOMPARE(tool->Grid->rowCount(), 3);
        QCOMPARE(tool->Grid->columnCount(), 4);
        TypeRows(*tool, {{x, "", "", x}, {"", x, "", x}, {"", "", x, x}});
        QTest::mouseClick(tool->btSolve, Qt::LeftButton);
        QCOMPARE(tool->lbMessage->text(), QString());
        const QStringList algebraic = Column(*tool, 1), exponential = Column(*tool, 2);
        for (int k = 0; k < 4; ++k) {
            QCOMPARE(algebraic[k], shown);
            QCOMPARE(exponential[k], shown);
        }
        QCOMPARE(algebraic[4], u"1.0000 + j0.0000");
        QCOMPARE(exponential[6], u"1.0000∠0.0000°");
        QCOMPARE(HexOf(Quantities()->Value(QStringLiteral("I33"))->real), u"3FFF:8000000000000000");
        const ToolStep* step = LastToolStep();
        QVERIFY(step);
        QCOMPARE(step->results[0], ToolValue::Text(QStringLiteral("Δ"), shown));
        QCOMPARE(step->results[6].name, u"I33");
    }

    // Four equations that need a row exchange (a zero where the first pivot
    // stands): no determinants shown past the third order, the unknowns and
    // the check. x2 = 1, x1 = 2, x3 = 4, j·x3 + x4 = 3 so x4 = 3 − j4.
    void fourEquationsWithoutDeterminants()
    {
        const auto tool = MakeTool();
        tool->SetContents({4, {"a", "b", "c", "d"}, UnknownKind::Potential,
                           {{"0", "1", "", "", "1"}, {"1", "", "", "", "2"}, {"", "", "j1", "1", "3"},
                            {"", "", "1", "", "4"}},
                           {}});
        QTest::mouseClick(tool->btSolve, Qt::LeftButton);
        QCOMPARE(Column(*tool, 0).mid(0, 4), (QStringList{"a", "b", "c", "d"}));
        QCOMPARE(Column(*tool, 1).mid(0, 4),
                 (QStringList{"2.0000 + j0.0000", "1.0000 + j0.0000", "4.0000 + j0.0000", "3.0000 \u2212 j4.0000"}));
        QCOMPARE(Column(*tool, 2)[3], u"5.0000∠\u221253.1300°");  // atan(4/3) = 53.130102354...°, four digits
        QCOMPARE(tool->Results->rowCount(), 4 + 8);
        QCOMPARE(Quantities()->Find(QStringLiteral("d"))->kind, ValueKind::Volt);
        QCOMPARE(tool->SolvedNames(), (QStringList{"a", "b", "c", "d"}));
        // Every unknown onto the diagram.
        QVERIFY(!Quantities()->Find(QStringLiteral("c"))->drawn);
        QTest::mouseClick(tool->btDiagram, Qt::LeftButton);
        for (const char* name : {"a", "b", "c", "d"}) QVERIFY(Quantities()->Find(QString::fromLatin1(name))->drawn);
    }

    // The unknowns onto the diagram as a chain. Two meshes as branch
    // currents (Z1 = 10, Z2 = 20, Z3 = 10 Ом; E1 = 10 + j20, E2 = 20 − j10):
    //   I1 − I2 − I3 = 0,  10·I1 + 10·I3 = E1,  20·I2 − 10·I3 = E2,
    // so I1 = 1 + j1, I2 = 1, I3 = j1 (Δ = −500). The learner's chain
    // "I2 + I3 = I1" draws I2 then I3 head to tail, closed where I1 ends:
    // the note of Kirchhoff's law in the window, its list and the saved SVG.
    // Without a chain typed, the unknowns are the chain, and a sum no arrow
    // equals makes no note; a name of no quantity is named and draws nothing.
    void unknownsChainedOnTheDiagram()
    {
        const auto tool = MakeTool();
        tool->spOrder->setValue(3);
        TypeKeys(tool->edNames, QStringLiteral("I1 I2 I3"));
        TypeRows(*tool, {{"1", "-1", "-1", "0"}, {"10", "", "10", "10 + j20"}, {"", "20", "-10", "20 - j10"}});
        QTest::mouseClick(tool->btSolve, Qt::LeftButton);
        QCOMPARE(tool->lbMessage->text(), QString());
        QCOMPARE(Column(*tool, 1).mid(4, 3), (QStringList{"1.0000 + j1.0000", "1.0000 + j0.0000", "0.0000 + j1.0000"}));
        ShowDiagramWindow();
        QVERIFY(DiagramWindow());

        // A name that is no quantity: said, nothing drawn.
        TypeKeys(tool->edChain, QStringLiteral("I2 + I9 = I1"));
        QTest::mouseClick(tool->btDiagram, Qt::LeftButton);
        QCOMPARE(tool->lbMessage->text(), u"Цепочка: нет величины с именем «I9».");
        QVERIFY(Quantities()->Chain().isEmpty());
        QVERIFY(!Quantities()->Find(QStringLiteral("I1"))->drawn);

        TypeKeys(tool->edChain, QStringLiteral("I2 + I3 = I1"));
        QTest::mouseClick(tool->btDiagram, Qt::LeftButton);
        QCOMPARE(tool->lbMessage->text(), QString());
        QCOMPARE(Quantities()->Chain(), (QStringList{"I2", "I3"}));
        QCOMPARE(ChainMarked(), (QStringList{"I2", "I3"}));
        QCOMPARE(DiagramWindow()->Scene().chainText, u"I2 + I3");
        const QString law = QStringLiteral("закон Кирхгофа: I2 + I3 = I1");
        QCOMPARE(DiagramWindow()->Scene().kirchhoffNote, law);
        const QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("currents.svg"));
        QVERIFY(DiagramWindow()->SaveDiagram(path, DiagramWindow()->ReportSize()));
        const QString description = SvgDescription(path);
        QVERIFY2(description.contains(QStringLiteral("цепочка I2 + I3")) && description.contains(law), qPrintable(description));

        // The chain is the quantities': a quantity added since (the list
        // made again) keeps its marks; unmarking a pin in the list takes it
        // out of the chain, and the law with it.
        AddQuantity(QStringLiteral("Z1"), QStringLiteral("10"), QStringLiteral("0"));
        QCOMPARE(ChainMarked(), (QStringList{"I2", "I3"}));
        QTableWidget* list = DiagramWindow()->tbArrows;
        for (int row = 3; row < list->rowCount(); ++row)
            if (list->item(row, TDiagramWindow::colName)->text() == u"I3")
                list->item(row, TDiagramWindow::colChain)->setCheckState(Qt::Unchecked);
        QCOMPARE(Quantities()->Chain(), QStringList{"I2"});
        QCOMPARE(DiagramWindow()->Scene().kirchhoffNote, QString());

        // No chain typed: the unknowns of the solve, in their order; their
        // sum equals no arrow drawn, so no law is claimed.
        TypeKeys(tool->edChain, QString());
        QTest::mouseClick(tool->btDiagram, Qt::LeftButton);
        QCOMPARE(ChainMarked(), (QStringList{"I1", "I2", "I3"}));
        QCOMPARE(DiagramWindow()->Scene().chainText, u"I1 + I2 + I3");
        QCOMPARE(DiagramWindow()->Scene().kirchhoffNote, QString());
    }

    // The grid keeps what was typed as the order changes, the right-hand side
    // staying the last column; its headers and each cell's accessible name
    // say where a cell stands; the task's section gives the grid back.
    void gridKeptLabelledAndSaved()
    {
        auto tool = MakeTool();
        TypeRows(*tool, {{"1", "2", "3"}, {"4", "5", "6"}});
        TypeKeys(tool->edNames, QStringLiteral("Ia Ib"));
        tool->spOrder->setValue(3);
        QCOMPARE(tool->edNames->text(), u"Ia Ib I33");
        SystemGrid grid = tool->Contents();
        QCOMPARE(grid.rows, (QList<QStringList>{{"1", "2", "", "3"}, {"4", "5", "", "6"}, {"", "", "", ""}}));
        QCOMPARE(tool->Grid->horizontalHeaderItem(2)->text(), u"I33");
        QCOMPARE(tool->Grid->horizontalHeaderItem(3)->text(), u"Правая часть");
        tool->spOrder->setValue(2);
        QCOMPARE(tool->Contents().rows, (QList<QStringList>{{"1", "2", "3"}, {"4", "5", "6"}}));
        QCOMPARE(tool->edNames->text(), u"Ia Ib");

        // A screen reader hears the cell's place and what it holds.
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(tool->Grid);
        QVERIFY(table && table->tableInterface());
        QAccessibleInterface* cell = table->tableInterface()->cellAt(1, 1);
        QVERIFY(cell);
        QCOMPARE(cell->text(QAccessible::Name), u"Уравнение 2, столбец 2, при Ib: 5");
        QAccessibleInterface* right = table->tableInterface()->cellAt(0, 2);
        QCOMPARE(right->text(QAccessible::Name), u"Уравнение 1, столбец 3, правая часть: 3");
        TypeCell(*tool, 0, 2, QStringLiteral("E1"));
        QCOMPARE(table->tableInterface()->cellAt(0, 2)->text(QAccessible::Name),
                 u"Уравнение 1, столбец 3, правая часть: E1");

        // Kept in the task file of the quantities as its section, and back.
        tool->cbKind->setCurrentIndex(2);
        grid = tool->Contents();
        QCOMPARE(grid.kind, UnknownKind::None);
        QCOMPARE(SystemGridLines(grid), (QStringList{"order 2", "kind none", "names [\"Ia\",\"Ib\"]",
                                                     "row [\"1\",\"2\",\"E1\"]", "row [\"4\",\"5\",\"6\"]"}));
        const QByteArray task = Quantities()->TaskText();
        QVERIFY2(task.contains("section system\n| order 2\n| kind none\n| names [\"Ia\",\"Ib\"]\n"
                               "| row [\"1\",\"2\",\"E1\"]\n| row [\"4\",\"5\",\"6\"]\nend\n"),
                 task.constData());
        tool->SetContents({});
        QVERIFY(Quantities()->OpenTask(task).Ok());
        QCOMPARE(tool->Contents(), grid);
        QCOMPARE(tool->spOrder->value(), 2);
        QCOMPARE(tool->Grid->horizontalHeaderItem(1)->text(), u"Ib");

        // The chain typed for the diagram goes with the grid, as typed (its
        // JSON's backslash doubled by the file's own escape); a
        // file kept before the chain was (the one above) still opens, with
        // no chain.
        TypeKeys(tool->edChain, QStringLiteral("Ib + I\"x\" = Ia"));
        const QByteArray chained = Quantities()->TaskText();
        QVERIFY2(chained.contains("| row [\"4\",\"5\",\"6\"]\n| chain [\"Ib + I\\\\\"x\\\\\" = Ia\"]\nend\n"),
                 chained.constData());
        QVERIFY(Quantities()->OpenTask(task).Ok());
        QCOMPARE(tool->edChain->text(), QString());
        QCOMPARE(tool->Contents(), grid);
        QVERIFY(Quantities()->OpenTask(chained).Ok());
        QCOMPARE(tool->edChain->text(), u"Ib + I\"x\" = Ia");
        QCOMPARE(tool->Contents().rows, grid.rows);
        // A chain alone, the grid blank, is kept too.
        tool->SetContents({.order = 2, .names = {}, .kind = UnknownKind::Current, .rows = {}, .chain = "I1 = I2"});
        QVERIFY(Quantities()->TaskText().contains("| chain [\"I1 = I2\"]\n"));

        // A task opened while no window holds the grid: the next one takes it.
        const QByteArray three = [&] {
            tool->SetContents({3, {}, UnknownKind::Potential, {{"1", "", "", "1"}, {"", "2", "", "2"}, {"", "", "3", "3"}}, {}});
            return Quantities()->TaskText();
        }();
        tool->SetContents({});
        const QByteArray blank = Quantities()->TaskText();
        QVERIFY(!blank.contains("section system"));
        tool.reset();
        QVERIFY(Quantities()->OpenTask(three).Ok());
        const auto later = MakeTool();
        QCOMPARE(later->spOrder->value(), 3);
        QCOMPARE(later->Contents().rows[2], (QStringList{"", "", "3", "3"}));
        QCOMPARE(later->cbKind->currentIndex(), int(UnknownKind::Potential));
    }

    // A section's line that is not the grid's refuses the whole task, naming
    // the line (from the section's first) and what it should have been.
    void aBadSectionRefused_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("reason");
        const QString order = "ожидалась строка «order» с числом уравнений от 2 до 8";
        const QString row3 = "ожидалась строка «row» со списком из 3 ячеек";
        const QStringList good{"order 2", "kind none", "names []", "row [\"1\",\"2\",\"3\"]", "row [\"\",\"\",\"\"]"};
        QTest::newRow("nothing") << QStringList{} << 0 << order;
        QTest::newRow("order 9") << QStringList{"order 9"} << 0 << order;
        QTest::newRow("order 2.5") << QStringList{"order 2.5"} << 0 << order;
        QTest::newRow("order +2") << QStringList{"order +2"} << 0 << order;
        QTest::newRow("a kind of no unknown")
            << QStringList{"order 2", "kind ohm"} << 1 << "ожидалась строка «kind» со словом current, potential или none";
        QTest::newRow("a name no text")
            << QStringList{"order 2", "kind none", "names [1]"} << 2
            << "ожидалась строка «names» со списком имён, не длиннее числа уравнений";
        QTest::newRow("three names for two")
            << QStringList{"order 2", "kind none", "names [\"a\",\"b\",\"c\"]"} << 2
            << "ожидалась строка «names» со списком имён, не длиннее числа уравнений";
        QTest::newRow("a row short") << QStringList{"order 2", "kind none", "names []", "row [\"1\",\"2\"]"} << 3 << row3;
        QTest::newRow("a row missing") << good.mid(0, 4) << 4 << row3;
        QTest::newRow("a row not JSON") << QStringList{"order 2", "kind none", "names []", "row 1, 2, 3"} << 3 << row3;
        QTest::newRow("a line more") << good + QStringList{"row []"} << 5 << "лишняя строка после всех уравнений";
        const QString chain = "в строке «chain» ожидался список из одного текста цепочки";
        QTest::newRow("a chain no list") << good + QStringList{"chain I1 = I2"} << 5 << chain;
        QTest::newRow("a chain of two") << good + QStringList{"chain [\"I1\",\"I2\"]"} << 5 << chain;
        QTest::newRow("a line after the chain")
            << good + QStringList{"chain [\"I1 = I2\"]", "chain [\"I1 = I2\"]"} << 6 << "лишняя строка после всех уравнений";
    }

    void aBadSectionRefused()
    {
        QFETCH(QStringList, lines);
        QFETCH(int, line);
        QFETCH(QString, reason);
        const SystemGridReading reading = SystemGridOfLines(lines, QStringLiteral("ru"));
        QVERIFY(!reading.Ok());
        QCOMPARE(reading.line, line);
        QCOMPARE(reading.reason, reason);
        // In a task file: refused whole, the tool's grid and the quantities unchanged.
        const auto tool = MakeTool();
        AddQuantity(QStringLiteral("Z1"), QStringLiteral("1"), QStringLiteral("2"));
        TypeRows(*tool, {{"7"}});
        QByteArray task = "Phasorix task 1\nsection system\n";
        for (const QString& text : lines) task += "| " + text.toUtf8() + "\n";
        task += "end\n";
        const TaskOpening opening = Quantities()->OpenTask(task);
        QVERIFY(!opening.Ok());
        QCOMPARE(opening.toolReason, reason);
        QCOMPARE(opening.line, std::size_t(3 + line));
        QCOMPARE(tool->Contents().rows[0][0], u"7");
        QCOMPARE(Quantities()->All().size(), 1);
    }

    // The guide's two meshes: its link puts the circuit's quantities and the
    // mesh equations into the workbench's tool, and each result the guide
    // quotes is a row the tool shows, "name: algebraic = exponential", in
    // the guide's own separators. E1 = 100, E2 = 50∠30° (25·√3 + j25, its
    // real part the 80-bit 12480741394486339923·2^−58), Z1 = 20 + j40,
    // Z2 = −j50, Z3 = 30: Δ = 2600 − j1300 and, worked out with Python's
    // fractions from those parts,
    //   I11 = 1,407988275176412932... − j1,507544323950255072...,
    //   I22 = 1,023372890561028316... − j0,635256173015207877...
    void theGuidesExample_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("ru") << QStringLiteral("ru");
        QTest::newRow("en") << QStringLiteral("en");
    }

    void theGuidesExample()
    {
        QFETCH(QString, language);
        // Under the guide's own locale, as its reader has it.
        SwitchUserLocale(language == u"ru" ? "ru_RU.UTF-8" : "en_US.UTF-8");
        const auto restore = qScopeGuard([] { RestorePinnedLocale(); });
        const QString guide = ReadFile(GuidePath(language));
        const QString link = QStringLiteral("#tool-system-two-mesh");
        QVERIFY(guide.contains(QStringLiteral("<a id=\"tool-system-two-mesh\"></a>[")));

        // The link's click, as the help window takes it, sets the grid up
        // in the workbench's tool.
        OpenTool(QStringLiteral("guide"));
        auto* help = qobject_cast<THelpWindow*>(ToolWidget(QStringLiteral("guide")));
        QVERIFY(help);
        help->FollowLink(QUrl(link));
        QTRY_VERIFY(ToolWidget(QStringLiteral("system")));
        auto* tool = qobject_cast<TSystemWindow*>(ToolWidget(QStringLiteral("system")));
        QVERIFY(tool);
        const SystemGrid typed{.order = 2,
                               .names = {QStringLiteral("I11"), QStringLiteral("I22")},
                               .kind = UnknownKind::Current,
                               .rows = {{QStringLiteral("Z1 + Z3"), QStringLiteral("\u2212Z3"), QStringLiteral("E1")},
                                        {QStringLiteral("\u2212Z3"), QStringLiteral("Z2 + Z3"), QStringLiteral("\u2212E2")}},
                               .chain = {}};
        QTRY_COMPARE(tool->Contents(), typed);
        QVERIFY(Form1->chDeg->isChecked());
        QCOMPARE(Form1->spPre->Value(), 6);
        QCOMPARE(Form1->spDig->Value(), 4);
        QTest::mouseClick(tool->btSolve, Qt::LeftButton);
        QCOMPARE(tool->lbMessage->text(), QString());
        QCOMPARE(tool->SolvedNames(), typed.names);
        // Each unknown's parts, rounded once, against the exact solution.
        QCOMPARE(Column(*tool, 0)[3], u"I11 = \u03941/\u0394");
        if (language == u"ru") {
            QCOMPARE(Column(*tool, 1)[3], u"1,4080 \u2212 j1,5075");
            QCOMPARE(Column(*tool, 2)[4], u"1,2045\u2220\u221231,8298\u00b0");
            QCOMPARE(Column(*tool, 1)[4], u"1,0234 \u2212 j0,6353");
        }

        // The same in a tool of the guide's language, as its reader has it.
        TSystemWindow reader(*WorkLog(), *Quantities(), language);
        QVERIFY(reader.SetUpExample(QStringLiteral("two-mesh")));
        QVERIFY(!reader.SetUpExample(QStringLiteral("three-mesh")));
        QVERIFY(reader.SetUpExample(QStringLiteral("two-mesh")));
        QCOMPARE(reader.Contents(), typed);
        reader.Solve();
        QStringList shown;
        for (int row = 0; row < reader.Results->rowCount(); ++row)
            shown << QStringLiteral("%1: %2 = %3").arg(reader.Results->item(row, 0)->text(),
                                                     reader.Results->item(row, 1)->text(),
                                                     reader.Results->item(row, 2)->text());
        const QRegularExpression block(QStringLiteral("<!-- results system-two-mesh -->\n(.*?)<!-- end of results -->"),
                                       QRegularExpression::DotMatchesEverythingOption);
        const QRegularExpressionMatch match = block.match(guide);
        QVERIFY(match.hasMatch());
        QStringList quoted;
        static const QRegularExpression code(QStringLiteral("`([^`\n]+)`"));
        for (const QRegularExpressionMatch& line : code.globalMatch(match.captured(1))) quoted << line.captured(1);
        // All of the solve, in the tool's order.
        QVERIFY2(quoted == shown, qPrintable(quoted.join(u'\n') + QStringLiteral("\nnot\n") + shown.join(u'\n')));
    }

    // The guide's two meshes go on: the branch currents in both forms, with
    // I3 = I11 − I22 made in the quantities' entry line; their chain on the
    // diagram and its note of Kirchhoff's law; the power balance of the
    // sources against the loads, by name. First as the learner does it,
    // then by the two set-up links, each a click, which must come to the
    // same. Worked out with Python's fractions from the 80-bit inputs (E2's
    // parts as ">>" computes them: 12480741394486339923·2^−58 and
    // 25 + 2^−58), the unknowns rounded once and I3 the exact difference of
    // the rounded ones, rounded once:
    //   I3 = 0,38461538461538461537627... − j0,87228815093504719481269...
    //   S_src = E1·I11* − E2·I22* = 112,36688580451335568700... + j97,66271094389716830999...
    //   S_load = |I11|²·Z1 + |I22|²·Z2 + |I3|²·Z3 = 112,36688580451335568657... + j97,66271094389716831379...
    //   (the row of E2: −28,43194171312793754... − j53,09172145112833892...),
    // so δP and δQ are below 1E−17 %.
    void theGuidesExampleGoesOn_data() { theGuidesExample_data(); }

    void theGuidesExampleGoesOn()
    {
        QFETCH(QString, language);
        SwitchUserLocale(language == u"ru" ? "ru_RU.UTF-8" : "en_US.UTF-8");
        const auto restore = qScopeGuard([] { RestorePinnedLocale(); });
        const QString guide = ReadFile(GuidePath(language));
        const auto quotedIn = [&guide](const QString& example) {
            const QRegularExpression block(
                QStringLiteral("<!-- results %1 -->\n(.*?)<!-- end of results -->").arg(example),
                QRegularExpression::DotMatchesEverythingOption);
            QStringList quoted;
            static const QRegularExpression code(QStringLiteral("`([^`\n]+)`"));
            for (const QRegularExpressionMatch& line : code.globalMatch(block.match(guide).captured(1)))
                quoted << line.captured(1);
            return quoted;
        };
        for (const QString& link : {QStringLiteral("tool-system-two-mesh-solved"), QStringLiteral("tool-power-two-mesh")})
            QVERIFY2(guide.contains(QStringLiteral("<a id=\"%1\"></a>[").arg(link)), qPrintable(link));
        OpenTool(QStringLiteral("guide"));
        auto* help = qobject_cast<THelpWindow*>(ToolWidget(QStringLiteral("guide")));
        QVERIFY(help);

        // As the learner: the grid's link, «Решить», then I3 typed into the
        // quantities' entry line, the chain typed and «На диаграмму».
        help->FollowLink(QUrl(QStringLiteral("#tool-system-two-mesh")));
        QTRY_VERIFY(ToolWidget(QStringLiteral("system")));
        auto* tool = qobject_cast<TSystemWindow*>(ToolWidget(QStringLiteral("system")));
        QVERIFY(tool);
        QTest::mouseClick(tool->btSolve, Qt::LeftButton);
        QCOMPARE(tool->lbMessage->text(), QString());
        ShowQuantitiesWindow();
        TQuantitiesWindow* list = QuantitiesWindow();
        QVERIFY(list);
        const QString entry = QStringLiteral("I3 = I11 \u2212 I22 ") + (language == u"ru" ? QStringLiteral("А") : QStringLiteral("A"));
        QVERIFY2(guide.contains(u'`' + entry + u'`'), qPrintable(entry));
        list->edEntry->setFocus();
        KeyClicks(list->edEntry, entry);
        QTest::keyClick(list->edEntry, Qt::Key_Return);
        QCOMPARE(list->edEntry->text(), QString());
        const NamedQuantity* i3 = Quantities()->Find(QStringLiteral("I3"));
        QVERIFY(i3);
        QCOMPARE(i3->kind, ValueKind::Ampere);
        const std::optional<exact::ComplexBits> typed = Quantities()->Value(QStringLiteral("I3"));
        QCOMPARE(HexOf(typed->real), u"3FFD:C4EC4EC4EC4EC4EC");
        QCOMPARE(HexOf(typed->imaginary), u"BFFE:DF4E46B8F44F984C");
        const QString chain = QStringLiteral("I22 + I3 = I11");
        QVERIFY(guide.contains(u'`' + chain + u'`'));
        TypeKeys(tool->edChain, chain);
        QTest::mouseClick(tool->btDiagram, Qt::LeftButton);
        QCOMPARE(tool->lbMessage->text(), QString());
        ShowDiagramWindow();
        QVERIFY(DiagramWindow());
        QCOMPARE(Quantities()->Chain(), (QStringList{"I22", "I3"}));
        QCOMPARE(quotedIn(QStringLiteral("system-two-mesh-diagram")), QStringList{DiagramWindow()->Scene().kirchhoffNote});

        // The branch currents as the quantities show them, in the guide's
        // language: "name: algebraic = exponential".
        {
            TQuantitiesWindow reader(*Quantities(), language);
            QStringList shown;
            for (const QString& name : {QStringLiteral("I11"), QStringLiteral("I22"), QStringLiteral("I3")}) {
                const int row = Quantities()->IndexOf(name);
                QVERIFY(row >= 0);
                shown << QStringLiteral("%1: %2 = %3").arg(reader.tbList->item(row, 0)->text(),
                                                         reader.tbList->item(row, 2)->text(),
                                                         reader.tbList->item(row, 3)->text());
            }
            const QStringList quoted = quotedIn(QStringLiteral("system-two-mesh-currents"));
            QVERIFY2(quoted == shown, qPrintable(quoted.join(u'\n') + QStringLiteral("\nnot\n") + shown.join(u'\n')));
        }

        // One click instead: the link solves, makes I3 and types the chain;
        // «На диаграмму» draws the same.
        Quantities()->SetChain({});
        Quantities()->Remove(QStringLiteral("I3"));
        tool->SetContents({});
        help->FollowLink(QUrl(QStringLiteral("#tool-system-two-mesh-solved")));
        QTRY_COMPARE(tool->edChain->text(), chain);
        QCOMPARE(tool->SolvedNames(), (QStringList{"I11", "I22"}));
        QCOMPARE(Quantities()->Value(QStringLiteral("I3")), typed);
        QCOMPARE(Quantities()->Find(QStringLiteral("I3"))->kind, ValueKind::Ampere);
        QTest::mouseClick(tool->btDiagram, Qt::LeftButton);
        QCOMPARE(Quantities()->Chain(), (QStringList{"I22", "I3"}));
        QCOMPARE(DiagramWindow()->Scene().kirchhoffNote, u"закон Кирхгофа: I22 + I3 = I11");

        // The balance's link: the system set up and solved as above, then
        // the power tool's sheet by name, in front.
        Quantities()->Remove(QStringLiteral("I3"));
        tool->SetContents({});
        help->FollowLink(QUrl(QStringLiteral("#tool-power-two-mesh")));
        QTRY_VERIFY(ToolWidget(QStringLiteral("power")));
        auto* power = qobject_cast<TPowerWindow*>(ToolWidget(QStringLiteral("power")));
        QVERIFY(power);
        QTRY_COMPARE(power->tabs->currentIndex(), 1);
        QCOMPARE(Quantities()->Value(QStringLiteral("I3")), typed);
        QCOMPARE(tool->edChain->text(), chain);
        // In a power tool of the guide's language, every line the guide
        // quotes is one it shows, a label or a cell of the sheet (computed
        // first: the workbench's tool would then name its totals S_src2).
        TPowerWindow reader(*WorkLog(), *Quantities(), language);
        QVERIFY(reader.SetUpExample(QStringLiteral("two-mesh")));
        QCOMPARE(reader.tbRows->rowCount(), 5);
        reader.btBalance->click();  // a tool not shown takes no mouse
        QCOMPARE(reader.lbRefusal->text(), QString());
        QStringList shown;
        for (const QLabel* label : reader.findChildren<QLabel*>()) shown << label->text();
        for (int row = 0; row < reader.tbRows->rowCount(); ++row)
            for (int column = 0; column < reader.tbRows->columnCount(); ++column)
                if (reader.tbRows->item(row, column)) shown << reader.tbRows->item(row, column)->text();
        const QStringList quoted = quotedIn(QStringLiteral("power-two-mesh"));
        QVERIFY(!quoted.isEmpty());
        for (const QString& line : quoted)
            QVERIFY2(shown.contains(line), qPrintable(line + QStringLiteral("\nnot among\n") + shown.join(u'\n')));
        // The workbench's tool balances the same.
        QTest::mouseClick(power->btBalance, Qt::LeftButton);
        QCOMPARE(power->lbRefusal->text(), QString());
        QVERIFY(power->lbMark->text().startsWith(u'\u2713'));
    }
};

PHASORIX_UI_TEST_MAIN(SystemTest)
#include "SystemTest.moc"
