// The record of the work as the record window writes it, against the real
// main window: the entry after each action and conversion in degrees and
// radians, after a fault that stopped half way and one that stopped at once,
// after a change of Точность, in both notations and both languages; the
// window's keys, copies, files, print and PDF, clearing, a number put back
// into a panel, and its entry line.
#include <QAccessible>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>

#include "Paper.h"
#if PHASORIX_PRINTING
#include <QPrintDialog>
#endif

#include "OpenTools.h"
#include "Controls.h"
#include "DiagramWindow.h"
#include "Record.h"
#include "SpinEdit.h"
#include "RecordWindow.h"
#include "UiTest.h"
#include "Unit2.h"
#include "Unit3.h"
#include "WorkLog.h"

using namespace phasorix;
using namespace phasorix::test;

namespace {

RecordStyle Style(const QString& language = QStringLiteral("ru"), Notation notation = Notation::Unicode)
{
    return {language, notation, Application()->LocaleSeparators()};
}

QString LastEntry(const RecordStyle& style = Style())
{
    const QList<WorkStep>& steps = WorkLog()->Steps();
    return steps.isEmpty() ? QStringLiteral("(none)") : EntryText(steps, steps.size() - 1, style);
}

QStringList FieldTexts()
{
    QStringList texts;
    for (int number = 1; number <= 3; ++number)
        for (QLineEdit* edit : {Panel(number)->edAbs, Panel(number)->edPwr, Panel(number)->edReal, Panel(number)->edImg})
            texts << edit->text();
    return texts;
}

// Replaces an edit's text by pasting it with Ctrl+V, as it came from
// another program.
void PasteText(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
}

// The four fields of a panel, as a list.
QStringList PanelTexts(int number)
{
    QStringList texts;
    for (QLineEdit* edit : {Panel(number)->edAbs, Panel(number)->edPwr, Panel(number)->edReal, Panel(number)->edImg})
        texts << edit->text();
    return texts;
}

// Answers the next message box with `button`, noting its text.
void AnswerNextBox(QObject* context, QMessageBox::StandardButton button, QString* text)
{
    QTimer::singleShot(0, context, [button, text] {
        QTRY_VERIFY(qobject_cast<QMessageBox*>(QApplication::activeModalWidget()));
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        *text = box->text();
        QTest::mouseClick(box->button(button), Qt::LeftButton);
    });
}

// The record window, opened with F3 from the main window, in the user's
// language.
TRecordWindow* PressF3()
{
    // The offscreen platform gives the main window the keyboard back after a
    // box only when the program asks.
    Form1->activateWindow();
    if (!WaitUntilActive(Form1)) return nullptr;
    QTest::keyClick(Form1->Frame21->edAbs, Qt::Key_F3);
    if (!RecordWindow() || !QTest::qWaitForWindowExposed(RecordWindow())) return nullptr;
    return RecordWindow();
}

// The record window as F3 makes it for a Russian reader, made here so that
// the words compared do not hang on the machine's language; shown and
// active, so its keys work. The test owns it.
std::unique_ptr<TRecordWindow> OpenRecord()
{
    auto record = std::make_unique<TRecordWindow>(*WorkLog(), QStringLiteral("ru"));
    record->show();
    record->activateWindow();
    if (!QTest::qWaitForWindowExposed(record.get()) || !WaitUntilActive(record.get())) return nullptr;
    return record;
}

// A CSV text's rows and cells, quotes undone.
QList<QStringList> ParseCsv(const QString& text, QChar separator)
{
    QList<QStringList> rows{{}};
    QString cell;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == u'"' && i + 1 < text.size() && text.at(i + 1) == u'"') {
                cell += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                cell += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == separator) {
            rows.last() << cell;
            cell.clear();
        } else if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') {
            rows.last() << cell;
            cell.clear();
            rows << QStringList();
            ++i;
        } else {
            cell += c;
        }
    }
    if (rows.last().isEmpty() && cell.isEmpty()) rows.removeLast();
    return rows;
}

// Runs the conjugate of number 1 into the answer as a tool runs it: no
// button, the action named with the click, the panels through the record's
// door.
void RunConjugate()
{
    const Operation* conjugate = OperationNamed("Conjugate");
    TWorkLog& log = *WorkLog();
    Dispatch(Form1, {.operation = conjugate},
             [&] { conjugate->action(log.Panel(0), log.Panel(1), log.Panel(2), log.Format()); });
}

// A tool's step that made two results, and one that stopped after two, as
// the tools write them.
ToolStep PowerStep()
{
    return {.tool = QStringLiteral("Power"),
            .words = {.russian = QStringLiteral("Мощность S = U · I*"),
                      .english = QStringLiteral("Power S = U · I*"),
                      .russianPlain = QStringLiteral("Мощность S = U * I*"),
                      .englishPlain = QStringLiteral("Power S = U * I*")},
            .inputs = {ToolValue::Complex(QStringLiteral("U"), PanelForm::Exponential, QStringLiteral("230"),
                                          QStringLiteral("0"), ValueKind::Volt),
                       ToolValue::Complex(QStringLiteral("I"), PanelForm::Exponential, QStringLiteral("2"),
                                          QStringLiteral("-30"), ValueKind::Ampere)},
            .results = {ToolValue::Complex(QStringLiteral("S"), PanelForm::Exponential, QStringLiteral("460.0000"),
                                           QStringLiteral("30.0000"), ValueKind::VoltAmpere),
                        ToolValue::Real(QStringLiteral("P"), QStringLiteral("398.3717"), ValueKind::Watt)}};
}

ToolStep StoppedStep()
{
    return {.tool = QStringLiteral("Elements"),
            .words = {.russian = QStringLiteral("Элементы"), .english = QStringLiteral("Elements")},
            .inputs = {ToolValue::Text(QStringLiteral("f"), QStringLiteral("abc"))},
            .results = {ToolValue::Real(QStringLiteral("ω"), QStringLiteral("314.1593")),
                        ToolValue::Real(QStringLiteral("X_L"), QStringLiteral("31.4159"), ValueKind::Ohm)},
            .fault = QStringLiteral("'abc' is not a valid floating point value.")};
}

QList<qsizetype> AllRows()
{
    QList<qsizetype> rows;
    for (qsizetype row = 0; row < WorkLog()->Steps().size(); ++row) rows << row;
    return rows;
}

}  // namespace

