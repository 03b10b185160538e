// The diagram window against the main window it draws: each arrow's end and
// the construction's points in plane coordinates after typing and after each
// action, the form written last and the note where the two forms disagree,
// texts that are not numbers, extreme values, the pictures it saves and
// copies, and its keys.
#include <QAccessible>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QFileDialog>
#include <QImageReader>
#include <QInputMethodEvent>
#include <QRegularExpression>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QMap>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <cmath>
#include <complex>
#include <numbers>
#include <tuple>

#ifdef PHASORIX_HAVE_SVG
#include <QSvgRenderer>
#endif
#include "OpenTools.h"
#include "Paper.h"
#if PHASORIX_PRINTING
#include <QPrintDialog>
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

const DiagramArrow& Arrow(int number)
{
    return DiagramWindow()->Scene().arrows[std::size_t(number - 1)];
}

QPointF PlaneEnd(int number)
{
    return DiagramWindow()->Scene().Plane(Arrow(number).end);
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

// The operation a scene draws the construction of, by its name in the
// engine's table; "none" where it draws none.
QString NameOf(const Operation* operation)
{
    return operation ? QString::fromUtf8(operation->name.data(), qsizetype(operation->name.size())) : QStringLiteral("none");
}

// The diagram painted at `size` for the paper it is meant for, and what the
// painting placed where.
DiagramLayout LayoutAt(QSize size, qreal pixelsPerMillimetre)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    DiagramLayout layout;
    PaintDiagram(painter, QRectF(QPointF(0, 0), QSizeF(size)), DiagramWindow()->Scene(),
                 DiagramWindow()->Look(pixelsPerMillimetre), &layout);
    return layout;
}

QString KindName(DiagramLayout::Kind kind)
{
    static const char* const names[] = {"grid value", "axis name", "label", "arc label", "head", "number"};
    return QString::fromLatin1(names[int(kind)]);
}

// Names row `row`'s arrow in the diagram's list, as the learner does: a
// double click on the cell (F2 is the program's own key), the name typed,
// Enter.
void NameArrow(int row, const QString& name)
{
    QTableWidget* list = DiagramWindow()->tbArrows;
    const QRect cell = list->visualItemRect(list->item(row, TDiagramWindow::colName));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    auto* editor = qobject_cast<QLineEdit*>(list->indexWidget(list->model()->index(row, TDiagramWindow::colName)));
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Backspace);
    // Characters past ASCII come as an input method commits them.
    for (const QChar c : name) {
        if (c.unicode() < 0x80) {
            QTest::keyClicks(editor, QString(c));
            continue;
        }
        QInputMethodEvent commit;
        commit.setCommitString(QString(c));
        QCoreApplication::sendEvent(editor, &commit);
    }
    QTest::keyClick(editor, Qt::Key_Return);
    // The list takes the edit in from the event loop.
    QTRY_VERIFY(!list->indexWidget(list->model()->index(row, TDiagramWindow::colName)));
}

// With PHASORIX_GUIDE_WRITE=DIR (docs/make-guide), the diagram as a report
// gets it (the clean export, at a report's size) is written for the guide in
// `language` as DIR/guide/LANGUAGE-NAME.png, drawn in that guide's locale:
// the diagram's words are the program's own, its numbers in the locale's
// separators.
void WriteGuidePicture(const QString& name, const QString& language)
{
    const QString folder = qEnvironmentVariable("PHASORIX_GUIDE_WRITE");
    if (folder.isEmpty()) return;
    QVERIFY(DiagramWindow()->SaveDiagram(QStringLiteral("%1/guide/%2-%3.png").arg(folder, language, name), QSize(900, 640)));
}

// Ticks row `row`'s mark in `column` (the chain's or the angle's) with the mouse.
void Tick(int row, int column)
{
    QTableWidget* list = DiagramWindow()->tbArrows;
    list->scrollToItem(list->item(row, column));
    const QRect cell = list->visualItemRect(list->item(row, column));
    // The check box stands at the cell's left.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(cell.left() + 10, cell.center().y()));
}

// The texts of an SVG the window saves, in document order.
QStringList SvgTexts(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QXmlStreamReader xml(&file);
    QStringList texts;
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"text") texts << xml.readElementText(QXmlStreamReader::IncludeChildElements);
    return texts;
}

// A number written with a point, in the user's decimal separator.
QString Localized(QString text)
{
    return text.replace(u'.', QString::fromStdString(Application()->LocaleSeparators().decimal));
}

// An arrow the learner pins, as a handout is made: its value typed into
// number 1 in the exponential form (written here with a point), its
// quantity chosen, its name given in the list, and "Закрепить" pressed.
struct PinnedArrow {
    const char* name;
    Quantity quantity;
    const char* modulus;
    const char* argument;
};

void PinArrows(const QList<PinnedArrow>& arrows)
{
    for (const PinnedArrow& arrow : arrows) {
        DoAll({QStringLiteral("1.edAbs=") + Localized(QLatin1String(arrow.modulus)),
               QStringLiteral("1.edPwr=") + Localized(QLatin1String(arrow.argument))});
        DiagramWindow()->QuantityBox(0)->setCurrentIndex(int(arrow.quantity));
        NameArrow(0, QString::fromUtf8(arrow.name));
        DiagramWindow()->tbArrows->setCurrentCell(0, TDiagramWindow::colArrow);
        QTest::mouseClick(DiagramWindow()->btPin, Qt::LeftButton);
        if (QTest::currentTestFailed()) return;
    }
}

// The handout switch, clicked as the learner clicks it.
void SwitchHandout(bool on)
{
    QCheckBox* handout = DiagramWindow()->chHandout;
    if (handout->isChecked() != on) QTest::mouseClick(handout, Qt::LeftButton, {}, QPoint(8, handout->height() / 2));
    QCOMPARE(handout->isChecked(), on);
}

// A picture a teacher makes: arrows pinned, some of them (by their place
// among the pins) chained and two with their angle marked, after the steps
// typed and pressed in the main window, the handout switch on or off.
struct Handout {
    QList<PinnedArrow> pins;
    QList<int> chain;
    QList<int> angle;
    QStringList steps;
    bool handout = true;
};

void MakeHandout(const Handout& handout)
{
    PinArrows(handout.pins);
    DoAll(handout.steps);
    for (const int pin : handout.chain) Tick(3 + pin, TDiagramWindow::colChain);
    for (const int pin : handout.angle) Tick(3 + pin, TDiagramWindow::colAngle);
    SwitchHandout(handout.handout);
}

// The circuits of a handout, in volts and amperes: 2∠0 A through a series
// circuit, 100∠0 V across a parallel one.
const QList<PinnedArrow> kSeriesRl{{"I", Quantity::Ampere, "2", "0"},
                                   {"U_R", Quantity::Volt, "60", "0"},
                                   {"U_L", Quantity::Volt, "80", "90"},
                                   {"U", Quantity::Volt, "100", "53.13"}};
const QList<PinnedArrow> kSeriesRc{{"I", Quantity::Ampere, "2", "0"},
                                   {"U_R", Quantity::Volt, "60", "0"},
                                   {"U_C", Quantity::Volt, "80", "-90"},
                                   {"U", Quantity::Volt, "100", "-53.13"}};
const QList<PinnedArrow> kSeriesRlc{{"I", Quantity::Ampere, "2", "0"},
                                    {"U_R", Quantity::Volt, "100", "0"},
                                    {"U_L", Quantity::Volt, "200", "90"},
                                    {"U_C", Quantity::Volt, "120", "-90"},
                                    {"U", Quantity::Volt, "128.0625", "38.6598"}};
const QList<PinnedArrow> kParallelRl{{"U", Quantity::Volt, "100", "0"},
                                     {"I_R", Quantity::Ampere, "1", "0"},
                                     {"I_L", Quantity::Ampere, "0.5", "-90"},
                                     {"I", Quantity::Ampere, "1.1180", "-26.5651"}};
const QList<PinnedArrow> kParallelRc{{"U", Quantity::Volt, "100", "0"},
                                     {"I_R", Quantity::Ampere, "1", "0"},
                                     {"I_C", Quantity::Ampere, "0.3142", "90"},
                                     {"I", Quantity::Ampere, "1.0482", "17.4422"}};
const QList<PinnedArrow> kParallelRlc{{"U", Quantity::Volt, "100", "0"},
                                      {"I_R", Quantity::Ampere, "1", "0"},
                                      {"I_L", Quantity::Ampere, "0.8", "-90"},
                                      {"I_C", Quantity::Ampere, "0.5", "90"},
                                      {"I", Quantity::Ampere, "1.0440", "-16.6992"}};
// Series RLC on one sheet: voltages, the current, the impedances, the
// admittance and the power, twelve arrows of five kinds.
const QList<PinnedArrow> kTwelve{{"U_R", Quantity::Volt, "100", "0"},     {"U_L", Quantity::Volt, "200", "90"},
                                 {"U_C", Quantity::Volt, "120", "-90"},   {"U", Quantity::Volt, "128.0625", "38.6598"},
                                 {"U_LC", Quantity::Volt, "80", "90"},    {"I", Quantity::Ampere, "2", "0"},
                                 {"Z_R", Quantity::Ohm, "50", "0"},       {"Z_L", Quantity::Ohm, "100", "90"},
                                 {"Z_C", Quantity::Ohm, "60", "-90"},     {"Z", Quantity::Ohm, "64.0312", "38.6598"},
                                 {"Y", Quantity::Siemens, "0.0156", "-38.6598"}, {"S", Quantity::None, "256.125", "38.6598"}};

// Whether `line` meets `box`: an end inside it or a side crossed.
bool Meets(const QRectF& box, const QLineF& line)
{
    if (box.contains(line.p1()) || box.contains(line.p2())) return true;
    const QPointF corners[4] = {box.topLeft(), box.topRight(), box.bottomRight(), box.bottomLeft()};
    for (int i = 0; i < 4; ++i)
        if (line.intersects(QLineF(corners[i], corners[(i + 1) % 4]), nullptr) == QLineF::BoundedIntersection) return true;
    return false;
}

