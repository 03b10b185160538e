// The record of the work as the record window writes it, against the real
// main window: the entry after each action and conversion in degrees and
// radians, after a fault that stopped half way and one that stopped at once,
// after a change of Точность, in both notations and both languages.
#include <QCheckBox>

#include "Controls.h"
#include "Record.h"
#include "SpinEdit.h"
#include "UiTest.h"
#include "Unit2.h"
#include "Unit3.h"
#include "WorkLog.h"

using namespace phasorix;
using namespace phasorix::test;

namespace {

TFrame2* Panel(int number)
{
    return std::array<TFrame2*, 3>{Form1->Frame21, Form1->Frame22, Form1->Frame23}[std::size_t(number - 1)];
}

// A step of the user's, written as the tables write it:
//   "1.edReal=30"   types 30 into number 1's real part
//   "press Frame31.Button3" or "press 1.Button1" clicks a button
//   "deg=0"         unchecks Градусы; "pre=12", "dig=8" set Точность and Знаков
//   "locale=de_DE.UTF-8" switches the user's locale
void Do(const QString& step)
{
    if (step.startsWith(QLatin1String("press "))) {
        const QStringList path = step.mid(6).split(u'.');
        QWidget* owner = path[0].size() == 1 ? static_cast<QWidget*>(Panel(path[0].toInt()))
                                             : Form1->findChild<QWidget*>(path[0]);
        auto* button = owner ? owner->findChild<TButton*>(path[1]) : nullptr;
        QVERIFY2(button, qPrintable(step));
        QTest::mouseClick(button, Qt::LeftButton);
        return;
    }
    const qsizetype equals = step.indexOf(u'=');
    const QString target = step.left(equals), text = step.mid(equals + 1);
    if (target == u"deg") return Form1->chDeg->setChecked(text == u"1");
    if (target == u"pre") return Form1->spPre->SetValue(text.toInt());
    if (target == u"dig") return Form1->spDig->SetValue(text.toInt());
    if (target == u"locale") return SwitchUserLocale(text.toLatin1());
    const QStringList path = target.split(u'.');
    auto* edit = Panel(path[0].toInt())->findChild<QLineEdit*>(path[1]);
    QVERIFY2(edit, qPrintable(step));
    Type(edit, text);
}

void DoAll(const QStringList& steps)
{
    for (const QString& step : steps) {
        Do(step);
        if (QTest::currentTestFailed()) return;
    }
}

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

}  // namespace

class RecordTest : public QObject {
    Q_OBJECT

private slots:
    void init() { OpenWindows(); }
    void cleanup()
    {
        DestroyWindows();
        RestorePinnedLocale();
    }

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
        QTest::newRow("difference, radians")
            << QStringList{"deg=0"} + algebraic + QStringList{"press Frame32.Button6"}
            << "1. Ответ = Число 1 − Число 2 = (30 + j0) − (0 + j40) = 30.0000 − j40.0000" + radians;
        QTest::newRow("parallel sum, with the decimal comma")
            << QStringList{"locale=de_DE.UTF-8", "pre=6", "1.edReal=100", "2.edImg=-318,31", "press Frame32.Button2"}
            << QStringLiteral("1. Ответ = Число 1 ∥ Число 2 = (100 + j0) ∥ (0 − j318,31) = 91,0170 − j28,5938; градусы, "
                              "Точность 6, Знаков 4");
        const QStringList exponential{"1.edAbs=2", "1.edPwr=30", "2.edAbs=3", "2.edPwr=60"};
        QTest::newRow("product") << exponential + QStringList{"press Frame31.Button3"}
                                 << "1. Ответ = Число 1 × Число 2 = 2∠30° × 3∠60° = 6.0000∠90.0000°" + format;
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
    // named is called by that name.
    void notationsLanguagesAndNames()
    {
        WorkLog()->SetArrowName(2, QStringLiteral("U_R"));
        DoAll({"1.edAbs=2", "1.edPwr=-30", "2.edAbs=3", "2.edPwr=60", "press Frame31.Button3", "deg=0",
               "press Frame31.Button3"});
        const QList<WorkStep>& steps = WorkLog()->Steps();
        QCOMPARE(EntryText(steps, 0, Style()),
                 QStringLiteral("1. U_R = Число 1 × Число 2 = 2∠−30° × 3∠60° = 6.0000∠30.0000°; градусы, Точность 4, "
                                "Знаков 4"));
        QCOMPARE(EntryText(steps, 0, Style(QStringLiteral("ru"), Notation::Plain)),
                 QStringLiteral("1. U_R = Число 1 * Число 2 = 2<-30 deg * 3<60 deg = 6.0000<30.0000 deg; градусы, "
                                "Точность 4, Знаков 4"));
        QCOMPARE(EntryText(steps, 1, Style(QStringLiteral("en"))),
                 QStringLiteral("2. U_R = Number 1 × Number 2 = 2∠−30 rad × 3∠60 rad = 6.0000∠30.0000 rad; radians, "
                                "Precision 4, Digits 4"));
        QCOMPARE(EntryText(steps, 1, Style(QStringLiteral("en"), Notation::Plain)),
                 QStringLiteral("2. U_R = Number 1 * Number 2 = 2<-30 rad * 3<60 rad = 6.0000<30.0000 rad; radians, "
                                "Precision 4, Digits 4"));
        // The name is the one the arrow had when the step was taken.
        WorkLog()->SetArrowName(2, QString());
        QVERIFY(EntryText(steps, 0, Style()).startsWith(QStringLiteral("1. U_R = ")));
    }
};

PHASORIX_UI_TEST_MAIN(RecordTest)
#include "RecordTest.moc"