class RecordTest : public WindowTest {
    Q_OBJECT

private slots:
    // One entry per action and conversion: what was done, the operands as
    // the action read them, every field it wrote, in the program's own
    // number text; the Format settings at the first step.
    void entryAfterEachAction_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("entry");
        const QString format = QStringLiteral("; градусы, Точность 4, Знаков 4");
        const QString radians = QStringLiteral("; радианы, Точность 4, Знаков 4");
        const QStringList algebraic{"1.edReal=30", "2.edImg=40"};
        QTest::newRow("sum") << algebraic + QStringList{"press Frame32.Button1"}
                             << "1. Ответ = Число 1 + Число 2 = (30 + j0) + (0 + j40) = 30.0000 + j40.0000" + format;
        QTest::newRow("sum, radians")
            << QStringList{"deg=0"} + algebraic + QStringList{"press Frame32.Button1"}
            << "1. Ответ = Число 1 + Число 2 = (30 + j0) + (0 + j40) = 30.0000 + j40.0000" + radians;
        QTest::newRow("difference") << algebraic + QStringList{"press Frame32.Button6"}
                                    << "1. Ответ = Число 1 − Число 2 = (30 + j0) − (0 + j40) = 30.0000 − j40.0000" + format;
        QTest::newRow("difference, radians")
            << QStringList{"deg=0"} + algebraic + QStringList{"press Frame32.Button6"}
            << "1. Ответ = Число 1 − Число 2 = (30 + j0) − (0 + j40) = 30.0000 − j40.0000" + radians;
        QTest::newRow("parallel sum, with the decimal comma")
            << QStringList{"locale=de_DE.UTF-8", "pre=6", "1.edReal=100", "2.edImg=-318,31", "press Frame32.Button2"}
            << QStringLiteral("1. Ответ = Число 1 ∥ Число 2 = (100 + j0) ∥ (0 − j318,31) = 91,0170 − j28,5938; градусы, "
                              "Точность 6, Знаков 4");
        QTest::newRow("parallel sum, radians")
            << QStringList{"deg=0", "pre=6", "1.edReal=100", "2.edImg=-318.31", "press Frame32.Button2"}
            << QStringLiteral("1. Ответ = Число 1 ∥ Число 2 = (100 + j0) ∥ (0 − j318.31) = 91.0170 − j28.5938; радианы, "
                              "Точность 6, Знаков 4");
        const QStringList exponential{"1.edAbs=2", "1.edPwr=30", "2.edAbs=3", "2.edPwr=60"};
        QTest::newRow("product") << exponential + QStringList{"press Frame31.Button3"}
                                 << "1. Ответ = Число 1 × Число 2 = 2∠30° × 3∠60° = 6.0000∠90.0000°" + format;
        QTest::newRow("product, radians")
            << QStringList{"deg=0", "1.edAbs=2", "1.edPwr=0.5", "2.edAbs=3", "2.edPwr=1", "press Frame31.Button3"}
            << "1. Ответ = Число 1 × Число 2 = 2∠0.5 рад × 3∠1 рад = 6.0000∠1.5000 рад" + radians;
        QTest::newRow("ratio") << QStringList{"1.edAbs=6", "1.edPwr=90", "2.edAbs=3", "2.edPwr=30", "press Frame31.Button5"}
                               << "1. Ответ = Число 1 / Число 2 = 6∠90° / 3∠30° = 2.0000∠60.0000°" + format;
        QTest::newRow("ratio, radians")
            << QStringList{"deg=0", "1.edAbs=6", "1.edPwr=1.5", "2.edAbs=3", "2.edPwr=0.5", "press Frame31.Button5"}
            << "1. Ответ = Число 1 / Число 2 = 6∠1.5 рад / 3∠0.5 рад = 2.0000∠1.0000 рад" + radians;
        QTest::newRow(">>") << QStringList{"1.edAbs=230", "1.edPwr=-30", "press 1.Button1"}
                            << "1. Число 1 >>: 230∠−30° = 199.2000 − j115.0000" + format;
        QTest::newRow(">>, radians") << QStringList{"deg=0", "2.edAbs=2", "2.edPwr=-1.5", "press 2.Button1"}
                                     << "1. Число 2 >>: 2∠−1.5 рад = 0.1415 − j1.9950" + radians;
        QTest::newRow("<<") << QStringList{"3.edReal=-3", "3.edImg=4", "press 3.Button2"}
                            << "1. Ответ <<: −3 + j4 = 5.0000∠126.9000°" + format;
        QTest::newRow("<<, radians") << QStringList{"deg=0", "2.edReal=3", "2.edImg=-4", "press 2.Button2"}
                                     << "1. Число 2 <<: 3 − j4 = 5.0000∠−0.9273 рад" + radians;
        // A result that reads back no more, with the locale's thousands separator.
        QTest::newRow("a result with a thousands separator")
            << QStringList{"pre=12", "1.edAbs=1000", "2.edAbs=2", "press Frame31.Button3"}
            << "1. Ответ = Число 1 × Число 2 = 1000∠0° × 2∠0° = «2,000.0000»∠0.0000°; градусы, Точность 12, Знаков 4";
    }

    void entryAfterEachAction()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, entry);
        BoxAnswerer user;
        DoAll(steps);
        const QStringList fields = FieldTexts();
        QCOMPARE(WorkLog()->Steps().size(), 1);
        QCOMPARE(LastEntry(), entry);
        // Writing the record changed nothing and asked nothing.
        QCOMPARE(FieldTexts(), fields);
        QVERIFY(user.boxes.isEmpty());
    }

    // A failed action is one entry, with the error box's words and the
    // fields it had written before it stopped.
    void entryAfterAFault_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("entry");
        QTest::newRow("stopped half way")
            << QStringList{"1.edAbs=2", "1.edPwr=abc", "2.edAbs=3", "2.edPwr=60", "press Frame31.Button3"}
            << QStringLiteral("1. Ответ = Число 1 × Число 2 = 2∠«abc»° × 3∠60°: ошибка «'abc' is not a valid floating "
                              "point value.», до остановки записано: Ответ: модуль 6.0000; градусы, Точность 4, Знаков 4");
        QTest::newRow("stopped half way, the sum")
            << QStringList{"1.edReal=1", "2.edReal=2", "2.edImg=1e4932", "1.edImg=1e4932", "press Frame32.Button1"}
            << QStringLiteral("1. Ответ = Число 1 + Число 2 = (1 + j1e4932) + (2 + j1e4932): ошибка «Floating point "
                              "overflow.», до остановки записано: Ответ: действительная часть 3.0000; градусы, Точность 4, "
                              "Знаков 4");
        QTest::newRow("stopped at once")
            << QStringList{"1.edAbs=5", "press Frame31.Button5"}
            << QStringLiteral("1. Ответ = Число 1 / Число 2 = 5∠0° / 0∠0°: ошибка «Floating point division by zero.», "
                              "ничего не записано; градусы, Точность 4, Знаков 4");
        QTest::newRow("a conversion") << QStringList{"2.edReal=2e2466", "press 2.Button2"}
                                      << QStringLiteral("1. Число 2 <<: 2e2466 + j0: ошибка «Floating point overflow.», "
                                                        "ничего не записано; градусы, Точность 4, Знаков 4");
    }

    void entryAfterAFault()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, entry);
        BoxAnswerer user;
        DoAll(steps);
        QCOMPARE(user.boxes.size(), 1);
        QCOMPARE(WorkLog()->Steps().size(), 1);
        QCOMPARE(LastEntry(), entry);
        QVERIFY(entry.contains(user.boxes.first().text));
    }

    // The Format settings stand beside the first entry and beside each one
    // whose settings differ from the entry before's; typing is no step.
    void formatWhenItChanged()
    {
        DoAll({"1.edReal=3", "1.edImg=4", "press 1.Button2", "press 1.Button1", "pre=12", "1.edAbs=5",
               "press 1.Button1", "deg=0", "dig=2", "press 1.Button2", "press 1.Button2"});
        const QList<WorkStep>& steps = WorkLog()->Steps();
        QCOMPARE(steps.size(), 5);
        QStringList entries;
        for (qsizetype i = 0; i < steps.size(); ++i) entries << EntryText(steps, i, Style());
        QCOMPARE(entries, (QStringList{
                              "1. Число 1 <<: 3 + j4 = 5.0000∠53.1300°; градусы, Точность 4, Знаков 4",
                              "2. Число 1 >>: 5.0000∠53.1300° = 3.0000 + j4.0000",
                              "3. Число 1 >>: 5∠53.1300° = 3.0000 + j4.0000; градусы, Точность 12, Знаков 4",
                              "4. Число 1 <<: 3.0000 + j4.0000 = 5.00∠0.93 рад; радианы, Точность 12, Знаков 2",
                              "5. Число 1 <<: 3.0000 + j4.0000 = 5.00∠0.93 рад",
                          }));
    }

    // The same entries in plain text and in English; an arrow the learner
    // named is called by that name, in the entry that wrote its number, the
    // name given after computing as it is (not on the next step).
    void notationsLanguagesAndNames()
    {
        DoAll({"1.edAbs=2", "1.edPwr=-30", "2.edAbs=3", "2.edPwr=60", "press Frame31.Button3"});
        WorkLog()->SetArrowName(2, QStringLiteral("U_R"));
        DoAll({"deg=0", "press Frame31.Button3"});
        WorkLog()->SetArrowName(2, QStringLiteral("U_L"));
        const QList<WorkStep>& steps = WorkLog()->Steps();
        QCOMPARE(EntryText(steps, 0, Style()),
                 QStringLiteral("1. U_R = Число 1 × Число 2 = 2∠−30° × 3∠60° = 6.0000∠30.0000°; градусы, Точность 4, "
                                "Знаков 4"));
        QCOMPARE(EntryText(steps, 0, Style(QStringLiteral("ru"), Notation::Plain)),
                 QStringLiteral("1. U_R = Число 1 * Число 2 = 2<-30 deg * 3<60 deg = 6.0000<30.0000 deg; градусы, "
                                "Точность 4, Знаков 4"));
        QCOMPARE(EntryText(steps, 1, Style(QStringLiteral("en"))),
                 QStringLiteral("2. U_L = Number 1 × Number 2 = 2∠−30 rad × 3∠60 rad = 6.0000∠30.0000 rad; radians, "
                                "Precision 4, Digits 4"));
        QCOMPARE(EntryText(steps, 1, Style(QStringLiteral("en"), Notation::Plain)),
                 QStringLiteral("2. U_L = Number 1 * Number 2 = 2<-30 rad * 3<60 rad = 6.0000<30.0000 rad; radians, "
                                "Precision 4, Digits 4"));
        // A name taken off the answer's number leaves the step before it its own.
        WorkLog()->SetArrowName(2, QString());
        QVERIFY(EntryText(steps, 0, Style()).startsWith(QStringLiteral("1. U_R = ")));
        QVERIFY(EntryText(steps, 1, Style()).startsWith(QStringLiteral("2. Ответ = ")));
    }

    // F3 from any window opens the record (again: brings it forward), with
    // every step since the start; Escape closes it and the program runs on;
    // --record starts with it open.
    void keys()
    {
        DoAll({"1.edReal=30", "press Frame32.Button1"});
        QVERIFY(!RecordWindow());  // nothing of the window is made before it is asked for
        TRecordWindow* record = PressF3();
        QVERIFY(record);
        QVERIFY(WaitUntilActive(record));
        // In the user's language, as the guide is.
        const QString language = GuideLanguage(QLocale::system());
        QCOMPARE(record->Language(), language);
        QCOMPARE(record->windowTitle(), language == u"ru" ? QStringLiteral("Журнал вычислений")
                                                          : QStringLiteral("Record of calculations"));
        QCOMPARE(record->List->model()->rowCount(), 1);
        Form1->activateWindow();
        QVERIFY(WaitUntilActive(Form1));
        QTest::keyClick(Form1->spPre, Qt::Key_F3);
        QVERIFY(WaitUntilActive(record));
        QCOMPARE(RecordWindow(), record);
        QTest::keyClick(record->List, Qt::Key_Escape);
        QTRY_VERIFY(!record->isVisible());
        QVERIFY(Form1->isVisible());
        ShowDiagramWindow();
        QVERIFY(WaitUntilActive(DiagramWindow()));
        QTest::keyClick(DiagramWindow(), Qt::Key_F3);
        QTRY_VERIFY(record->isVisible());
        QCOMPARE(RecordWindow(), record);

        DestroyWindows();
        CommandLine line;
        line.tools = {QStringLiteral("record")};
        CreateWindows(line);
        QVERIFY(RecordWindow());
        QVERIFY(QTest::qWaitForWindowExposed(RecordWindow()));
    }

    // Each entry is a row the arrows move through and a screen reader reads,
    // in the record's words; the window follows the new step.
    void entriesInTheList()
    {
        DoAll({"1.edReal=3", "1.edImg=4", "press 1.Button2", "press Frame32.Button1"});
        const auto record = OpenRecord();
        QVERIFY(record);
        DoAll({"press Frame31.Button3"});
        QCOMPARE(record->List->model()->rowCount(), 3);
        QCOMPARE(record->List->currentIndex().row(), 2);
        record->List->setFocus();
        QTest::keyClick(record->List, Qt::Key_Up);
        QTest::keyClick(record->List, Qt::Key_Up);
        QCOMPARE(record->List->currentIndex().row(), 0);
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(record->List);
        QVERIFY(list);
        QCOMPARE(list->text(QAccessible::Name), QStringLiteral("Журнал вычислений"));
        QStringList read;
        for (int i = 0; i < list->childCount(); ++i)
            if (list->child(i)->role() == QAccessible::ListItem) read << list->child(i)->text(QAccessible::Name);
        QCOMPARE(read, (QStringList{"1. Число 1 <<: 3 + j4 = 5.0000∠53.1300°; градусы, Точность 4, Знаков 4",
                                    "2. Ответ = Число 1 + Число 2 = (3 + j4) + (0 + j0) = 3.0000 + j4.0000",
                                    "3. Ответ = Число 1 × Число 2 = 5.0000∠53.1300° × 0∠0° = 0.0000∠53.1300°"}));
    }

    // Copies of the chosen entries (all where none is chosen): text, plain
    // text, and a table a spreadsheet reads in its columns.
    void copies()
    {
        BoxAnswerer user;
        DoAll({"1.edAbs=2", "1.edPwr=-30", "2.edAbs=3", "2.edPwr=60", "press Frame31.Button3", "1.edReal=100",
               "2.edImg=-318.31", "press Frame32.Button2", "press Frame31.Button5", "1.edAbs=5", "2.edAbs=0",
               "press Frame31.Button5"});
        QCOMPARE(user.boxes.size(), 1);
        const auto record = OpenRecord();
        QVERIFY(record);
        QClipboard* clipboard = QGuiApplication::clipboard();
        record->List->clearSelection();
        QTest::keyClick(record->List, Qt::Key_C, Qt::ControlModifier);
        const QStringList lines = clipboard->text().split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines[1], QStringLiteral("2. Ответ = Число 1 ∥ Число 2 = (100 + j0) ∥ (0 − j318.31) = 91.0200 − j28.5900"));
        QCOMPARE(lines[3], QStringLiteral("4. Ответ = Число 1 / Число 2 = 5∠−30° / 0∠60°: ошибка «Floating point "
                                          "division by zero.», ничего не записано"));

        // Entries 2 and 4 chosen.
        record->List->selectionModel()->select(record->List->model()->index(1, 0), QItemSelectionModel::Select);
        record->List->selectionModel()->select(record->List->model()->index(3, 0), QItemSelectionModel::Select);
        QTest::keyClick(record->List, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        const QString plain = clipboard->text();
        QCOMPARE(plain, QStringLiteral("2. Ответ = Число 1 || Число 2 = (100 + j0) || (0 - j318.31) = 91.0200 - j28.5900\n"
                                       "4. Ответ = Число 1 / Число 2 = 5<-30 deg / 0<60 deg: ошибка \"Floating point "
                                       "division by zero.\", ничего не записано\n"));
        QTest::keyClick(record->List, Qt::Key_T, Qt::ControlModifier);
        QList<QStringList> table;
        for (const QString& row : clipboard->text().split(u'\n', Qt::SkipEmptyParts)) table << row.split(u'\t');
        QCOMPARE(table.size(), 3);
        QCOMPARE(table[0], TableHeader(Style()));
        QCOMPARE(table[0].size(), 11);
        QCOMPARE(table[1], (QStringList{"2", "Ответ = Число 1 ∥ Число 2", "(100 + j0) ∥ (0 − j318.31)",
                                        "91.0200 − j28.5900", "", "градусы, Точность 4, Знаков 4", "", "91.0200",
                                        "-28.5900", "", ""}));
        QCOMPARE(table[2][0], QStringLiteral("4"));
        QCOMPARE(table[2][6], QStringLiteral("Floating point division by zero."));

        // Plain text keeps to ASCII but for the record's Russian words; in
        // English it is ASCII throughout.
        const RecordStyle english = Style(QStringLiteral("en"), Notation::Plain);
        const QString englishText = RecordText(WorkLog()->Steps(), AllRows(), english);
        for (const QChar c : englishText) QVERIFY2(c.unicode() < 0x80, qPrintable(englishText));
        QVERIFY(englishText.contains(QStringLiteral("1. Answer = Number 1 * Number 2 = 2<-30 deg * 3<60 deg = "
                                                    "6.0000<30.0000 deg; degrees, Precision 4, Digits 4\n")));
    }

    // The record saved as text and as a table, UTF-8 with a byte-order
    // mark; the table's separator as a spreadsheet under the user's
    // separators expects it.
    void savedFiles_data()
    {
        QTest::addColumn<QByteArray>("locale");
        QTest::addColumn<QString>("decimal");
        QTest::addColumn<QChar>("separator");
        QTest::newRow("decimal point") << QByteArray("C.UTF-8") << "." << QChar(u',');
        QTest::newRow("decimal comma") << QByteArray("de_DE.UTF-8") << "," << QChar(u';');
    }

    void savedFiles()
    {
        QFETCH(QByteArray, locale);
        QFETCH(QString, decimal);
        QFETCH(QChar, separator);
        SwitchUserLocale(locale);
        DoAll({"1.edReal=1" + decimal + "5", "1.edImg=-2", "2.edAbs=3", "press 1.Button2", "press Frame31.Button3"});
        const auto record = OpenRecord();
        QVERIFY(record);
        const QTemporaryDir folder;
        QVERIFY(record->SaveRecord(folder.filePath(QStringLiteral("record.txt"))));
        QVERIFY(record->SaveRecord(folder.filePath(QStringLiteral("record.CSV"))));
        QFile text(folder.filePath(QStringLiteral("record.txt")));
        QVERIFY(text.open(QIODevice::ReadOnly));
        const QByteArray textBytes = text.readAll();
        QVERIFY(textBytes.startsWith("\xEF\xBB\xBF"));
        QCOMPARE(QString::fromUtf8(textBytes.mid(3)).remove(u'\r'), RecordText(WorkLog()->Steps(), AllRows(), Style()));
        QFile csv(folder.filePath(QStringLiteral("record.CSV")));
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QByteArray csvBytes = csv.readAll();
        QVERIFY(csvBytes.startsWith("\xEF\xBB\xBF"));
        const QList<QStringList> rows = ParseCsv(QString::fromUtf8(csvBytes.mid(3)), separator);
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0], TableHeader(Style()));
        for (int i = 0; i < 2; ++i) QCOMPARE(rows[i + 1], TableRow(WorkLog()->Steps()[i], Style()));
        QCOMPARE(rows[1][9], QStringLiteral("2") + decimal + QStringLiteral("5000"));
        QVERIFY(!record->SaveRecord(QStringLiteral("/no/such/folder/record.txt")));
    }

    // Printing: the PDF written without a dialog, and Ctrl+P asks through
    // the print dialog.
    void printAndPdf()
    {
#if !PHASORIX_PRINTING
        QSKIP("this Qt was built without printing");
#else
        DoAll({"1.edReal=30", "press Frame32.Button1", "press 3.Button2"});
        const auto record = OpenRecord();
        QVERIFY(record);
        const QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("record.pdf"));
        QVERIFY(record->SavePdf(path));
        QFile pdf(path);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        const QByteArray bytes = pdf.readAll();
        QVERIFY(bytes.startsWith("%PDF-"));
        QVERIFY(bytes.contains("/Type /Page"));