// What hides what on a painted diagram: a label (an arrow's, an arc's, a
// repeat's number) over an arrow's head or another text, two texts over each
// other, a leader across a text other than its own label.
QStringList Hidden(const DiagramLayout& layout)
{
    using Kind = DiagramLayout::Kind;
    QStringList faults;
    const auto labelKind = [](Kind kind) { return kind == Kind::Label || kind == Kind::ArcLabel || kind == Kind::Number; };
    for (qsizetype a = 0; a < layout.items.size(); ++a)
        for (qsizetype b = a + 1; b < layout.items.size(); ++b) {
            const DiagramLayout::Item &one = layout.items[a], &other = layout.items[b];
            const bool heads = one.kind == Kind::Head || other.kind == Kind::Head;
            if (heads ? !(labelKind(one.kind) || labelKind(other.kind)) : false) continue;
            if (one.box.intersects(other.box))
                faults << QStringLiteral("%1 «%2» meets %3 «%4»").arg(KindName(one.kind), one.text, KindName(other.kind), other.text);
        }
    for (const QLineF& leader : layout.leaders)
        for (const DiagramLayout::Item& item : layout.items)
            if (labelKind(item.kind) && !item.box.contains(leader.p2()) && Meets(item.box, leader))
                faults << QStringLiteral("a leader crosses %1 «%2»").arg(KindName(item.kind), item.text);
    return faults;
}

// An SVG the window saves, read as a reader reads it: each <text> whole
// and its pieces (<tspan>) with their size and baseline.
struct SvgText {
    QString whole;
    qreal size = 0, y = 0;
    struct Piece {
        QString text;
        qreal size, y;
        bool ownPlace;  // at an x of its own
    };
    QList<Piece> pieces;
};
struct SvgPath {
    QString d, stroke, fill, dashes;
    qreal width = 0;
};
struct Svg {
    QList<SvgText> texts;
    QList<SvgPath> paths;
    QString description;
    QStringList Texts() const
    {
        QStringList all;
        for (const SvgText& text : texts) all << text.whole;
        return all;
    }
};

Svg ReadSvg(const QString& path)
{
    Svg svg;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return svg;
    QXmlStreamReader xml(&file);
    SvgText* text = nullptr;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement && xml.name() == u"text") text = nullptr;
        if (token == QXmlStreamReader::Characters && text && !xml.isWhitespace()) text->whole += xml.text();
        if (token != QXmlStreamReader::StartElement) continue;
        const QXmlStreamAttributes a = xml.attributes();
        const auto number = [&](const char* name, qreal otherwise) {
            return a.hasAttribute(QLatin1String(name)) ? a.value(QLatin1String(name)).toDouble() : otherwise;
        };
        if (xml.name() == u"desc") svg.description = xml.readElementText();
        if (xml.name() == u"path")
            svg.paths.push_back({a.value(QLatin1String("d")).toString(), a.value(QLatin1String("stroke")).toString(),
                                 a.value(QLatin1String("fill")).toString(), a.value(QLatin1String("stroke-dasharray")).toString(),
                                 number("stroke-width", 0)});
        if (xml.name() == u"text") {
            svg.texts.push_back({});
            text = &svg.texts.back();
            text->size = number("font-size", 0);
            text->y = number("y", 0);
        }
        if (xml.name() == u"tspan" && text) {
            const QString piece = xml.readElementText();
            text->pieces.push_back({piece, number("font-size", text->size), number("y", text->y), a.hasAttribute(QLatin1String("x"))});
            text->whole += piece;
        }
    }
    return svg;
}

// The guides' languages and the locales their pictures are drawn in.
void GuideLanguages()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QByteArray>("locale");
    QTest::newRow("ru") << QStringLiteral("ru") << QByteArray("ru_RU.UTF-8");
    QTest::newRow("en") << QStringLiteral("en") << QByteArray("en_US.UTF-8");
}

// A guide's handout as saved: every text it must show, the angle's value
// in its label, nothing of the panels, of a construction or of arrows of
// no length, and no minus but the minus of print.
void CheckGuidesHandout(const QStringList& shown, const QString& angle)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("handout.svg"));
    QVERIFY(DiagramWindow()->SaveDiagram(path, DiagramWindow()->ReportSize()));
    const QStringList texts = ReadSvg(path).Texts();
    for (const QString& text : shown) QVERIFY2(texts.contains(text), qPrintable(text + QStringLiteral(" not in ") + texts.join(u'|')));
    QVERIFY2(std::any_of(texts.cbegin(), texts.cend(), [&](const QString& text) { return text.startsWith(u'φ') && text.endsWith(angle); }),
             qPrintable(texts.join(u'|')));
    for (const QString& text : texts)
        for (const QString& absent : {QStringLiteral("Число"), QStringLiteral("Ответ"), QStringLiteral("нулевой длины"),
                                      QStringLiteral("φ1"), QStringLiteral("-")})
            QVERIFY2(!text.contains(absent), qPrintable(text));
}

}  // namespace

Q_DECLARE_METATYPE(PanelForm)
Q_DECLARE_METATYPE(Handout)

class DiagramTest : public WindowTest {
    Q_OBJECT

private slots:
    void init()
    {
        WindowTest::init();
        QVERIFY(!DiagramWindow());  // nothing of the diagram is made at start
        ShowDiagramWindow();
        QVERIFY(QTest::qWaitForWindowExposed(DiagramWindow()));
    }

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
                                              << Polar(230, -30 * kDegree) << E << "230.0000∠−30.0000°";
        QTest::newRow("exponential, radians") << QStringList{"deg=0", "2.edAbs=2", "2.edPwr=1.5"} << 2 << Polar(2, 1.5)
                                              << E << "2.0000∠1.5000 рад";
        QTest::newRow("algebraic, degrees") << QStringList{"2.edReal=-30", "2.edImg=-40"} << 2 << QPointF(-30, -40) << A
                                            << "50.0000∠−126.9000°";
        QTest::newRow("algebraic, radians") << QStringList{"deg=0", "1.edReal=0", "1.edImg=-2"} << 1 << QPointF(0, -2)
                                            << A << "2.0000∠−1.5710 рад";
        QTest::newRow("algebraic typed after exponential")
            << QStringList{"3.edAbs=230", "3.edPwr=-30", "3.edReal=3", "3.edImg=4"} << 3 << QPointF(3, 4) << A
            << "5.0000∠53.1300°";
        QTest::newRow("exponential typed after algebraic")
            << QStringList{"1.edReal=3", "1.edImg=4", "1.edPwr=90", "1.edAbs=5"} << 1 << QPointF(0, 5) << E
            << "5.0000∠90.0000°";
        QTest::newRow("a negative modulus points the other way")
            << QStringList{"1.edAbs=-2", "1.edPwr=0"} << 1 << QPointF(-2, 0) << E << "−2.0000∠0.0000°";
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
        const DiagramScene& scene = DiagramWindow()->Scene();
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

    // The construction stays until the next action, while Точность and
    // Знаков change and while the answer is typed into; it goes with a text
    // typed into a panel it read, with a change of Градусы, and with an
    // action that fails.
    void constructionLastsUntilAPanelItReadChanges_data()
    {
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QString>("construction");  // the operation drawn, by name
        QTest::addColumn<int>("boxes");
        QTest::newRow("nothing else") << QStringList{} << QStringLiteral("Sum") << 0;
        QTest::newRow("Точность and Знаков changed") << QStringList{"pre=6", "dig=2"} << QStringLiteral("Sum") << 0;
        QTest::newRow("Градусы changed") << QStringList{"deg=0"} << QStringLiteral("none") << 0;
        QTest::newRow("the answer typed") << QStringList{"3.edReal=7"} << QStringLiteral("Sum") << 0;
        QTest::newRow("a field typed") << QStringList{"1.edReal=31"} << QStringLiteral("none") << 0;
        QTest::newRow("number 2 typed") << QStringList{"2.edAbs=1"} << QStringLiteral("none") << 0;
        QTest::newRow("a conversion") << QStringList{"press 3.Button2"} << QStringLiteral("none") << 0;
        QTest::newRow("another action") << QStringList{"press Frame31.Button3"} << QStringLiteral("Product") << 0;
        // Ratio by zero: the action's own error box, and no construction.
        QTest::newRow("an action that fails") << QStringList{"press Frame31.Button5"} << QStringLiteral("none") << 1;
    }

