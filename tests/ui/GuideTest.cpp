// The guide for learners against the program. Every step of every worked
// example in docs/guide-examples.tsv runs through the real window, under a
// Russian locale for the Russian guide and an English one for the English
// guide, and every field's text and every error box must be as the data says.
// The guides' step lists are made from the same data and must read as the
// guides hold them, and every text a guide quotes in `code` must be one the
// program shows or writes. Last, F1 opens the installed guide in the user's
// language: this test lies in bin/ of a little install tree with the guides
// in share/doc/phasorix/, as the build lays it out.
//
// With PHASORIX_GUIDE_WRITE=DIR (docs/make-guide) the test writes the step
// lists into DIR/guide.LANGUAGE.md and a picture of the window for every step
// that names one into DIR/guide/LANGUAGE-NAME.png, from the windows it drives.
#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include "Guide.h"
#include "SpinEdit.h"
#include "UiTest.h"
#include "Unit2.h"

using namespace phasorix;
using namespace phasorix::test;

namespace {

// One "control=text" of the data. With `copy` the text is typed from the
// field named in `text`, as it stands at that moment.
struct Assignment {
    QString control;
    QString text;
    bool copy = false;
};

// One row of the data: a step of an example.
struct Step {
    QString example;
    QString language;  // "*", "ru" or "en"
    QList<Assignment> set;
    QString press;
    QList<Assignment> writes;
    QString box;
    QString picture;
    int line = 0;
};

// A guide and the locale its examples are run and written under.
struct Language {
    QString code;
    QByteArray locale;
};

const QList<Language> kLanguages = {{QStringLiteral("ru"), "ru_RU.UTF-8"}, {QStringLiteral("en"), "en_US.UTF-8"}};

Language LanguageOf(const QString& code)
{
    for (const Language& language : kLanguages)
        if (language.code == code) return language;
    qFatal("no guide in %s", qPrintable(code));
}

const QStringList kPanels = {QStringLiteral("Frame21"), QStringLiteral("Frame22"), QStringLiteral("Frame23")};
const QStringList kFields = {QStringLiteral("edAbs"), QStringLiteral("edPwr"), QStringLiteral("edReal"),
                             QStringLiteral("edImg")};

QString ReadFile(const QString& name)
{
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(name));
    return QString::fromUtf8(file.readAll());
}

QList<Assignment> ParseAssignments(const QString& cell)
{
    QList<Assignment> assignments;
    for (const QString& item : cell.split(QStringLiteral("; "), Qt::SkipEmptyParts)) {
        const qsizetype equals = item.indexOf(u'=');
        if (equals < 0) qFatal("no \"=\" in %s", qPrintable(item));
        Assignment assignment{item.left(equals), item.mid(equals + 1)};
        if (assignment.text.startsWith(u'^')) {
            assignment.copy = true;
            assignment.text.remove(0, 1);
        }
        assignments << assignment;
    }
    return assignments;
}

QList<Step> ReadSteps()
{
    QList<Step> steps;
    const QStringList lines = ReadFile(QStringLiteral(":/guide/guide-examples.tsv")).split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        if (line.isEmpty() || line.startsWith(u'#') || line.startsWith(QStringLiteral("example\t"))) continue;
        const QStringList cells = line.split(u'\t');
        if (cells.size() != 7) qFatal("guide-examples.tsv:%d: %d columns", int(i + 1), int(cells.size()));
        steps << Step{cells[0], cells[1], ParseAssignments(cells[2]), cells[3], ParseAssignments(cells[4]),
                      cells[5], cells[6], int(i + 1)};
    }
    return steps;
}

// The rows for both guides are written as the program writes under an
// English locale; under another locale it writes the same digits with that
// locale's separators.
QString Localized(const QString& text, const Separators& separators)
{
    QString localized;
    for (const QChar c : text) {
        if (c == u'.')
            localized += QString::fromStdString(separators.decimal);
        else if (c == u',')
            localized += QString::fromStdString(separators.thousands);
        else
            localized += c;
    }
    return localized;
}

