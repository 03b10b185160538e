// The named quantities against the real main window: a quantity made from a
// panel as it stands (an answer over 1000, written grouped, included) keeps
// its texts for the panels and its value for the tools; names by the one
// rule, taken or free; making, replacing, renaming and deleting as steps of
// the record.
#include <QComboBox>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QInputDialog>
#include <QLabel>
#include <QListView>
#include <QSignalSpy>
#include <QTableWidget>

#include "OpenTools.h"
#include "Quantities.h"
#include "QuantitiesWindow.h"
#include "DiagramWindow.h"
#include "Guide.h"
#include "Record.h"
#include "RecordWindow.h"
#include "UiTest.h"
#include "WorkLog.h"

using namespace phasorix;
using namespace phasorix::test;
using namespace Qt::StringLiterals;

namespace {

QString Text(int panel, Field field)
{
    return QString::fromStdString(WorkLog()->Panel(std::size_t(panel)).Text(field));
}

NamedQuantity Made(const QString& name, const NumberTexts& texts, ValueKind kind = ValueKind::None)
{
    const QuantityReading reading = ReadQuantityNumber(texts, true, {".", ","});
    if (!reading.Ok()) qFatal("no number");
    return {name, kind, reading.number};
}

const ToolStep* LastToolStep()
{
    const QList<WorkStep>& steps = WorkLog()->Steps();
    return steps.isEmpty() || !steps.back().tool ? nullptr : steps.back().tool.get();
}

// The quantities' tool, opened with F4 from the main window.
TQuantitiesWindow* PressF4()
{
    Form1->activateWindow();
    if (!WaitUntilActive(Form1)) return nullptr;
    QTest::keyClick(Form1, Qt::Key_F4);
    if (!QuantitiesWindow() || !QTest::qWaitForWindowActive(QuantitiesWindow())) return nullptr;
    return QuantitiesWindow();
}

// Answers the next modal dialog as the learner would: a message box by the
// button whose text is `answer`, an input dialog by typing `answer` and Enter.
// What the box said goes to `said`.
void AnswerNext(QObject* context, const QString& answer, QString* said = nullptr)
{
    QTimer::singleShot(0, context, [answer, said] {
        QTRY_VERIFY(QApplication::activeModalWidget());
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            if (said) *said = box->text();
            for (QAbstractButton* button : box->buttons())
                if (button->text() == answer) return QTest::mouseClick(button, Qt::LeftButton);
            QFAIL(qPrintable(QStringLiteral("no button ") + answer));
        }
        auto* dialog = qobject_cast<QInputDialog*>(modal);
        QVERIFY(dialog);
        if (said) *said = dialog->labelText();
        auto* edit = dialog->findChild<QLineEdit*>();
        QVERIFY(edit);
        edit->selectAll();
        QTest::keyClicks(edit, answer);
        QTest::keyClick(edit, Qt::Key_Return);
    });
}

// Answers the next dialogs in turn, one answer each, each once the one
// before has closed.
void AnswerInTurn(QObject* context, QStringList answers, QStringList* said, QPointer<QWidget> before = nullptr)
{
    if (answers.isEmpty()) return;
    QTimer::singleShot(0, context, [context, answers, said, before] {
        QTRY_VERIFY(QApplication::activeModalWidget() && QApplication::activeModalWidget() != before.data());
        QPointer<QWidget> shown = QApplication::activeModalWidget();
        QString text;
        AnswerNext(context, answers.front(), &text);
        QTRY_VERIFY(QApplication::activeModalWidget() != shown.data());
        *said << text;
        AnswerInTurn(context, answers.mid(1), said, shown);
    });
}

// Answers the next file dialog with `path`, as if typed and accepted.
void ChooseFile(QObject* context, const QString& path)
{
    QTimer::singleShot(0, context, [path] {
        QTRY_VERIFY(qobject_cast<QFileDialog*>(QApplication::activeModalWidget()));
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        dialog->selectFile(path);
        QMetaObject::invokeMethod(dialog, "accept");
    });
}

QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

void TypeLine(TQuantitiesWindow* window, const QString& line)
{
    TypeKeys(window->edEntry, line);
    QTest::keyClick(window->edEntry, Qt::Key_Return);
}

QStringList Row(TQuantitiesWindow* window, int row)
{
    QStringList cells;
    for (int column = 0; column < 4; ++column) cells << window->tbList->item(row, column)->text();
    return cells;
}

QStringList PanelTexts(int panel, PanelForm form)
{
    return form == PanelForm::Exponential ? QStringList{Text(panel, Field::Abs), Text(panel, Field::Pwr)}
                                          : QStringList{Text(panel, Field::Real), Text(panel, Field::Img)};
}

}  // namespace

class QuantitiesTest : public WindowTest {
    Q_OBJECT

private slots:
    // 1000 + j200 plus 200 is "1,200.0000" + j"200.0000": a text the number
    // text does not read back, a value the quantity keeps exactly.
    void aPanelOverAThousandByName()
    {
        DoAll({"1.edReal=1000", "1.edImg=200", "2.edReal=200", "2.edImg=0", "press Frame32.Button1"});
        QCOMPARE(Text(2, Field::Real), u"1,200.0000");
        TQuantities& quantities = *Quantities();
        const QuantityReading reading = quantities.NumberOfPanel(2);
        QVERIFY(reading.Ok());
        // Typed with the Russian layout's Е.
        QCOMPARE(quantities.Add({QStringLiteral("Е1"), ValueKind::Ohm, reading.number}), NameOutcome::Taken);
        const NamedQuantity* e1 = quantities.Find(QStringLiteral("E1"));
        QVERIFY(e1);
        QCOMPARE(e1->name, u"Е1");
        QCOMPARE(e1->kind, ValueKind::Ohm);
        const std::optional<exact::ComplexBits> value = quantities.Value(QStringLiteral("E1"));
        QVERIFY(value);
        QCOMPARE(float80::Hex(value->real), "4009:9600000000000000");       // 1200
        QCOMPARE(float80::Hex(value->imaginary), "4006:C800000000000000");  // 200
        // A tool reads it by name, exactly.
        QCOMPARE(quantities.ExactValue(QStringLiteral("E1")),
                 (exact::Complex{exact::Rational::Parse("1200"), exact::Rational::Parse("200")}));
        // Its other form as the answer's "<<" writes it (four significant digits).
        QCOMPARE(quantities.TextsIn(*e1, NumberForm::Exponential),
                 (NumberTexts{NumberForm::Exponential, "1,217.0000", "9.4620"}));

        // Back into number 1 exactly as written, as a step of the record.
        DoAll({"1.edReal=0", "1.edImg=0"});
        QVERIFY(quantities.PutIntoPanel(QStringLiteral("E1"), 0));
        QCOMPARE(Text(0, Field::Real), u"1,200.0000");
        QCOMPARE(Text(0, Field::Img), u"200.0000");
        const WorkStep& put = WorkLog()->Steps().back();
        QCOMPARE(put.put, PutSource::Quantity);
        QCOMPARE(put.typed, u"Е1");
        QVERIFY(!quantities.PutIntoPanel(QStringLiteral("E1"), 2));
        QVERIFY(!quantities.PutIntoPanel(QStringLiteral("E9"), 1));
    }