#ifndef Q_OS_WIN
        // On Windows the print dialog is Windows' own, which no test opens under Wine.
        bool asked = false;
        QTimer::singleShot(0, this, [&] {
            QTRY_VERIFY(qobject_cast<QPrintDialog*>(QApplication::activeModalWidget()));
            asked = true;
            qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())->reject();
        });
        QTest::keyClick(record->List, Qt::Key_P, Qt::ControlModifier);
        QVERIFY(asked);
#endif
#endif
    }

    // Clearing asks first; "No" keeps every entry, "Yes" starts again at 1.
    void clearingAsksFirst()
    {
        DoAll({"1.edReal=30", "press Frame32.Button1", "press 3.Button2"});
        const auto record = OpenRecord();
        QVERIFY(record);
        QString asked;
        AnswerNextBox(this, QMessageBox::No, &asked);
        QTest::keyClick(record->List, Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(asked, QStringLiteral("Очистить журнал? Записей: 2. Их нельзя будет вернуть."));
        QCOMPARE(WorkLog()->Steps().size(), 2);
        AnswerNextBox(this, QMessageBox::Yes, &asked);
        QTest::mouseClick(record->btClear, Qt::LeftButton);
        QCOMPARE(WorkLog()->Steps().size(), 0);
        QCOMPARE(record->List->model()->rowCount(), 0);
        QCOMPARE(record->cbNumber->count(), 0);
        DoAll({"press 3.Button1"});
        QCOMPARE(record->List->model()->rowCount(), 1);
        QVERIFY(EntryText(WorkLog()->Steps(), 0, Style()).startsWith(QStringLiteral("1. Ответ >>: ")));
    }

    // A result or an operand goes back into number 1 or 2 as the two fields
    // of the form it was recorded in held it, the other form and the other
    // panels as they are, and the putting back is a step of its own.
    void putBack()
    {
        DoAll({"locale=de_DE.UTF-8", "pre=6", "1.edReal=100", "2.edImg=-318,31", "press Frame32.Button2",
               "1.edAbs=2", "1.edPwr=30", "2.edAbs=3", "2.edPwr=60", "press Frame31.Button3"});
        const auto record = OpenRecord();
        QVERIFY(record);
        // Entry 1, the parallel sum: its result into Число 1 with the keyboard.
        record->List->setFocus();
        QTest::keyClick(record->List, Qt::Key_Up);
        QCOMPARE(record->cbNumber->count(), 3);
        QCOMPARE(record->cbNumber->itemText(0), QStringLiteral("результат: 91,0170 − j28,5938"));
        QCOMPARE(record->cbNumber->itemText(2), QStringLiteral("Число 2: 0 − j318,31"));
        const QStringList number2 = PanelTexts(2), answer = PanelTexts(3);
        QStringList number1 = PanelTexts(1);
        QTest::keyClick(record->List, Qt::Key_1, Qt::ControlModifier);
        number1[2] = QStringLiteral("91,0170");
        number1[3] = QStringLiteral("-28,5938");
        QCOMPARE(PanelTexts(1), number1);
        QCOMPARE(PanelTexts(2), number2);
        QCOMPARE(PanelTexts(3), answer);
        // Its operand Число 2 into Число 2: the field text, not the entry's notation.
        Form1->Frame22->edImg->setText(QStringLiteral("7"));
        record->List->setCurrentIndex(record->List->model()->index(0, 0));
        record->cbNumber->setCurrentIndex(2);
        QTest::mouseClick(record->btTake2, Qt::LeftButton);
        QCOMPARE(Form1->Frame22->edReal->text(), QStringLiteral("0"));
        QCOMPARE(Form1->Frame22->edImg->text(), QStringLiteral("-318,31"));
        QCOMPARE(Form1->Frame22->edAbs->text(), QStringLiteral("3"));
        // Entry 2, the product: its exponential result into Число 2.
        record->List->setCurrentIndex(record->List->model()->index(1, 0));
        record->cbNumber->setCurrentIndex(0);
        QTest::mouseClick(record->btTake2, Qt::LeftButton);
        QCOMPARE(PanelTexts(2), (QStringList{"6,0000", "90,0000", "0", "-318,31"}));
        QCOMPARE(PanelTexts(3), answer);
        const QList<WorkStep>& steps = WorkLog()->Steps();
        QCOMPARE(steps.size(), 5);
        QCOMPARE(EntryText(steps, 2, Style()), QStringLiteral("3. Число 1 ← шаг 1: 91,0170 − j28,5938"));
        QCOMPARE(EntryText(steps, 3, Style()), QStringLiteral("4. Число 2 ← шаг 1: 0 − j318,31"));
        QCOMPARE(EntryText(steps, 4, Style()), QStringLiteral("5. Число 2 ← шаг 2: 6,0000∠90,0000°"));
        // Entry 2's operand Число 1, exponential, into Число 1 with Alt+1:
        // its algebraic form keeps what was put there before.
        record->List->setCurrentIndex(record->List->model()->index(1, 0));
        record->cbNumber->setCurrentIndex(1);
        QCOMPARE(record->cbNumber->currentText(), QStringLiteral("Число 1: 2∠30°"));
        Type(Form1->Frame21->edAbs, QStringLiteral("9"));
        Type(Form1->Frame21->edPwr, QStringLiteral("9"));
        record->activateWindow();
        QVERIFY(WaitUntilActive(record.get()));
        // A button's mnemonic clicks it as the button is seen pressed, a
        // moment later.
        QTest::keyClick(record->btTake1, Qt::Key_1, Qt::AltModifier);
        QTRY_COMPARE(steps.size(), 6);
        QCOMPARE(PanelTexts(1), (QStringList{"2", "30", "91,0170", "-28,5938"}));
        QCOMPARE(EntryText(steps, 5, Style()), QStringLiteral("6. Число 1 ← шаг 2: 2∠30°"));
        // The record's door writes number 1 and number 2 only.
        QVERIFY(!WorkLog()->PutNumber(2, PanelForm::Algebraic, QStringLiteral("1"), QStringLiteral("2"), WorkStep()));
        QCOMPARE(PanelTexts(3), answer);
        QCOMPARE(steps.size(), 6);
        // An entry whose action wrote no whole number offers none of it.
        BoxAnswerer user;
        DoAll({"2.edAbs=0", "press Frame31.Button5"});
        QCOMPARE(record->List->currentIndex().row(), 6);
        QCOMPARE(record->cbNumber->count(), 2);
        QVERIFY(record->cbNumber->itemText(0).startsWith(QStringLiteral("Число 1: ")));
    }

    // The entry line writes the pair of fields of the form typed into
    // number 1 or 2 and nothing else; a text it cannot read is refused
    // beside it, naming the part, and writes nothing.
    void entryLine_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("panel");
        QTest::addColumn<QStringList>("fields");  // the panel's four texts after, or empty where refused
        QTest::addColumn<QString>("said");        // the entry recorded, or the message beside the line
        QTest::newRow("algebraic into Число 2") << QStringList{} << "30 − j40" << 1
                                                << QStringList{"0", "0", "30", "-40"}
                                                << "1. Число 2 ← строка ввода: 30 − j40; градусы, Точность 4, Знаков 4";
        QTest::newRow("exponential into Число 1") << QStringList{} << "50<53.13" << 0
                                                  << QStringList{"50", "53.13", "0", "0"}
                                                  << "1. Число 1 ← строка ввода: 50∠53.13°; градусы, Точность 4, Знаков 4";
        QTest::newRow("radians, with Градусы off")
            << QStringList{"deg=0"} << "50∠0.927 rad" << 0 << QStringList{"50", "0.927", "0", "0"}
            << "1. Число 1 ← строка ввода: 50∠0.927 рад; радианы, Точность 4, Знаков 4";
        QTest::newRow("the user's decimal comma") << QStringList{"locale=de_DE.UTF-8"} << "-j318,31" << 1
                                                  << QStringList{"0", "0", "0", "-318,31"}
                                                  << "1. Число 2 ← строка ввода: 0 − j318,31; градусы, Точность 4, Знаков 4";
        QTest::newRow("radians, with Градусы on")
            << QStringList{} << "50∠0.927 рад" << 0 << QStringList{}
            << "Аргумент «0.927 рад» в радианах, а флажок «Градусы» установлен: введите угол в градусах или снимите "
               "флажок.";
        QTest::newRow("degrees, with Градусы off")
            << QStringList{"deg=0"} << "50∠53°" << 0 << QStringList{}
            << "Аргумент «53°» в градусах, а флажок «Градусы» снят: введите угол в радианах или установите флажок.";
        QTest::newRow("a part that is no number") << QStringList{} << "30+jx" << 1 << QStringList{}
                                                  << "Мнимая часть «+jx» — не число.";
        QTest::newRow("the other decimal separator") << QStringList{"locale=de_DE.UTF-8"} << "1.5+j2" << 0
                                                     << QStringList{} << "Действительная часть «1.5» — не число.";
        QTest::newRow("no sign between") << QStringList{} << "30 j40" << 0 << QStringList{}
                                         << "Между действительной и мнимой частью нужен знак + или −: «30 j40».";
        QTest::newRow("a table's cell, its apostrophe dropped")
            << QStringList{} << " '-30 − j40" << 1 << QStringList{"0", "0", "-30", "-40"}
            << "1. Число 2 ← строка ввода: −30 − j40; градусы, Точность 4, Знаков 4";
        QTest::newRow("one apostrophe dropped, not two")
            << QStringList{} << "''-30" << 0 << QStringList{} << "Действительная часть «'-30» — не число.";
        QTest::newRow("nothing") << QStringList{} << "" << 0 << QStringList{}
                                 << "Введите число целиком, например 30 − j40 или 50∠53.13.";
    }

    void entryLine() { Enter(&TypeKeys); }

    // What a paste brings from a web page, a PDF or a chat: the marks that
    // set the direction of the text, which show nothing and are ignored; a
    // page of digits, quoted by its beginning and end; a number past the
    // format's range, said to be too large.
    void entryLinePasted_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("panel");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("said");
        const QString digits(10000, u'7');
        QTest::newRow("a right-to-left mark before") << QStringList{} << "\u200F30+j40" << 1
                                                     << QStringList{"0", "0", "30", "40"}
                                                     << "1. Число 2 ← строка ввода: 30 + j40; градусы, Точность 4, Знаков 4";
        QTest::newRow("isolates and marks inside")
            << QStringList{"locale=de_DE.UTF-8"} << "\u2067\uFEFF50\u200F∠\u200E53,13°\u2069" << 0
            << QStringList{"50", "53,13", "0", "0"}
            << "1. Число 1 ← строка ввода: 50∠53,13°; градусы, Точность 4, Знаков 4";
        QTest::newRow("a zero width space in a number") << QStringList{} << "1\u200B000 − j4\u061C0" << 0
                                                        << QStringList{"0", "0", "1000", "-40"}
                                                        << "1. Число 1 ← строка ввода: 1000 − j40; градусы, Точность 4, Знаков 4";
        QTest::newRow("an underflow, as the fields read it") << QStringList{} << "1e-4999+j2" << 0
                                                             << QStringList{"0", "0", "1e-4999", "2"}
                                                             << "1. Число 1 ← строка ввода: 1e−4999 + j2; градусы, Точность 4, Знаков 4";
        QTest::newRow("too large") << QStringList{} << "1e99999" << 0 << QStringList{}
                                   << "Действительная часть «1e99999» — число слишком велико.";
        QTest::newRow("too large, a mark before") << QStringList{} << "30 − j\u200F1E5000" << 1 << QStringList{}
                                                  << "Мнимая часть «− j1E5000» — число слишком велико.";
        QTest::newRow("ten thousand digits") << QStringList{} << "12" + digits + "89" << 0 << QStringList{}
                                             << "Действительная часть «12" + QString(18, u'7') + "…" + QString(17, u'7') +
                                                    "89» — число слишком велико.";
        QTest::newRow("ten thousand digits and a letter")
            << QStringList{} << "30+j" + digits + "x" << 0 << QStringList{}
            << "Мнимая часть «+j" + QString(18, u'7') + "…" + QString(18, u'7') + "x» — не число.";
    }

    void entryLinePasted() { Enter(&PasteText); }