// A conversion error quotes the field's text, which follows the locale; the
// other messages are the same under every locale.
QString LocalizedBox(const QString& text, const Separators& separators)
{
    static const QRegularExpression notANumber(QStringLiteral("^'(.*)' is not a valid floating point value\\.$"));
    const QRegularExpressionMatch quoted = notANumber.match(text);
    if (!quoted.hasMatch()) return text;
    return text.left(quoted.capturedStart(1)) + Localized(quoted.captured(1), separators) +
           text.mid(quoted.capturedEnd(1));
}

// The steps of every example of a guide, in the order of the data, with the
// texts as that guide shows them.
QList<Step> GuideSteps(const QString& language, const Separators& separators)
{
    QList<Step> steps;
    for (Step step : ReadSteps()) {
        if (step.language != u'*' && step.language != language) continue;
        if (step.language == u'*') {
            for (Assignment& assignment : step.set)
                if (!assignment.copy) assignment.text = Localized(assignment.text, separators);
            for (Assignment& assignment : step.writes) assignment.text = Localized(assignment.text, separators);
            step.box = LocalizedBox(step.box, separators);
        }
        steps << step;
    }
    return steps;
}

// Every field's text in a freshly opened window, by path ("Frame21.edAbs").
QHash<QString, QString> OpeningTexts()
{
    QHash<QString, QString> texts;
    for (const QString& panel : kPanels)
        for (const QString& field : kFields) texts[panel + u'.' + field] = QStringLiteral("0");
    return texts;
}

QStringList Examples(const QList<Step>& steps)
{
    QStringList examples;
    for (const Step& step : steps)
        if (!examples.contains(step.example)) examples << step.example;
    return examples;
}

// The separators the program reads under a guide's locale.
Separators SeparatorsOf(const Language& language)
{
    SwitchUserLocale(language.locale);
    const Separators separators = Application()->LocaleSeparators();
    RestorePinnedLocale();
    return separators;
}

// A control by its path, "Frame21.edAbs" or "spPre".
QWidget* Control(const QString& path)
{
    QWidget* widget = Form1;
    for (const QString& name : path.split(u'.')) {
        widget = widget->findChild<QWidget*>(name);
        if (!widget) qFatal("no control %s", qPrintable(path));
    }
    return widget;
}

QString TextOf(const QString& field)
{
    return qobject_cast<QLineEdit*>(Control(field))->text();
}

// Answers every message box as the user would, noting its text; asked to,
// it first takes a picture of the main window with the box over it where
// the box stands, as the user sees them.
class BoxReader : public QObject {
public:
    BoxReader()
    {
        connect(&timer_, &QTimer::timeout, this, &BoxReader::Poll);
        timer_.start(10);
    }

    QStringList texts;
    bool takePicture = false;
    QImage picture;

private:
    void Poll()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || box->property("answered").toBool()) return;
        // The picture shows the box as the active window, with its OK button
        // focused, whenever the window system gets round to activating it.
        if (takePicture && QApplication::activeWindow() != box) return;
        box->setProperty("answered", true);
        texts << box->text();
        if (takePicture) {
            picture = Form1->grab().toImage();
            QPainter painter(&picture);
            const QRect place(box->mapToGlobal(QPoint()) - Form1->mapToGlobal(QPoint()), box->size());
            painter.drawPixmap(place.topLeft(), box->grab());
            // The window system's frame is missing offscreen; a line keeps
            // the box apart from the window beneath.
            painter.setPen(QColor(0x40, 0x40, 0x40));
            painter.drawRect(place.adjusted(-1, -1, 0, 0));
        }
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    }

    QTimer timer_;
};