    void constructionLastsUntilAPanelItReadChanges()
    {
        QFETCH(QStringList, after);
        QFETCH(QString, construction);
        QFETCH(int, boxes);
        BoxAnswerer user;
        DoAll({"1.edReal=30", "2.edImg=40", "press Frame32.Button1"});
        QCOMPARE(NameOf(DiagramWindow()->Scene().operation), QStringLiteral("Sum"));
        DoAll(after);
        QCOMPARE(NameOf(DiagramWindow()->Scene().operation), construction);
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
        QCOMPARE(DiagramWindow()->accessibleDescription().contains(QString::fromUtf16(kDisagreementNote)),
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
        QVERIFY(!DiagramWindow());
        QTest::keyClick(Form1, Qt::Key_F2);
        QVERIFY(DiagramWindow());
        QCOMPARE(Arrow(1).form, PanelForm::Algebraic);
        QCOMPARE_POINT(PlaneEnd(1), QPointF(6, 4));
        QVERIFY(Arrow(1).disagrees);
        QCOMPARE(Arrow(2).form, PanelForm::Exponential);
        QCOMPARE_POINT(PlaneEnd(2), QPointF(0, 5));
        QCOMPARE(Arrow(3).form, PanelForm::Exponential);
        QCOMPARE(NameOf(DiagramWindow()->Scene().operation), QStringLiteral("Product"));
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
        QVERIFY(DiagramWindow()->accessibleDescription().contains(note));
        // Painted without a fault, and nothing asked of the user.
        QVERIFY(!DiagramWindow()->Picture({400, 300}).isNull());
        DiagramWindow()->Canvas->repaint();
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
                                       << QPointF(1, 0) << "0.0000∠−180.0000°";
        QTest::newRow("denormal beside 1")
            << QStringList{"1.edReal=1E-4940", "1.edImg=-1E-4940", "2.edReal=1"} << QPointF(half, -half)
            << QPointF(1, 0) << "0.0000∠−45.0000°";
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
        for (const DiagramArrow& arrow : DiagramWindow()->Scene().arrows)
            QVERIFY(std::isfinite(arrow.end.x()) && std::isfinite(arrow.end.y()) && std::abs(arrow.end.x()) <= 4 &&
                    std::abs(arrow.end.y()) <= 4);
        // Drawn as one quantity and as two, each at its own scale.
        for (const int quantity : {0, 2}) {
            DiagramWindow()->QuantityBox(1)->setCurrentIndex(quantity);
            QVERIFY(!DiagramWindow()->Picture({400, 300}).isNull());
        }
    }

    // Each arrow in its own colour: a short arrow is still drawn, in its
    // colour, not lost as a dot; of a quantity of its own, it is drawn to
    // its own scale, as long as the other.
    void shortArrowsAndScales()
    {
        DoAll({"1.edReal=1000", "2.edReal=0", "2.edImg=0.001"});
        // Above the legend, whose line samples are in the arrows' colours too.
        const auto count = [](const QImage& image, QRgb colour) {
            int n = 0;
            for (int y = 0; y < image.height() * 4 / 5; ++y)
                for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == colour;
            return n;
        };
        const QRgb orange = qRgb(0xC2, 0x55, 0x00);
        const int scaled = count(DiagramWindow()->Picture({800, 600}), orange);
        QVERIFY2(scaled > 40, qPrintable(QString::number(scaled)));  // the arrow and its head, not a dot
        DiagramWindow()->QuantityBox(0)->setCurrentIndex(int(Quantity::Ohm));
        DiagramWindow()->QuantityBox(1)->setCurrentIndex(int(Quantity::Ampere));
        const int own = count(DiagramWindow()->Picture({800, 600}), orange);
        QVERIFY2(own > 2 * scaled, qPrintable(QStringLiteral("%1 %2").arg(own).arg(scaled)));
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
        QVERIFY(DiagramWindow()->SaveDiagram(path, size));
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
                if (xml.name() == u"text") texts << xml.readElementText(QXmlStreamReader::IncludeChildElements);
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
            QVERIFY(strokes.contains(QStringLiteral("#c25500")));
            QVERIFY(strokes.contains(QStringLiteral("#000000")));
            // The picture says in words what it shows, the notes' "<<" too.
            QCOMPARE(description, DiagramWindow()->Scene().Description());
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
            const double differs = Differs(drawn, DiagramWindow()->Picture(size));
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
        for (const QRgb colour : {qRgb(0x00, 0x72, 0xB2), qRgb(0xC2, 0x55, 0x00)}) {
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
        QVERIFY(!DiagramWindow()->SaveDiagram(QStringLiteral("/no/such/folder/") + name, {100, 100}));
    }

    // The keys: F2 from the main window opens the diagram and brings it back
    // to the front; Escape closes it and leaves the program running; Ctrl+C
    // copies the picture; Ctrl+S asks where to save.
    void keys()
    {
        DestroyWindows();
        OpenWindows();
        QVERIFY(!DiagramWindow());
        QTest::keyClick(Form1->Frame21->edAbs, Qt::Key_F2);
        QVERIFY(DiagramWindow());
        QVERIFY(WaitUntilActive(DiagramWindow()));
        TDiagramWindow* first = DiagramWindow();
        Form1->activateWindow();
        QVERIFY(WaitUntilActive(Form1));
        QTest::keyClick(Form1->spPre, Qt::Key_F2);
        QVERIFY(WaitUntilActive(DiagramWindow()));
        QCOMPARE(DiagramWindow(), first);

        QGuiApplication::clipboard()->clear();
        QTest::keyClick(DiagramWindow(), Qt::Key_C, Qt::ControlModifier);
        const QImage copied = QGuiApplication::clipboard()->image();
        QCOMPARE(copied.size(), DiagramWindow()->Canvas->size() * 2);

        bool asked = false;
        QTimer::singleShot(0, this, [&] {
            QTRY_VERIFY(qobject_cast<QFileDialog*>(QApplication::activeModalWidget()));
            asked = true;
            qobject_cast<QFileDialog*>(QApplication::activeModalWidget())->reject();
        });
        QTest::keyClick(DiagramWindow(), Qt::Key_S, Qt::ControlModifier);
        QVERIFY(asked);
        // A window system gives the focus back once the dialog is gone; the
        // offscreen platform leaves that to the program.
        DiagramWindow()->activateWindow();
        QVERIFY(WaitUntilActive(DiagramWindow()));

#if PHASORIX_PRINTING && !defined(Q_OS_WIN)
        // Ctrl+P: the system's print dialog. On Windows that is Windows' own
        // dialog, which no test opens under Wine.
        bool printing = false;
        QTimer::singleShot(0, this, [&] {
            QTRY_VERIFY(qobject_cast<QPrintDialog*>(QApplication::activeModalWidget()));
            printing = true;
            qobject_cast<QDialog*>(QApplication::activeModalWidget())->reject();
        });
        QTest::keyClick(DiagramWindow(), Qt::Key_P, Qt::ControlModifier);
        QVERIFY(printing);
        DiagramWindow()->activateWindow();
        QVERIFY(WaitUntilActive(DiagramWindow()));
#endif

        QTest::keyClick(DiagramWindow(), Qt::Key_Escape);
        QTRY_VERIFY(!DiagramWindow()->isVisible());
        QVERIFY(Form1->isVisible());
        Form1->activateWindow();
        QVERIFY(WaitUntilActive(Form1));
        QTest::keyClick(Form1->Frame21->edAbs, Qt::Key_F2);
        QTRY_VERIFY(DiagramWindow()->isVisible());
        QCOMPARE(DiagramWindow(), first);
    }

    // A screen reader hears what the picture shows: the three values, in the
    // program's number text, the notes and the construction.
    void accessibleDescription()
    {
        DoAll({"1.edAbs=230", "1.edPwr=-30", "press 1.Button1", "2.edImg=40", "3.edImg=x"});
        QTRY_VERIFY(DiagramWindow()->accessibleDescription().contains(QStringLiteral("Число 1: 230.0000∠−30.0000°")));
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(DiagramWindow());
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
        QTRY_VERIFY2(DiagramWindow()->accessibleDescription().endsWith(construction),
                     qPrintable(DiagramWindow()->accessibleDescription()));
    }

    // A name given in the diagram's list is kept by the panel watch and
    // shown in the label, the legend, the description and the export.
    void namesShownEverywhere()
    {
        DoAll({"1.edAbs=230", "1.edPwr=-30"});
        NameArrow(0, QStringLiteral("U_R"));
        QCOMPARE(WorkLog()->ArrowName(0), QStringLiteral("U_R"));
        QCOMPARE(Arrow(1).name, QStringLiteral("U_R"));
        QCOMPARE(Arrow(1).panel, QStringLiteral("Число 1"));
        QTRY_VERIFY2(DiagramWindow()->accessibleDescription().contains(QStringLiteral("U_R (Число 1): 230.0000∠−30.0000°")),
                     qPrintable(DiagramWindow()->accessibleDescription()));
        const QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("named.svg"));
        QVERIFY(DiagramWindow()->SaveDiagram(path, {1260, 1000}));
        const QStringList texts = SvgTexts(path);
        QVERIFY2(texts.contains(QStringLiteral("UR: 230.0000∠−30.0000°")), qPrintable(texts.join(u'|')));  // the label, R a subscript
        QVERIFY2(texts.contains(QStringLiteral("UR — 230.0000∠−30.0000°")), qPrintable(texts.join(u'|')));  // the legend
        // The name names the number: the panel's own >> keeps it (the same
        // number in the other form), a text typed into the panel ends it.
        DoAll({"press 1.Button1"});
        QCOMPARE(Arrow(1).name, QStringLiteral("U_R"));
        DoAll({"1.edAbs=5"});
        QCOMPARE(Arrow(1).name, QStringLiteral("Число 1"));
        QCOMPARE(DiagramWindow()->tbArrows->item(0, TDiagramWindow::colName)->text(), QString());
        NameArrow(0, QStringLiteral("U_R"));
        QCOMPARE(Arrow(1).name, QStringLiteral("U_R"));
        NameArrow(0, QString());
        QCOMPARE(Arrow(1).name, QStringLiteral("Число 1"));
        // A name the record of the work is given elsewhere shows in the list.
        WorkLog()->SetArrowName(2, QStringLiteral("U"));
        QCOMPARE(Arrow(3).name, QStringLiteral("U"));
        QCOMPARE(DiagramWindow()->tbArrows->item(2, TDiagramWindow::colName)->text(), QStringLiteral("U"));
    }

    // Each quantity to a round scale of its own, stated on the picture;
    // the learner's own value where typed; one quantity alone carries its
    // values on the axes.
    void scalesPerQuantity()
    {
        DoAll({"1.edAbs=230", "1.edPwr=0", "2.edAbs=2", "2.edPwr=-30"});
        DiagramWindow()->QuantityBox(0)->setCurrentIndex(int(Quantity::Volt));
        DiagramWindow()->QuantityBox(1)->setCurrentIndex(int(Quantity::Ampere));
        const QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("scales.svg"));
        QVERIFY(DiagramWindow()->SaveDiagram(path, {1260, 1000}));
        QStringList texts = SvgTexts(path);
        QVERIFY2(texts.contains(QStringLiteral("1 деление = 50 В; 1 деление = 0.5 А")), qPrintable(texts.join(u'|')));
        QVERIFY(!texts.contains(QStringLiteral("200")));  // no values on the axes of two quantities
        Type(DiagramWindow()->edScale[std::size_t(Quantity::Volt)], QStringLiteral("20"));
        QVERIFY(DiagramWindow()->SaveDiagram(path, {1260, 1000}));
        texts = SvgTexts(path);
        QVERIFY2(texts.contains(QStringLiteral("1 деление = 20 В; 1 деление = 0.5 А")), qPrintable(texts.join(u'|')));
        // Volts alone: their values along the axes, the scale said in words.
        DiagramWindow()->QuantityBox(1)->setCurrentIndex(int(Quantity::Volt));
        Type(DiagramWindow()->edScale[std::size_t(Quantity::Volt)], QString());
        QVERIFY(DiagramWindow()->SaveDiagram(path, {1260, 1000}));
        texts = SvgTexts(path);
        QVERIFY2(texts.contains(QStringLiteral("1 деление = 50 В")) && texts.contains(QStringLiteral("200")),
                 qPrintable(texts.join(u'|')));
    }