    // An exponential quantity goes back only where Градусы reads its argument
    // in the unit it was made in.
    void anArgumentInItsOwnUnit()
    {
        TQuantities& quantities = *Quantities();
        QCOMPARE(quantities.Add(Made(QStringLiteral("E2"), {NumberForm::Exponential, "50", "30"}, ValueKind::Volt)),
                 NameOutcome::Taken);
        Do("deg=0");
        QVERIFY(!quantities.PutIntoPanel(QStringLiteral("E2"), 1));
        QCOMPARE(Text(1, Field::Abs), u"0");
        Do("deg=1");
        QVERIFY(quantities.PutIntoPanel(QStringLiteral("E2"), 1));
        QCOMPARE(Text(1, Field::Abs), u"50");
        QCOMPARE(Text(1, Field::Pwr), u"30");
        QCOMPARE(WorkLog()->LastWritten(1), PanelForm::Exponential);
    }

    void namesTakenOrFree()
    {
        TQuantities& quantities = *Quantities();
        const NamedQuantity z = Made(QStringLiteral("Z_L"), {NumberForm::Algebraic, "0", "31.4"}, ValueKind::Ohm);
        QCOMPARE(quantities.Add(z), NameOutcome::Taken);
        QCOMPARE(quantities.Add(z), NameOutcome::Exists);
        QCOMPARE(quantities.AddAsFree(z), u"Z_L2");
        QCOMPARE(quantities.AddAsFree(z), u"Z_L3");
        QCOMPARE(quantities.Add(Made(QStringLiteral("Z1"), {NumberForm::Algebraic, "10", "20"})), NameOutcome::Taken);
        QCOMPARE(quantities.FreeName(QStringLiteral("Z1")), u"Z1_2");
        QCOMPARE(quantities.FreeName(QStringLiteral(" Z9 ")), u"Z9");
        QCOMPARE(quantities.FreeName(QStringLiteral("1Z")), QString());
        // A name of 32 characters makes room for its number.
        const QString longest(32, u'a');
        QCOMPARE(quantities.Add(Made(longest, {NumberForm::Algebraic, "1", "0"})), NameOutcome::Taken);
        QCOMPARE(quantities.FreeName(longest), QString(31, u'a') + u'2');
        QCOMPARE(quantities.Add(Made(QStringLiteral("1Z"), {NumberForm::Algebraic, "1", "0"})), NameOutcome::BadName);

        // Replacing keeps the name as first written and the place.
        QCOMPARE(quantities.Replace(Made(QStringLiteral("z1"), {NumberForm::Algebraic, "1", "1"})), NameOutcome::Taken);
        QCOMPARE(quantities.All().size(), 6);  // z1 is a name of its own: case counts
        QCOMPARE(quantities.Replace(Made(QStringLiteral("Z1"), {NumberForm::Algebraic, "5", "6"})), NameOutcome::Taken);
        QCOMPARE(quantities.All()[3].number.texts.first, "5");

        QCOMPARE(quantities.Rename(QStringLiteral("Z_L2"), QStringLiteral("Z_L")), NameOutcome::Exists);
        QCOMPARE(quantities.Rename(QStringLiteral("Z_L2"), QStringLiteral("Z 2")), NameOutcome::BadName);
        QCOMPARE(quantities.Rename(QStringLiteral("Q"), QStringLiteral("R")), NameOutcome::NotFound);
        QCOMPARE(quantities.Rename(QStringLiteral("Z_L2"), QStringLiteral("Z_C")), NameOutcome::Taken);
        QVERIFY(quantities.Find(QStringLiteral("Z_C")));

        // Deleted and brought back, last first; a name taken since gives a free one.
        QCOMPARE(quantities.Remove(QStringLiteral("Z_C")), NameOutcome::Taken);
        QCOMPARE(quantities.Remove(QStringLiteral("Z1")), NameOutcome::Taken);
        QCOMPARE(quantities.Add(Made(QStringLiteral("Z_C"), {NumberForm::Algebraic, "0", "-5"})), NameOutcome::Taken);
        QCOMPARE(quantities.Restore(), u"Z1");
        QCOMPARE(quantities.Restore(), u"Z_C2");
        QCOMPARE(quantities.Find(QStringLiteral("Z_C2"))->number.texts.second, "31.4");
        QVERIFY(!quantities.CanRestore());
        QCOMPARE(quantities.Restore(), QString());
    }

    // Each change is said, and is a tool step of the record with the value;
    // a tool that names its results in its own step adds none.
    void changesSaidAndRecorded()
    {
        TQuantities& quantities = *Quantities();
        QSignalSpy changed(&quantities, &TQuantities::QuantitiesChanged);
        QSignalSpy renamed(&quantities, &TQuantities::Renamed);
        const qsizetype before = WorkLog()->Steps().size();
        QCOMPARE(quantities.Add(Made(QStringLiteral("I"), {NumberForm::Exponential, "2", "-30"}, ValueKind::Ampere)),
                 NameOutcome::Taken);
        QVERIFY(LastToolStep());
        QCOMPARE(LastToolStep()->tool, u"Quantities");
        QCOMPARE(LastToolStep()->results,
                 QList<ToolValue>{ToolValue::Complex(QStringLiteral("I"), PanelForm::Exponential, QStringLiteral("2"),
                                                     QStringLiteral("-30"), ValueKind::Ampere)});
        QCOMPARE(quantities.Rename(QStringLiteral("I"), QStringLiteral("I1")), NameOutcome::Taken);
        QCOMPARE(renamed.size(), 1);
        QCOMPARE(renamed[0], (QVariantList{QStringLiteral("I"), QStringLiteral("I1")}));
        QCOMPARE(LastToolStep()->words.russian, u"Величина I переименована");
        QCOMPARE(LastToolStep()->results[0].name, u"I1");
        QCOMPARE(quantities.Remove(QStringLiteral("I1")), NameOutcome::Taken);
        QCOMPARE(LastToolStep()->words.english, u"Quantity deleted");
        QCOMPARE(LastToolStep()->inputs[0].name, u"I1");
        QCOMPARE(WorkLog()->Steps().size(), before + 3);
        QCOMPARE(quantities.Add(Made(QStringLiteral("S"), {NumberForm::Algebraic, "1", "1"}), QuantityStep::InToolStep),
                 NameOutcome::Taken);
        QCOMPARE(WorkLog()->Steps().size(), before + 3);
        QCOMPARE(changed.size(), 4);
    }