// A picture of the window alone holds fewer than 256 colours, and with a
// palette its file is less than half as large; one with a box and its icon
// holds more and stays as it is.
QImage Compact(const QImage& picture)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    QList<QRgb> colours;
    QSet<QRgb> seen;
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb pixel = rgb.pixel(x, y);
            if (seen.contains(pixel)) continue;
            if (seen.size() == 256) return rgb;
            seen << pixel;
            colours << pixel;
        }
    return rgb.convertToFormat(QImage::Format_Indexed8, colours, Qt::ThresholdDither);
}

QString WriteDirectory()
{
    return qEnvironmentVariable("PHASORIX_GUIDE_WRITE");
}

// The words a guide's step lists are written in. The window's own labels
// come from the window itself.
struct Words {
    QString modulus, argument, real, imaginary;
    QString tick, clear, press, pressIn, copiedFrom, writes, thenBox, box;
};

Words WordsOf(const QString& language)
{
    if (language == u"ru")
        return {QStringLiteral("модуль"),
                QStringLiteral("аргумент"),
                QStringLiteral("действительная часть"),
                QStringLiteral("мнимая часть"),
                QStringLiteral("поставить флажок %1"),
                QStringLiteral("снять флажок %1"),
                QStringLiteral("нажать %1"),
                QStringLiteral("нажать %1 в панели %2"),
                QStringLiteral("%1 (из %2)"),
                QStringLiteral("программа пишет в %1: %2"),
                QStringLiteral("%1, затем показывает окно ошибки: %2"),
                QStringLiteral("окно ошибки: %1")};
    return {QStringLiteral("modulus"),
            QStringLiteral("argument"),
            QStringLiteral("real part"),
            QStringLiteral("imaginary part"),
            QStringLiteral("tick %1"),
            QStringLiteral("clear %1"),
            QStringLiteral("press %1"),
            QStringLiteral("press %1 in %2"),
            QStringLiteral("%1 (copied from %2)"),
            QStringLiteral("the program writes into %1: %2"),
            QStringLiteral("%1, then shows the error box: %2"),
            QStringLiteral("error box: %1")};
}

QString Code(const QString& text)
{
    if (text.contains(u'`') || text.isEmpty()) qFatal("cannot quote \"%s\" as code", qPrintable(text));
    return u'`' + text + u'`';
}

QString Capitalized(QString text)
{
    if (!text.isEmpty()) text[0] = text[0].toUpper();
    return text;
}

// How a guide names a control: a field by its panel's caption and the word
// for the field, the others by their own caption.
class Namer {
public:
    explicit Namer(const QString& language) : words(WordsOf(language)) {}

    const Words words;

    QString Panel(const QString& path) const
    {
        return Code(qobject_cast<TFrame2*>(Control(path.section(u'.', 0, 0)))->GroupBox1->title());
    }

    QString Field(const QString& path) const
    {
        const QString field = path.section(u'.', 1);
        const QStringList names = {words.modulus, words.argument, words.real, words.imaginary};
        if (!kFields.contains(field)) qFatal("no field %s", qPrintable(path));
        return names.at(kFields.indexOf(field));
    }
};