    // The disagreement note stands beside its arrow, not in the legend; the
    // other form's faint point stays in sight; the report leaves both out.
    void disagreementBesideItsArrow()
    {
        DoAll({"1.edAbs=230", "1.edPwr=0", "1.edReal=100", "1.edImg=100"});
        QVERIFY(Arrow(1).disagrees);
        const DiagramLayout layout = LayoutAt({640, 560}, 96 / 25.4);
        const auto label = std::find_if(layout.items.cbegin(), layout.items.cend(), [](const DiagramLayout::Item& item) {
            return item.kind == DiagramLayout::Kind::Label && item.text.startsWith(QStringLiteral("Число 1:"));
        });
        QVERIFY(label != layout.items.cend());
        QVERIFY2(label->text.endsWith(QString::fromUtf16(kDisagreementNote)), qPrintable(label->text));
        QCOMPARE(layout.faint.size(), 1);
        QVERIFY(!layout.faint[0].atEdge);
        QVERIFY(layout.plot.contains(layout.faint[0].at));
        // 230 on +1: where the faint point is, near the axis's 230.
        QVERIFY(layout.faint[0].at.x() > layout.origin.x() && std::abs(layout.faint[0].at.y() - layout.origin.y()) < 1);
        // A stale form far off is marked at the edge, its direction true,
        // and the arrows keep their size.
        DoAll({"1.edAbs=1E6", "1.edReal=100"});
        const DiagramLayout distant = LayoutAt({640, 560}, 96 / 25.4);
        QCOMPARE(distant.faint.size(), 1);
        QVERIFY(distant.faint[0].atEdge);
        QVERIFY(distant.plot.contains(distant.faint[0].at));
        QVERIFY(std::abs(distant.faint[0].at.y() - distant.origin.y()) < 1 && distant.faint[0].at.x() > distant.plot.right() - 40);
        const QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("clean.svg"));
        QVERIFY(DiagramWindow()->SaveDiagram(path, {1260, 1000}));
        for (const QString& text : SvgTexts(path)) QVERIFY2(!text.contains(QStringLiteral("формы не согласованы")), qPrintable(text));
    }

    // Series RLC on one picture: U_R, U_L and U_C pinned as the panel moves
    // on, drawn head to tail, their sum closing the chain and equal to the
    // answer named U: the picture says Kirchhoff's law holds; the angle φ
    // between I and U marked; pins taken off one by one and all at once.
    void seriesRlcWithPinsChainAndAngle()
    {
        DoAll({"pre=12", "dig=8"});
        DiagramWindow()->QuantityBox(0)->setCurrentIndex(int(Quantity::Volt));
        const std::array<std::pair<QString, QString>, 3> parts{{{"U_R", "1.edReal=100"}, {"U_L", "1.edImg=200"}, {"U_C", "1.edImg=-120"}}};
        for (const auto& [name, step] : parts) {
            DoAll({"1.edReal=0", "1.edImg=0", step});
            NameArrow(0, name);
            DiagramWindow()->tbArrows->setCurrentCell(0, TDiagramWindow::colArrow);
            QTest::mouseClick(DiagramWindow()->btPin, Qt::LeftButton);
        }
        QCOMPARE(DiagramWindow()->tbArrows->rowCount(), 6);
        DoAll({"1.edReal=7", "2.edAbs=2", "2.edPwr=0", "3.edReal=100", "3.edImg=80"});
        NameArrow(1, QStringLiteral("I"));
        NameArrow(2, QStringLiteral("U"));
        DiagramWindow()->QuantityBox(1)->setCurrentIndex(int(Quantity::Ampere));
        DiagramWindow()->QuantityBox(2)->setCurrentIndex(int(Quantity::Volt));
        QCOMPARE(DiagramWindow()->Scene().arrows.size(), std::size_t(6));
        QCOMPARE(DiagramWindow()->Scene().arrows[4].name, QStringLiteral("U_L"));
        QCOMPARE(DiagramWindow()->Scene().arrows[5].value, QStringLiteral("120.00000000∠−90.00000000°"));
        for (const int row : {3, 4, 5}) Tick(row, TDiagramWindow::colChain);
        Tick(1, TDiagramWindow::colAngle);
        Tick(2, TDiagramWindow::colAngle);
        const DiagramScene& scene = DiagramWindow()->Scene();
        QCOMPARE(scene.chainText, QStringLiteral("U_R + U_L + U_C"));
        QCOMPARE(scene.kirchhoffNote, QStringLiteral("закон Кирхгофа: U_R + U_L + U_C = U"));
        QCOMPARE(scene.angleLabel, QStringLiteral("φ = ψ_U − ψ_I = 38.65980825°"));
        const QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("rlc.svg"));
        QVERIFY(DiagramWindow()->SaveDiagram(path, DiagramWindow()->ReportSize()));
        const QStringList texts = SvgTexts(path);
        // A line of several scripts is one text, whole for a search.
        for (const QString& text : {QStringLiteral("закон Кирхгофа: UR + UL + UC = U"), QStringLiteral("Σ = UR + UL + UC"),
                                    QStringLiteral("φ = ψU − ψI = 38.65980825°"), QStringLiteral("UC: 120.00000000∠−90.00000000°"),
                                    QStringLiteral("1 деление = 50 В; 1 деление = 0.5 А")})
            QVERIFY2(texts.contains(text), qPrintable(text + QStringLiteral(" not in ") + texts.join(u'|')));
        QVERIFY(DiagramWindow()->accessibleDescription().contains(QStringLiteral("закон Кирхгофа")));
        // A U off by more than its digits: no law on the picture.
        DoAll({"3.edImg=81"});
        QVERIFY(DiagramWindow()->Scene().kirchhoffNote.isEmpty());
        DiagramWindow()->tbArrows->setCurrentCell(4, TDiagramWindow::colArrow);
        QTest::mouseClick(DiagramWindow()->btUnpin, Qt::LeftButton);
        QCOMPARE(DiagramWindow()->tbArrows->rowCount(), 5);
        QCOMPARE(DiagramWindow()->Scene().arrows[4].name, QStringLiteral("U_C"));
        QTest::mouseClick(DiagramWindow()->btClearPins, Qt::LeftButton);
        QCOMPARE(DiagramWindow()->tbArrows->rowCount(), 3);
        QCOMPARE(DiagramWindow()->Scene().arrows.size(), std::size_t(3));
    }

    // The phase angle of a voltage and a current, φ = ψu − ψi as textbooks
    // write it, whichever panel holds which and whichever is ticked first;
    // two currents say which angle is measured from which.
    void phaseAngleEitherWay_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QList<int>>("quantities");  // Число 1's and Число 2's
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QList<int>>("ticked");      // rows, in the order ticked
        QTest::addColumn<QString>("label");
        const QStringList inductive{"1.edAbs=100", "1.edPwr=53.13", "2.edAbs=2", "2.edPwr=0"};
        const QStringList swapped{"1.edAbs=2", "1.edPwr=0", "2.edAbs=100", "2.edPwr=53.13"};
        const QList<int> ui{int(Quantity::Volt), int(Quantity::Ampere)}, iu{int(Quantity::Ampere), int(Quantity::Volt)};
        QTest::newRow("U in Число 1, U ticked first") << inductive << ui << QStringList{"U", "I"} << QList<int>{0, 1}
                                                     << "φ = ψ_U − ψ_I = 53.1300°";
        QTest::newRow("U in Число 1, I ticked first") << inductive << ui << QStringList{"U", "I"} << QList<int>{1, 0}
                                                     << "φ = ψ_U − ψ_I = 53.1300°";
        QTest::newRow("I in Число 1, I ticked first") << swapped << iu << QStringList{"I", "U"} << QList<int>{0, 1}
                                                     << "φ = ψ_U − ψ_I = 53.1300°";
        QTest::newRow("I in Число 1, U ticked first") << swapped << iu << QStringList{"I", "U"} << QList<int>{1, 0}
                                                     << "φ = ψ_U − ψ_I = 53.1300°";
        QTest::newRow("capacitive, other names") << QStringList{"1.edAbs=230", "1.edPwr=-10", "2.edAbs=5", "2.edPwr=25"} << ui
                                                 << QStringList{"U_C", "I_1"} << QList<int>{1, 0} << "φ = ψ_U_C − ψ_I_1 = −35.0000°";
        QTest::newRow("two currents") << QStringList{"1.edAbs=1", "1.edPwr=0", "2.edAbs=1.048", "2.edPwr=17.44"}
                                      << QList<int>{int(Quantity::Ampere), int(Quantity::Ampere)} << QStringList{"I_R", "I"}
                                      << QList<int>{1, 0} << "угол от I_R до I = 17.4400°";
        QTest::newRow("two currents, the other way") << QStringList{"1.edAbs=1.048", "1.edPwr=17.44", "2.edAbs=1", "2.edPwr=0"}
                                                     << QList<int>{int(Quantity::Ampere), int(Quantity::Ampere)}
                                                     << QStringList{"I", "I_R"} << QList<int>{0, 1}
                                                     << "угол от I до I_R = −17.4400°";
    }

    void phaseAngleEitherWay()
    {
        QFETCH(QStringList, steps);
        QFETCH(QList<int>, quantities);
        QFETCH(QStringList, names);
        QFETCH(QList<int>, ticked);
        QFETCH(QString, label);
        DoAll(steps);
        for (int row = 0; row < 2; ++row) {
            DiagramWindow()->QuantityBox(row)->setCurrentIndex(quantities[row]);
            NameArrow(row, names[row]);
        }
        for (const int row : ticked) Tick(row, TDiagramWindow::colAngle);
        QCOMPARE(DiagramWindow()->Scene().angleLabel, label);
        QVERIFY(DiagramWindow()->accessibleDescription().contains(label));
    }

    // The guides' handouts, one per guide, made in that guide's locale as
    // the guide tells it, say what the guide says they do: each arrow's
    // value, the law, the scales, in the locale's separators and the minus
    // of print, and nothing of the panels or their construction.
    void theGuidesVoltageDiagram_data() { GuideLanguages(); }

    void theGuidesVoltageDiagram()
    {
        QFETCH(QString, language);
        QFETCH(QByteArray, locale);
        SwitchUserLocale(locale);
        // The sum the panels last worked out stays out of the handout.
        DoAll({"2.edReal=" + Localized("30"), "2.edImg=" + Localized("40"), "press Frame32.Button1"});
        PinArrows({{"U_R", Quantity::Volt, "60", "0"},
                   {"U_L", Quantity::Volt, "80", "90"},
                   {"U", Quantity::Volt, "100", "53.13"},
                   {"I", Quantity::Ampere, "2", "0"}});
        Tick(3, TDiagramWindow::colChain);
        Tick(4, TDiagramWindow::colChain);
        Tick(5, TDiagramWindow::colAngle);
        Tick(6, TDiagramWindow::colAngle);
        SwitchHandout(true);
        QCOMPARE(DiagramWindow()->Scene().kirchhoffNote, QStringLiteral("закон Кирхгофа: U_R + U_L = U"));
        QCOMPARE(DiagramWindow()->Scene().angleLabel, "φ = ψ_U − ψ_I = " + Localized("53.1300°"));
        CheckGuidesHandout({"UR: " + Localized("60.0000∠0.0000°"), "UL: " + Localized("80.0000∠90.0000°"),
                            "U: " + Localized("100.0000∠53.1300°"), "I: " + Localized("2.0000∠0.0000°"),
                            QStringLiteral("закон Кирхгофа: UR + UL = U"),
                            "1 деление = 20 В; 1 деление = " + Localized("0.5") + " А"},
                           Localized("53.1300°"));
        WriteGuidePicture(QStringLiteral("diagram-rl-voltages"), language);
    }

    // The parallel RC circuit's currents: I_R and I_C chained head to tail,
    // closing to I, with the common voltage U and the angle between I and U.
    void theGuidesCurrentDiagram_data() { GuideLanguages(); }

    void theGuidesCurrentDiagram()
    {
        QFETCH(QString, language);
        QFETCH(QByteArray, locale);
        SwitchUserLocale(locale);
        PinArrows({{"I_R", Quantity::Ampere, "1", "0"},
                   {"I_C", Quantity::Ampere, "0.3142", "90"},
                   {"I", Quantity::Ampere, "1.048", "17.44"},
                   {"U", Quantity::Volt, "100", "0"}});
        Tick(3, TDiagramWindow::colChain);
        Tick(4, TDiagramWindow::colChain);
        Tick(5, TDiagramWindow::colAngle);
        Tick(6, TDiagramWindow::colAngle);
        SwitchHandout(true);
        QCOMPARE(DiagramWindow()->Scene().kirchhoffNote, QStringLiteral("закон Кирхгофа: I_R + I_C = I"));
        QCOMPARE(DiagramWindow()->Scene().angleLabel, "φ = ψ_U − ψ_I = −" + Localized("17.4400°"));
        CheckGuidesHandout({"IR: " + Localized("1.0000∠0.0000°"), "IC: " + Localized("0.3142∠90.0000°"),
                            "I: " + Localized("1.0480∠17.4400°"), "U: " + Localized("100.0000∠0.0000°"),
                            QStringLiteral("закон Кирхгофа: IR + IC = I"),
                            "1 деление = 20 В; 1 деление = " + Localized("0.2") + " А"},
                           Localized("17.4400°"));
        WriteGuidePicture(QStringLiteral("diagram-rc-currents"), language);
    }

    // The sum or difference head to tail, the learner's choice: number 2
    // from number 1's head, closing at the answer.
    void headToTail()
    {
        DoAll({"1.edReal=30", "2.edImg=40", "press Frame32.Button6"});
        QTest::mouseClick(DiagramWindow()->chHeadToTail, Qt::LeftButton, {}, QPoint(8, DiagramWindow()->chHeadToTail->height() / 2));
        QVERIFY(DiagramWindow()->chHeadToTail->isChecked());
        QVERIFY(DiagramWindow()->Scene().plane.headToTail);
        const QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("triangle.svg"));
        QVERIFY(DiagramWindow()->SaveDiagram(path, {1260, 1000}));
        const QStringList texts = SvgTexts(path);
        QVERIFY2(texts.contains(QStringLiteral("Ответ = Число 1 − Число 2: параллелограмм с −Число 2, стрелки одна за другой")),
                 qPrintable(texts.join(u'|')));
        QVERIFY(!texts.contains(QStringLiteral("−Число 2")));
    }

    // Each arc of a product or ratio sweeps its angle reduced to one turn,
    // as painted, and its label stands where the arc is.
    void arcsSweepLessThanATurn_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QList<qreal>>("sweeps");  // φ1, φ2, the answer's, in degrees
        const QString product = QStringLiteral("press Frame31.Button3"), ratio = QStringLiteral("press Frame31.Button5");
        QTest::newRow("1∠300 × 2∠100") << QStringList{"1.edAbs=1", "1.edPwr=300", "2.edAbs=2", "2.edPwr=100", product}
                                       << QList<qreal>{-60, 100, 40};
        QTest::newRow("half turns keep their sign")
            << QStringList{"1.edAbs=1", "1.edPwr=-180", "2.edAbs=2", "2.edPwr=540", ratio} << QList<qreal>{-180, 180, 0};
        QTest::newRow("a ratio past a half turn") << QStringList{"1.edAbs=1", "1.edPwr=10", "2.edAbs=2", "2.edPwr=200", ratio}
                                                  << QList<qreal>{10, -160, 170};
        QTest::newRow("radians") << QStringList{"deg=0", "1.edAbs=1", "1.edPwr=4", "2.edAbs=2", "2.edPwr=3", product}
                                 << QList<qreal>{4 / kDegree - 360, 3 / kDegree, 7 / kDegree - 360};
    }

    void arcsSweepLessThanATurn()
    {
        QFETCH(QStringList, steps);
        QFETCH(QList<qreal>, sweeps);
        DoAll(steps);
        const DiagramLayout layout = LayoutAt({640, 560}, 640 / 160.0);
        QCOMPARE(layout.arcs.size(), 3);
        QList<DiagramLayout::Item> labels;
        for (const DiagramLayout::Item& item : layout.items)
            if (item.kind == DiagramLayout::Kind::ArcLabel) labels << item;
        QCOMPARE(labels.size(), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(layout.arcs[i].start, 0.0);
            QVERIFY2(std::abs(layout.arcs[i].sweep - sweeps[i]) < 0.1,
                     qPrintable(QStringLiteral("arc %1 sweeps %2").arg(i).arg(layout.arcs[i].sweep)));
            if (std::abs(sweeps[i]) < 1) continue;
            // The label lies within the arc's angles, give or take its size.
            const QPointF centre = labels[i].box.center() - layout.origin;
            const qreal at = std::atan2(-centre.y(), centre.x()) / kDegree;
            const qreal from = std::min<qreal>(0, sweeps[i]), to = std::max<qreal>(0, sweeps[i]);
            const qreal slack = 35;
            const bool within = (at >= from - slack && at <= to + slack) ||
                                (at + 360 >= from - slack && at + 360 <= to + slack) ||
                                (at - 360 >= from - slack && at - 360 <= to + slack);
            QVERIFY2(within, qPrintable(QStringLiteral("%1 at %2°, its arc from %3° to %4°").arg(labels[i].text).arg(at).arg(from).arg(to)));
        }
    }

    // No label hides a grid value, an axis's name, another label or an
    // arrow's head; grid values do not run into each other; a label led off
    // to a free place has its line; arrows of no length are said once. The
    // cases that failed before, in the window and at the report's size.
    void labelsHideNothing_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("fresh") << QStringList{};
        QTest::newRow("parallel RC") << QStringList{"pre=12", "dig=8", "1.edReal=100", "2.edImg=-318.31",
                                                    "press Frame32.Button2"};
        QTest::newRow("a short answer on number 1")
            << QStringList{"1.edReal=10", "2.edReal=-9.9", "press Frame32.Button1"};
        QTest::newRow("zeros at the origin") << QStringList{"2.edReal=0.5", "3.edAbs=0", "3.edPwr=30"};
        QTest::newRow("product's arcs") << QStringList{"1.edAbs=1", "1.edPwr=300", "2.edAbs=2", "2.edPwr=100",
                                                       "press Frame31.Button3"};
        QTest::newRow("long values") << QStringList{"pre=12", "dig=12", "1.edAbs=123456.789", "1.edPwr=10",
                                                    "2.edAbs=98765.4321", "2.edPwr=20", "press Frame31.Button3"};
        QTest::newRow("difference") << QStringList{"1.edReal=30", "2.edImg=40", "press Frame32.Button6"};
        QTest::newRow("three along one line") << QStringList{"1.edReal=1", "2.edReal=2", "press Frame32.Button1"};
    }

    void labelsHideNothing()
    {
        QFETCH(QStringList, steps);
        DoAll(steps);
        using Kind = DiagramLayout::Kind;
        for (const auto& [size, perMm] : {std::pair{QSize(640, 560), 96 / 25.4}, std::pair{QSize(420, 360), 96 / 25.4},
                                          std::pair{DiagramWindow()->ReportSize(), DiagramWindow()->ReportSize().width() / 160.0}}) {
            const DiagramLayout layout = LayoutAt(size, perMm);
            int zeroLabels = 0;
            for (qsizetype a = 0; a < layout.items.size(); ++a) {
                const DiagramLayout::Item& one = layout.items[a];
                zeroLabels += one.text.contains(QStringLiteral("нулевой длины"));
                for (qsizetype b = a + 1; b < layout.items.size(); ++b) {
                    const DiagramLayout::Item& other = layout.items[b];
                    const bool text = one.kind == Kind::Label || one.kind == Kind::ArcLabel || other.kind == Kind::Label ||
                                      other.kind == Kind::ArcLabel;
                    const bool values = one.kind != Kind::Head && other.kind != Kind::Head;
                    if (!text && !values) continue;
                    QVERIFY2(!one.box.intersects(other.box),
                             qPrintable(QStringLiteral("%1 x %2: %3 «%4» meets %5 «%6»")
                                            .arg(size.width())
                                            .arg(size.height())
                                            .arg(KindName(one.kind), one.text, KindName(other.kind), other.text)));
                }
            }
            const auto zero = [](const DiagramArrow& arrow) { return arrow.drawn && arrow.direction.isNull(); };
            const int zeros = int(std::count_if(DiagramWindow()->Scene().arrows.cbegin(), DiagramWindow()->Scene().arrows.cend(), zero));
            QCOMPARE(zeroLabels, zeros > 0 ? 1 : 0);
            for (const QLineF& leader : layout.leaders) QVERIFY(leader.length() > 0);
        }
    }

    // Any text a field can hold leaves the SVG well-formed: characters XML
    // forbids are replaced, and the note says the rest.
    void svgForAnyFieldText()
    {
        const QString forbidden = QStringLiteral("1") + QChar(0xFFFF) + QChar(0xFFFE) + QChar(0x01) + u'x';
        Form1->Frame22->edImg->setText(forbidden);
        QVERIFY(!Arrow(2).drawn);
        const QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("forbidden.svg"));
        QVERIFY(DiagramWindow()->SaveDiagram(path, {800, 600}));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&file);
        QString description;
        while (!xml.atEnd())
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"desc") description = xml.readElementText();
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        const QString replaced = QStringLiteral("1") + QString(3, QChar(QChar::ReplacementCharacter)) + u'x';
        QVERIFY2(description.contains(QStringLiteral("мнимая часть «") + replaced + QStringLiteral("» — не число")),
                 qPrintable(description));
    }

    // A 10,000-digit paste in a field is quoted as every message quotes a
    // text, its first twenty and last nineteen characters around "…": in the
    // note, the window's picture, the description, the SVG and the PDF, none
    // of which then holds a run of the paste longer than the quote.
    void aLongPasteIsQuotedShort()
    {
        QString paste;
        for (int i = 0; i < 1000; ++i) paste += QStringLiteral("1234567890");
        Form1->Frame22->edImg->setText(paste);
        QVERIFY(!Arrow(2).drawn);
        const QString note = QStringLiteral("мнимая часть «12345678901234567890…2345678901234567890» — не число");
        QVERIFY2(Arrow(2).note.contains(note), qPrintable(Arrow(2).note));
        QVERIFY2(Arrow(2).note.size() < 120, qPrintable(Arrow(2).note));
        const QString description = DiagramWindow()->accessibleDescription();
        QVERIFY2(description.contains(note) && description.size() < 1000, qPrintable(description));
        const QString tooLong = paste.left(21);
        const DiagramLayout layout = LayoutAt({640, 560}, 96 / 25.4);
        for (const DiagramLayout::Item& item : layout.items) QVERIFY2(!item.text.contains(tooLong), qPrintable(item.text));
        const QTemporaryDir folder;
        const QString svg = folder.filePath(QStringLiteral("paste.svg"));
        QVERIFY(DiagramWindow()->SaveDiagram(svg, DiagramWindow()->ReportSize()));
        QFile file(svg);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString whole = QString::fromUtf8(file.readAll());
        QVERIFY(!whole.contains(tooLong));
        QVERIFY2(ReadSvg(svg).description.contains(note), qPrintable(ReadSvg(svg).description));
        QVERIFY2(SvgTexts(svg).join(u'|').contains(QStringLiteral("12345678901234567890…2345678901234567890")),
                 qPrintable(SvgTexts(svg).join(u'|')));
        QVERIFY(!DiagramWindow()->Picture({400, 300}).isNull());
#ifndef Q_OS_WIN
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        QVERIFY2(!pdftotext.isEmpty(), "pdftotext (poppler-utils) is not installed");
        const QString pdf = folder.filePath(QStringLiteral("paste.pdf"));
        QVERIFY(DiagramWindow()->SaveDiagram(pdf, DiagramWindow()->ReportSize()));
        QProcess reader;
        reader.start(pdftotext, {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
        QVERIFY(reader.waitForFinished(60000) && reader.exitCode() == 0);
        const QString printed = QString::fromUtf8(reader.readAllStandardOutput());
        QVERIFY2(printed.contains(QStringLiteral("12345678901234567890")) && !printed.contains(tooLong), qPrintable(printed));
#endif
    }

    // A report's picture: 16 cm across at 200 dpi, and the PNG says so, so a
    // document places it at its size.
    void pngCarriesItsResolution()
    {
        DoAll({"1.edReal=30", "2.edImg=40"});
        const QSize size = DiagramWindow()->ReportSize();
        QCOMPARE(size.width(), 1260);
        const QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("report.png"));
        QVERIFY(DiagramWindow()->SaveDiagram(path, size));
        const QImage image(path);
        QCOMPARE(image.size(), size);
        // 200 dpi is 7874 dots a metre; 1260 px over 160 mm is 7875.
        QVERIFY2(std::abs(image.dotsPerMeterX() - 7874) <= 1, qPrintable(QString::number(image.dotsPerMeterX())));
        QCOMPARE(image.dotsPerMeterY(), image.dotsPerMeterX());
        QVERIFY(std::abs(image.width() * 1000.0 / image.dotsPerMeterX() - 160) < 0.1);
    }

    // In grey, an arrow lying on an axis (a resistor's on +1, a capacitor's
    // on -j) is darker and wider than the axis it lies on.
    void arrowsOnAxesStandOutInGrey()
    {
        DoAll({"1.edReal=100", "2.edImg=-318.31"});
        const QSize size = DiagramWindow()->ReportSize();
        const QImage grey = DiagramWindow()->Picture(size).convertToFormat(QImage::Format_Grayscale8);
        const DiagramLayout layout = LayoutAt(size, size.width() / 160.0);
        const QPoint origin = layout.origin.toPoint();
        // Across a line at `at`: the darkest grey and how many pixels wide
        // the dark run through `at` is.
        const auto across = [&](QPoint at, bool horizontal) {
            const QPoint step = horizontal ? QPoint(0, 1) : QPoint(1, 0);
            int darkest = qGray(grey.pixel(at)), run = 1;
            for (const int sign : {-1, 1})
                for (QPoint p = at + sign * step; qGray(grey.pixel(p)) < 235 && run < 40; p += sign * step) {
                    darkest = std::min(darkest, qGray(grey.pixel(p)));
                    ++run;
                }
            return std::pair{darkest, run};
        };
        // Number 1 along +1, number 2 along -j; the axis bare on the other
        // side: the narrowest run found there, where no text lies on it.
        for (const bool horizontal : {true, false}) {
            int arrowDark = 255, arrowRun = 0;
            // On a dash of a dashed arrow: the darkest of a few places along it.
            for (int k = 100; k <= 160; k += 6) {
                const auto [dark, run] = across(origin + (horizontal ? QPoint(k, 0) : QPoint(0, k)), horizontal);
                if (dark < arrowDark) std::tie(arrowDark, arrowRun) = std::pair{dark, run};
            }
            int axisDark = 255, axisRun = 99;
            const QRect inside = layout.plot.toAlignedRect().adjusted(24, 24, -24, -24);
            for (int k = 16;; ++k) {
                const QPoint p = origin - (horizontal ? QPoint(k, 0) : QPoint(0, k));
                if (!inside.contains(p)) break;
                const auto [dark, run] = across(p, horizontal);
                if (run < axisRun) std::tie(axisDark, axisRun) = std::pair{dark, run};
            }
            QVERIFY(axisRun < 99);
            QVERIFY2(arrowDark + 40 < axisDark && arrowRun >= axisRun + 2,
                     qPrintable(QStringLiteral("%1: arrow %2 grey, %3 px; axis %4 grey, %5 px")
                                    .arg(horizontal ? "+1" : "-j")
                                    .arg(arrowDark)
                                    .arg(arrowRun)
                                    .arg(axisDark)
                                    .arg(axisRun)));
        }
    }

    // Dashes another renderer draws as dashes: written out in the SVG, each
    // at least a millimetre of the page and longer than the line is wide.
    void dashesSurviveOtherRenderers()
    {
        DoAll({"1.edReal=30", "2.edImg=40", "press Frame32.Button6"});
        const QSize size = DiagramWindow()->ReportSize();
        const qreal perMm = size.width() / 160.0;
        const QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("dashes.svg"));
        QVERIFY(DiagramWindow()->SaveDiagram(path, size));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&file);
        int dashed = 0;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"path") continue;
            const QXmlStreamAttributes attributes = xml.attributes();
            if (!attributes.hasAttribute(QLatin1String("stroke-dasharray"))) continue;
            ++dashed;
            const qreal width = attributes.value(QLatin1String("stroke-width")).toDouble();
            const QStringList dashes = attributes.value(QLatin1String("stroke-dasharray")).toString().split(u' ');
            for (qsizetype i = 0; i < dashes.size(); i += 2)
                QVERIFY2(dashes[i].toDouble() >= std::max(perMm, width),
                         qPrintable(attributes.value(QLatin1String("stroke-dasharray")).toString()));
        }
        QVERIFY(!xml.hasError());
        QVERIFY2(dashed >= 4, qPrintable(QString::number(dashed)));  // number 2, the answer, the construction's sides
    }

    // A PDF, written without a dialog: a page the picture's size on paper.
    void pdfWithoutADialog()
    {
        DoAll({"1.edReal=30", "2.edImg=40", "press Frame32.Button1"});
        const QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("diagram.PDF"));
        const QSize size = DiagramWindow()->ReportSize();
        QVERIFY(DiagramWindow()->SaveDiagram(path, size));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray pdf = file.readAll();
        QVERIFY(pdf.startsWith("%PDF-"));
        static const QRegularExpression box(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"));
        const QRegularExpressionMatch match = box.match(QString::fromLatin1(pdf));
        QVERIFY2(match.hasMatch(), "no page box");
        // 16 cm in points, and the window's shape.
        QVERIFY2(std::abs(match.captured(1).toDouble() - 160 / 25.4 * 72) < 1, qPrintable(match.captured(1)));
        QVERIFY(std::abs(match.captured(2).toDouble() / match.captured(1).toDouble() - qreal(size.height()) / size.width()) < 0.01);
        QVERIFY(!DiagramWindow()->SaveDiagram(QStringLiteral("/no/such/folder/diagram.pdf"), size));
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

    // The teacher's series RLC handout of the report that found the faults:
    // I, U_R, U_L, U_C and U pinned, chained and the angle marked, after a
    // product whose arcs, and a U still in a panel, would otherwise be drawn.
    // With the switch on, the picture, its SVG and its description hold only
    // the pins: no panel's arrow, no construction, no zero-length note, and
    // the law names U once; pinning still works; off, it is all back.
    void handoutLeavesThePanelsOut()
    {
        QVERIFY(!DiagramWindow()->chHandout->isChecked());  // off by default
        // Nothing pinned yet: the handout says so, in words and in the window.
        SwitchHandout(true);
        QTRY_COMPARE(DiagramWindow()->accessibleDescription(), QString::fromUtf16(kNothingPinnedNote));
        SwitchHandout(false);
        MakeHandout({kSeriesRlc, {1, 2, 3}, {0, 4}, {}, false});
        DoAll({"1.edAbs=2", "1.edPwr=30", "2.edAbs=3", "2.edPwr=60", "press Frame31.Button3", "3.edAbs=0"});
        DoAll({"1.edAbs=128.0625", "1.edPwr=38.6598", "2.edAbs=0", "press Frame31.Button3"});
        NameArrow(0, QStringLiteral("U"));
        DiagramWindow()->QuantityBox(0)->setCurrentIndex(int(Quantity::Volt));
        QVERIFY(DiagramWindow()->Scene().operation);
        QCOMPARE(DiagramWindow()->Scene().kirchhoffNote, QStringLiteral("закон Кирхгофа: U_R + U_L + U_C = U"));
        const QTemporaryDir folder;
        const QString whole = folder.filePath(QStringLiteral("whole.svg")), handout = folder.filePath(QStringLiteral("handout.svg"));
        QVERIFY(DiagramWindow()->SaveDiagram(whole, DiagramWindow()->ReportSize()));
        SwitchHandout(true);
        QVERIFY(DiagramWindow()->SaveDiagram(handout, DiagramWindow()->ReportSize()));
        const Svg before = ReadSvg(whole), after = ReadSvg(handout);
        const auto any = [](const QStringList& texts, const QString& part) {
            return std::any_of(texts.cbegin(), texts.cend(), [&](const QString& text) { return text.contains(part); });
        };
        // Without the switch the panels and the construction are there.
        for (const QString& part : {QStringLiteral("Число 1"), QStringLiteral("Число 2"), QStringLiteral("нулевой длины"),
                                    QStringLiteral("φ1"), QStringLiteral("аргументы складываются")})
            QVERIFY2(any(before.Texts(), part), qPrintable(part + QStringLiteral(" not in ") + before.Texts().join(u'|')));
        for (const QString& part : {QStringLiteral("Число"), QStringLiteral("Ответ"), QStringLiteral("нулевой длины"),
                                    QStringLiteral("φ1"), QStringLiteral("аргументы")}) {
            QVERIFY2(!any(after.Texts(), part), qPrintable(part + QStringLiteral(" in ") + after.Texts().join(u'|')));
            QVERIFY2(!after.description.contains(part), qPrintable(after.description));
        }
        for (const QString& text : {QStringLiteral("закон Кирхгофа: UR + UL + UC = U"), QStringLiteral("UC: 120.0000∠−90.0000°"),
                                    QStringLiteral("U: 128.1000∠38.6600°"), QStringLiteral("1 деление = 50 В; 1 деление = 0.5 А")})
            QVERIFY2(after.Texts().contains(text), qPrintable(text + QStringLiteral(" not in ") + after.Texts().join(u'|')));
        QVERIFY(after.description.contains(QStringLiteral("U (закреплена): 128.1000∠38.6600°")));
        // One arrow fewer in the picture: the answer's U; the five pins alone
        // in the legend.
        const auto legend = [](const QStringList& texts) { return std::count_if(texts.cbegin(), texts.cend(), [](const QString& text) {
                                                                 return text.contains(QStringLiteral(" — ")) && text.contains(u'∠');
                                                             }); };
        QCOMPARE(legend(after.Texts()), 5);
        QCOMPARE(legend(before.Texts()), 8);
        // Pinned with the switch on, a panel's arrow joins the handout.
        DiagramWindow()->tbArrows->setCurrentCell(1, TDiagramWindow::colArrow);
        DoAll({"2.edAbs=1", "2.edPwr=-90"});
        QVERIFY(DiagramWindow()->Pin(1));
        QCOMPARE(DiagramWindow()->Scene().arrows.back().value, QStringLiteral("1.0000∠−90.0000°"));
        QVERIFY(DiagramWindow()->Scene().arrows.back().drawn);
        SwitchHandout(false);
        QVERIFY(DiagramWindow()->Scene().arrows[0].drawn);
    }

    // Twelve arrows each of a look of its own in grey print: from the SVG,
    // each arrow's colour darker than the axes, and between any two of them
    // the grey, the dash pattern and the end marker differ (the shaft's and the
    // legend's dashes in millimetres of the page, the marker as the shapes
    // drawn in its colour near the arrow's end). Past twelve the looks
    // repeat, each repeat with its number beside its marker and in the legend.
    void twelveLooksApartInGrey()
    {
        QList<PinnedArrow> arrows;
        static const char* const names[] = {"A", "B", "C", "D", "E", "F", "G", "H", "K", "L", "M", "N", "P", "Q"};
        static const char* const angles[] = {"0", "25", "50", "75", "100", "125", "150", "175", "200", "225", "250", "275", "300", "325"};
        for (int i = 0; i < 14; ++i) arrows.push_back({names[i], Quantity::None, "10", angles[i]});
        MakeHandout({arrows, {}, {}, {}, true});
        const QSize size = DiagramWindow()->ReportSize();
        const qreal perMm = size.width() / 160.0;
        const QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("looks.svg"));
        QVERIFY(DiagramWindow()->SaveDiagram(path, size));
        const Svg svg = ReadSvg(path);
        const DiagramLayout layout = LayoutAt(size, perMm);
        // Per colour: the dash patterns (in millimetres) and the shapes of the
        // short paths (the marker's parts: filled or open, their corners).
        struct Look {
            QSet<QString> dashes;
            QStringList shapes;
        };
        QMap<QString, Look> looks;
        const QSet<QString> paper{QStringLiteral("#d0d0d0"), QStringLiteral("#b0b0b0"), QStringLiteral("#ffffff"), QStringLiteral("none"), QString()};
        for (const SvgPath& path : svg.paths) {
            const QString colour = paper.contains(path.stroke) ? path.fill : path.stroke;
            if (paper.contains(colour)) continue;
            static const QRegularExpression numbers(QStringLiteral("[-0-9.]+"));
            QList<QPointF> points;
            QList<qreal> values;
            for (const QRegularExpressionMatch& match : numbers.globalMatch(path.d)) values << match.captured().toDouble();
            for (qsizetype k = 0; k + 1 < values.size(); k += 2) points << QPointF(values[k], values[k + 1]);
            // A label's leader is the label's, not the arrow's.
            if (points.size() == 2 && std::any_of(layout.leaders.cbegin(), layout.leaders.cend(), [&](const QLineF& leader) {
                    return QLineF(leader.p1(), points[0]).length() < 1 && QLineF(leader.p2(), points[1]).length() < 1;
                }))
                continue;
            QRectF bounds;
            for (const QPointF p : points) bounds = bounds.united(QRectF(p, QSizeF(0.01, 0.01)));
            Look& look = looks[colour];
            if (std::hypot(bounds.width(), bounds.height()) > 8 * perMm) {
                QStringList mm;
                for (const QString& dash : path.dashes.split(u' ', Qt::SkipEmptyParts)) mm << QString::number(dash.toDouble() / perMm, 'f', 1);
                look.dashes << (mm.isEmpty() ? QStringLiteral("solid") : mm.join(u' '));
                continue;
            }
            const QString fill = path.fill == QLatin1String("none") ? QStringLiteral("open") : path.fill == QLatin1String("#ffffff") ? QStringLiteral("hollow") : QStringLiteral("filled");
            look.shapes << fill + QString::number(points.size());
        }
        QVERIFY2(looks.size() == 12, qPrintable(QStringList(looks.keys()).join(u' ')));
        const QList<QString> colours = looks.keys();
        for (qsizetype a = 0; a < colours.size(); ++a) {
            Look& one = looks[colours[a]];
            QCOMPARE(one.dashes.size(), 1);  // the arrows and the legend alike
            // The shapes of an arrow's marker, drawn on the plane and in the legend.
            std::sort(one.shapes.begin(), one.shapes.end());
            const int grey = qGray(QColor(colours[a]).rgb());
            QVERIFY2(grey + 40 < qGray(qRgb(0xB0, 0xB0, 0xB0)), qPrintable(colours[a]));
            for (qsizetype b = 0; b < a; ++b) {
                const Look& other = looks[colours[b]];
                // Greys a tenth of the way from black to the axes apart.
                const int otherGrey = qGray(QColor(colours[b]).rgb());
                QVERIFY2(std::abs(grey - otherGrey) >= 11, qPrintable(QStringLiteral("%1 and %2 print %3 and %4 grey")
                                                                         .arg(colours[a], colours[b]).arg(grey).arg(otherGrey)));
                QVERIFY2(one.dashes != other.dashes, qPrintable(colours[a] + u' ' + colours[b] + u' ' + one.dashes.values().join(u',')));
                QVERIFY2(one.shapes != other.shapes, qPrintable(colours[a] + u' ' + colours[b] + u' ' + one.shapes.join(u',')));
            }
        }
        // The thirteenth and the fourteenth: the first looks again, each with its number.
        QStringList numbers;
        for (const DiagramLayout::Item& item : layout.items)
            if (item.kind == DiagramLayout::Kind::Number) numbers << item.text;
        QCOMPARE(numbers, (QStringList{"13", "14"}));
        // In the legend, the number beside the marker before the arrow's words.
        const QStringList texts = svg.Texts();
        for (const auto& [number, words] : {std::pair{"13", "P — 10.0000∠300.0000°"}, std::pair{"14", "Q — 10.0000∠325.0000°"}}) {
            const qsizetype at = texts.indexOf(QString::fromUtf8(words));
            QVERIFY2(at > 0 && texts[at - 1] == QLatin1String(number), qPrintable(texts.join(u'|')));
        }
        QVERIFY2(Hidden(layout).isEmpty(), qPrintable(Hidden(layout).join(u'\n')));
    }

    // Labels off the heads, over the scenes a teacher and a learner draw:
    // no label covers an arrow's head (one drawn head to tail too) or another
    // text, no leader crosses a text; a label with no clear place is left to
    // the legend, which always says it. In the window and at a report's size.
    void labelsOffTheHeads_data()
    {
        QTest::addColumn<Handout>("scene");
        QTest::addColumn<bool>("everyLabel");  // every label finds its place on the plane
        QTest::newRow("the guide's series RL") << Handout{{}, {}, {}, {"1.edReal=30", "2.edImg=31.4159", "press Frame32.Button1"}, false} << true;
        QTest::newRow("the guide's parallel RC") << Handout{{}, {}, {}, {"1.edReal=100", "2.edImg=-318.31", "press Frame32.Button2"}, false} << true;
        QTest::newRow("the guide's voltages")
            << Handout{{{"U_R", Quantity::Volt, "60", "0"}, {"U_L", Quantity::Volt, "80", "90"}, {"U", Quantity::Volt, "100", "53.13"},
                        {"I", Quantity::Ampere, "2", "0"}}, {0, 1}, {2, 3}, {}, true} << true;
        QTest::newRow("the guide's currents")
            << Handout{{{"I_R", Quantity::Ampere, "1", "0"}, {"I_C", Quantity::Ampere, "0.3142", "90"},
                        {"I", Quantity::Ampere, "1.048", "17.44"}, {"U", Quantity::Volt, "100", "0"}}, {0, 1}, {2, 3}, {}, true} << true;
        QTest::newRow("series RL") << Handout{kSeriesRl, {1, 2}, {0, 3}, {}, true} << true;
        QTest::newRow("series RC") << Handout{kSeriesRc, {1, 2}, {0, 3}, {}, true} << true;
        QTest::newRow("series RLC") << Handout{kSeriesRlc, {1, 2, 3}, {0, 4}, {}, true} << true;
        QTest::newRow("parallel RL") << Handout{kParallelRl, {1, 2}, {0, 3}, {}, true} << true;
        QTest::newRow("parallel RC") << Handout{kParallelRc, {1, 2}, {0, 3}, {}, true} << true;
        QTest::newRow("parallel RLC") << Handout{kParallelRlc, {1, 2, 3}, {0, 4}, {}, true} << true;
        QTest::newRow("twelve arrows") << Handout{kTwelve, {0, 1, 2}, {5, 3}, {}, true} << false;
        // The cases of the report: U's label over the chain's U_C head, the
        // product's leaders through U_R's label, with the panels left in.
        QTest::newRow("series RLC after a product, panels in")
            << Handout{kSeriesRlc, {1, 2, 3}, {0, 4}, {"1.edAbs=2", "1.edPwr=30", "2.edAbs=3", "2.edPwr=60", "press Frame31.Button3"}, false}
            << false;
        QTest::newRow("series RLC, U in the answer too")
            << Handout{kSeriesRlc, {1, 2, 3}, {0, 4}, {"3.edReal=100", "3.edImg=80"}, false} << false;
    }

    void labelsOffTheHeads()
    {
        QFETCH(Handout, scene);
        QFETCH(bool, everyLabel);
        MakeHandout(scene);
        for (const auto& [size, perMm] : {std::pair{QSize(640, 560), 96 / 25.4}, std::pair{QSize(420, 360), 96 / 25.4},
                                          std::pair{DiagramWindow()->ReportSize(), DiagramWindow()->ReportSize().width() / 160.0}}) {
            const QString where = QStringLiteral("%1 x %2: ").arg(size.width()).arg(size.height());
            const DiagramLayout layout = LayoutAt(size, perMm);
            const QStringList hidden = Hidden(layout);
            QVERIFY2(hidden.isEmpty(), qPrintable(where + hidden.join(QStringLiteral("; "))));
            int labels = 0;
            for (const DiagramLayout::Item& item : layout.items) labels += item.kind == DiagramLayout::Kind::Label;
            // Each drawn arrow's label is on the plane or left to the legend.
            int drawn = 0;
            for (const DiagramArrow& arrow : DiagramWindow()->Scene().arrows) drawn += arrow.drawn && !arrow.direction.isNull();
            int leftToTheLegend = 0;
            for (const QString& text : layout.legendOnly) leftToTheLegend += text.contains(u'∠');
            QVERIFY2(labels >= drawn - leftToTheLegend, qPrintable(where + QString::number(labels)));
            if (everyLabel && size.width() >= 640)
                QVERIFY2(layout.legendOnly.isEmpty(), qPrintable(where + layout.legendOnly.join(u'|')));
        }
    }

    // The numbers as the program writes them, in the picture's SVG and the
    // description, under each locale: the user's decimal separator, the
    // minus of print (U+2212) and never "-", a scale in the separators, and
    // values of any size with a power of ten as a number is written (1E4000,
    // never 10E3999).
    void minusAndSeparators_data()
    {
        QTest::addColumn<QByteArray>("locale");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("point") << QByteArray("en_US.UTF-8") << QStringList{"1.edAbs=230", "1.edPwr=-30", "2.edAbs=2", "2.edPwr=-60"}
                               << QStringList{"Число 1: 230.0000∠−30.0000°", "1 деление = 50 В; 1 деление = 0.5 А"};
        QTest::newRow("comma") << QByteArray("ru_RU.UTF-8") << QStringList{"1.edAbs=230", "1.edPwr=-30", "2.edAbs=2", "2.edPwr=-60"}
                               << QStringList{"Число 1: 230,0000∠−30,0000°", "1 деление = 50 В; 1 деление = 0,5 А"};
        QTest::newRow("1e4000") << QByteArray("ru_RU.UTF-8") << QStringList{"1.edReal=-1E4000", "1.edImg=-1E4000", "2.edReal=1E-4000"}
                                << QStringList{"Число 1: 1,414E4000∠−135,0000°", "1 деление = 5E3999 В; 1 деление = 2E−4001 А"};
    }

    void minusAndSeparators()
    {
        QFETCH(QByteArray, locale);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, texts);
        SwitchUserLocale(locale);
        for (const QString& step : steps) Do(step.section(u'=', 0, 0) + u'=' + Localized(step.section(u'=', 1)));
        DiagramWindow()->QuantityBox(0)->setCurrentIndex(int(Quantity::Volt));
        DiagramWindow()->QuantityBox(1)->setCurrentIndex(int(Quantity::Ampere));
        const QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("numbers.svg"));
        QVERIFY(DiagramWindow()->SaveDiagram(path, DiagramWindow()->ReportSize()));
        const Svg svg = ReadSvg(path);
        for (const QString& text : texts)
            QVERIFY2(svg.Texts().contains(text), qPrintable(text + QStringLiteral(" not in ") + svg.Texts().join(u'|')));
        const QString value = texts[0].section(QStringLiteral(": "), 1);
        QVERIFY2(DiagramWindow()->accessibleDescription().contains(value), qPrintable(DiagramWindow()->accessibleDescription()));
        QVERIFY2(svg.description.contains(value), qPrintable(svg.description));
        QVERIFY2(!svg.description.contains(u'-'), qPrintable(svg.description));