private:
    // The entry line's row: the text typed or pasted, then the button of the
    // panel; a refused text writes nothing and says why beside the line.
    void Enter(void (*enter)(QLineEdit*, const QString&))
    {
        QFETCH(QStringList, before);
        QFETCH(QString, typed);
        QFETCH(int, panel);
        QFETCH(QStringList, fields);
        QFETCH(QString, said);
        BoxAnswerer user;
        DoAll(before);
        const auto record = OpenRecord();
        QVERIFY(record);
        const QStringList all = FieldTexts();
        enter(record->edEntry, typed);
        QCOMPARE(record->edEntry->text(), typed);
        QTest::mouseClick(panel == 0 ? record->btEntry1 : record->btEntry2, Qt::LeftButton);
        QVERIFY(user.boxes.isEmpty());
        if (fields.isEmpty()) {
            QCOMPARE(record->lbEntryMessage->text(), said);
            QCOMPARE(FieldTexts(), all);
            QVERIFY(WorkLog()->Steps().isEmpty());
            // Typing again takes the message away.
            QTest::keyClick(record->edEntry, Qt::Key_Space);
            QVERIFY(record->lbEntryMessage->text().isEmpty());
            return;
        }
        QVERIFY(record->lbEntryMessage->text().isEmpty());
        QCOMPARE(PanelTexts(panel + 1), fields);
        QStringList others = all, now = FieldTexts();
        others.remove(panel * 4, 4);
        now.remove(panel * 4, 4);
        QCOMPARE(now, others);
        QCOMPARE(WorkLog()->Steps().size(), 1);
        QCOMPARE(LastEntry(), said);
        QCOMPARE(record->List->model()->rowCount(), 1);
        // Ctrl+2 from the line writes it into Число 2 as well.
        record->edEntry->setFocus();
        QTest::keyClick(record->edEntry, Qt::Key_2, Qt::ControlModifier);
        QCOMPARE(WorkLog()->Steps().size(), 2);
        QCOMPARE(WorkLog()->Steps().last().panel, 1);
    }

