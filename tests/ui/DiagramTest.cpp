// The diagram window against the main window it draws: each arrow's end and
// the construction's points in plane coordinates after typing and after each
// action, the form written last and the note where the two forms disagree,
// texts that are not numbers, extreme values, the pictures it saves and
// copies, and its keys.
#include <QAccessible>
#include <QCheckBox>
#include <QClipboard>
#include <QFileDialog>
#include <QImageReader>
#include <QPainter>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <cmath>
#include <complex>
#include <numbers>

#ifdef PHASORIX_HAVE_SVG
#include <QSvgRenderer>
#endif

#include "Controls.h"
#include "DiagramWindow.h"
#include "SpinEdit.h"
#include "UiTest.h"
#include "Unit2.h"
#include "Unit3.h"

using namespace phasorix;
using namespace phasorix::test;

namespace {

TFrame2* Panel(int number)
{
    return std::array<TFrame2*, 3>{Form1->Frame21, Form1->Frame22, Form1->Frame23}[std::size_t(number - 1)];
}

// A step of the user's, written as the tables write it:
//   "1.edReal=30"   types 30 into number 1's real part
//   "paste 2.edAbs=7" pastes 7 there with Ctrl+V
//   "press Frame31.Button3" or "press 1.Button1" clicks a button
//   "deg=0"         unchecks Градусы; "pre=12", "dig=8" set Точность and Знаков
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
    const bool paste = target.startsWith(QLatin1String("paste "));
    const QStringList path = (paste ? target.mid(6) : target).split(u'.');
    auto* edit = Panel(path[0].toInt())->findChild<QLineEdit*>(path[1]);
    QVERIFY2(edit, qPrintable(step));
    if (!paste) return Type(edit, text);
    QGuiApplication::clipboard()->setText(text);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
}

void DoAll(const QStringList& steps)
{
    for (const QString& step : steps) {
        Do(step);
        if (QTest::currentTestFailed()) return;
    }
}

const DiagramArrow& Arrow(int number)
{
    return DiagramWindow->Scene().arrows[std::size_t(number - 1)];
}

QPointF PlaneEnd(int number)
{
    return DiagramWindow->Scene().Plane(Arrow(number).end);
}

// Equal to the digits a drawing needs: a part in 10^9 of the larger.
bool Near(QPointF got, QPointF expected)
{
    const double size = std::max({1.0, std::abs(expected.x()), std::abs(expected.y())});
    return std::abs(got.x() - expected.x()) <= 1e-9 * size && std::abs(got.y() - expected.y()) <= 1e-9 * size;
}

QString Show(QPointF p)
{
    return QStringLiteral("(%1, %2)").arg(p.x(), 0, 'g', 17).arg(p.y(), 0, 'g', 17);
}

#define QCOMPARE_POINT(got, expected)                                                                      \
    QVERIFY2(Near(got, expected), qPrintable(QStringLiteral("got ") + Show(got) + QStringLiteral(", expected ") + \
                                             Show(expected)))

QPointF Polar(double modulus, double radians)
{
    return {modulus * std::cos(radians), modulus * std::sin(radians)};
}

constexpr double kDegree = std::numbers::pi / 180;

#ifdef PHASORIX_HAVE_SVG
// The share of pixels in which two pictures of one size differ, looked at a
// quarter as sharp: a line or a label out of place counts, antialiasing and
// font hinting do not.
double Differs(const QImage& a, const QImage& b)
{
    const auto blurred = [](const QImage& image) {
        return image.convertToFormat(QImage::Format_RGB32)
            .scaled(image.size() / 4, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    };
    const QImage x = blurred(a), y = blurred(b);
    qint64 differing = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int column = 0; column < x.width(); ++column) {
            const QRgb p = x.pixel(column, row), q = y.pixel(column, row);
            const int distance = std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
            differing += distance > 60;
        }
    return double(differing) / (double(x.width()) * x.height());
}
#endif

// The operation a scene draws the construction of, by its name in the
// engine's table; "none" where it draws none.
QString NameOf(const Operation* operation)
{
    return operation ? QString::fromUtf8(operation->name.data(), qsizetype(operation->name.size())) : QStringLiteral("none");
}

}  // namespace

Q_DECLARE_METATYPE(PanelForm)

class DiagramTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        OpenWindows();
        QVERIFY(!DiagramWindow);  // nothing of the diagram is made at start
        ShowDiagramWindow();
        QVERIFY(QTest::qWaitForWindowExposed(DiagramWindow));
    }
    void cleanup() { DestroyWindows(); }

    // What each arrow's end is, from the texts as the user typed them: the
    // form typed last is drawn, in degrees or radians as Градусы says.
    void geometryAfterTyping_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<int>("number");
        QTest::addColumn<QPointF>("end");
        QTest::addColumn<PanelForm>("form");
        QTest::addColumn<QString>("value");
        const auto E = PanelForm::Exponential, A = PanelForm::Algebraic;
        QTest::newRow("exponential, degrees") << QStringList{"1.edAbs=230", "1.edPwr=-30"} << 1
                                              << Polar(230, -30 * kDegree) << E << "230.0000∠-30.0000°";
        QTest::newRow("exponential, radians") << QStringList{"deg=0", "2.edAbs=2", "2.edPwr=1.5"} << 2 << Polar(2, 1.5)
                                              << E << "2.0000∠1.5000 рад";
        QTest::newRow("algebraic, degrees") << QStringList{"2.edReal=-30", "2.edImg=-40"} << 2 << QPointF(-30, -40) << A
                                            << "50.0000∠-126.9000°";
        QTest::newRow("algebraic, radians") << QStringList{"deg=0", "1.edReal=0", "1.edImg=-2"} << 1 << QPointF(0, -2)
                                            << A << "2.0000∠-1.5710 рад";
        QTest::newRow("algebraic typed after exponential")
            << QStringList{"3.edAbs=230", "3.edPwr=-30", "3.edReal=3", "3.edImg=4"} << 3 << QPointF(3, 4) << A
            << "5.0000∠53.1300°";
        QTest::newRow("exponential typed after algebraic")
            << QStringList{"1.edReal=3", "1.edImg=4", "1.edPwr=90", "1.edAbs=5"} << 1 << QPointF(0, 5) << E
            << "5.0000∠90.0000°";
        QTest::newRow("a negative modulus points the other way")
            << QStringList{"1.edAbs=-2", "1.edPwr=0"} << 1 << QPointF(-2, 0) << E << "-2.0000∠0.0000°";
        QTest::newRow("the argument past a full turn") << QStringList{"2.edAbs=1", "2.edPwr=390"} << 2
                                                       << Polar(1, 30 * kDegree) << E << "1.0000∠390.0000°";
    }

    void geometryAfterTyping()
    {
        QFETCH(QStringList, steps);
        QFETCH(int, number);
        QFETCH(QPointF, end);
        QFETCH(PanelForm, form);
        QFETCH(QString, value);
        DoAll(steps);
        QVERIFY(Arrow(number).drawn);
        QCOMPARE(Arrow(number).form, form);
        QCOMPARE_POINT(PlaneEnd(number), end);
        QCOMPARE(Arrow(number).value, value);
        const double length = std::hypot(end.x(), end.y());
        QCOMPARE_POINT(Arrow(number).direction, end / length);
    }

    // After each action: the answer's arrow where the answer's fields say,
    // and the construction made of what the action read.
    void geometryAfterActions_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("construction");  // the operation drawn, by name
        QTest::addColumn<QPointF>("answer");
        // Sum, difference, parallel sum: the parallelogram's corners.
        QTest::addColumn<QPointF>("first");
        QTest::addColumn<QPointF>("second");
        QTest::addColumn<QPointF>("tip");
        // Product and ratio: the arguments, in radians.
        QTest::addColumn<QPointF>("angles");  // number 1's, number 2's
        QTest::addColumn<double>("answerAngle");
        const QStringList exact{"pre=12", "dig=8"};
        const QPointF none;
        const QStringList rl = exact + QStringList{"1.edReal=30", "1.edImg=0", "2.edReal=0", "2.edImg=31.4159"};
        QTest::newRow("sum, degrees") << rl + QStringList{"press Frame32.Button1"} << QStringLiteral("Sum")
                                      << QPointF(30, 31.4159) << QPointF(30, 0) << QPointF(0, 31.4159)
                                      << QPointF(30, 31.4159) << none << 0.0;
        QTest::newRow("difference, radians")
            << QStringList{"deg=0"} + rl + QStringList{"press Frame32.Button6"} << QStringLiteral("Difference")
            << QPointF(30, -31.4159) << QPointF(30, 0) << QPointF(0, -31.4159) << QPointF(30, -31.4159) << none << 0.0;
        // The sum reads the algebraic forms even where the exponential was typed last.
        QTest::newRow("sum of what the action read")
            << rl + QStringList{"1.edAbs=5", "1.edPwr=90", "press Frame32.Button1"} << QStringLiteral("Sum")
            << QPointF(30, 31.4159) << QPointF(30, 0) << QPointF(0, 31.4159) << QPointF(30, 31.4159) << none << 0.0;
        const std::complex<double> z1(100, 0), z2(0, -318.31), parallel = z1 * z2 / (z1 + z2);
        QTest::newRow("parallel sum") << exact + QStringList{"1.edReal=100", "2.edImg=-318.31", "press Frame32.Button2"}
                                      << QStringLiteral("ParallelSum") << QPointF(parallel.real(), parallel.imag())
                                      << QPointF(100, 0) << QPointF(0, -318.31)
                                      << QPointF(parallel.real(), parallel.imag()) << none << 0.0;
        const QStringList polar = exact + QStringList{"1.edAbs=2", "1.edPwr=30", "2.edAbs=3", "2.edPwr=60"};
        QTest::newRow("product, degrees") << polar + QStringList{"press Frame31.Button3"} << QStringLiteral("Product")
                                          << QPointF(0, 6) << none << none << none
                                          << QPointF(30 * kDegree, 60 * kDegree) << 90 * kDegree;
        QTest::newRow("ratio, degrees") << polar + QStringList{"press Frame31.Button5"} << QStringLiteral("Ratio")
                                        << Polar(2.0 / 3, -30 * kDegree) << none << none << none
                                        << QPointF(30 * kDegree, 60 * kDegree) << -30 * kDegree;
        const QStringList radians = exact + QStringList{"deg=0", "1.edAbs=6", "1.edPwr=1.5", "2.edAbs=3", "2.edPwr=0.5"};
        QTest::newRow("product, radians") << radians + QStringList{"press Frame31.Button3"} << QStringLiteral("Product")
                                          << Polar(18, 2) << none << none << none << QPointF(1.5, 0.5) << 2.0;
        QTest::newRow("ratio, radians") << radians + QStringList{"press Frame31.Button5"} << QStringLiteral("Ratio")
                                        << Polar(2, 1) << none << none << none << QPointF(1.5, 0.5) << 1.0;
    }

    void geometryAfterActions()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, construction);
        QFETCH(QPointF, answer);
        QFETCH(QPointF, first);
        QFETCH(QPointF, second);
        QFETCH(QPointF, tip);
        QFETCH(QPointF, angles);
        QFETCH(double, answerAngle);
        DoAll(steps);
        const DiagramScene& scene = DiagramWindow->Scene();
        QCOMPARE(NameOf(scene.operation), construction);
        QVERIFY(Arrow(3).drawn);
        QVERIFY2(Near(PlaneEnd(3), answer) || (std::abs(PlaneEnd(3).x() - answer.x()) < 1e-7 &&
                                               std::abs(PlaneEnd(3).y() - answer.y()) < 1e-7),
                 qPrintable(Show(PlaneEnd(3)) + QStringLiteral(" for ") + Show(answer)));
        if (construction == QStringLiteral("Product") || construction == QStringLiteral("Ratio")) {
            QCOMPARE_POINT(QPointF(scene.firstAngle, scene.secondAngle), angles);
            QVERIFY2(std::abs(scene.answerAngle - answerAngle) < 1e-8, qPrintable(QString::number(scene.answerAngle)));
            return;
        }
        QCOMPARE_POINT(scene.Plane(scene.first), first);
        QCOMPARE_POINT(scene.Plane(scene.second), second);
        const QPointF madeTip = scene.Plane(scene.tip);
        QVERIFY2(std::abs(madeTip.x() - tip.x()) < 1e-7 && std::abs(madeTip.y() - tip.y()) < 1e-7,
                 qPrintable(Show(madeTip)));
    }

    // The construction stays while only the settings change, and goes with
    // the first change of a field or with an action that fails.
    void constructionLastsUntilAFieldChanges_data()
    {
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QString>("construction");  // the operation drawn, by name
        QTest::addColumn<int>("boxes");
        QTest::newRow("nothing else") << QStringList{} << QStringLiteral("Sum") << 0;
        QTest::newRow("Градусы and Знаков changed") << QStringList{"deg=0", "dig=2"} << QStringLiteral("Sum") << 0;
        QTest::newRow("a field typed") << QStringList{"1.edReal=31"} << QStringLiteral("none") << 0;
        QTest::newRow("a conversion") << QStringList{"press 3.Button2"} << QStringLiteral("none") << 0;
        QTest::newRow("another action") << QStringList{"press Frame31.Button3"} << QStringLiteral("Product") << 0;
        // Ratio by zero: the action's own error box, and no construction.
        QTest::newRow("an action that fails") << QStringList{"press Frame31.Button5"} << QStringLiteral("none") << 1;
    }

    void constructionLastsUntilAFieldChanges()
    {
        QFETCH(QStringList, after);
        QFETCH(QString, construction);
        QFETCH(int, boxes);
        BoxAnswerer user;
        DoAll({"1.edReal=30", "2.edImg=40", "press Frame32.Button1"});
        QCOMPARE(NameOf(DiagramWindow->Scene().operation), QStringLiteral("Sum"));
        DoAll(after);
        QCOMPARE(NameOf(DiagramWindow->Scene().operation), construction);
        QCOMPARE(user.boxes.size(), boxes);
    }

    // The form written last is drawn, whoever wrote it, and the note says
    // where the other form disagrees by more than its shown digits allow.
    void lastWrittenAndDisagreement_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<int>("number");
        QTest::addColumn<PanelForm>("form");
        QTest::addColumn<bool>("disagrees");
        const auto E = PanelForm::Exponential, A = PanelForm::Algebraic;
        QTest::newRow("a fresh window") << QStringList{} << 1 << E << false;
        QTest::newRow("one form typed") << QStringList{"1.edReal=30"} << 1 << A << true;
        QTest::newRow(">> writes the algebraic form") << QStringList{"1.edAbs=230", "1.edPwr=-30", "press 1.Button1"} << 1
                                                      << A << false;
        QTest::newRow("<< writes the exponential form") << QStringList{"2.edReal=30", "2.edImg=40", "press 2.Button2"}
                                                        << 2 << E << false;
        QTest::newRow("pasted") << QStringList{"1.edReal=3", "1.edImg=4", "press 1.Button2", "paste 1.edAbs=7"} << 1 << E
                                << true;
        QTest::newRow("the product writes the answer's exponential form")
            << QStringList{"1.edAbs=2", "2.edAbs=3", "press Frame31.Button3"} << 3 << E << true;
        QTest::newRow("the sum writes the answer's algebraic form")
            << QStringList{"1.edReal=2", "2.edReal=3", "press Frame32.Button1"} << 3 << A << true;
        // 230.0000∠-30.0000° is 199.18584...-j115.00000: within the digits shown.
        QTest::newRow("agreeing to the digits shown")
            << QStringList{"pre=12", "1.edAbs=230.0000", "1.edPwr=-30.0000", "1.edReal=199.1858", "1.edImg=-115.0000"}
            << 1 << A << false;
        QTest::newRow("off in the last digit shown")
            << QStringList{"pre=12", "1.edAbs=230.0000", "1.edPwr=-30.0000", "1.edReal=199.1868", "1.edImg=-115.0000"}
            << 1 << A << true;
        // Точность 4 writes 199.2000 for 199.1858: the zeros after the fourth
        // significant digit are padding, not digits.
        QTest::newRow("within Точность")
            << QStringList{"1.edAbs=230", "1.edPwr=-30", "1.edReal=199.2000", "1.edImg=-115.0000"} << 1 << A << false;
        // A whole number is read as the program writes one, with Знаков digits:
        // the untouched "0" is no 0 +- 0.5.
        QTest::newRow("whole numbers, Знаков 4") << QStringList{"1.edAbs=230", "1.edPwr=-30", "1.edReal=199", "1.edImg=-115"}
                                                 << 1 << A << true;
        QTest::newRow("whole numbers, Знаков 0")
            << QStringList{"dig=0", "1.edAbs=230", "1.edPwr=-30", "1.edReal=199", "1.edImg=-115"} << 1 << A << false;
        QTest::newRow("a small number beside the untouched zeros") << QStringList{"2.edReal=0.5", "2.edImg=-0.2"} << 2
                                                                   << A << true;
        // -30.0° may be 0.05° off: 0.2 at the end of 230.
        QTest::newRow("a rounded argument allows more")
            << QStringList{"pre=12", "1.edAbs=230.0000", "1.edPwr=-30.0", "1.edReal=199.1000", "1.edImg=-115.1000"} << 1
            << A << false;
        QTest::newRow("radians read as radians")
            << QStringList{"deg=0", "2.edReal=0.0000", "2.edImg=1.0000", "2.edAbs=1.0000", "2.edPwr=1.5708"} << 2 << E
            << false;
        QTest::newRow("degrees are not radians")
            << QStringList{"2.edReal=0.0000", "2.edImg=1.0000", "2.edAbs=1.0000", "2.edPwr=1.5708"} << 2 << E << true;
        QTest::newRow("beside a number of 1e4000") << QStringList{"1.edAbs=1E4000", "2.edReal=3", "2.edImg=4"} << 2 << A
                                                   << true;
        QTest::newRow("the other form is not a number") << QStringList{"1.edImg=j", "1.edAbs=1"} << 1 << E << true;
    }

    void lastWrittenAndDisagreement()
    {
        QFETCH(QStringList, steps);
        QFETCH(int, number);
        QFETCH(PanelForm, form);
        QFETCH(bool, disagrees);
        DoAll(steps);
        QCOMPARE(Arrow(number).form, form);
        QCOMPARE(Arrow(number).disagrees, disagrees);
        QCOMPARE(Arrow(number).note.startsWith(QString::fromUtf16(kDisagreementNote)), disagrees);
        QCOMPARE(DiagramWindow->accessibleDescription().contains(QString::fromUtf16(kDisagreementNote)),
                 Arrow(1).disagrees || Arrow(2).disagrees || Arrow(3).disagrees);
    }

    // Typed and acted before the window was first opened: the diagram made
    // later still draws the form written last and the last action's
    // construction.
    void writtenBeforeTheWindowOpened()
    {
        DestroyWindows();
        OpenWindows();
        // Number 1's exponential form is written by <<, then its real part
        // typed: both forms say something, the algebraic one last.
        DoAll({"1.edReal=3", "1.edImg=4", "press 1.Button2", "1.edReal=6", "2.edAbs=5", "2.edPwr=90",
               "press Frame31.Button3"});
        QVERIFY(!DiagramWindow);
        QTest::keyClick(Form1, Qt::Key_F2);
        QVERIFY(DiagramWindow);
        QCOMPARE(Arrow(1).form, PanelForm::Algebraic);
        QCOMPARE_POINT(PlaneEnd(1), QPointF(6, 4));
        QVERIFY(Arrow(1).disagrees);
        QCOMPARE(Arrow(2).form, PanelForm::Exponential);
        QCOMPARE_POINT(PlaneEnd(2), QPointF(0, 5));
        QCOMPARE(Arrow(3).form, PanelForm::Exponential);
        QCOMPARE(NameOf(DiagramWindow->Scene().operation), QStringLiteral("Product"));
    }

    // A text that is not a number leaves its arrow out with a note; the
    // diagram opens no box and changes no field.
    void textsThatAreNotNumbers_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("note");
        QTest::newRow("a j typed in") << "edImg" << "-j25" << "мнимая часть «-j25» — не число";
        QTest::newRow("the other decimal separator") << "edReal" << "12,5" << "действительная часть «12,5» — не число";
        QTest::newRow("empty") << "edReal" << "" << "действительная часть «» — не число";
        QTest::newRow("NAN") << "edAbs" << "NAN" << "модуль «NAN» — не число";
        QTest::newRow("INF") << "edPwr" << "INF" << "аргумент «INF» — не число";
        QTest::newRow("beyond the largest number") << "edAbs" << "1E4933" << "модуль «1E4933» — не число";
        QTest::newRow("thousands separators") << "edAbs" << "1,759.0000" << "модуль «1,759.0000» — не число";
        QTest::newRow("an argument too large to turn") << "edPwr" << "1.1E4932" << "аргумент «1.1E4932» слишком велик";
    }

    void textsThatAreNotNumbers()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, note);
        BoxAnswerer user;
        auto* edit = Form1->Frame22->findChild<QLineEdit*>(field);
        Type(edit, text);
        QVERIFY(!Arrow(2).drawn);
        QVERIFY2(Arrow(2).note.contains(note), qPrintable(Arrow(2).note));
        QVERIFY(Arrow(1).drawn && Arrow(3).drawn);
        QVERIFY(DiagramWindow->accessibleDescription().contains(note));
        // Painted without a fault, and nothing asked of the user.
        QVERIFY(!DiagramWindow->Picture({400, 300}).isNull());
        DiagramWindow->Canvas->repaint();
        QTest::qWait(50);
        QVERIFY(user.boxes.isEmpty());
        QCOMPARE(edit->text(), text);
    }

    // Zero, denormals and values far beyond double's range draw, with their
    // true direction, whatever the other arrows' size.
    void extremes_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QPointF>("direction1");  // number 1's
        QTest::addColumn<QPointF>("direction2");  // number 2's
        QTest::addColumn<QString>("value1");
        const double half = std::numbers::sqrt2 / 2;
        QTest::newRow("zero") << QStringList{"1.edReal=0", "2.edReal=1"} << QPointF() << QPointF(1, 0)
                              << "0.0000∠0.0000°";
        QTest::newRow("negative zero") << QStringList{"1.edReal=-0", "1.edImg=-0", "2.edReal=1"} << QPointF()
                                       << QPointF(1, 0) << "0.0000∠-180.0000°";
        QTest::newRow("denormal beside 1")
            << QStringList{"1.edReal=1E-4940", "1.edImg=-1E-4940", "2.edReal=1"} << QPointF(half, -half)
            << QPointF(1, 0) << "0.0000∠-45.0000°";
        QTest::newRow("1e4000 beside 1") << QStringList{"1.edReal=1E4000", "1.edImg=1E4000", "2.edImg=-1"}
                                         << QPointF(half, half) << QPointF(0, -1) << "1.414E4000∠45.0000°";
        QTest::newRow("1e4000 beside 1e-4000") << QStringList{"1.edAbs=1E4000", "1.edPwr=180", "2.edAbs=1E-4000"}
                                               << QPointF(-1, 0) << QPointF(1, 0) << "1E4000∠180.0000°";
        QTest::newRow("the largest numbers") << QStringList{"1.edReal=1.18E4932", "1.edImg=1.18E4932", "2.edImg=1"}
                                             << QPointF(half, half) << QPointF(0, 1) << "INF∠45.0000°";
    }

    void extremes()
    {
        QFETCH(QStringList, steps);
        QFETCH(QPointF, direction1);
        QFETCH(QPointF, direction2);
        QFETCH(QString, value1);
        DoAll(steps);
        QVERIFY(Arrow(1).drawn && Arrow(2).drawn);
        QCOMPARE_POINT(Arrow(1).direction, direction1);
        QCOMPARE_POINT(Arrow(2).direction, direction2);
        QCOMPARE(Arrow(1).value, value1);
        for (const DiagramArrow& arrow : DiagramWindow->Scene().arrows)
            QVERIFY(std::isfinite(arrow.end.x()) && std::isfinite(arrow.end.y()) && std::abs(arrow.end.x()) <= 4 &&
                    std::abs(arrow.end.y()) <= 4);
        for (const bool own : {false, true}) {
            DiagramWindow->chOwnLengths->setChecked(own);
            QVERIFY(!DiagramWindow->Picture({400, 300}).isNull());
        }
    }

    // Each arrow in its own colour: a short arrow is still drawn, in its
    // colour, not lost as a dot; the switch draws every arrow as long.
    void shortArrowsAndOwnLengths()
    {
        DoAll({"1.edReal=1000", "2.edReal=0", "2.edImg=0.001"});
        const auto count = [](const QImage& image, QRgb colour) {
            int n = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == colour;
            return n;
        };
        const QRgb orange = qRgb(0xD5, 0x5E, 0x00);
        const int scaled = count(DiagramWindow->Picture({800, 600}), orange);
        QVERIFY2(scaled > 40, qPrintable(QString::number(scaled)));  // the arrow and its head, not a dot
        QTest::keyClick(DiagramWindow->chOwnLengths, Qt::Key_Space);
        QVERIFY(DiagramWindow->chOwnLengths->isChecked());
        QVERIFY(count(DiagramWindow->Picture({800, 600}), orange) > 2 * scaled);
    }

    // Saved pictures read back as asked: a PNG of the size asked for, an SVG
    // that parses and draws.
    void savedPictures_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        QTest::newRow("PNG for the screen") << "diagram.png" << QSize(640, 480);
        QTest::newRow("PNG for a report") << "report.PNG" << QSize(1600, 1200);
        QTest::newRow("PNG, tall") << "tall.png" << QSize(900, 1400);
        QTest::newRow("SVG") << "diagram.svg" << QSize(1600, 1200);
        QTest::newRow("SVG, small") << "small.SVG" << QSize(480, 360);
    }

    void savedPictures()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        DoAll({"1.edReal=30", "2.edImg=40", "press Frame32.Button1"});
        const QTemporaryDir folder;
        const QString path = folder.filePath(name);
        QVERIFY(DiagramWindow->SaveDiagram(path, size));
        if (name.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QXmlStreamReader xml(&file);
            QStringList texts;
            QString description;
            QSize declared;
            QSet<QString> strokes;
            while (!xml.atEnd()) {
                if (xml.readNext() != QXmlStreamReader::StartElement) continue;
                const QXmlStreamAttributes attributes = xml.attributes();
                if (xml.name() == u"svg")
                    declared = QSize(attributes.value(QLatin1String("width")).toInt(), attributes.value(QLatin1String("height")).toInt());
                if (xml.name() == u"path" && attributes.hasAttribute(QLatin1String("stroke-dasharray")))
                    strokes << attributes.value(QLatin1String("stroke")).toString();
                if (xml.name() == u"text") texts << xml.readElementText();
                if (xml.name() == u"desc") description = xml.readElementText();
            }
            QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
            QCOMPARE(declared, size);
            // The labels stay text, searchable in the report, values and all.
            for (int number = 1; number <= 3; ++number) {
                const QString label = Arrow(number).name + QStringLiteral(": ") + Arrow(number).value;
                QVERIFY2(texts.contains(label), qPrintable(label + QStringLiteral(" in ") + texts.join(u'|')));
            }
            // Number 2 and the answer keep their dashes in print.
            QVERIFY(strokes.contains(QStringLiteral("#d55e00")));
            QVERIFY(strokes.contains(QStringLiteral("#000000")));
            // The picture says in words what it shows, the notes' "<<" too.
            QCOMPARE(description, DiagramWindow->Scene().Description());
            QVERIFY(description.contains(QString::fromUtf16(kDisagreementNote)));
#ifdef PHASORIX_HAVE_SVG
            // Drawn by another program's SVG reader, the file is the picture
            // the window paints: the same lines in the same places.
            QSvgRenderer svg(path);
            QVERIFY(svg.isValid());
            QCOMPARE(svg.viewBox().size(), size);
            QImage drawn(size, QImage::Format_ARGB32_Premultiplied);
            drawn.fill(Qt::white);
            QPainter painter(&drawn);
            svg.render(&painter);
            painter.end();
            const double differs = Differs(drawn, DiagramWindow->Picture(size));
            QVERIFY2(differs < 0.02, qPrintable(QString::number(differs)));
#endif
            return;
        }
        QImageReader reader(path);
        QCOMPARE(reader.format(), QByteArray("png"));
        const QImage image = reader.read();
        QCOMPARE(image.size(), size);
        // White paper, whatever the window's colours, and each arrow in its own colour.
        QCOMPARE(image.pixel(1, 1), qRgb(255, 255, 255));
        for (const QRgb colour : {qRgb(0x00, 0x72, 0xB2), qRgb(0xD5, 0x5E, 0x00)}) {
            bool found = false;
            for (int y = 0; y < image.height() && !found; ++y)
                for (int x = 0; x < image.width() && !found; ++x) found = image.pixel(x, y) == colour;
            QVERIFY2(found, qPrintable(QString::number(colour, 16)));
        }
    }

    void savingWhereItCannot_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("PNG") << "diagram.png";
        QTest::newRow("SVG") << "diagram.svg";
    }

    void savingWhereItCannot()
    {
        QFETCH(QString, name);
        QVERIFY(!DiagramWindow->SaveDiagram(QStringLiteral("/no/such/folder/") + name, {100, 100}));
    }

    // The keys: F2 from the main window opens the diagram and brings it back
    // to the front; Escape closes it and leaves the program running; Ctrl+C
    // copies the picture; Ctrl+S asks where to save.
    void keys()
    {
        DestroyWindows();
        OpenWindows();
        QVERIFY(!DiagramWindow);
        QTest::keyClick(Form1->Frame21->edAbs, Qt::Key_F2);
        QVERIFY(DiagramWindow);
        QVERIFY(WaitUntilActive(DiagramWindow));
        TDiagramWindow* first = DiagramWindow;
        Form1->activateWindow();
        QVERIFY(WaitUntilActive(Form1));
        QTest::keyClick(Form1->spPre, Qt::Key_F2);
        QVERIFY(WaitUntilActive(DiagramWindow));
        QCOMPARE(DiagramWindow, first);

        QGuiApplication::clipboard()->clear();
        QTest::keyClick(DiagramWindow, Qt::Key_C, Qt::ControlModifier);
        const QImage copied = QGuiApplication::clipboard()->image();
        QCOMPARE(copied.size(), DiagramWindow->Canvas->size() * 2);

        bool asked = false;
        QTimer::singleShot(0, this, [&] {
            QTRY_VERIFY(qobject_cast<QFileDialog*>(QApplication::activeModalWidget()));
            asked = true;
            qobject_cast<QFileDialog*>(QApplication::activeModalWidget())->reject();
        });
        QTest::keyClick(DiagramWindow, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(asked);
        // A window system gives the focus back once the dialog is gone; the
        // offscreen platform leaves that to the program.
        DiagramWindow->activateWindow();
        QVERIFY(WaitUntilActive(DiagramWindow));

        QTest::keyClick(DiagramWindow, Qt::Key_Escape);
        QTRY_VERIFY(!DiagramWindow->isVisible());
        QVERIFY(Form1->isVisible());
        Form1->activateWindow();
        QVERIFY(WaitUntilActive(Form1));
        QTest::keyClick(Form1->Frame21->edAbs, Qt::Key_F2);
        QTRY_VERIFY(DiagramWindow->isVisible());
        QCOMPARE(DiagramWindow, first);
    }

    // A screen reader hears what the picture shows: the three values, in the
    // program's number text, the notes and the construction.
    void accessibleDescription()
    {
        DoAll({"1.edAbs=230", "1.edPwr=-30", "press 1.Button1", "2.edImg=40", "3.edImg=x"});
        QTRY_VERIFY(DiagramWindow->accessibleDescription().contains(QStringLiteral("Число 1: 230.0000∠-30.0000°")));
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(DiagramWindow);
        QVERIFY(window);
        QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Векторная диаграмма"));
        const QString description = window->text(QAccessible::Description);
        QVERIFY2(description.contains(QStringLiteral("Число 2: 40.0000∠90.0000° (алгебраическая форма), ") +
                                      QString::fromUtf16(kDisagreementNote)),
                 qPrintable(description));
        QVERIFY2(description.contains(QStringLiteral("Ответ: не нарисовано: мнимая часть «x» — не число")),
                 qPrintable(description));
        QVERIFY2(!description.section(u';', 0, 0).contains(QString::fromUtf16(kDisagreementNote)), qPrintable(description));
        DoAll({"3.edImg=0", "press Frame32.Button6"});
        const QString construction = QStringLiteral("; Ответ = Число 1 − Число 2: параллелограмм с −Число 2.");
        QTRY_VERIFY2(DiagramWindow->accessibleDescription().endsWith(construction),
                     qPrintable(DiagramWindow->accessibleDescription()));
    }

    // The labels follow the user's separators, read again when the user
    // changes them with the diagram open and nothing typed.
    void userSeparators()
    {
        DoAll({"1.edReal=3", "1.edImg=4"});
        QCOMPARE(Arrow(1).value, QStringLiteral("5.0000∠53.1300°"));
        SwitchUserLocale("de_DE.UTF-8");
        const QString value = Arrow(1).value;
        RestorePinnedLocale();
        QCOMPARE(value, QStringLiteral("5,0000∠53,1300°"));
    }
};

PHASORIX_UI_TEST_MAIN(DiagramTest)
#include "DiagramTest.moc"