#ifndef Q_OS_WIN
        // The PDF's text, as poppler's pdftotext reads it back (a program of
        // the Linux side, out of reach under Wine).
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        QVERIFY2(!pdftotext.isEmpty(), "pdftotext (poppler-utils) is not installed");
        const QString pdf = folder.filePath(QStringLiteral("numbers.pdf"));
        QVERIFY(DiagramWindow()->SaveDiagram(pdf, DiagramWindow()->ReportSize()));
        QProcess reader;
        reader.start(pdftotext, {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
        QVERIFY(reader.waitForFinished(60000) && reader.exitCode() == 0);
        const QString printed = QString::fromUtf8(reader.readAllStandardOutput());
        for (const QString& text : texts)
            QVERIFY2(printed.contains(text.section(QStringLiteral(": "), -1)), qPrintable(text + QStringLiteral(" not in ") + printed));
        QVERIFY2(!printed.contains(u'-'), qPrintable(printed));
#endif
        // The grid's values of a single quantity, drawn along the axes.
        DiagramWindow()->QuantityBox(1)->setCurrentIndex(int(Quantity::Volt));
        QVERIFY(DiagramWindow()->SaveDiagram(path, DiagramWindow()->ReportSize()));
        const QStringList all = ReadSvg(path).Texts();
        static const QRegularExpression gridValue(QStringLiteral("^−?[0-9]+([.,][0-9]+)?(E−?[0-9]+)?$"));
        int values = 0, negative = 0;
        for (const QString& text : all) {
            QVERIFY2(!text.contains(u'-'), qPrintable(text));
            static const QRegularExpression tens(QStringLiteral("[0-9]0E"));
            QVERIFY2(!text.contains(tens), qPrintable(text));
            if (!gridValue.match(text).hasMatch()) continue;
            ++values;
            negative += text.startsWith(u'−');
        }
        QVERIFY2(values >= 4 && negative >= 1, qPrintable(all.join(u'|')));
    }

    // Names as textbooks print them: "U_R" is U with a subscript R, smaller
    // and lower, and "U_ab" U with ab, in the label and the legend of the SVG;
    // the description says the name as typed.
    void namesWithSubscripts()
    {
        PinArrows({{"U_R", Quantity::Volt, "60", "0"}, {"U_ab", Quantity::Volt, "80", "90"}});
        SwitchHandout(true);
        const QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("subscripts.svg"));
        QVERIFY(DiagramWindow()->SaveDiagram(path, DiagramWindow()->ReportSize()));
        const Svg svg = ReadSvg(path);
        for (const auto& [base, subscript, rest] : {std::tuple{"U", "R", ": 60.0000∠0.0000°"}, std::tuple{"U", "ab", " — 80.0000∠90.0000°"}}) {
            const auto found = std::find_if(svg.texts.cbegin(), svg.texts.cend(), [&](const SvgText& text) {
                return text.pieces.size() >= 3 && text.pieces[0].text == QLatin1String(base) &&
                       text.pieces[1].text == QLatin1String(subscript) && text.pieces[2].text == QString::fromUtf8(rest);
            });
            QVERIFY2(found != svg.texts.cend(), qPrintable(svg.Texts().join(u'|')));
            const SvgText::Piece &letter = found->pieces[0], &sub = found->pieces[1], &after = found->pieces[2];
            QVERIFY2(sub.size < letter.size * 0.85 && sub.y > letter.y + letter.size * 0.15,
                     qPrintable(QStringLiteral("%1 at %2, its subscript %3 at %4").arg(letter.size).arg(letter.y).arg(sub.size).arg(sub.y)));
            QCOMPARE(after.size, letter.size);
            QCOMPARE(after.y, letter.y);
        }
        QVERIFY(svg.description.contains(QStringLiteral("U_ab (закреплена): 80.0000∠90.0000°")));
        QCOMPARE(DiagramWindow()->Scene().chainText, QString());
    }

    // A name holding a right-to-left override loses it by the rule of names,
    // and is a run of its own besides: the number beside it reads as it does
    // beside a plain name in the picture, and after it, in a piece of its
    // own, in the SVG. A field's text quoted in a note keeps its override,
    // closed within its own piece of the SVG.
    void aNameCannotMoveItsNumber()
    {
        const QString overriding = QStringLiteral("A") + QChar(0x202E) + QStringLiteral("A");
        PinArrows({{"AA", Quantity::Volt, "100", "53.13"}});
        SwitchHandout(true);
        const QSize size(900, 640);
        const QImage plain = DiagramWindow()->Picture(size);
        NameArrow(3, overriding);
        QCOMPARE(QString(DiagramWindow()->Scene().arrows[3].name).remove(QChar(0x202E)), QStringLiteral("AA"));
        const QImage named = DiagramWindow()->Picture(size);
        // The label and the legend read the same, give or take half a pixel
        // where the name's two letters are shaped apart (0.12% of the
        // picture); the label alone read backwards differs in 0.44%.
        const double differs = Differs(plain, named);
        QVERIFY2(differs < 0.0025, qPrintable(QString::number(differs)));
        const QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("override.svg"));
        QVERIFY(DiagramWindow()->SaveDiagram(path, size));
        const Svg svg = ReadSvg(path);
        const auto label = std::find_if(svg.texts.cbegin(), svg.texts.cend(),
                                        [](const SvgText& text) { return text.whole.endsWith(QStringLiteral(": 100.0000∠53.1300°")); });
        QVERIFY2(label != svg.texts.cend(), qPrintable(svg.Texts().join(u'|')));
        QVERIFY(label->pieces.size() >= 2);
        QCOMPARE(label->pieces.back().text, QStringLiteral(": 100.0000∠53.1300°"));
        QVERIFY(label->pieces.back().ownPlace);
        // Whatever the name opens, it closes within its own piece.
        for (const SvgText::Piece& piece : label->pieces)
            QVERIFY(piece.text.count(QChar(0x202E)) == piece.text.count(QChar(0x202C)));
        QVERIFY(DiagramWindow()->accessibleDescription().contains(QStringLiteral("100.0000∠53.1300°")));
        SwitchHandout(false);
        Form1->Frame22->edImg->setText(QStringLiteral("1") + QChar(0x202E) + u'x');
        QVERIFY(DiagramWindow()->SaveDiagram(path, size));
        const Svg noted = ReadSvg(path);
        const auto note = std::find_if(noted.texts.cbegin(), noted.texts.cend(),
                                       [](const SvgText& text) { return text.whole.contains(QChar(0x202E)); });
        QVERIFY2(note != noted.texts.cend(), qPrintable(noted.Texts().join(u'|')));
        QVERIFY2(note->whole.endsWith(u'x' + QString(QChar(0x202C)) + QStringLiteral("» — не число")), qPrintable(note->whole));
        for (const SvgText::Piece& piece : note->pieces)
            QVERIFY(piece.text.count(QChar(0x202E)) <= piece.text.count(QChar(0x202C)));
    }
};

PHASORIX_UI_TEST_MAIN(DiagramTest)
#include "DiagramTest.moc"