// A step as the guide lists it: what the learner sets and presses, then, on
// a line of its own, what the program writes.
QString RenderStep(int number, const Step& step, const QHash<QString, QString>& shown, const Namer& namer)
{
    const Words& words = namer.words;
    QStringList clauses;
    QList<Assignment> fields;
    auto flushFields = [&] {
        if (fields.isEmpty()) return;
        QStringList groups;
        QStringList panels;
        QHash<QString, QStringList> parts;
        for (const Assignment& field : fields) {
            const QString panel = field.control.section(u'.', 0, 0);
            if (!panels.contains(panel)) panels << panel;
            QString part = namer.Field(field.control) + u' ' + Code(field.copy ? shown.value(field.text) : field.text);
            if (field.copy) part = words.copiedFrom.arg(part, namer.Panel(field.text));
            parts[panel] << part;
        }
        for (const QString& panel : panels) groups << namer.Panel(panel) + QStringLiteral(": ") + parts[panel].join(u", ");
        clauses << groups.join(QStringLiteral("; "));
        fields.clear();
    };
    for (const Assignment& assignment : step.set) {
        if (assignment.control == u"chDeg") {
            flushFields();
            const QString label = Code(Form1->chDeg->text());
            clauses << (assignment.text == u"1" ? words.tick : words.clear).arg(label);
        } else if (assignment.control == u"spPre" || assignment.control == u"spDig") {
            flushFields();
            const QLabel* label = assignment.control == u"spPre" ? Form1->Label6 : Form1->Label7;
            clauses << Code(label->text()) + QStringLiteral(": ") + Code(assignment.text);
        } else {
            fields << assignment;
        }
    }
    flushFields();

    auto* button = qobject_cast<QAbstractButton*>(Control(step.press));
    if (qobject_cast<TFrame2*>(button->parentWidget()->parentWidget()))
        clauses << words.pressIn.arg(Code(button->text()), namer.Panel(step.press));
    else
        clauses << words.press.arg(Code(button->text()));

    QString result;
    if (!step.writes.isEmpty()) {
        const QString panel = step.writes.first().control.section(u'.', 0, 0);
        QStringList parts;
        for (const Assignment& write : step.writes) {
            if (write.control.section(u'.', 0, 0) != panel) qFatal("line %d writes two panels", step.line);
            parts << namer.Field(write.control) + u' ' + Code(write.text);
        }
        result = words.writes.arg(namer.Panel(panel), parts.join(QStringLiteral(", ")));
    }
    if (!step.box.isEmpty())
        result = result.isEmpty() ? words.box.arg(Code(step.box)) : words.thenBox.arg(result, Code(step.box));

    // The line below belongs to the item when it starts where the item's text does.
    const QString marker = QString::number(number) + QStringLiteral(". ");
    return marker + Capitalized(clauses.join(QStringLiteral("; "))) + u'\n' + QString(marker.size(), u' ') +
           QStringLiteral("- ") + Capitalized(result) + u'\n';
}

// An example's steps as its guide lists them.
QString RenderExample(const QList<Step>& steps, const QString& language)
{
    const Namer namer(language);
    QHash<QString, QString> shown = OpeningTexts();
    QString text;
    int number = 0;
    for (const Step& step : steps) {
        text += RenderStep(++number, step, shown, namer);
        for (const Assignment& assignment : step.set)
            if (assignment.control.startsWith(QStringLiteral("Frame")))
                shown[assignment.control] = assignment.copy ? shown.value(assignment.text) : assignment.text;
        for (const Assignment& write : step.writes) shown[write.control] = write.text;
    }
    return text;
}

QList<Step> StepsOf(const QList<Step>& steps, const QString& example)
{
    QList<Step> of;
    for (const Step& step : steps)
        if (step.example == example) of << step;
    return of;
}

}  // namespace

class GuideTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup()
    {
        DestroyWindows();
        RestorePinnedLocale();
    }

    void examplesGiveTheirTexts_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("example");
        for (const Language& language : kLanguages)
            for (const QString& example : Examples(GuideSteps(language.code, {})))
                QTest::newRow(qPrintable(language.code + u' ' + example)) << language.code << example;
    }

    // Each step in a freshly opened window: the learner's settings and texts
    // typed as a user types them, the button clicked, and then every field
    // of the window compared, the ones the step rewrites with the data, all
    // the others with what they held before.
    void examplesGiveTheirTexts()
    {
        QFETCH(QString, language);
        QFETCH(QString, example);
        const Language guide = LanguageOf(language);
        SwitchUserLocale(guide.locale);
        const QList<Step> steps = StepsOf(GuideSteps(language, Application()->LocaleSeparators()), example);
        OpenWindows();

        QHash<QString, QString> shown = OpeningTexts();
        BoxReader user;
        for (const Step& step : steps) {
            const QString where = QStringLiteral("guide-examples.tsv:%1: ").arg(step.line);
            for (const Assignment& assignment : step.set) {
                const QString text = assignment.copy ? shown.value(assignment.text) : assignment.text;
                QWidget* control = Control(assignment.control);
                if (auto* check = qobject_cast<QCheckBox*>(control)) {
                    if (check->isChecked() != (text == u"1")) QTest::mouseClick(check, Qt::LeftButton);
                } else {
                    Type(qobject_cast<QLineEdit*>(control), text);
                    if (!qobject_cast<TSpinEdit*>(control)) shown[assignment.control] = text;
                }
            }
            user.texts.clear();
            user.takePicture = !WriteDirectory().isEmpty() && !step.picture.isEmpty() && !step.box.isEmpty();
            QTest::mouseClick(Control(step.press), Qt::LeftButton);

            QHash<QString, QString> expected = shown;
            for (const Assignment& write : step.writes) {
                QVERIFY2(expected.contains(write.control), qPrintable(where + write.control));
                expected[write.control] = write.text;
            }
            // The texts that changed, in the data's form, for the message.
            QStringList changed;
            for (const QString& panel : kPanels)
                for (const QString& field : kFields) {
                    const QString path = panel + u'.' + field;
                    if (TextOf(path) != shown.value(path)) changed << path + u'=' + TextOf(path);
                }
            for (auto it = expected.cbegin(); it != expected.cend(); ++it)
                QVERIFY2(TextOf(it.key()) == it.value(),
                         qPrintable(where + it.key() + QStringLiteral(" shows \"%1\", not \"%2\"; the step changed: ")
                                                           .arg(TextOf(it.key()), it.value()) +
                                    changed.join(QStringLiteral("; "))));
            QVERIFY2(user.texts == (step.box.isEmpty() ? QStringList() : QStringList{step.box}),
                     qPrintable(where + QStringLiteral("the boxes say: ") + user.texts.join(QStringLiteral(" | "))));
            QTRY_VERIFY(Form1->isActiveWindow());
            shown = expected;

            if (!WriteDirectory().isEmpty() && !step.picture.isEmpty()) {
                const QString name = QStringLiteral("%1/guide/%2-%3.png").arg(WriteDirectory(), language, step.picture);
                QVERIFY(QDir().mkpath(QFileInfo(name).path()));
                const QImage picture = step.box.isEmpty() ? Form1->grab().toImage() : user.picture;
                QVERIFY2(Compact(picture).save(name, "PNG", 0), qPrintable(name));
            }
        }
    }

    void guidesShowTheData_data()
    {
        QTest::addColumn<QString>("language");
        for (const Language& language : kLanguages) QTest::newRow(qPrintable(language.code)) << language.code;
    }

    // Each guide marks where an example's steps go; what stands there must be
    // what the data makes of them, and each example is there once. The
    // pictures the guide shows are those the data names for it.
    void guidesShowTheData()
    {
        QFETCH(QString, language);
        const QList<Step> steps = GuideSteps(language, SeparatorsOf(LanguageOf(language)));
        const QString name = QStringLiteral("guide.%1.md").arg(language);
        const QString guide = ReadFile(QStringLiteral(":/guide/") + name);
        OpenWindows();

        static const QRegularExpression marked(
            QStringLiteral("(<!-- steps ([a-z-]+) -->\n)(.*?)(<!-- end of steps -->)"),
            QRegularExpression::DotMatchesEverythingOption);
        QString made;
        QStringList listed;
        qsizetype from = 0;
        for (const QRegularExpressionMatch& match : marked.globalMatch(guide)) {
            const QString example = match.captured(2);
            const QList<Step> of = StepsOf(steps, example);
            QVERIFY2(!of.isEmpty(), qPrintable(name + QStringLiteral(": no example ") + example));
            QVERIFY2(!listed.contains(example), qPrintable(name + QStringLiteral(": twice ") + example));
            listed << example;
            made += guide.mid(from, match.capturedStart(3) - from) + RenderExample(of, language);
            from = match.capturedStart(4);
        }
        made += guide.mid(from);
        QCOMPARE(listed, Examples(steps));

        static const QRegularExpression shownPicture(QStringLiteral("\\]\\(guide/([a-z]+)-([a-z-]+)\\.png\\)"));
        QStringList pictures, named;
        for (const QRegularExpressionMatch& match : shownPicture.globalMatch(guide)) {
            QCOMPARE(match.captured(1), language);
            pictures << match.captured(2);
        }
        for (const Step& step : steps)
            if (!step.picture.isEmpty()) named << step.picture;
        QCOMPARE(pictures, named);

        if (!WriteDirectory().isEmpty()) {
            QFile file(WriteDirectory() + u'/' + name);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(made.toUtf8());
            return;
        }
        // The first line that differs, to find it by.
        const QStringList is = guide.split(u'\n'), should = made.split(u'\n');
        for (qsizetype i = 0; i < qMin(is.size(), should.size()); ++i)
            QVERIFY2(is.at(i) == should.at(i),
                     qPrintable(QStringLiteral("%1:%2 reads\n  %3\nthe data makes it\n  %4\n(docs/make-guide writes it)")
                                    .arg(name)
                                    .arg(i + 1)
                                    .arg(is.at(i), should.at(i))));
        QCOMPARE(is.size(), should.size());
    }

    // Whatever a guide quotes as code is a text of the program: a caption or
    // hint of the window, the boxes' caption, or a text the data types,
    // writes or shows in a box. A number written out to three decimals or
    // more outside code is one the data types or writes too. So the prose
    // cannot quote a result the program does not write.
    void guidesQuoteOnlyTheProgramsTexts_data() { guidesShowTheData_data(); }

    void guidesQuoteOnlyTheProgramsTexts()
    {
        QFETCH(QString, language);
        const Separators separators = SeparatorsOf(LanguageOf(language));
        OpenWindows();
        QSet<QString> known;
        for (QWidget* widget : Form1->findChildren<QWidget*>()) {
            if (auto* button = qobject_cast<QAbstractButton*>(widget)) known << button->text();
            if (auto* group = qobject_cast<QGroupBox*>(widget)) known << group->title();
            if (auto* label = qobject_cast<QLabel*>(widget)) known << label->text();
            if (!widget->toolTip().isEmpty()) known << widget->toolTip();
        }
        known << Application()->Title();
        for (const Step& step : GuideSteps(language, separators)) {
            for (const Assignment& assignment : step.set)
                if (!assignment.copy) known << assignment.text;
            for (const Assignment& write : step.writes) known << write.text;
            if (!step.box.isEmpty()) known << step.box;
        }

        const QString guide = ReadFile(QStringLiteral(":/guide/guide.%1.md").arg(language));
        static const QRegularExpression code(QStringLiteral("`([^`\n]+)`"));
        QString prose = guide;
        prose.replace(code, QString());
        const QRegularExpression longNumber(QStringLiteral("\\d+%1\\d{3,}").arg(
            QRegularExpression::escape(QString::fromStdString(separators.decimal))));
        for (const QRegularExpressionMatch& match : longNumber.globalMatch(prose)) {
            const QString number = match.captured();
            QVERIFY2(known.contains(number) || known.contains(u'-' + number),
                     qPrintable(QStringLiteral("guide.%1.md writes %2, which the program neither reads nor writes")
                                    .arg(language, number)));
        }
        int quoted = 0;
        for (const QRegularExpressionMatch& match : code.globalMatch(guide)) {
            // A table cell writes "|" as "\|".
            const QString text = match.captured(1).replace(QStringLiteral("\\|"), QStringLiteral("|"));
            QVERIFY2(known.contains(text), qPrintable(QStringLiteral("guide.%1.md quotes `%2`, which the program "
                                                                     "neither shows nor writes")
                                                          .arg(language, text)));
            ++quoted;
        }
        QVERIFY(quoted > 0);
    }

    // The guide a reader gets, by how the program is installed and the
    // reader's language.
    void guideFileFollowsTheLanguage_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("opened");
        QTest::newRow("Linux, Russian") << "linux" << "ru_RU" << "usr/share/doc/phasorix/guide.ru.md";
        QTest::newRow("Linux, American English") << "linux" << "en_US" << "usr/share/doc/phasorix/guide.en.md";
        QTest::newRow("Linux, C") << "linux" << "C" << "usr/share/doc/phasorix/guide.en.md";
        QTest::newRow("Linux, German: the English guide") << "linux" << "de_DE" << "usr/share/doc/phasorix/guide.en.md";
        QTest::newRow("Linux, Ukrainian: the English guide")
            << "linux" << "uk_UA" << "usr/share/doc/phasorix/guide.en.md";
        QTest::newRow("Windows, Russian") << "windows" << "ru_RU" << "Phasorix/doc/guide.ru.md";
        QTest::newRow("Windows, British English") << "windows" << "en_GB" << "Phasorix/doc/guide.en.md";
        QTest::newRow("not installed, Russian") << "none" << "ru_RU" << "";
        QTest::newRow("not installed, C") << "none" << "C" << "";
    }

    void guideFileFollowsTheLanguage()
    {
        QFETCH(QString, layout);
        QFETCH(QString, locale);
        QFETCH(QString, opened);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const QDir tree(root.path());
        QString program = tree.filePath(QStringLiteral("usr/bin"));
        QString guides;
        if (layout == u"linux") {
            guides = QStringLiteral("usr/share/doc/phasorix");
        } else if (layout == u"windows") {
            program = tree.filePath(QStringLiteral("Phasorix"));
            guides = QStringLiteral("Phasorix/doc");
        }
        QVERIFY(tree.mkpath(program));
        if (!guides.isEmpty()) {
            QVERIFY(tree.mkpath(guides));
            for (const char* name : {"guide.ru.md", "guide.en.md"}) {
                QFile file(tree.filePath(guides + u'/' + QLatin1String(name)));
                QVERIFY(file.open(QIODevice::WriteOnly));
            }
        }
        const std::optional<QString> file = GuideFile(program, QLocale(locale));
        QCOMPARE(file.value_or(QString()), opened.isEmpty() ? QString() : tree.filePath(opened));
    }

    // F1 from the focused control, whichever it is: the installed guide of
    // the user's language goes to the user's viewer, and the window stays as
    // it was. The language is the one this run's locale calls for (the test
    // runs under the pinned C locale and again under ru_RU).
    void f1OpensTheInstalledGuide()
    {
        const QString language = qEnvironmentVariable("PHASORIX_GUIDE_LANGUAGE", QStringLiteral("en"));
        const QString guide = QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                              QStringLiteral("/../share/doc/phasorix/guide.%1.md").arg(language));
        QVERIFY2(QFileInfo(guide).isFile(), qPrintable(guide + QStringLiteral(" is not laid out beside the test")));
        Viewer viewer;
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &viewer, "open");
        OpenWindows();
        Type(Form1->Frame21->edAbs, QStringLiteral("230"));
        BoxReader user;

        for (const char* path : {"Frame21.edAbs", "spPre", "Frame32.Button1", "chDeg"}) {
            QWidget* control = Control(QLatin1String(path));
            control->setFocus(Qt::TabFocusReason);
            QTRY_COMPARE(QApplication::focusWidget(), control);
            QTest::keyClick(control, Qt::Key_F1);
            QCOMPARE(viewer.opened, QList<QUrl>{QUrl::fromLocalFile(guide)});
            viewer.opened.clear();
            QCOMPARE(QApplication::focusWidget(), control);
        }
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QCOMPARE(user.texts, QStringList());
        QCOMPARE(Form1->Frame21->edAbs->text(), QStringLiteral("230"));
        QCOMPARE(Form1->spPre->text(), QStringLiteral("4"));
        QVERIFY(Form1->chDeg->isChecked());
        QCOMPARE(Form1->Frame23->edReal->text(), QStringLiteral("0"));
    }
};

PHASORIX_UI_TEST_MAIN(GuideTest)
#include "GuideTest.moc"