private slots:

    // The guide's example of the record, as a learner preparing a report
    // works it: example 3, its result taken back, a voltage typed on the
    // entry line, every entry copied. The guide shows the copies the
    // program makes, in both notations.
    void guideShowsTheCopiesTheProgramMakes_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QByteArray>("locale");
        QTest::newRow("English") << "en" << QByteArray("C.UTF-8");
        QTest::newRow("Russian") << "ru" << QByteArray("ru_RU.UTF-8");
    }

    void guideShowsTheCopiesTheProgramMakes()
    {
        QFETCH(QString, language);
        QFETCH(QByteArray, locale);
        SwitchUserLocale(locale);
        const std::array<NumberPanel*, 3> panels{&WorkLog()->Panel(0), &WorkLog()->Panel(1), &WorkLog()->Panel(2)};
        QVERIFY(SetUpExample(QStringLiteral("rc-parallel"), language, panels, WorkLog()->Format()));
        DoAll({"press Frame32.Button2", "press 3.Button2"});
        TRecordWindow record(*WorkLog(), language);
        record.List->setCurrentIndex(record.List->model()->index(1, 0));
        record.cbNumber->setCurrentIndex(0);
        QVERIFY(record.TakeNumber(1));
        TypeKeys(record.edEntry, QStringLiteral("230∠0"));
        QVERIFY(record.WriteEntry(0));
        record.List->selectAll();
        QFile file(QLatin1String(kGuideFolder) + QStringLiteral("guide.%1.md").arg(language));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString guide = QString::fromUtf8(file.readAll());
        for (const Notation notation : {Notation::Unicode, Notation::Plain}) {
            const QString mark = QStringLiteral("<!-- record rc-parallel %1%2 -->\n```\n")
                                     .arg(language, notation == Notation::Plain ? QStringLiteral(" plain") : QString());
            const qsizetype start = guide.indexOf(mark);
            QVERIFY2(start >= 0, qPrintable(mark));
            const qsizetype end = guide.indexOf(QStringLiteral("```\n<!-- end of record -->"), start);
            QVERIFY(end > start);
            QCOMPARE(guide.mid(start + mark.size(), end - start - mark.size()), record.Text(notation));
        }
    }

    // In English the window's words and the record's are English; numbers
    // stay as the program writes them.
    // The conjugate, which no button runs, is a step of one operand: its
    // sign after the operand, in either notation and language, a table's
    // row, and its result and operand to put back.
    void conjugateIsAOneOperandStep()
    {
        DoAll({"1.edReal=30", "1.edImg=40"});
        WorkLog()->SetArrowName(0, QStringLiteral("I"));
        RunConjugate();
        QCOMPARE(PanelTexts(3), (QStringList{"0", "0", "30.0000", "-40.0000"}));
        const QList<WorkStep>& steps = WorkLog()->Steps();
        QCOMPARE(steps.size(), 1);
        QCOMPARE(steps[0].operation, OperationNamed("Conjugate"));
        QCOMPARE(steps[0].read, (QList<FieldText>{{0, Field::Real, "30"}, {0, Field::Img, "40"}}));
        QCOMPARE(LastEntry(),
                 QStringLiteral("1. Ответ = I* = (30 + j40)* = 30.0000 − j40.0000; градусы, Точность 4, Знаков 4"));
        QCOMPARE(LastEntry(Style(QStringLiteral("ru"), Notation::Plain)),
                 QStringLiteral("1. Ответ = I* = (30 + j40)* = 30.0000 - j40.0000; градусы, Точность 4, Знаков 4"));
        QCOMPARE(EntryText(WorkLog()->Steps(), 0, Style(QStringLiteral("en"))),
                 QStringLiteral("1. Answer = I* = (30 + j40)* = 30.0000 − j40.0000; degrees, Precision 4, Digits 4"));
        QCOMPARE(TableRow(steps[0], Style()),
                 (QStringList{"1", "Ответ = I*", "(30 + j40)*", "30.0000 − j40.0000", "",
                              "градусы, Точность 4, Знаков 4", "", "30.0000", "-40.0000", "", ""}));
        const auto record = OpenRecord();
        QVERIFY(record);
        QCOMPARE(record->cbNumber->count(), 2);
        QCOMPARE(record->cbNumber->itemText(0), QStringLiteral("результат: 30.0000 − j40.0000"));
        QCOMPARE(record->cbNumber->itemText(1), QStringLiteral("I: 30 + j40"));
        QTest::mouseClick(record->btTake2, Qt::LeftButton);
        QCOMPARE(PanelTexts(2), (QStringList{"0", "0", "30.0000", "-40.0000"}));
        QCOMPARE(LastEntry(), QStringLiteral("2. Число 2 ← шаг 1: 30.0000 − j40.0000"));
        // Unnamed, number 1 is called by its panel's name.
        WorkLog()->SetArrowName(0, QString());
        RunConjugate();
        QCOMPARE(LastEntry(), QStringLiteral("3. Ответ = Число 1* = (30 + j40)* = 30.0000 − j40.0000"));
    }

    // A tool's step with two results, and one a failure stopped after its
    // first: the entries, the copies, the files, and each number put back.
    void toolStepsThroughCopiesAndFiles()
    {
        WorkLog()->RecordToolStep(PowerStep());
        WorkLog()->RecordToolStep(StoppedStep());
        const QStringList entries{
            QStringLiteral("1. Мощность S = U · I*: U = 230∠0° В; I = 2∠−30° А → S = 460.0000∠30.0000° ВА; "
                           "P = 398.3717 Вт; градусы, Точность 4, Знаков 4"),
            QStringLiteral("2. Элементы: f = «abc»: ошибка «'abc' is not a valid floating point value.», "
                           "до остановки записано: ω = 314.1593; X_L = 31.4159 Ом")};
        const auto record = OpenRecord();
        QVERIFY(record);
        QClipboard* clipboard = QGuiApplication::clipboard();
        record->List->clearSelection();
        QTest::keyClick(record->List, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(clipboard->text(), entries.join(u'\n') + u'\n');
        QTest::keyClick(record->List, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(clipboard->text(),
                 QStringLiteral("1. Мощность S = U * I*: U = 230<0 deg В; I = 2<-30 deg А -> S = 460.0000<30.0000 deg "
                                "ВА; P = 398.3717 Вт; градусы, Точность 4, Знаков 4\n"
                                "2. Элементы: f = \"abc\": ошибка \"'abc' is not a valid floating point value.\", "
                                "до остановки записано: ω = 314.1593; X_L = 31.4159 Ом\n"));
        QCOMPARE(RecordText(WorkLog()->Steps(), AllRows(), Style(QStringLiteral("en"), Notation::Plain)),
                 QStringLiteral("1. Power S = U * I*: U = 230<0 deg V; I = 2<-30 deg A -> S = 460.0000<30.0000 deg VA; "
                                "P = 398.3717 W; degrees, Precision 4, Digits 4\n"
                                "2. Elements: f = \"abc\": error \"'abc' is not a valid floating point value.\", "
                                "written before it stopped: ω = 314.1593; X_L = 31.4159 Ohm\n"));
        const QList<QStringList> rows{
            {"1", "Мощность S = U · I*", "U = 230∠0° В; I = 2∠−30° А", "P = 398.3717 Вт", "S = 460.0000∠30.0000° ВА",
             "градусы, Точность 4, Знаков 4", "", "", "", "460.0000", "30.0000"},
            {"2", "Элементы", "f = «abc»", "ω = 314.1593; X_L = 31.4159 Ом", "", "градусы, Точность 4, Знаков 4",
             "'abc' is not a valid floating point value.", "314.1593", "0", "", ""}};
        QTest::keyClick(record->List, Qt::Key_T, Qt::ControlModifier);
        QList<QStringList> table;
        for (const QString& row : clipboard->text().split(u'\n', Qt::SkipEmptyParts)) table << row.split(u'\t');
        QCOMPARE(table, QList<QStringList>{TableHeader(Style())} + rows);

        const QTemporaryDir folder;
        QVERIFY(record->SaveRecord(folder.filePath(QStringLiteral("record.txt"))));
        QVERIFY(record->SaveRecord(folder.filePath(QStringLiteral("record.csv"))));
        QFile text(folder.filePath(QStringLiteral("record.txt")));
        QVERIFY(text.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(text.readAll().mid(3)).remove(u'\r'), entries.join(u'\n') + u'\n');
        QFile csv(folder.filePath(QStringLiteral("record.csv")));
        QVERIFY(csv.open(QIODevice::ReadOnly));
        QCOMPARE(ParseCsv(QString::fromUtf8(csv.readAll().mid(3)), u','), QList<QStringList>{TableHeader(Style())} + rows);

        // Each number of a step to put back: its results first, a real
        // number as the real part; a text offers nothing.
        record->List->setCurrentIndex(record->List->model()->index(0, 0));
        QStringList offered;
        for (int i = 0; i < record->cbNumber->count(); ++i) offered << record->cbNumber->itemText(i);
        QCOMPARE(offered, (QStringList{"S: 460.0000∠30.0000°", "P: 398.3717 + j0", "U: 230∠0°", "I: 2∠−30°"}));
        record->cbNumber->setCurrentIndex(1);
        QTest::mouseClick(record->btTake2, Qt::LeftButton);
        QCOMPARE(PanelTexts(2), (QStringList{"0", "0", "398.3717", "0"}));
        record->List->setCurrentIndex(record->List->model()->index(0, 0));
        record->cbNumber->setCurrentIndex(0);
        QTest::mouseClick(record->btTake1, Qt::LeftButton);
        QCOMPARE(PanelTexts(1), (QStringList{"460.0000", "30.0000", "0", "0"}));
        QCOMPARE(EntryText(WorkLog()->Steps(), 2, Style()), QStringLiteral("3. Число 2 ← шаг 1: 398.3717 + j0"));
        QCOMPARE(EntryText(WorkLog()->Steps(), 3, Style()), QStringLiteral("4. Число 1 ← шаг 1: 460.0000∠30.0000°"));
        record->List->setCurrentIndex(record->List->model()->index(1, 0));
        QCOMPARE(record->cbNumber->count(), 2);
        QCOMPARE(record->cbNumber->itemText(1), QStringLiteral("X_L: 31.4159 + j0"));
    }

    // A text cell a spreadsheet would run as a formula, whatever its first
    // character of the dangerous ones, gets an apostrophe before it in the
    // .csv and the tab-separated copy, read back as written; a number cell
    // with a minus sign stays a number.
    void tablesASpreadsheetOpensSafely_data()
    {
        QTest::addColumn<QString>("name");  // the answer's arrow, as the learner named it
        QTest::newRow("=") << QStringLiteral("=HYPERLINK(\"http://example.invalid\";\"x\")");
        QTest::newRow("+") << QStringLiteral("+1+1");
        QTest::newRow("-") << QStringLiteral("-1+1");
        QTest::newRow("@") << QStringLiteral("@SUM(1+1)");
        QTest::newRow("tab") << QStringLiteral("\t=1+1");
        QTest::newRow("carriage return") << QStringLiteral("\r=1+1");
    }
    void tablesASpreadsheetOpensSafely()
    {
        QFETCH(QString, name);
        DoAll({"1.edReal=-5", "1.edImg=3", "press Frame32.Button1"});
        WorkLog()->SetArrowName(2, name);
        ToolStep named = StoppedStep();
        named.inputs = {ToolValue::Text(QStringLiteral("f"), name)};
        named.results.clear();
        WorkLog()->RecordToolStep(named);
        const auto record = OpenRecord();
        QVERIFY(record);
        const QTemporaryDir folder;
        QVERIFY(record->SaveRecord(folder.filePath(QStringLiteral("record.csv"))));
        QFile csv(folder.filePath(QStringLiteral("record.csv")));
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QList<QStringList> rows = ParseCsv(QString::fromUtf8(csv.readAll().mid(3)), u',');
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[1][1], u'\'' + name + QStringLiteral(" = Число 1 + Число 2"));
        QCOMPARE(rows[1][7], QStringLiteral("-5.0000"));
        QCOMPARE(rows[1][8], QStringLiteral("3.0000"));
        QCOMPARE(rows[2][2], QStringLiteral("f = «") + name + u'»');
        // The tab-separated copy: the same, its tabs and line breaks spaces.
        QTest::keyClick(record->List, Qt::Key_T, Qt::ControlModifier);
        const QStringList lines = QGuiApplication::clipboard()->text().split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 3);
        const QStringList cells = lines[1].split(u'\t');
        QCOMPARE(cells.size(), 11);
        QCOMPARE(cells[1], QString(u'\'' + name + QStringLiteral(" = Число 1 + Число 2")).replace(u'\t', u' ').replace(u'\r', u' '));
        QCOMPARE(cells[7], QStringLiteral("-5.0000"));
    }

    void english()
    {
        DoAll({"locale=de_DE.UTF-8", "1.edAbs=2,5", "press 1.Button1"});
        TRecordWindow record(*WorkLog(), QStringLiteral("en"));
        QCOMPARE(record.windowTitle(), QStringLiteral("Record of calculations"));
        QCOMPARE(record.edEntry->placeholderText(),
                 QStringLiteral("Such as 30 − j40, −j318,31 or 50∠53,13 (Ctrl+1, Ctrl+2: into Число 1, into Число 2)"));
        QCOMPARE(record.Text(Notation::Unicode),
                 QStringLiteral("1. Number 1 >>: 2,5∠0° = 2,5000 + j0,0000; degrees, Precision 4, Digits 4\n"));
        TypeKeys(record.edEntry, QStringLiteral("2,5∠1 rad"));
        QVERIFY(!record.WriteEntry(0));
        QCOMPARE(record.lbEntryMessage->text(),
                 QStringLiteral("The argument “1 rad” is in radians, but Градусы is ticked: type the angle in degrees or "
                                "untick it."));
        TypeKeys(record.edEntry, QStringLiteral("2,5∠x"));
        QVERIFY(!record.WriteEntry(0));
        QCOMPARE(record.lbEntryMessage->text(), QStringLiteral("The argument “x” is not a number."));
    }
};

PHASORIX_UI_TEST_MAIN(RecordTest)
#include "RecordTest.moc"