    // From every source through the tool's own controls, then back into
    // Число 2 with its button: exactly the texts, the value kept.
    void everySourceBackIntoAPanel_data()
    {
        QTest::addColumn<QStringList>("steps");   // the main window's, before
        QTest::addColumn<QString>("make");        // "panel N" (0 1 2) or an entry line
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("row");     // as the list shows it
        QTest::addColumn<int>("form");            // PanelForm of the texts put back
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("first");       // its parts' bits (python3 fractions, by hand)
        QTest::addColumn<QString>("second");
        QTest::newRow("number 1 as typed")
            << QStringList{"1.edReal=30", "1.edImg=-40"} << "panel 0" << "Z1"
            << QStringList{"Z1", "—", "30 − j40", "50.0000∠−53.1300°"} << int(PanelForm::Algebraic)
            << QStringList{"30", "-40"} << "4003:F000000000000000" << "C004:A000000000000000";
        QTest::newRow("the answer over a thousand, grouped")
            << QStringList{"1.edReal=1000", "1.edImg=200", "2.edReal=200", "2.edImg=0", "press Frame32.Button1"}
            << "panel 2" << "U"
            << QStringList{"U", "—", "1,200.0000 + j200.0000", "1,217.0000∠9.4620°"} << int(PanelForm::Algebraic)
            << QStringList{"1,200.0000", "200.0000"} << "4009:9600000000000000" << "4006:C800000000000000";
        QTest::newRow("number 2 in exponential form")
            << QStringList{"2.edAbs=2", "2.edPwr=90"} << "panel 1" << "I_1"
            << QStringList{"I_1", "—", "0.0000 + j2.0000", "2∠90°"} << int(PanelForm::Exponential)
            << QStringList{"2", "90"} << "4000:8000000000000000" << "4005:B400000000000000";
        QTest::newRow("an entry line, algebraic")
            << QStringList{} << "Z1 = 10 + j20" << "Z1"
            << QStringList{"Z1", "—", "10 + j20", "22.3600∠63.4300°"} << int(PanelForm::Algebraic)
            << QStringList{"10", "20"} << "4002:A000000000000000" << "4003:A000000000000000";
        QTest::newRow("an entry line with its unit")
            << QStringList{} << "E2 = 50∠30 В" << "E2"
            << QStringList{"E2", "V", "43.3000 + j25.0000 V", "50∠30° V"} << int(PanelForm::Exponential)
            << QStringList{"50", "30"} << "4004:C800000000000000" << "4003:F000000000000000";
        QTest::newRow("an entry line over a thousand, Cyrillic name")
            << QStringList{} << "Е3 = 1500 − j2,5" << "Е3" << QStringList{} << int(PanelForm::Algebraic)
            << QStringList{} << "" << "";
    }
    void everySourceBackIntoAPanel()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, make);
        QFETCH(QString, name);
        QFETCH(QStringList, row);
        QFETCH(int, form);
        QFETCH(QStringList, texts);
        QFETCH(QString, first);
        QFETCH(QString, second);
        DoAll(steps);
        TQuantitiesWindow* window = PressF4();
        QVERIFY(window);
        if (make.startsWith(u"panel ")) {
            TypeKeys(window->edName, name);
            QPushButton* from = std::array{window->btFrom1, window->btFrom2, window->btFromAnswer}[make.back().digitValue()];
            QTest::mouseClick(from, Qt::LeftButton);
        } else {
            TypeLine(window, make);
        }
        if (row.isEmpty()) {
            // A comma where the decimal point is "." is refused, saying so.
            QCOMPARE(window->tbList->rowCount(), 0);
            QCOMPARE(window->lbMessage->text(), u"The quantity's number does not read: “− j2,5”."_s);
            return;
        }
        QCOMPARE(window->lbMessage->text(), QString());
        QCOMPARE(window->tbList->rowCount(), 1);
        QCOMPARE(Row(window, 0), row);
        QCOMPARE(window->Chosen(), name);
        const NamedQuantity* made = Quantities()->Find(name);
        QVERIFY(made);
        QCOMPARE(float80::Hex(made->number.first), first.toStdString());
        QCOMPARE(float80::Hex(made->number.second), second.toStdString());
        DoAll({"2.edReal=7", "2.edImg=7", "2.edAbs=7", "2.edPwr=7"});
        QTest::mouseClick(window->btTo2, Qt::LeftButton);
        QCOMPARE(PanelTexts(1, PanelForm(form)), texts);
        QCOMPARE(WorkLog()->LastWritten(1), PanelForm(form));
        // And by Ctrl+1 into number 1.
        window->tbList->setFocus();
        QTest::keyClick(window->tbList, Qt::Key_1, Qt::ControlModifier);
        QCOMPARE(PanelTexts(0, PanelForm(form)), texts);
    }

    // From a record entry: its result (written grouped) and an operand,
    // through the record window's own button, asking the name.
    void fromARecordEntry()
    {
        DoAll({"1.edAbs=500", "1.edPwr=30", "2.edAbs=4", "2.edPwr=-60", "press Frame31.Button3"});
        Form1->activateWindow();
        QVERIFY(WaitUntilActive(Form1));
        QTest::keyClick(Form1->Frame21->edAbs, Qt::Key_F3);
        TRecordWindow* record = RecordWindow();
        QVERIFY(record && QTest::qWaitForWindowExposed(record));
        record->List->setCurrentIndex(record->List->model()->index(0, 0));
        QVERIFY(record->btQuantity->isEnabled());
        QCOMPARE(record->cbNumber->count(), 3);  // the result, number 1, number 2
        QString said;
        AnswerNext(record, QStringLiteral("U"), &said);
        QTest::mouseClick(record->btQuantity, Qt::LeftButton);
        QCOMPARE(said, u"The quantity's name:");
        const NamedQuantity* u = Quantities()->Find(QStringLiteral("U"));
        QVERIFY(u);
        QCOMPARE(u->number.texts, (NumberTexts{NumberForm::Exponential, "2,000.0000", "-30.0000"}));
        QCOMPARE(float80::Hex(u->number.first), "4009:FA00000000000000");  // 2000
        // The quantity made is an entry of its own now.
        QCOMPARE(record->List->model()->rowCount(), 2);
        QCOMPARE(record->List->model()->index(1, 0).data().toString(), u"2. Quantity → U = «2,000.0000»∠−30.0000°");
        // An operand; a name refused is said and asked again.
        record->List->setCurrentIndex(record->List->model()->index(0, 0));
        record->cbNumber->setCurrentIndex(2);
        QStringList asked;
        AnswerInTurn(record, {QStringLiteral("2I"), QStringLiteral("I")}, &asked);
        QCOMPARE(record->TakeQuantity(), u"I");
        QCOMPARE(asked, (QStringList{"The quantity's name:", "A name begins with a letter, not “2”.\nThe quantity's name:"}));
        QCOMPARE(Quantities()->Find(QStringLiteral("I"))->number.texts, (NumberTexts{NumberForm::Exponential, "4", "-60"}));
        // And back into number 2 exactly as the entry showed it.
        QVERIFY(Quantities()->PutIntoPanel(QStringLiteral("U"), 1));
        QCOMPARE(PanelTexts(1, PanelForm::Exponential), (QStringList{"2,000.0000", "-30.0000"}));
    }

    // A tool's result: its value kept whole, its texts as the program writes them.
    void aToolsResult()
    {
        TQuantitiesWindow* window = PressF4();
        QVERIFY(window);
        // 1/3 + j20000/3, rounded once each.
        const float80::Bits third{0x3FFD, 0xAAAAAAAAAAAAAAABull}, many{0x400B, 0xD055555555555555ull};
        NamedQuantity result{QStringLiteral("I11"), ValueKind::Ampere,
                             Quantities()->NumberOfParts(NumberForm::Algebraic, third, many)};
        QCOMPARE(Quantities()->Add(result, QuantityStep::InToolStep), NameOutcome::Taken);
        QCOMPARE(Row(window, 0), (QStringList{"I11", "A", "0.3333 + j6,667.0000 A", "6,667.0000∠90.0000° A"}));
        QCOMPARE(float80::Hex(Quantities()->Value(QStringLiteral("I11"))->imaginary), "400B:D055555555555555");
        window->tbList->selectRow(0);
        QTest::mouseClick(window->btTo1, Qt::LeftButton);
        QCOMPARE(PanelTexts(0, PanelForm::Algebraic), (QStringList{"0.3333", "6,667.0000"}));
    }

    // A name that exists: the learner replaces it, takes the next free one, or leaves it.
    void aNameTakenAsks()
    {
        TQuantitiesWindow* window = PressF4();
        QVERIFY(window);
        TypeLine(window, QStringLiteral("Z_L = j31,4").replace(u',', u'.'));
        QString said;
        AnswerNext(window, QStringLiteral("Take the name Z_L2"), &said);
        TypeLine(window, QStringLiteral("Z_L = j62.8"));
        QCOMPARE(said, u"There is a quantity Z_L already. Replace it with the new number or take the name Z_L2?"_s);
        QCOMPARE(window->tbList->rowCount(), 2);
        QCOMPARE(Row(window, 1)[2], u"0 + j62.8");
        QCOMPARE(window->Chosen(), u"Z_L2");
        AnswerNext(window, QStringLiteral("Replace"));
        TypeLine(window, QStringLiteral("Z_L = 5"));
        QCOMPARE(window->tbList->rowCount(), 2);
        QCOMPARE(Row(window, 0)[2], u"5 + j0");
        AnswerNext(window, QStringLiteral("Cancel"));
        TypeLine(window, QStringLiteral("Z_L = 6"));
        QCOMPARE(Row(window, 0)[2], u"5 + j0");
        QCOMPARE(window->edEntry->text(), u"Z_L = 6");  // kept, to be mended
    }

    void refusalsSaid_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("line");  // an entry line, or "panel N" with the name in edName
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("no =") << QStringList{} << "Z1 10" << "" << "Write a name, the sign = and a number: Z1 = 10 + j20.";
        QTest::newRow("digit first") << QStringList{} << "1Z = 5" << "" << "A name begins with a letter, not “1”.";
        QTest::newRow("space in the name") << QStringList{} << "Z 1 = 5" << "" << "A name holds letters, digits and _ only, not “ ”.";
        QTest::newRow("no name") << QStringList{} << " = 5" << "" << "Write the quantity's name.";
        QTest::newRow("no number") << QStringList{} << "Z1 = abc" << "" << "The quantity's number does not read: “abc”.";
        QTest::newRow("an expression naming no quantity")
            << QStringList{} << "I3 = I11 - I22" << "" << "There is no quantity named “I11”.";
        QTest::newRow("an expression dividing by 0") << QStringList{} << "Y = 1/(2 - 2)" << "" << "Division by zero: “(2 - 2)” is 0.";
        QTest::newRow("an expression past the range")
            << QStringList{} << "Z = 1E4900*1E4900" << "" << "The quantity's value is past the range of numbers: “1E4900*1E4900”.";
        QTest::newRow("a panel that does not read")
            << QStringList{"1.edReal=abc"} << "panel 0" << "Z1" << "Число 1 holds no number: “abc”.";
        QTest::newRow("a panel past the range")
            << QStringList{"2.edImg=1e99999"} << "panel 1" << "Z1" << "Число 2 holds too large a number: “1e99999”.";
        QTest::newRow("a panel without a name") << QStringList{"1.edReal=5"} << "panel 0" << "" << "Write the quantity's name.";
    }
    void refusalsSaid()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, line);
        QFETCH(QString, name);
        QFETCH(QString, message);
        DoAll(steps);
        TQuantitiesWindow* window = PressF4();
        QVERIFY(window);
        if (line.startsWith(u"panel ")) {
            TypeKeys(window->edName, name);
            QVERIFY(!window->TakePanel(std::size_t(line.back().digitValue())));
        } else {
            TypeLine(window, line);
        }
        QCOMPARE(window->lbMessage->text(), message);
        QCOMPARE(window->tbList->rowCount(), 0);
        QVERIFY(Quantities()->All().isEmpty());
    }

    // The line takes an expression of numbers and names, as a system's cell
    // reads it: worked out exactly from the 80-bit values and rounded once
    // (1/(10 + j20) = 1/50 − j1/25, (10 + j20 − 4)/3 = 2 + j20/3, worked
    // out with Python's fractions), the unit after it the kind; shown with
    // Точность 4 and Знаков 4.
    void anExpressionInTheLine()
    {
        TQuantitiesWindow* window = PressF4();
        QVERIFY(window);
        TypeLine(window, QStringLiteral("Z1 = 10 + j20 Ом"));
        TypeLine(window, QStringLiteral("Y1 = 1/Z1 См"));
        TypeLine(window, QStringLiteral("I3 = (Z1 - 4)/3 A"));
        QCOMPARE(window->lbMessage->text(), QString());
        QCOMPARE(window->tbList->rowCount(), 3);
        const struct {
            const char16_t* name;
            ValueKind kind;
            const char *real, *imaginary;
            const char16_t* shown;
        } made[] = {
            {u"Y1", ValueKind::Siemens, "3FF9:A3D70A3D70A3D70A", "BFFA:A3D70A3D70A3D70A", u"0.0200 \u2212 j0.0400 S"},
            {u"I3", ValueKind::Ampere, "4000:8000000000000000", "4001:D555555555555555", u"2.0000 + j6.6670 A"},
        };
        for (const auto& row : made) {
            const NamedQuantity* quantity = Quantities()->Find(QString::fromUtf16(row.name));
            QVERIFY(quantity);
            QCOMPARE(quantity->kind, row.kind);
            QCOMPARE(float80::Hex(quantity->number.first), row.real);
            QCOMPARE(float80::Hex(quantity->number.second), row.imaginary);
            QCOMPARE(Row(window, Quantities()->IndexOf(quantity->name))[2], QString::fromUtf16(row.shown));
        }
        QCOMPARE(LastToolStep()->tool, u"Quantities");
    }

    // Rename (Ctrl+R), delete (Delete, asking), Ctrl+Z back, by keyboard in the list.
    void renameDeleteBringBack()
    {
        TQuantitiesWindow* window = PressF4();
        QVERIFY(window);
        TypeLine(window, QStringLiteral("Z1 = 10 + j20 Ом"));
        TypeLine(window, QStringLiteral("Z2 = 5"));
        window->tbList->setFocus();
        window->tbList->selectRow(0);
        QString said;
        AnswerNext(window, QStringLiteral("Z_R"), &said);
        QTest::keyClick(window->tbList, Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(said, u"The new name of Z1:");
        QCOMPARE(Row(window, 0)[0], u"Z_R");
        QCOMPARE(LastToolStep()->words.russian, u"Величина Z1 переименована");
        // The offscreen platform gives the window the keyboard back after a
        // dialog only when the program asks.
        window->activateWindow();
        QVERIFY(WaitUntilActive(window));
        window->tbList->setFocus();
        // Renamed onto a name that exists: nothing changes, the reason said.
        AnswerNext(window, QStringLiteral("Z2"));
        QTest::keyClick(window->tbList, Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(Row(window, 0)[0], u"Z_R");
        QCOMPARE(window->lbMessage->text(), u"There is a quantity Z2 already. Replace it with the new number or take the name Z2_2?");
        window->activateWindow();
        QVERIFY(WaitUntilActive(window));
        window->tbList->setFocus();
        AnswerNext(window, QStringLiteral("Cancel"));
        QTest::keyClick(window->tbList, Qt::Key_Delete);
        QCOMPARE(window->tbList->rowCount(), 2);
        window->activateWindow();
        QVERIFY(WaitUntilActive(window));
        window->tbList->setFocus();
        AnswerNext(window, QStringLiteral("OK"), &said);
        QTest::keyClick(window->tbList, Qt::Key_Delete);
        QCOMPARE(said, u"Delete the quantity Z_R? Ctrl+Z brings it back.");
        QCOMPARE(window->tbList->rowCount(), 1);
        QCOMPARE(LastToolStep()->words.russian, u"Величина удалена");
        window->activateWindow();
        QVERIFY(WaitUntilActive(window));
        window->tbList->setFocus();
        QTest::keyClick(window->tbList, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(window->tbList->rowCount(), 2);
        QCOMPARE(Row(window, 1), (QStringList{"Z_R", "Ohm", "10 + j20 Ohm", "22.3600∠63.4300° Ohm"}));
        QCOMPARE(window->Chosen(), u"Z_R");
        QCOMPARE(window->lbMessage->text(), u"The quantity Z_R is back.");
    }

    // The copies: lines of text, and a table with the unit in a column of its own.
    void copiesAsTextAndTable()
    {
        TQuantitiesWindow* window = PressF4();
        QVERIFY(window);
        TypeLine(window, QStringLiteral("Z1 = 10 + j20 Ом"));
        TypeLine(window, QStringLiteral("E2 = 50∠-30 В"));
        window->tbList->setFocus();
        QTest::keyClick(window->tbList, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 u"Z1 = 10 + j20 Ohm = 22.3600∠63.4300° Ohm\nE2 = 50∠−30° V = 43.3000 − j25.0000 V\n"_s);
        QTest::keyClick(window->tbList, Qt::Key_T, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 u"Name\tKind\tAlgebraic form\tExponential form\n"
                 "Z1\tOhm\t10 + j20\t22.3600∠63.4300°\n"
                 "E2\tV\t43.3000 − j25.0000\t50∠−30°\n"_s);
    }

    // A task saved (Ctrl+S, the paper's dialog) and opened again (Ctrl+O)
    // bit for bit: every quantity's texts, parts, kind and arrow, and a
    // tool's section; a section no tool here keeps is written again as it was.
    void aTaskSavedAndOpenedBitForBit()
    {
        TQuantitiesWindow* window = PressF4();
        QVERIFY(window);
        QStringList toolLines{QStringLiteral("2"), QStringLiteral("Z1 + Z3;\t−Z3 «x»")}, taken;
        Quantities()->KeepInTask({QStringLiteral("system"), [&] { return toolLines; },
                                  [](const QStringList&) { return std::optional<std::pair<int, QString>>(); },
                                  [&](const QStringList& lines) { taken = lines; }});
        DoAll({"1.edReal=1000", "1.edImg=200", "2.edReal=200", "2.edImg=0", "press Frame32.Button1"});
        Type(window->edName, QStringLiteral("U"));
        QTest::mouseClick(window->btFromAnswer, Qt::LeftButton);
        TypeLine(window, QStringLiteral("E2 = 50∠-30 В"));
        Do("deg=0");
        TypeLine(window, QStringLiteral("Е3 = 2<0.5 rad"));
        Do("deg=1");
        const float80::Bits third{0x3FFD, 0xAAAAAAAAAAAAAAABull}, tiny{0x0000, 1};
        QCOMPARE(Quantities()->Add({QStringLiteral("I11"), ValueKind::Ampere,
                                    Quantities()->NumberOfParts(NumberForm::Algebraic, third, tiny)}),
                 NameOutcome::Taken);
        QVERIFY(Quantities()->SetDrawn(QStringLiteral("E2"), true));
        const QList<NamedQuantity> saved = Quantities()->All();
        QCOMPARE(saved.size(), 4);

        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("task.phasorix"));
        window->activateWindow();
        QVERIFY(WaitUntilActive(window));
        ChooseFile(window, folder.filePath(QStringLiteral("task")));  // the suffix comes with the kind
        QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier);
        const QByteArray bytes = Bytes(path);
        QVERIFY(bytes.startsWith("Phasorix task 1\nquantity U\nkind none\nform algebraic\nfirst 1,200.0000\n"));
        QVERIFY(bytes.contains("quantity I11\nkind A\nform algebraic\nfirst 0.3333\nsecond 0.0000\n"
                               "bits 3FFD:AAAAAAAAAAAAAAAB 0000:0000000000000001\ndrawn no\nend\n"));
        QVERIFY(bytes.contains("quantity Е3\nkind none\nform exponential radians\nfirst 2\nsecond 0.5\n"));
        QVERIFY(bytes.endsWith("section system\n| 2\n| Z1 + Z3;\\t−Z3 «x»\nend\n"));

        // Opened again over other quantities, in another sitting.
        Quantities()->SetAll({});
        TypeLine(window, QStringLiteral("Z9 = 1"));
        toolLines.clear();
        window->activateWindow();
        QVERIFY(WaitUntilActive(window));
        ChooseFile(window, path);
        QTest::keyClick(window, Qt::Key_O, Qt::ControlModifier);
        QTRY_COMPARE(Quantities()->All(), saved);
        QCOMPARE(taken, (QStringList{"2", "Z1 + Z3;\t−Z3 «x»"}));
        QCOMPARE(window->tbList->rowCount(), 4);
        QCOMPARE(Row(window, 1), (QStringList{"E2", "V", "43.3000 − j25.0000 V", "50∠−30° V"}));
        QVERIFY(!Quantities()->CanRestore());

        // A tool's section this program does not know is kept, and written again.
        Write(path, bytes + "section later-tool\n| keep me\nend\n");
        QVERIFY(window->OpenTask(path));
        toolLines = taken;
        QCOMPARE(Quantities()->TaskText(), bytes + "section later-tool\n| keep me\nend\n");
    }

    // A file that cannot be read is refused whole, with its line and the
    // reason, in a box; nothing of it is taken, nothing else changes.
    void hostileTasksRefusedWhole_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("said");
        const QByteArray z2 = "quantity Z2\nkind Ohm\nform algebraic\nfirst 5\nsecond 6\n"
                              "bits 4001:A000000000000000 4001:C000000000000000\ndrawn no\nend\n";
        QTest::newRow("another file") << QByteArray("%PDF-1.4\n") << "The task was not opened: “bad.phasorix”, line 1: "
                                                                    "this is no Phasorix task file. Nothing was changed.";
        QTest::newRow("a later version") << QByteArray("Phasorix task 7\n")
                                         << "The task was not opened: “bad.phasorix”, line 1: the file was written by a "
                                            "later version of the program. Nothing was changed.";
        QTest::newRow("a good quantity, then a NaN")
            << "Phasorix task 1\n" + z2 + QByteArray(z2).replace("Z2", "Z3").replace("4001:C000000000000000", "7FFF:C000000000000001")
            << "The task was not opened: “bad.phasorix”, line 15: wrong bits of a number. Nothing was changed.";
        QTest::newRow("the same name by the rule")
            << "Phasorix task 1\n" + QByteArray(z2).replace("Z2", "E1") + QByteArray(z2).replace("Z2", "Е1")
            << "The task was not opened: “bad.phasorix”, line 10: a second quantity of the same name. Nothing was changed.";
        QTest::newRow("a line missing")
            << "Phasorix task 1\n" + QByteArray(z2).replace("kind Ohm\n", "")
            << "The task was not opened: “bad.phasorix”, line 3: the line “kind” is needed here. Nothing was changed.";
        QTest::newRow("a tool refuses its section")
            << "Phasorix task 1\n" + z2 + "section system\n| 2\n| nonsense\nend\n"
            << "The task was not opened: “bad.phasorix”, line 12: the grid's row 2 does not read. Nothing was changed.";
    }
    void hostileTasksRefusedWhole()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, said);
        TQuantitiesWindow* window = PressF4();
        QVERIFY(window);
        bool tookAny = false;
        Quantities()->KeepInTask({QStringLiteral("system"), [] { return QStringList(); },
                                  [](const QStringList& lines) -> std::optional<std::pair<int, QString>> {
                                      if (lines.value(1) == u"nonsense") return std::pair{1, QStringLiteral("the grid's row 2 does not read")};
                                      return std::nullopt;
                                  },
                                  [&](const QStringList&) { tookAny = true; }});
        TypeLine(window, QStringLiteral("Z1 = 10 + j20"));
        const QByteArray before = Quantities()->TaskText();
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("bad.phasorix"));
        Write(path, bytes);
        BoxAnswerer answerer;
        QVERIFY(!window->OpenTask(path));
        QCOMPARE(answerer.boxes.size(), 1);
        QCOMPARE(answerer.boxes[0].text, said);
        QCOMPARE(Quantities()->TaskText(), before);
        QVERIFY(!tookAny);
    }

    // A name given after computing names the number the answer holds: the
    // entry that wrote it shows it, not the next one; the diagram's arrow
    // carries it until another number is written there; a quantity put
    // into a panel gives the entries that read it its name.
    void aNameGivenAfterComputing()
    {
        // I = 2∠0° through X_L = 60∠90°: U_L = 120∠90°, then U_C the same way.
        DoAll({"1.edAbs=2", "1.edPwr=0", "2.edAbs=60", "2.edPwr=90", "press Frame31.Button3"});
        TQuantitiesWindow* window = PressF4();
        QVERIFY(window);
        Type(window->edName, QStringLiteral("U_L"));
        window->cbKind->setCurrentIndex(int(ValueKind::Volt));
        QTest::mouseClick(window->btFromAnswer, Qt::LeftButton);
        QCOMPARE(WorkLog()->ArrowName(2), u"U_L");
        ShowDiagramWindow();
        QVERIFY(DiagramWindow());
        QCOMPARE(DiagramWindow()->Scene().arrows[2].name, u"U_L");
        const RecordStyle style{QStringLiteral("ru"), Notation::Unicode, {".", ","}};
        QCOMPARE(EntryText(WorkLog()->Steps(), 0, style),
                 u"1. U_L = Число 1 × Число 2 = 2∠0° × 60∠90° = 120.0000∠90.0000°; градусы, Точность 4, Знаков 4");
        // The answer's own << keeps the name; the next product writes another number.
        DoAll({"press 3.Button2"});
        QCOMPARE(WorkLog()->ArrowName(2), u"U_L");
        DoAll({"2.edAbs=50", "2.edPwr=-90", "press Frame31.Button3"});
        QCOMPARE(WorkLog()->ArrowName(2), QString());
        QCOMPARE(DiagramWindow()->Scene().arrows[2].name, u"Ответ");
        const QList<WorkStep>& steps = WorkLog()->Steps();
        QVERIFY(EntryText(steps, steps.size() - 1, style).startsWith(QString::number(steps.size()) + u". Ответ = "_s));
        WorkLog()->SetArrowName(2, QStringLiteral("U_C"));
        QVERIFY(EntryText(steps, steps.size() - 1, style).startsWith(QString::number(steps.size()) + u". U_C = "_s));
        QCOMPARE(EntryText(steps, 0, style).left(9), u"1. U_L = ");

        // U_L back into Число 1: the next sum reads it by its name.
        QVERIFY(Quantities()->PutIntoPanel(QStringLiteral("U_L"), 0));
        QCOMPARE(WorkLog()->ArrowName(0), u"U_L");
        DoAll({"2.edReal=0", "2.edImg=-100", "press Frame32.Button1"});
        QVERIFY2(EntryText(steps, steps.size() - 1, style).contains(u"Ответ = U_L + Число 2"),
                 qPrintable(EntryText(steps, steps.size() - 1, style)));
        // Typed into, the panel's number is the learner's again.
        DoAll({"1.edReal=1"});
        QCOMPARE(WorkLog()->ArrowName(0), QString());
    }

    // A pinned arrow is a quantity drawn: pinning in the diagram makes one,
    // the tool draws one, unpinning stops drawing it, renaming a pin renames
    // it, deleting it takes its arrow away.
    void aPinnedArrowIsAQuantity()
    {
        ShowDiagramWindow();
        TDiagramWindow* diagram = DiagramWindow();
        QVERIFY(diagram);
        DoAll({"1.edAbs=230", "1.edPwr=-30"});
        WorkLog()->SetArrowName(0, QStringLiteral("U"));
        diagram->QuantityBox(0)->setCurrentIndex(int(Quantity::Volt));
        QVERIFY(diagram->Pin(0));
        const NamedQuantity* u = Quantities()->Find(QStringLiteral("U"));
        QVERIFY(u);
        QVERIFY(u->drawn);
        QCOMPARE(u->kind, ValueKind::Volt);
        QCOMPARE(u->number.texts, (NumberTexts{NumberForm::Exponential, "230", "-30"}));
        QCOMPARE(diagram->tbArrows->rowCount(), 4);
        QCOMPARE(diagram->tbArrows->item(3, TDiagramWindow::colName)->text(), u"U");
        QCOMPARE(diagram->QuantityBox(3)->currentIndex(), int(Quantity::Volt));
        // Unnamed, a current is pinned as I; pinned again, the next free name.
        DoAll({"2.edReal=2", "2.edImg=0"});
        diagram->QuantityBox(1)->setCurrentIndex(int(Quantity::Ampere));
        QVERIFY(diagram->Pin(1));
        DoAll({"2.edReal=3"});
        QVERIFY(diagram->Pin(1));
        QVERIFY(Quantities()->Find(QStringLiteral("I")));
        QCOMPARE(Quantities()->Find(QStringLiteral("I2"))->number.texts.first, "3");
        QCOMPARE(diagram->Scene().arrows.size(), std::size_t(6));

        // Drawn from the tool: a quantity typed there is an arrow of the list.
        TQuantitiesWindow* window = PressF4();
        QVERIFY(window);
        TypeLine(window, QStringLiteral("Z1 = 1,5 + j2").replace(u',', u'.'));
        QCOMPARE(window->btDraw->text(), u"Onto the &diagram");
        QTest::mouseClick(window->btDraw, Qt::LeftButton);
        QCOMPARE(window->btDraw->text(), u"Off the &diagram");
        QCOMPARE(diagram->tbArrows->rowCount(), 7);
        QCOMPARE(diagram->Scene().arrows[6].name, u"Z1");
        QCOMPARE(diagram->QuantityBox(6)->currentIndex(), int(Quantity::None));

        // Renamed in the diagram's list, it is renamed everywhere.
        QTableWidgetItem* name = diagram->tbArrows->item(4, TDiagramWindow::colName);
        name->setText(QStringLiteral("I_1"));
        QVERIFY(Quantities()->Find(QStringLiteral("I_1")));
        QVERIFY(!Quantities()->Find(QStringLiteral("I")));
        QTRY_COMPARE(diagram->tbArrows->item(4, TDiagramWindow::colName)->text(), u"I_1");
        // A name the rule refuses is not taken.
        diagram->tbArrows->item(4, TDiagramWindow::colName)->setText(QStringLiteral("1I"));
        QTRY_COMPARE(diagram->tbArrows->item(4, TDiagramWindow::colName)->text(), u"I_1");

        // Unpinned: still a quantity, no longer drawn.
        diagram->tbArrows->setCurrentCell(3, TDiagramWindow::colArrow);
        QTest::mouseClick(diagram->btUnpin, Qt::LeftButton);
        QVERIFY(!Quantities()->Find(QStringLiteral("U"))->drawn);
        QCOMPARE(diagram->tbArrows->rowCount(), 6);
        QCOMPARE(diagram->tbArrows->item(3, TDiagramWindow::colName)->text(), u"I_1");
        // Deleted: its arrow goes too; brought back, it is drawn again.
        QCOMPARE(Quantities()->Remove(QStringLiteral("Z1")), NameOutcome::Taken);
        QCOMPARE(diagram->tbArrows->rowCount(), 5);
        QCOMPARE(Quantities()->Restore(), u"Z1");
        QCOMPARE(diagram->tbArrows->rowCount(), 6);
        QTest::mouseClick(diagram->btClearPins, Qt::LeftButton);
        QCOMPARE(diagram->tbArrows->rowCount(), 3);
        QCOMPARE(Quantities()->All().size(), 4);
    }

    // The guide's worked example of quantities, as the guide tells it: its
    // rows (docs/guide-examples.tsv, "named") pressed in the window, I kept
    // from Число 1 before them and U_R, U_L, U_C, U from the answer after
    // them, drawn and U_R, U_L, U_C chained in the diagram: the chain ends
    // where U does (Kirchhoff's law on the picture), and the record's
    // entries carry the names.
    void theGuidesExample()
    {
        QList<GuideStep> rows;
        for (const GuideStep& step : GuideSteps())
            if (step.example == u"named") rows << step;
        QCOMPARE(rows.size(), 4);
        QVERIFY(SetUpExample(QStringLiteral("named"), QStringLiteral("en"),
                             {&WorkLog()->Panel(0), &WorkLog()->Panel(1), &WorkLog()->Panel(2)}, WorkLog()->Format()));
        TQuantitiesWindow* window = PressF4();
        QVERIFY(window);
        const auto take = [window](int from, const QString& name, ValueKind kind) {
            Type(window->edName, name);
            window->cbKind->setCurrentIndex(int(kind));
            QTest::mouseClick(std::array{window->btFrom1, window->btFrom2, window->btFromAnswer}[from], Qt::LeftButton);
        };
        take(0, QStringLiteral("I"), ValueKind::Ampere);
        const QStringList names{"U_R", "U_L", "U_C", "U"};
        for (qsizetype i = 0; i < rows.size(); ++i) {
            for (const GuideAssignment& set : rows[i].set)
                if (set.control.startsWith(u"Frame22.")) Do(u"2."_s + set.control.mid(8) + u'=' + set.text);
            DoAll({"press Frame31.Button3"});
            for (const GuideAssignment& write : rows[i].writes)
                QCOMPARE(Control(write.control)->property("text").toString(), write.text);
            take(2, names[i], ValueKind::Volt);
        }
        QCOMPARE(Quantities()->All().size(), 5);
        QCOMPARE(Quantities()->Find(QStringLiteral("U"))->number.texts,
                 (NumberTexts{NumberForm::Exponential, "100.0000", "-53.1301"}));
        // Each entry that computed a voltage carries its name, and I's.
        const RecordStyle style{QStringLiteral("en"), Notation::Unicode, {".", ","}};
        QStringList products;
        for (qsizetype i = 0; i < WorkLog()->Steps().size(); ++i)
            if (WorkLog()->Steps()[i].operation) products << EntryText(WorkLog()->Steps(), i, style);
        QCOMPARE(products.size(), names.size());
        for (qsizetype i = 0; i < names.size(); ++i)
            QVERIFY2(products[i].contains(u". "_s + names[i] + u" = I × Number 2 = "_s), qPrintable(products[i]));

        // Drawn from the tool, chained in the diagram's list.
        ShowDiagramWindow();
        TDiagramWindow* diagram = DiagramWindow();
        QVERIFY(diagram);
        for (const QString& name : names) {
            window->tbList->selectRow(Quantities()->IndexOf(name));
            QTest::mouseClick(window->btDraw, Qt::LeftButton);
        }
        QCOMPARE(diagram->tbArrows->rowCount(), 7);
        for (int row = 3; row < 6; ++row) {
            QTableWidgetItem* chain = diagram->tbArrows->item(row, TDiagramWindow::colChain);
            chain->setCheckState(Qt::Checked);
        }
        QCOMPARE(diagram->Scene().chainText, u"U_R + U_L + U_C");
        QCOMPARE(diagram->Scene().kirchhoffNote, u"закон Кирхгофа: U_R + U_L + U_C = U");
    }

    // Every control reached by Tab and named for a screen reader; the
    // words in English for an English-speaking learner.
    void keyboardAndScreenReader()
    {
        TQuantitiesWindow* window = PressF4();
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), u"Quantities");
        QList<QWidget*> reached;
        window->edName->setFocus();
        for (int i = 0; i < 40 && !reached.contains(QApplication::focusWidget()); ++i) {
            reached << QApplication::focusWidget();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        for (QWidget* control : window->findChildren<QWidget*>()) {
            if (!qobject_cast<QPushButton*>(control) && !qobject_cast<QLineEdit*>(control) &&
                !qobject_cast<QComboBox*>(control) && control != window->tbList)
                continue;
            if (control->parentWidget() != window) continue;  // the combo box's own edit, the list's viewport
            QVERIFY2(reached.contains(control), qPrintable(control->objectName()));
            QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));
        }
        // For a Russian-speaking learner, in Russian.
        TQuantitiesWindow russian(*Quantities(), QStringLiteral("ru"));
        QCOMPARE(russian.windowTitle(), u"Величины");
        QCOMPARE(russian.btTo1->accessibleName(), u"В Число 1");
        russian.edEntry->setText(QStringLiteral("Z1 10"));
        QVERIFY(!russian.TakeEntry());
        QCOMPARE(russian.lbMessage->text(), u"Напишите имя, знак = и число: Z1 = 10 + j20.");
        russian.edEntry->setText(QStringLiteral("E2 = 50∠30 В"));
        QVERIFY(russian.TakeEntry());
        QCOMPARE(russian.tbList->item(0, TQuantitiesWindow::colExponential)->text(), u"50∠30° В");
    }
};

PHASORIX_UI_TEST_MAIN(QuantitiesTest)
#include "QuantitiesTest.moc"
