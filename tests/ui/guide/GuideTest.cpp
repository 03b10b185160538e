// The guide for learners against the program. Every step of every worked
// example in docs/guide-examples.tsv runs through the real window, under a
// Russian locale for the Russian guide and an English one for the English
// guide, and every field's text and every error box must be as the data says:
// each example in a window of its own, then all of them in one sitting as a
// learner works through the guide, once started from the help window's
// set-up links and once by the step lists alone. The guides' step lists are
// made from the same data and must read as the guides hold them, every text
// a guide quotes in `code` must be one the program shows or writes, and every
// link must lead somewhere. Last, the help window itself: F1 and --guide open
// it in the user's language, its links work, Back and Forward bring back the
// page and place left under their own title, the find bar marks and walks
// the matches, the text size reaches every kind of text, the PDF it writes
// holds the guide's text, and every line of each guide is drawn.
//
// With PHASORIX_GUIDE_WRITE=DIR (docs/make-guide) the test writes the step
// lists into DIR/guide.LANGUAGE.md and a picture of the window for every step
// that names one into DIR/guide/LANGUAGE-NAME.png, from the windows it drives;
// a picture named "diagram-..." is the phasor diagram's, open from the step's
// start, as a learner with F2 pressed sees it.
#include <QAbstractTextDocumentLayout>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGlyphRun>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QRawFont>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QScopeGuard>
#include <QSet>
#include <QShortcut>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTableWidget>
#include <QTextTable>
#include <QToolButton>
#include <QWheelEvent>

#include "OpenTools.h"
#include "PowerWindow.h"
#include "SystemWindow.h"
#include "Tools.h"
#include "CommandLine.h"
#include "Controls.h"
#include "DiagramWindow.h"
#include "Guide.h"
#include "Desk.h"
#include "HelpWindow.h"
#include "SpinEdit.h"
#include "UiTest.h"
#include "Unit2.h"
#include "Unit3.h"

using namespace phasorix;
using namespace phasorix::test;

namespace {

// Where the desk puts the guide, of frame `size`, when it opens alone beside
// a main window of frame `main` (in full mode) on the screen area `room`.
QRect PlaceBeside(const QRect& main, const QRect& room, QSize size)
{
    const DeskMain desk{main, main.height(), main.width(), 0, false};
    return PlanDesk(room, desk, {DeskCompanion{size, {kNarrowest, kLowest}, QRect(room.topLeft(), size), true, false}})
        .companions.first();
}

using Assignment = GuideAssignment;
using Step = GuideStep;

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

// A conversion error quotes the field's text, which follows the locale; the
// other messages are the same under every locale.
QString LocalizedBox(const QString& text, const Separators& separators)
{
    static const QRegularExpression notANumber(QStringLiteral("^'(.*)' is not a valid floating point value\\.$"));
    const QRegularExpressionMatch quoted = notANumber.match(text);
    if (!quoted.hasMatch()) return text;
    return text.left(quoted.capturedStart(1)) + LocalizedNumberText(quoted.captured(1), separators) +
           text.mid(quoted.capturedEnd(1));
}

// The steps of every example of a guide, in the order of the data, with the
// texts as that guide shows them.
QList<Step> GuideSteps(const QString& language, const Separators& separators)
{
    QList<Step> steps;
    for (Step step : phasorix::GuideSteps()) {
        if (step.language != u'*' && step.language != language) continue;
        if (step.language == u'*') {
            for (Assignment& assignment : step.set)
                if (!assignment.copy) assignment.text = LocalizedNumberText(assignment.text, separators);
            for (Assignment& assignment : step.writes) assignment.text = LocalizedNumberText(assignment.text, separators);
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
    QString tick, clear, press, pressIn, copiedFrom, writes, thenBox, box, allFields, andWord;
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
                QStringLiteral("окно ошибки: %1"),
                QStringLiteral("все поля %1"),
                QStringLiteral("и")};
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
            QStringLiteral("error box: %1"),
            QStringLiteral("every field %1"),
            QStringLiteral("and")};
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
        QStringList panels;
        QHash<QString, QStringList> parts;
        // A panel whose four fields all get one typed text (a whole starting
        // state: zeros, mostly) is named once, with the panels next to it
        // that get the same.
        QHash<QString, QStringList> typed;
        for (const Assignment& field : fields) {
            const QString panel = field.control.section(u'.', 0, 0);
            if (!panels.contains(panel)) panels << panel;
            QString part = namer.Field(field.control) + u' ' + Code(field.copy ? shown.value(field.text) : field.text);
            if (field.copy) part = words.copiedFrom.arg(part, namer.Panel(field.text));
            parts[panel] << part;
            typed[panel] << (field.copy ? QString() : field.text);
        }
        auto uniform = [&](const QString& panel) {
            const QStringList& texts = typed[panel];
            return texts.size() == kFields.size() && !texts.first().isEmpty() && texts.count(texts.first()) == texts.size()
                       ? texts.first()
                       : QString();
        };
        QStringList groups;
        for (qsizetype i = 0; i < panels.size(); ++i) {
            const QString text = uniform(panels[i]);
            if (text.isEmpty()) {
                groups << namer.Panel(panels[i]) + QStringLiteral(": ") + parts[panels[i]].join(QStringLiteral(", "));
                continue;
            }
            QStringList alike = {namer.Panel(panels[i])};
            while (i + 1 < panels.size() && uniform(panels[i + 1]) == text) alike << namer.Panel(panels[++i]);
            const QString named = alike.size() == 1 ? alike.first()
                                                    : QStringList(alike.mid(0, alike.size() - 1)).join(QStringLiteral(", ")) +
                                                          u' ' + words.andWord + u' ' + alike.last();
            groups << named + QStringLiteral(": ") + words.allFields.arg(Code(text));
        }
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

// Shows the start of every field's text, as the pictures show them: the
// narrow argument field would otherwise show the end of a long text.
void ShowTextStarts()
{
    for (QLineEdit* edit : Form1->findChildren<QLineEdit*>()) edit->home(false);
}

// Runs one step as the learner does: types what it sets (all of it but the
// first step's state when a set-up link has put that in already), clicks its
// button, and compares every field of the window, the ones the step rewrites
// with the data and all the others with what they held before, and the
// error box. `shown` holds every field's text before the step and after it.
void RunStep(const Step& step, QHash<QString, QString>& shown, BoxReader& user, const QString& language,
             bool stateSetAlready)
{
    const QString where = QStringLiteral("guide-examples.tsv:%1: ").arg(step.line);
    // The diagram open while the step is typed and pressed, so it knows which
    // form each text was written in; the examples must come out the same.
    const bool diagram = step.picture.startsWith(QLatin1String("diagram-"));
    if (diagram && !DiagramWindow()) {
        ShowDiagramWindow();
        Form1->activateWindow();
        QVERIFY(WaitUntilActive(Form1));
    }
    for (const Assignment& assignment : step.set) {
        const QString text = assignment.copy ? shown.value(assignment.text) : assignment.text;
        QWidget* control = Control(assignment.control);
        if (auto* check = qobject_cast<QCheckBox*>(control)) {
            if (stateSetAlready)
                QVERIFY2(check->isChecked() == (text == u"1"), qPrintable(where + assignment.control));
            else if (check->isChecked() != (text == u"1"))
                QTest::mouseClick(check, Qt::LeftButton);
        } else {
            auto* edit = qobject_cast<QLineEdit*>(control);
            if (stateSetAlready)
                QVERIFY2(edit->text() == text, qPrintable(where + assignment.control + QStringLiteral(" holds ") +
                                                         edit->text() + QStringLiteral(", not ") + text));
            else
                Type(edit, text);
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
        ShowTextStarts();
        // The diagram at the size its window opens with.
        const QImage picture = diagram            ? DiagramWindow()->Picture({640, 560})
                               : step.box.isEmpty() ? Form1->grab().toImage()
                                                    : user.picture;
        QVERIFY2(Compact(picture).save(name, "PNG", 0), qPrintable(name));
    }
}

// Every link of the document shown in the help window, by its target as
// written, with the place of its middle character.
QList<QPair<QString, int>> LinksShown()
{
    QList<QPair<QString, int>> links;
    const QTextDocument* document = HelpWindow()->Browser->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            if (format.isAnchor() && !format.anchorHref().isEmpty())
                links << qMakePair(format.anchorHref(), fragment.fragment().position() + fragment.fragment().length() / 2);
        }
    return links;
}

// Every anchor name the document shown in the help window holds.
QSet<QString> AnchorsShown()
{
    QSet<QString> anchors;
    const QTextDocument* document = HelpWindow()->Browser->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            for (const QString& name : fragment.fragment().charFormat().anchorNames()) anchors << name;
    return anchors;
}

// Clicks the link to `target` in the help window with the mouse, as the
// reader does, after scrolling it into sight.
void ClickLink(const QString& target)
{
    QTextBrowser* browser = HelpWindow()->Browser;
    const QList<QPair<QString, int>> links = LinksShown();
    const auto link = std::find_if(links.cbegin(), links.cend(), [&](const auto& l) { return l.first == target; });
    QVERIFY2(link != links.cend(), qPrintable(QStringLiteral("no link to ") + target));
    QTextCursor cursor(browser->document());
    cursor.setPosition(link->second);
    browser->setTextCursor(cursor);
    browser->ensureCursorVisible();
    const QRect place = browser->cursorRect(cursor);
    QVERIFY(browser->viewport()->rect().contains(place.center()));
    QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, place.center() + QPoint(1, 0));
}

// Opens the help window with F1 and waits until it is the active window.
void PressF1(QWidget* where)
{
    QTest::keyClick(where, Qt::Key_F1);
    QVERIFY(HelpWindow());
    QVERIFY(QTest::qWaitForWindowExposed(HelpWindow()));
    QVERIFY(WaitUntilActive(HelpWindow()));
}

// A tool example as its guide shows it, between "<!-- tool NAME -->" and
// "<!-- end of tool -->": the calculator's Format settings, the tool's
// fields as typed, and what the tool shows.
QString RenderToolExample(const GuideToolExample& example)
{
    const bool ru = example.language == u"ru";
    QStringList format, fields;
    for (const GuideAssignment& assignment : example.set) {
        if (assignment.control == u"chDeg")
            format << (assignment.text == u"1" ? (ru ? QStringLiteral("`Градусы` отмечен") : QStringLiteral("`Градусы` ticked"))
                                              : (ru ? QStringLiteral("`Градусы` снят") : QStringLiteral("`Градусы` cleared")));
        else if (assignment.control == u"spPre")
            format << QStringLiteral("`Точность` %1").arg(assignment.text);
        else if (assignment.control == u"spDig")
            format << QStringLiteral("`Знаков` %1").arg(assignment.text);
        else  // a field by its object name: "edR" is R, "edF" f
            fields << (assignment.control == u"edF" ? QStringLiteral("f") : assignment.control.mid(2)) + (ru ? QStringLiteral(" — `") : QStringLiteral(" `")) + assignment.text + u'`';
    }
    const QString tool = example.tool == u"elements" ? (ru ? QStringLiteral("В «Элементах» (F6)") : QStringLiteral("In Elements (F6)"))
                                                     : example.tool;
    QString text = (ru ? QStringLiteral("1. В калькуляторе: ") : QStringLiteral("1. In the calculator: ")) +
                   format.join(QStringLiteral(", ")) + QStringLiteral(".\n");
    text += QStringLiteral("2. ") + tool + QStringLiteral(": ") + fields.join(QStringLiteral(", ")) + QStringLiteral(".\n");
    text += ru ? QStringLiteral("3. Enter. Инструмент показывает:\n") : QStringLiteral("3. Enter. The tool shows:\n");
    for (const GuideAssignment& shown : example.shows) {
        const QString name = shown.control.section(u'.', 0, -2), column = shown.control.section(u'.', -1);
        const QString what = column == u"algebraic" ? (ru ? QStringLiteral(", алгебраическая форма") : QStringLiteral(", algebraic form"))
                             : column == u"exponential" ? (ru ? QStringLiteral(", показательная форма") : QStringLiteral(", exponential form"))
                             : column == u"formula" ? (ru ? QStringLiteral(", формула") : QStringLiteral(", formula"))
                                                    : QString();
        text += QStringLiteral("   - ") + name + what + QStringLiteral(": `") + shown.text + QStringLiteral("`\n");
    }
    return text;
}

// The column of a tool's table of results a tool example names.
int ResultColumn(const QString& column)
{
    return column == u"formula" ? 1 : column == u"algebraic" ? 2 : column == u"exponential" ? 3 : -1;
}

// The whole page laid out, as the scroll range and every line's place need.
void LayOut(QTextBrowser* browser)
{
    browser->document()->documentLayout()->documentSize();
    QCoreApplication::processEvents();
}

// The kinds of text a guide's page holds, each the size it is drawn at, in
// pixels, taken from the first text of that kind: the size the text is
// actually laid out and drawn with, whatever the formats say.
QHash<QString, qreal> DrawnSizes(QTextBrowser* browser)
{
    LayOut(browser);
    QHash<QString, qreal> sizes;
    for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next()) {
        // The headings of the guide's sections; its title stands apart.
        const int level = block.blockFormat().headingLevel();
        if (level != 0 && level != 2) continue;
        const bool heading = level == 2;
        const bool table = QTextCursor(block).currentTable() != nullptr;
        const bool codeBlock = block.blockFormat().hasProperty(QTextFormat::BlockCodeFence);
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.text().trimmed().isEmpty() || fragment.charFormat().isImageFormat()) continue;
            const bool code = fragment.charFormat().fontFixedPitch();
            const QString kind = codeBlock ? QStringLiteral("code block")
                                 : heading ? (code ? QStringLiteral("code in a heading") : QStringLiteral("heading"))
                                 : table   ? (code ? QStringLiteral("code in a table") : QStringLiteral("table"))
                                           : (code ? QStringLiteral("code") : QStringLiteral("text"));
            if (sizes.contains(kind)) continue;
            const QList<QGlyphRun> runs =
                block.layout()->glyphRuns(fragment.position() - block.position(), fragment.length());
            if (!runs.isEmpty()) sizes[kind] = runs.first().rawFont().pixelSize();
        }
    }
    return sizes;
}

// Every line of text of the page shown, by its text and where it stands in
// the viewport at the scroll position given.
struct LineShown {
    QString text;
    QRect place;
};

QList<LineShown> TextLines(QTextBrowser* browser)
{
    QList<LineShown> lines;
    for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        // A text never laid out has no lines to be drawn in: it counts as
        // one line that has no place, so no ink.
        QString whole = block.text();
        whole.remove(QChar::ObjectReplacementCharacter);
        if (layout->lineCount() == 0 && !whole.trimmed().isEmpty()) lines << LineShown{whole, QRect()};
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            QString text = block.text().mid(line.textStart(), line.textLength());
            text.remove(QChar::ObjectReplacementCharacter);
            if (text.trimmed().isEmpty()) continue;
            // From the line's start as far as its text runs (a cursor at the
            // end of a wrapped line would stand at the next line's start).
            QTextCursor first(block);
            first.setPosition(block.position() + line.textStart());
            const QRect start = browser->cursorRect(first);
            const int width = qMax(2, qCeil(line.naturalTextWidth()));
            lines << LineShown{text, QRect(start.left(), start.top(), width, start.height())};
        }
    }
    return lines;
}

// How many dark pixels `picture` holds in `area`: the ink of text, of any
// colour the guide writes in (black, the links' blue), on the white page.
int InkIn(const QImage& picture, const QRect& area)
{
    int ink = 0;
    const QRect inside = area.intersected(picture.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (qGray(picture.pixel(x, y)) < 160) ++ink;
    return ink;
}

// Scrolls through the page shown half a screen at a time, drawing each
// screen as the window's backing store does (onto an opaque picture, where
// text is drawn with subpixel antialiasing), and says which lines of text
// found no ink where they stand in a screen that shows them whole; empty
// when every line did.
QString UndrawnLine(QTextBrowser* browser)
{
    LayOut(browser);
    QScrollBar* scroll = browser->verticalScrollBar();
    QStringList unseen;  // in the page's order
    QSet<int> checked;
    const int step = browser->viewport()->height() / 2;
    int lines = 0;
    for (int top = 0;; top += step) {
        scroll->setValue(top);
        QImage screen(browser->viewport()->size(), QImage::Format_RGB32);
        screen.fill(Qt::white);
        browser->viewport()->render(&screen);
        const QList<LineShown> shown = TextLines(browser);
        lines = int(shown.size());
        const QRect view = browser->viewport()->rect();
        for (int i = 0; i < shown.size(); ++i) {
            const LineShown& line = shown.at(i);
            // A line of a code block wider than the page (it does not wrap)
            // is seen whole when its height is, and looked at where it shows.
            QRect place = line.place;
            if (place.isValid() && place.width() > view.width())
                place = QRect(view.left(), place.top(), view.width(), place.height()).intersected(place);
            if (checked.contains(i) || (place.isValid() && !view.contains(place))) continue;
            checked << i;
            if (InkIn(screen, place) == 0) unseen << line.text;
        }
        if (scroll->value() == scroll->maximum()) break;
    }
    scroll->setValue(0);
    if (lines < 200 || checked.size() != lines)
        return QStringLiteral("%1 lines of text, %2 seen whole").arg(lines).arg(checked.size());
    if (unseen.isEmpty()) return QString();
    return QStringLiteral("%1 lines drawn without ink, the first: \"%2\"").arg(unseen.size()).arg(unseen.first());
}

// Runs a program of the system (poppler's PDF tools), its standard output.
QString Output(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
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

    // Each example in a freshly opened window.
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
            RunStep(step, shown, user, language, false);
            if (QTest::currentTestFailed()) return;
        }
    }

    void examplesInOneSitting_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("byLink");
        for (const Language& language : kLanguages) {
            QTest::newRow(qPrintable(language.code + QStringLiteral(", each set up from its link"))) << language.code << true;
            QTest::newRow(qPrintable(language.code + QStringLiteral(", by the step lists alone"))) << language.code << false;
        }
    }

    // The whole guide worked straight through in one window, as a learner
    // works it: every example after the one before, each started either by
    // its set-up link in the help window (which must put in exactly the state
    // its first step states, and press nothing) or by typing that state as
    // the step list says.
    void examplesInOneSitting()
    {
        QFETCH(QString, language);
        QFETCH(bool, byLink);
        const Language guide = LanguageOf(language);
        SwitchUserLocale(guide.locale);
        const QList<Step> steps = GuideSteps(language, Application()->LocaleSeparators());
        OpenWindows();
        if (byLink) {
            PressF1(Form1);
            HelpWindow()->ShowGuide(language);
        }

        QHash<QString, QString> shown = OpeningTexts();
        BoxReader user;
        QString example;
        for (const Step& step : steps) {
            const bool first = step.example != example;
            example = step.example;
            if (first && byLink) {
                user.texts.clear();
                ClickLink(QStringLiteral("#setup-") + example);
                if (QTest::currentTestFailed()) return;
                QTRY_VERIFY(Form1->isActiveWindow());
                QCOMPARE(user.texts, QStringList());
            }
            RunStep(step, shown, user, language, first && byLink);
            if (QTest::currentTestFailed()) return;
        }
    }

    // Each example's first step states the whole starting state, typed texts
    // only: every field of the three panels, Градусы, Точность and Знаков. So
    // an example can be followed after any other, and its set-up link has
    // all it needs.
    void examplesStateTheirWholeStart()
    {
        const QStringList format = {QStringLiteral("chDeg"), QStringLiteral("spPre"), QStringLiteral("spDig")};
        for (const Language& language : kLanguages) {
            const QList<Step> steps = GuideSteps(language.code, {});
            for (const QString& example : Examples(steps)) {
                const Step first = StepsOf(steps, example).first();
                QStringList set;
                for (const Assignment& assignment : first.set) {
                    QVERIFY2(!assignment.copy, qPrintable(QStringLiteral("guide-examples.tsv:%1 copies").arg(first.line)));
                    set << assignment.control;
                }
                QStringList whole = format;
                for (const QString& panel : kPanels)
                    for (const QString& field : kFields) whole << panel + u'.' + field;
                QVERIFY2(set == whole, qPrintable(QStringLiteral("guide-examples.tsv:%1 sets %2")
                                                      .arg(first.line)
                                                      .arg(set.join(QStringLiteral(", ")))));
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
        const QString guide = ReadFile(QLatin1String(kGuideFolder) + name);
        OpenWindows();

        static const QRegularExpression marked(
            QStringLiteral("(<!-- steps ([a-z-]+) -->\n)(.*?)(<!-- end of steps -->)"),
            QRegularExpression::DotMatchesEverythingOption);
        QString made;
        QStringList listed;
        qsizetype from = 0;
        for (const QRegularExpressionMatch& match : marked.globalMatch(guide)) {
            const QString example = match.captured(2);
            // The set-up link stands right before the steps; its anchor keeps
            // it a working link where the guide is read on the web.
            const QString link = QStringLiteral("<a id=\"setup-%1\"></a>[%2](#setup-%1)\n\n<!-- steps %1 -->")
                                     .arg(example, language == u"ru" ? QStringLiteral("Подготовить пример в окне")
                                                                     : QStringLiteral("Set up this example in the window"));
            QVERIFY2(guide.mid(0, match.capturedEnd(1) - 1).endsWith(link),
                     qPrintable(name + QStringLiteral(": no set-up link right before the steps of ") + example));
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
        // The circuits' phasor diagrams are drawn by DiagramTest from the
        // steps the guide gives for them (docs/make-guide), not by the data.
        for (const QString& drawn : {QStringLiteral("diagram-rl-voltages"), QStringLiteral("diagram-rc-currents")}) {
            QVERIFY2(pictures.removeAll(drawn) == 1, qPrintable(name + QStringLiteral(": no picture ") + drawn));
        }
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
        // The help window's buttons and their hints, in the guide's language.
        PressF1(Form1);
        HelpWindow()->ShowGuide(language);
        for (const QToolButton* button : HelpWindow()->findChildren<QToolButton*>()) known << button->text() << button->toolTip();
        // The diagram window's title, buttons, switch and note.
        ShowDiagramWindow();
        known << DiagramWindow()->windowTitle() << DiagramWindow()->btPin->text() << DiagramWindow()->btUnpin->text()
              << DiagramWindow()->btClearPins->text() << DiagramWindow()->chHeadToTail->text() << DiagramWindow()->chHandout->text()
              << QString::fromUtf16(kDisagreementNote);
        // The power tool's words, and what it writes in each of the guide's
        // examples of it, in the guide's language and separators.
        {
            const Separators pinned = Application()->LocaleSeparators();
            const auto restore = qScopeGuard([pinned] { Application()->SetLocaleSeparators(pinned); });
            Application()->SetLocaleSeparators(separators);
            TPowerWindow power(*WorkLog(), *Quantities(), language);
            known << power.windowTitle();
            for (int page = 0; page < power.tabs->count(); ++page) known << power.tabs->tabText(page).remove(u'&');
            for (const QAbstractButton* button : power.findChildren<QAbstractButton*>())
                known << QString(button->text()).remove(u'&');
            for (const QString& example : {QStringLiteral("balance"), QStringLiteral("waves"), QStringLiteral("correction")}) {
                QVERIFY(power.SetUpExample(example));
                for (QPushButton* button : {power.btPower, power.btBalance, power.btWave, power.btCorrection})
                    button->click();
                for (const QLabel* label : power.findChildren<QLabel*>()) known << label->text();
                for (const QLineEdit* edit : power.findChildren<QLineEdit*>()) known << edit->text();
            }
            for (const QString& phasor : {QStringLiteral("I2"), QStringLiteral("I")}) {
                power.edWavePhasor->setText(phasor);
                power.btWave->click();
                known << phasor << power.lbWave->text();
            }
        }
        // The system of equations' words, its example's grid and every row
        // of its solve (each part, and "name: algebraic = exponential").
        {
            const Separators pinned = Application()->LocaleSeparators();
            const auto restore = qScopeGuard([pinned] { Application()->SetLocaleSeparators(pinned); });
            Application()->SetLocaleSeparators(separators);
            TSystemWindow system(*WorkLog(), *Quantities(), language);
            known << system.windowTitle();
            QVERIFY(system.SetUpExample(QStringLiteral("two-mesh")));
            system.Solve();
            for (const QAbstractButton* button : system.findChildren<QAbstractButton*>())
                known << QString(button->text()).remove(u'&');
            for (int i = 0; i < system.Grid->rowCount(); ++i)
                for (int j = 0; j < system.Grid->columnCount(); ++j) known << system.Grid->item(i, j)->text();
            for (int row = 0; row < system.Results->rowCount(); ++row) {
                QStringList parts;
                for (int column = 0; column < system.Results->columnCount(); ++column)
                    parts << system.Results->item(row, column)->text();
                for (const QString& part : parts) known << part;
                known << QStringLiteral("%1: %2 = %3").arg(parts.value(0), parts.value(1), parts.value(2));
            }
            for (const QLabel* label : system.findChildren<QLabel*>()) known << QString(label->text()).remove(u'&');
            // The example goes on: I3 typed into the quantities' line, the
            // currents as they list them, the chain and the diagram's note,
            // and the balance sheet of the power tool by the same names.
            QVERIFY(system.SetUpExample(QStringLiteral("two-mesh-solved")));
            TQuantitiesWindow quantities(*Quantities(), language);
            const QString entry = QStringLiteral("I3 = I11 \u2212 I22 ") + KindUnit(ValueKind::Ampere, language);
            Quantities()->Remove(QStringLiteral("I3"));  // the set-up's, which the line would ask to replace
            quantities.edEntry->setText(entry);
            QVERIFY(quantities.TakeEntry());
            known << entry << system.edChain->text();
            for (int row = 0; row < quantities.tbList->rowCount(); ++row)
                known << QStringLiteral("%1: %2 = %3").arg(quantities.tbList->item(row, 0)->text(),
                                                         quantities.tbList->item(row, 2)->text(),
                                                         quantities.tbList->item(row, 3)->text());
            system.btDiagram->click();
            known << DiagramWindow()->Scene().kirchhoffNote;
            // The totals under their own names, not after those of the
            // power tool above (which another tool keeps: S_src2).
            for (const QString& total : {QStringLiteral("S_src"), QStringLiteral("S_load"), QStringLiteral("dS")})
                Quantities()->Remove(total);
            TPowerWindow power(*WorkLog(), *Quantities(), language);
            QVERIFY(power.SetUpExample(QStringLiteral("two-mesh")));
            power.btBalance->click();
            for (const QLabel* label : power.findChildren<QLabel*>()) known << label->text();
            for (int row = 0; row < power.tbRows->rowCount(); ++row)
                for (int column = 0; column < power.tbRows->columnCount(); ++column)
                    if (power.tbRows->item(row, column)) known << power.tbRows->item(row, column)->text();
        }
        for (const Step& step : GuideSteps(language, separators)) {
            for (const Assignment& assignment : step.set)
                if (!assignment.copy) known << assignment.text;
            for (const Assignment& write : step.writes) known << write.text;
            if (!step.box.isEmpty()) known << step.box;
        }

        for (const GuideToolExample& example : GuideToolExamples()) {
            if (example.language != language) continue;
            for (const GuideAssignment& assignment : example.set) known << assignment.text;
            for (const GuideAssignment& shown : example.shows) known << shown.text;
        }
        const QString guide = ReadFile(GuidePath(language));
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

    // Each tool example runs from its guide's set-up link: the calculator's
    // Format settings and the tool's fields as the data says, the tool in
    // front; its button then shows each result the data names. Each guide
    // shows the example as the data makes it, right after its link.
    void toolExamplesByTheirLinks_data() { guidesShowTheData_data(); }

    void toolExamplesByTheirLinks()
    {
        QFETCH(QString, language);
        SwitchUserLocale(LanguageOf(language).locale);
        OpenWindows();
        PressF1(Form1);
        HelpWindow()->ShowGuide(language);
        const QString guide = ReadFile(GuidePath(language));
        int run = 0;
        // Kept for the whole test: a row of the other language found below
        // points into it.
        const QList<GuideToolExample> examples = GuideToolExamples();
        for (const GuideToolExample& example : examples) {
            if (example.language != language) continue;
            ++run;
            const QString where = QStringLiteral("guide-tools.tsv:%1: ").arg(example.line);
            const QString block = QStringLiteral("<a id=\"tool-%1\"></a>[%2](#tool-%1)\n\n<!-- tool %1 -->\n%3<!-- end of tool -->")
                                      .arg(example.example,
                                           language == u"ru" ? QStringLiteral("Подготовить пример в окне")
                                                             : QStringLiteral("Set up this example in the window"),
                                           RenderToolExample(example));
            QVERIFY2(guide.contains(block), qPrintable(where + QStringLiteral("the guide does not show it as\n") + block));

            ClickLink(QStringLiteral("#tool-") + example.example);
            if (QTest::currentTestFailed()) return;
            QWidget* tool = ToolWidget(example.tool);
            QVERIFY2(tool, qPrintable(where + example.tool));
            QTRY_VERIFY(tool->isVisible());
            for (const GuideAssignment& assignment : example.set) {
                if (assignment.control == u"chDeg") QCOMPARE(Form1->chDeg->isChecked(), assignment.text == u"1");
                else if (assignment.control == u"spPre") QCOMPARE(QString::number(Form1->spPre->Value()), assignment.text);
                else if (assignment.control == u"spDig") QCOMPARE(QString::number(Form1->spDig->Value()), assignment.text);
                else {
                    auto* edit = tool->findChild<QLineEdit*>(assignment.control);
                    QVERIFY2(edit, qPrintable(where + assignment.control));
                    QCOMPARE(edit->text(), assignment.text);
                }
            }
            auto* press = tool->findChild<QAbstractButton*>(example.press);
            QVERIFY2(press, qPrintable(where + example.press));
            QTest::mouseClick(press, Qt::LeftButton);
            auto* table = tool->findChild<QTableWidget*>();
            QVERIFY(table);
            // The tool speaks the user's language, which a Russian locale
            // for numbers alone does not change (Windows): an English tool
            // beside the Russian guide shows the English row's texts in
            // this locale's numbers.
            const ToolRow* row = FindTool(example.tool);
            const QString spoken = row && tool->windowTitle() == row->nameRu ? QStringLiteral("ru") : QStringLiteral("en");
            const GuideToolExample* compared = spoken == language ? &example
                                                                  : FindToolExample(examples, example.example, spoken);
            QVERIFY2(compared, qPrintable(where + QStringLiteral("no row in ") + spoken));
            const bool localize = spoken != language && spoken == u"en";
            for (GuideAssignment shown : compared->shows) {
                if (localize) shown.text = LocalizedNumberText(shown.text, Application()->LocaleSeparators());
                const QString name = shown.control.section(u'.', 0, -2);
                const int column = ResultColumn(shown.control.section(u'.', -1));
                QVERIFY2(column > 0, qPrintable(where + shown.control));
                QString text = QStringLiteral("(no row %1)").arg(name);
                for (int row = 0; row < table->rowCount(); ++row)
                    if (table->item(row, 0)->text() == name) text = table->item(row, column)->text();
                QVERIFY2(text == shown.text, qPrintable(where + shown.control + QStringLiteral(" shows \"%1\", not \"%2\"")
                                                                                   .arg(text, shown.text)));
            }
        }
        QVERIFY(run > 0);
    }

    // Every link of each guide, as the help window shows it, leads
    // somewhere: to a heading of the guide (by the anchor the web gives it
    // too), to an example's set-up or its diagram (each with an anchor of
    // its own, so it stays a link on the web), to the other guide, or to the
    // web; and every picture is built in.
    void guideLinksLeadSomewhere_data() { guidesShowTheData_data(); }

    void guideLinksLeadSomewhere()
    {
        QFETCH(QString, language);
        OpenWindows();
        PressF1(Form1);
        HelpWindow()->ShowGuide(language);
        const QSet<QString> anchors = AnchorsShown();
        const QStringList examples = Examples(GuideSteps(language, {}));
        QStringList setUps, diagrams;
        int links = 0;
        for (const auto& [target, place] : LinksShown()) {
            const QUrl url(target);
            ++links;
            if (url.scheme() == u"https" || url.scheme() == u"http") continue;
            QVERIFY2(url.scheme().isEmpty(), qPrintable(target));
            if (url.path().isEmpty()) {
                const QString fragment = url.fragment();
                if (fragment.startsWith(QStringLiteral("setup-"))) {
                    QVERIFY2(examples.contains(fragment.mid(6)), qPrintable(target + QStringLiteral(": no such example")));
                    setUps << fragment.mid(6);
                } else if (fragment.startsWith(QStringLiteral("diagram-"))) {
                    QVERIFY2(examples.contains(fragment.mid(8)), qPrintable(target + QStringLiteral(": no such example")));
                    diagrams << fragment.mid(8);
                } else if (fragment.startsWith(QStringLiteral("tool-"))) {
                    // A row of the tools' data, or an example the tool sets
                    // up itself (TOOL-NAME: a tool of the registry, with an
                    // anchor of its own).
                    if (!FindToolExample(GuideToolExamples(), fragment.mid(5), language)) {
                        const QString tool = fragment.mid(5).section(u'-', 0, 0);
                        QVERIFY2(FindTool(tool), qPrintable(target + QStringLiteral(": no such tool example")));
                        QVERIFY2(ReadFile(GuidePath(language)).contains(QStringLiteral("<a id=\"%1\"></a>[").arg(fragment)),
                                 qPrintable(target + QStringLiteral(": no anchor")));
                    }
                } else {
                    QVERIFY2(anchors.contains(fragment), qPrintable(target + QStringLiteral(": no such heading")));
                }
                continue;
            }
            QVERIFY2(QFile::exists(QLatin1String(kGuideFolder) + url.path()), qPrintable(target));
        }
        QVERIFY(links > 0);
        QCOMPARE(setUps, examples);
        // The examples the guide pictures the diagram of.
        QStringList pictured;
        for (const Step& step : GuideSteps(language, {}))
            if (step.picture.startsWith(QLatin1String("diagram-"))) pictured << step.example;
        QCOMPARE(diagrams, pictured);

        const QString guide = ReadFile(GuidePath(language));
        for (const QString& example : diagrams) {
            const QString anchored = QStringLiteral("<a id=\"diagram-%1\"></a>[").arg(example);
            QVERIFY2(guide.contains(anchored), qPrintable(QStringLiteral("no anchor at the diagram link of ") + example));
        }
        static const QRegularExpression picture(QStringLiteral("!\\[[^\\]]*\\]\\(([^)]+)\\)"));
        for (const QRegularExpressionMatch& match : picture.globalMatch(guide)) {
            QVERIFY2(QFile::exists(QLatin1String(kGuideFolder) + match.captured(1)), qPrintable(match.captured(1)));
            QVERIFY(!HelpWindow()->Browser->document()
                         ->resource(QTextDocument::ImageResource, HelpWindow()->Browser->source().resolved(match.captured(1)))
                         .isNull());
        }
    }

    // The guide's language follows the user's languages: Russian readers get
    // the Russian guide, everyone else the English one.
    void guideLanguageFollowsTheLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("language");
        QTest::newRow("Russian") << "ru_RU" << "ru";
        QTest::newRow("American English") << "en_US" << "en";
        QTest::newRow("British English") << "en_GB" << "en";
        QTest::newRow("C") << "C" << "en";
        QTest::newRow("German: the English guide") << "de_DE" << "en";
        QTest::newRow("Ukrainian: the English guide") << "uk_UA" << "en";
    }

    void guideLanguageFollowsTheLocale()
    {
        QFETCH(QString, locale);
        QFETCH(QString, language);
        QCOMPARE(GuideLanguage(QLocale(locale)), language);
    }

    // Where the help window first appears: beside the main window where the
    // screen has room, over it only where it has none.
    void helpWindowStandsBeside_data()
    {
        QTest::addColumn<QRect>("main");
        QTest::addColumn<QRect>("room");
        QTest::addColumn<QRect>("place");
        const QSize size(720, 640);
        QTest::newRow("room on the right") << QRect(0, 0, 614, 540) << QRect(0, 0, 1920, 1040)
                                           << QRect(614, 0, size.width(), size.height());
        QTest::newRow("centred on a wide screen: right")
            << QRect(653, 250, 614, 540) << QRect(0, 0, 1920, 1040) << QRect(1267, 250, 653, 640);
        QTest::newRow("room on the left only") << QRect(1306, 100, 614, 540) << QRect(0, 0, 1920, 1040)
                                               << QRect(586, 100, 720, 640);
        QTest::newRow("low screen: kept on it") << QRect(0, 500, 614, 540) << QRect(0, 0, 1920, 1040)
                                                 << QRect(614, 400, 720, 640);
        QTest::newRow("a second screen to the right")
            << QRect(1920, 0, 614, 540) << QRect(1920, 0, 1920, 1080) << QRect(2534, 0, 720, 640);
        // (Its title bar, none here, stays in sight above the help window.)
        QTest::newRow("too narrow either side: at its least over it at the right edge")
            << QRect(93, 45, 614, 540) << QRect(0, 0, 800, 600) << QRect(440, 45, 360, 555);
    }

    void helpWindowStandsBeside()
    {
        QFETCH(QRect, main);
        QFETCH(QRect, room);
        QFETCH(QRect, place);
        QCOMPARE(PlaceBeside(main, room, {720, 640}), place);
    }

    // F1 from the focused control, whichever it is, opens the help window in
    // the user's language beside the main window, which keeps its texts and
    // stays usable; F1 again brings back the same window, and Escape closes
    // it. The language is the one this run's locale calls for (the test runs
    // under the pinned C locale and again under ru_RU for this alone).
    void f1OpensTheHelpWindow()
    {
        const QString language = qEnvironmentVariable("PHASORIX_GUIDE_LANGUAGE", QStringLiteral("en"));
        OpenWindows();
        Type(Form1->Frame21->edAbs, QStringLiteral("230"));
        BoxReader user;
        QPointer<THelpWindow> opened;
        for (const char* path : {"Frame21.edAbs", "spPre", "Frame32.Button1", "chDeg"}) {
            QWidget* control = Control(QLatin1String(path));
            QVERIFY(QTest::qWaitForWindowActive(Form1));
            control->setFocus(Qt::TabFocusReason);
            QTRY_COMPARE(QApplication::focusWidget(), control);
            PressF1(control);
            if (!opened) opened = HelpWindow();
            QCOMPARE(HelpWindow(), opened.data());
            QCOMPARE(HelpWindow()->Language(), language);
            QCOMPARE(HelpWindow()->windowTitle(), language == u"ru" ? QStringLiteral("Phasorix — руководство")
                                                                  : QStringLiteral("Phasorix — guide"));
            QCOMPARE(HelpWindow()->Browser->source(), QUrl(QStringLiteral("qrc") + GuidePath(language)));
            QVERIFY(HelpWindow()->Browser->document()->blockCount() > 100);
            // In the workbench, which the screen (800x800 offscreen) has
            // no room for beside the main window: at its right edge.
            QCOMPARE(HelpWindow()->window(), static_cast<QWidget*>(Workbench()));
            QCOMPARE(Workbench()->frameGeometry().right(), Form1->screen()->availableGeometry().right());
            // The main window stays usable while the guide is open.
            Form1->activateWindow();
        }
        // One guide, in the workbench: none a window of its own.
        QCOMPARE(Workbench()->findChildren<THelpWindow*>().size(), 1);
        for (const QWidget* window : QApplication::topLevelWidgets()) QVERIFY(!qobject_cast<const THelpWindow*>(window));
        QTest::keyClick(HelpWindow()->Browser, Qt::Key_Escape);
        QVERIFY(!HelpWindow()->isVisible());
        QCOMPARE(user.texts, QStringList());
        QCOMPARE(Form1->Frame21->edAbs->text(), QStringLiteral("230"));
        QCOMPARE(Form1->spPre->text(), QStringLiteral("4"));
        QVERIFY(Form1->chDeg->isChecked());
        QCOMPARE(Form1->Frame23->edReal->text(), QStringLiteral("0"));
        QVERIFY(Form1->isVisible());
    }

    // phasorix --guide: the main window as always, and the help window beside
    // it, active.
    void guideOptionOpensTheHelpWindow()
    {
        const CommandLine line = ReadCommandLine({QStringLiteral("phasorix"), QStringLiteral("--guide")}, true);
        QCOMPARE(line.tools, QStringList{QStringLiteral("guide")});
        QVERIFY(!line.exitCode);
        CreateWindows(line);
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
        QVERIFY(HelpWindow());
        QVERIFY(QTest::qWaitForWindowExposed(HelpWindow()));
        QVERIFY(WaitUntilActive(HelpWindow()));
        QCOMPARE(HelpWindow()->Language(), qEnvironmentVariable("PHASORIX_GUIDE_LANGUAGE", QStringLiteral("en")));
    }

    // An example's diagram link: the example's start in the main window and
    // the diagram beside it, drawing that start; pressing the example's
    // button then draws its construction.
    void diagramLinkOpensTheDiagram()
    {
        OpenWindows();
        PressF1(Form1);
        HelpWindow()->ShowGuide(QStringLiteral("en"));
        QVERIFY(!DiagramWindow());
        ClickLink(QStringLiteral("#diagram-rl-series"));
        QVERIFY(DiagramWindow());
        QVERIFY(QTest::qWaitForWindowExposed(DiagramWindow()));
        QCOMPARE(Form1->Frame22->edImg->text(), QStringLiteral("31.4159"));
        QCOMPARE(DiagramWindow()->Scene().Plane(DiagramWindow()->Scene().arrows[1].end), QPointF(0, 31.4159));
        QTest::mouseClick(Form1->Frame32->Button1, Qt::LeftButton);
        QCOMPARE(DiagramWindow()->Scene().operation, OperationNamed("Sum"));
    }

    // Links inside the window: between the two guides (the title follows),
    // to a heading, and out to the web, which goes to the user's browser and
    // leaves the window where it was. A link to what the program does not
    // hold says so in words.
    void helpWindowFollowsLinks()
    {
        OpenWindows();
        PressF1(Form1);
        HelpWindow()->ShowGuide(QStringLiteral("ru"));
        ClickLink(QStringLiteral("guide.en.md"));
        QCOMPARE(HelpWindow()->Browser->source(), QUrl(QStringLiteral("qrc:/docs/guide.en.md")));
        QCOMPARE(HelpWindow()->windowTitle(), QStringLiteral("Phasorix — guide"));
        ClickLink(QStringLiteral("guide.ru.md"));
        QCOMPARE(HelpWindow()->windowTitle(), QStringLiteral("Phasorix — руководство"));

        // Headings carry the anchors the web gives them, and a link to the
        // last one scrolls there.
        QVERIFY(AnchorsShown().contains(QStringLiteral("phasorix-руководство-с-примерами")));
        QString last;
        for (QTextBlock block = HelpWindow()->Browser->document()->begin(); block.isValid(); block = block.next())
            if (block.blockFormat().headingLevel() > 0) last = block.begin().fragment().charFormat().anchorNames().value(0);
        QVERIFY(!last.isEmpty());
        QScrollBar* scroll = HelpWindow()->Browser->verticalScrollBar();
        scroll->setValue(0);
        HelpWindow()->FollowLink(QUrl(u'#' + last));
        QTRY_VERIFY(scroll->value() > 0);

        Viewer browser;
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "open");
        HelpWindow()->FollowLink(QUrl(QStringLiteral("https://example.org/impedance")));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QCOMPARE(browser.opened, QList<QUrl>{QUrl(QStringLiteral("https://example.org/impedance"))});
        QCOMPARE(HelpWindow()->Browser->source().adjusted(QUrl::RemoveFragment), QUrl(QStringLiteral("qrc:/docs/guide.ru.md")));

        HelpWindow()->FollowLink(QUrl(QStringLiteral("missing.md")));
        QVERIFY(HelpWindow()->Browser->toPlainText().startsWith(QStringLiteral("Не удалось открыть")));
    }

    // Back and Forward bring back each page read and the place it was left
    // at, finished as when first shown and under its own title, across a
    // switch of language too; Contents shows the guide's table of contents.
    // The buttons and their keys do the same, and the window with its
    // buttons still fits the narrowest place it is given beside the main
    // window.
    void historyAcrossALanguageSwitch()
    {
        OpenWindows();
        PressF1(Form1);
        HelpWindow()->ShowGuide(QStringLiteral("ru"));
        QTextBrowser* browser = HelpWindow()->Browser;
        QScrollBar* scroll = browser->verticalScrollBar();
        QVERIFY2(HelpWindow()->minimumSizeHint().width() <= kBeside,
                 qPrintable(QString::number(HelpWindow()->minimumSizeHint().width())));
        // Read on to the first table, which holds "||" written as "\|\|".
        ClickLink(QStringLiteral("#окно"));
        LayOut(browser);
        QVERIFY(scroll->value() > 0);
        const int left = scroll->value();
        const QString russian = browser->toPlainText();
        QVERIFY(russian.contains(QStringLiteral("(||)")));
        QVERIFY(!russian.contains(QStringLiteral("\\|")));

        // The same section in the other language.
        QTest::mouseClick(HelpWindow()->btLanguage, Qt::LeftButton);
        const QUrl labels(QStringLiteral("qrc:/docs/guide.en.md#the-windows-labels"));
        QCOMPARE(browser->source(), labels);
        LayOut(browser);
        const int englishLeft = scroll->value();
        QVERIFY(englishLeft > 0);
        QCOMPARE(HelpWindow()->windowTitle(), QStringLiteral("Phasorix — guide"));
        QCOMPARE(HelpWindow()->btBack->text(), QStringLiteral("Back"));
        QCOMPARE(HelpWindow()->btLanguage->text(), QStringLiteral("Русский"));
        QVERIFY2(HelpWindow()->minimumSizeHint().width() <= kBeside,
                 qPrintable(QString::number(HelpWindow()->minimumSizeHint().width())));
        const QString english = browser->toPlainText();
        QTest::keyClick(browser, Qt::Key_Home, Qt::AltModifier);
        LayOut(browser);
        // The contents' heading at the top of the page.
        QCOMPARE(browser->cursorForPosition(QPoint(0, 0)).block().text(), QStringLiteral("Contents"));

        QTest::keyClick(browser, Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(browser->source(), labels);
        QCOMPARE(scroll->value(), englishLeft);
        QTest::mouseClick(HelpWindow()->btBack, Qt::LeftButton);
        QCOMPARE(browser->source().adjusted(QUrl::RemoveFragment), QUrl(QStringLiteral("qrc:/docs/guide.ru.md")));
        QCOMPARE(HelpWindow()->windowTitle(), QStringLiteral("Phasorix — руководство"));
        QCOMPARE(HelpWindow()->Language(), QStringLiteral("ru"));
        QCOMPARE(HelpWindow()->btBack->text(), QStringLiteral("Назад"));
        QCOMPARE(browser->toPlainText(), russian);
        QCOMPARE(scroll->value(), left);
        QVERIFY(HelpWindow()->btForward->isEnabled());

        QTest::keyClick(browser, Qt::Key_Right, Qt::AltModifier);
        QCOMPARE(browser->source(), labels);
        QCOMPARE(HelpWindow()->windowTitle(), QStringLiteral("Phasorix — guide"));
        QCOMPARE(browser->toPlainText(), english);
        QTest::mouseClick(HelpWindow()->btForward, Qt::LeftButton);
        QCOMPARE(browser->source(), QUrl(QStringLiteral("qrc:/docs/guide.en.md#contents")));
        QVERIFY(!HelpWindow()->btForward->isEnabled());
        // A link forgets what Forward would have shown.
        QTest::keyClick(browser, Qt::Key_Left, Qt::AltModifier);
        ClickLink(QStringLiteral("#the-window"));
        QVERIFY(!HelpWindow()->CanGoForward());
    }

    // The language button opens the section read in the other guide, or
    // the nearest one before it where the other guide has none of its own;
    // from the top of the page, the other guide's top.
    void languageSwitchKeepsTheSection_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("section");  // the heading shown at the top, "" for none
        QTest::addColumn<int>("below");        // how far the page is scrolled past it, in pixels
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QString>("heading");  // the heading the other guide shows at its top
        const QString ru = QStringLiteral("qrc:/docs/guide.ru.md"), en = QStringLiteral("qrc:/docs/guide.en.md");
        QTest::newRow("a numbered section") << "ru" << "5-делитель-напряжения" << 0 << en + "#5-a-voltage-divider"
                                            << "5. A voltage divider";
        QTest::newRow("inside a section") << "en" << "5-a-voltage-divider" << 150 << ru + "#5-делитель-напряжения"
                                          << "5. Делитель напряжения";
        QTest::newRow("a subsection without an example")
            << "ru" << "enter-ничего-не-считает" << 0 << en + "#enter-computes-nothing" << "Enter computes nothing";
        QTest::newRow("the same picture") << "en" << "the-windows-labels" << 0 << ru + "#окно" << "Окно";
        QTest::newRow("a section the other guide lacks") << "en" << "the-window" << 0 << ru + "#окно" << "Окно";
        QTest::newRow("before the examples") << "en" << "how-to-read-the-examples" << 0 << ru + "#как-читать-примеры"
                                             << "Как читать примеры";
        QTest::newRow("the contents") << "ru" << "содержание" << 0 << en + "#contents" << "Contents";
        QTest::newRow("the last, at the page's end")
            << "ru" << "10-журнал-вычислений-для-отчёта-по-лабораторной-работе" << 0
            << en + "#10-the-record-of-calculations-for-a-lab-report" << "";
        QTest::newRow("the top") << "en" << "" << 0 << ru << "";
    }

    void languageSwitchKeepsTheSection()
    {
        QFETCH(QString, language);
        QFETCH(QString, section);
        QFETCH(int, below);
        QFETCH(QString, opened);
        QFETCH(QString, heading);
        OpenWindows();
        PressF1(Form1);
        HelpWindow()->ShowGuide(language);
        QTextBrowser* browser = HelpWindow()->Browser;
        if (!section.isEmpty()) HelpWindow()->FollowLink(QUrl(u'#' + section));
        LayOut(browser);
        browser->verticalScrollBar()->setValue(browser->verticalScrollBar()->value() + below);
        QTest::mouseClick(HelpWindow()->btLanguage, Qt::LeftButton);
        QCOMPARE(browser->source(), QUrl(opened));
        LayOut(browser);
        // The heading first in sight at the top.
        if (!heading.isEmpty()) {
            QTextBlock block = browser->cursorForPosition(QPoint(0, 0)).block();
            while (block.isValid() && block.blockFormat().headingLevel() == 0) block = block.next();
            QCOMPARE(block.text(), heading);
            const qreal top = browser->document()->documentLayout()->blockBoundingRect(block).top();
            QVERIFY(top - browser->verticalScrollBar()->value() < browser->viewport()->height() / 10);
        }
        // Back comes to the place left.
        QTest::mouseClick(HelpWindow()->btBack, Qt::LeftButton);
        QCOMPARE(HelpWindow()->Language(), language);
    }

    // Narrowed or widened (a tool docked beside it in the workbench, the
    // window resized), the page keeps the text that was at its top there,
    // not the scroll bar's value, which would show another part of the guide.
    void aResizeKeepsThePlace_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("section");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::newRow("narrowed") << "en" << "the-two-meshes-power-balance" << 720 << 420;
        // (Not at the page's end, which a wider page brings up higher.)
        QTest::newRow("widened") << "ru" << "5-делитель-напряжения" << 420 << 720;
        QTest::newRow("a little") << "en" << "5-a-voltage-divider" << 720 << 690;
    }

    void aResizeKeepsThePlace()
    {
        QFETCH(QString, language);
        QFETCH(QString, section);
        QFETCH(int, from);
        QFETCH(int, to);
        OpenWindows();
        PressF1(Form1);
        HelpWindow()->ShowGuide(language);
        HelpWindow()->resize(from, 640);
        QTextBrowser* browser = HelpWindow()->Browser;
        LayOut(browser);
        HelpWindow()->FollowLink(QUrl(u'#' + section));
        LayOut(browser);
        // Some lines into the section, so a line, not a heading, is at the top.
        browser->verticalScrollBar()->setValue(browser->verticalScrollBar()->value() + 90);
        LayOut(browser);
        const QTextCursor before = browser->cursorForPosition(QPoint(0, 0));
        QVERIFY(browser->verticalScrollBar()->value() > 0);
        HelpWindow()->resize(to, 640);
        LayOut(browser);
        const QTextCursor after = browser->cursorForPosition(QPoint(0, 0));
        QCOMPARE(after.block().text(), before.block().text());
        // Within a line of where it was.
        QVERIFY2(qAbs(after.position() - before.position()) < 90,
                 qPrintable(QStringLiteral("%1 to %2").arg(before.position()).arg(after.position())));
    }

    // Where text can wrap it wraps: at any width the window is given beside
    // the main one and any text size, nothing of the page is wider than the
    // page, so no horizontal scroll bar shows (one showed at 717 pixels and
    // 50 per cent).
    void noSidewaysScrolling_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("scale");
        for (const QString& language : {QStringLiteral("ru"), QStringLiteral("en")})
            for (const int width : {717, 560, 420})
                for (const int scale : {50, 100, 300})
                    QTest::addRow("%s, %d px, %d %%", qPrintable(language), width, scale) << language << width << scale;
    }

    void noSidewaysScrolling()
    {
        QFETCH(QString, language);
        QFETCH(int, width);
        QFETCH(int, scale);
        OpenWindows();
        PressF1(Form1);
        HelpWindow()->ShowGuide(language);
        HelpWindow()->resize(width, 640);
        while (HelpWindow()->TextScale() > scale) HelpWindow()->Reduce();
        while (HelpWindow()->TextScale() < scale) HelpWindow()->Enlarge();
        QCOMPARE(HelpWindow()->TextScale(), scale);
        QTextBrowser* browser = HelpWindow()->Browser;
        LayOut(browser);
        QCoreApplication::processEvents();
        QVERIFY(!browser->horizontalScrollBar()->isVisible());
        // Nothing is cut off: the page is as wide as the window, but for
        // the pixel a table's columns may round up to.
        QVERIFY2(browser->document()->size().width() <= browser->viewport()->width() + 1,
                 qPrintable(QStringLiteral("%1 wide in %2").arg(browser->document()->size().width())
                                .arg(browser->viewport()->width())));
    }

    // Ctrl+F opens the find bar, which marks every match in the page; Enter
    // goes to the next, Shift+Enter to the one before, round the end; Escape
    // closes the bar first and the window only then. F3 is left to another
    // window.
    void findBar()
    {
        OpenWindows();
        PressF1(Form1);
        HelpWindow()->ShowGuide(QStringLiteral("en"));
        QTextBrowser* browser = HelpWindow()->Browser;
        QVERIFY(!HelpWindow()->FindBar->isVisible());
        QTest::keyClick(browser, Qt::Key_F, Qt::ControlModifier);
        QVERIFY(HelpWindow()->FindBar->isVisible());
        QTRY_COMPARE(QApplication::focusWidget(), HelpWindow()->edFind);

        const QString word = QStringLiteral("modulus");
        QTest::keyClicks(HelpWindow()->edFind, QStringLiteral("MODULUS"));
        const int count = int(browser->toPlainText().count(word, Qt::CaseInsensitive));
        QVERIFY(count > 3);
        QCOMPARE(HelpWindow()->Matches().size(), count);
        QCOMPARE(browser->extraSelections().size(), count);
        for (const QTextEdit::ExtraSelection& mark : browser->extraSelections())
            QCOMPARE(mark.cursor.selectedText().toLower(), word);
        QCOMPARE(HelpWindow()->CurrentMatch(), 0);
        QCOMPARE(HelpWindow()->lbMatches->text(), QStringLiteral("1 of %1").arg(count));

        const auto current = [&] { return HelpWindow()->Matches().at(HelpWindow()->CurrentMatch()).selectionStart(); };
        const auto inSight = [&] {
            QTextCursor at(browser->document());
            at.setPosition(current());
            return browser->viewport()->rect().contains(browser->cursorRect(at));
        };
        const int first = current();
        QTest::keyClick(HelpWindow()->edFind, Qt::Key_Return);
        QCOMPARE(HelpWindow()->CurrentMatch(), 1);
        QVERIFY(current() > first);
        QVERIFY(inSight());
        QTest::keyClick(HelpWindow()->edFind, Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClick(HelpWindow()->edFind, Qt::Key_Enter, Qt::ShiftModifier);
        QCOMPARE(HelpWindow()->CurrentMatch(), count - 1);
        QVERIFY(inSight());
        QTest::keyClick(HelpWindow()->edFind, Qt::Key_Enter);
        QCOMPARE(HelpWindow()->CurrentMatch(), 0);
        QCOMPARE(HelpWindow()->lbMatches->text(), QStringLiteral("1 of %1").arg(count));
        for (const QShortcut* shortcut : HelpWindow()->findChildren<QShortcut*>())
            QVERIFY(!shortcut->keys().contains(QKeySequence(Qt::Key_F3)));

        QTest::keyClicks(HelpWindow()->edFind, QStringLiteral("qqq"));
        QVERIFY(HelpWindow()->Matches().isEmpty());
        QVERIFY(browser->extraSelections().isEmpty());
        QCOMPARE(HelpWindow()->lbMatches->text(), QStringLiteral("Not found"));

        QTest::keyClick(HelpWindow()->edFind, Qt::Key_Escape);
        QVERIFY(!HelpWindow()->FindBar->isVisible());
        QVERIFY(HelpWindow()->isVisible());
        QVERIFY(browser->extraSelections().isEmpty());
        QTest::keyClick(browser, Qt::Key_Escape);
        QVERIFY(!HelpWindow()->isVisible());
    }

    // Ctrl++, Ctrl+-, Ctrl+0 and Ctrl with the wheel change the size of
    // every kind of text alike (code spans, code blocks and tables too, which
    // Markdown gives sizes of their own), headings stay larger than the text
    // with the code they hold, and the size stays when the language changes.
    void textSizeReachesEveryText()
    {
        OpenWindows();
        PressF1(Form1);
        HelpWindow()->ShowGuide(QStringLiteral("en"));
        QTextBrowser* browser = HelpWindow()->Browser;
        const QHash<QString, qreal> normal = DrawnSizes(browser);
        QCOMPARE(normal.size(), 7);
        QCOMPARE(normal.value(QStringLiteral("code in a heading")), normal.value(QStringLiteral("heading")));
        QVERIFY(normal.value(QStringLiteral("heading")) > normal.value(QStringLiteral("text")) * 1.2);
        QCOMPARE(HelpWindow()->TextScale(), 100);

        QTest::keyClick(browser, Qt::Key_Plus, Qt::ControlModifier);
        QTest::keyClick(browser, Qt::Key_Equal, Qt::ControlModifier);
        QCOMPARE(HelpWindow()->TextScale(), 125);
        const auto scaledBy = [&](qreal factor) {
            const QHash<QString, qreal> sizes = DrawnSizes(browser);
            for (auto it = normal.cbegin(); it != normal.cend(); ++it)
                if (qAbs(sizes.value(it.key()) - it.value() * factor) > 1.5) {
                    qWarning("%s: %g pixels, not %g", qPrintable(it.key()), sizes.value(it.key()), it.value() * factor);
                    return false;
                }
            return true;
        };
        QVERIFY(scaledBy(1.25));

        QTest::mouseClick(HelpWindow()->btLanguage, Qt::LeftButton);
        QCOMPARE(HelpWindow()->Language(), QStringLiteral("ru"));
        QCOMPARE(HelpWindow()->TextScale(), 125);
        QVERIFY(scaledBy(1.25));

        QWheelEvent away(QPointF(50, 50), browser->viewport()->mapToGlobal(QPointF(50, 50)), QPoint(),
                         QPoint(0, -240), Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(browser->viewport(), &away);
        QCOMPARE(HelpWindow()->TextScale(), 100);
        QTest::keyClick(browser, Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(HelpWindow()->TextScale(), 90);
        QTest::keyClick(browser, Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(HelpWindow()->TextScale(), 100);
        QVERIFY(scaledBy(1));
    }

    // The PDF the help window writes holds the guide: a worked example's
    // numbers as the step list gives them, every picture, and as many pages
    // at any text size on the screen. Read back with poppler's tools.
    void pdfHoldsTheGuide_data() { guidesShowTheData_data(); }

    void pdfHoldsTheGuide()
    {
        QFETCH(QString, language);
        const QList<Step> steps = GuideSteps(language, SeparatorsOf(LanguageOf(language)));
        OpenWindows();
        PressF1(Form1);
        HelpWindow()->ShowGuide(language);
        if (HelpWindow()->btPdf->isHidden()) QSKIP("Qt here is built without printing");
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("guide.pdf"));
        QVERIFY(HelpWindow()->WritePdf(pdf));
#ifdef Q_OS_WIN
        // Poppler's tools are programs of the Linux side, out of reach under
        // Wine: here the file is a PDF of pages, its text read back on Linux.
        QFile written(pdf);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray bytes = written.readAll();
        QVERIFY(bytes.startsWith("%PDF-") && bytes.contains("/Type /Page"));
        return;
#endif
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        QVERIFY2(!pdftotext.isEmpty(), "pdftotext (poppler-utils) is not installed");

        const QString text = Output(pdftotext, {pdf, QStringLiteral("-")});
        const auto step = std::find_if(steps.cbegin(), steps.cend(), [](const Step& s) { return s.writes.size() > 1; });
        QVERIFY(step != steps.cend());
        for (const Assignment& write : step->writes)
            QVERIFY2(text.contains(write.text), qPrintable(write.text + QStringLiteral(" is not in the PDF")));
        QVERIFY(text.contains(HelpWindow()->btContents->text()));

        const QString guide = ReadFile(GuidePath(language));
        static const QRegularExpression picture(QStringLiteral("!\\[[^\\]]*\\]\\(([^)]+)\\)"));
        int pictures = 0;
        for (QRegularExpressionMatchIterator it = picture.globalMatch(guide); it.hasNext(); it.next()) ++pictures;
        // pdfimages lists two heading lines, then one line per picture.
        const QStringList images = Output(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).split(
            u'\n', Qt::SkipEmptyParts);
        QCOMPARE(images.size() - 2, pictures);

        const auto pages = [](const QString& file) {
            static const QRegularExpression count(QStringLiteral("^Pages: +(\\d+)$"), QRegularExpression::MultilineOption);
            return count.match(Output(QStringLiteral("pdfinfo"), {file})).captured(1).toInt();
        };
        HelpWindow()->Enlarge();
        HelpWindow()->Enlarge();
        const QString large = folder.filePath(QStringLiteral("large.pdf"));
        QVERIFY(HelpWindow()->WritePdf(large));
        QVERIFY(pages(pdf) > 10);
        QCOMPARE(pages(large), pages(pdf));
    }

    // On paper each heading stays with the text it heads: none stands on a
    // page's last two lines (as headings stood alone at the foot of three
    // pages); and a set-up link, which works in the window alone, is printed
    // as its words, no link.
    void pdfKeepsHeadingsWithTheirText_data() { guidesShowTheData_data(); }

    void pdfKeepsHeadingsWithTheirText()
    {
#ifdef Q_OS_WIN
        QSKIP("poppler's pdftotext is a program of the Linux side");
#else
        QFETCH(QString, language);
        OpenWindows();
        PressF1(Form1);
        HelpWindow()->ShowGuide(language);
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("guide.pdf"));
        QVERIFY(HelpWindow()->WritePdf(pdf));
        QStringList headings;
        for (QString line : ReadFile(GuidePath(language)).split(u'\n'))
            if (line.startsWith(u'#'))
                headings << line.remove(QRegularExpression(QStringLiteral("^#+ +"))).remove(u'`').replace(
                    QStringLiteral("\\|"), QStringLiteral("|"));
        QVERIFY(headings.size() > 20);
        static const QRegularExpression count(QStringLiteral("^Pages: +(\\d+)$"), QRegularExpression::MultilineOption);
        const int pages = count.match(Output(QStringLiteral("pdfinfo"), {pdf})).captured(1).toInt();
        QVERIFY(pages > 10);
        static const QRegularExpression pageNumber(QStringLiteral("^\\s*\\d+\\s*$"));
        // The table of contents lists the headings as its lines: the body
        // starts where the heading after it comes a second time.
        const qsizetype contents = headings.indexOf(HelpWindow()->btContents->text());
        QVERIFY(contents > 0);
        int seen = 0;
        for (int page = 1; page <= pages; ++page) {
            const QString number = QString::number(page);
            QStringList lines = Output(QStringLiteral("pdftotext"), {QStringLiteral("-f"), number, QStringLiteral("-l"),
                                                                     number, pdf, QStringLiteral("-")})
                                    .split(u'\n');
            lines.removeIf([](const QString& line) { return line.trimmed().isEmpty() || pageNumber.match(line).hasMatch(); });
            if (seen < 2) seen += int(lines.count(headings.at(contents + 1)));
            if (seen < 2) continue;
            for (const QString& line : lines.mid(std::max<qsizetype>(0, lines.size() - 2))) {
                const QString text = line.trimmed();
                for (const QString& heading : headings)
                    QVERIFY2(text != heading && !(text.size() >= 8 && heading.startsWith(text)),
                             qPrintable(QStringLiteral("page %1 ends with the heading %2").arg(number, heading)));
            }
        }
        const QString text = Output(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        QVERIFY(text.contains(language == u"ru" ? QStringLiteral("Подготовить пример в окне")
                                                : QStringLiteral("Set up this example in the window")));
        QFile written(pdf);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray bytes = written.readAll();
        QVERIFY(!bytes.contains("setup-") && !bytes.contains("diagram-"));
#endif
    }

    // Every line of text of each guide is drawn, shown as a reader gets it
    // in the open window: after a switch of language, and again after the
    // window is made narrower, which fits the pictures to it anew. The page
    // is scrolled through half a screen at a time, and each line of text
    // must find ink where it stands in a screen that shows it whole. (A
    // change to the page made while Qt still lays it out in steps once left
    // every text after the first table unlaid, and so never drawn.)
    void guidesDrawWhole_data() { guidesShowTheData_data(); }

    void guidesDrawWhole()
    {
        QFETCH(QString, language);
        OpenWindows();
        PressF1(Form1);
        HelpWindow()->ShowGuide(language == u"ru" ? QStringLiteral("en") : QStringLiteral("ru"));
        QTest::mouseClick(HelpWindow()->btLanguage, Qt::LeftButton);
        QCOMPARE(HelpWindow()->Language(), language);
        QString unseen = UndrawnLine(HelpWindow()->Browser);
        QVERIFY2(unseen.isEmpty(), qPrintable(unseen));
        // As narrow as the desk makes it: kNarrowest, or its own least where more.
        const int narrowest = qMax(kNarrowest, HelpWindow()->minimumSizeHint().width());
        HelpWindow()->resize(narrowest, HelpWindow()->height());
        QTRY_COMPARE(HelpWindow()->width(), narrowest);
        unseen = UndrawnLine(HelpWindow()->Browser);
        QVERIFY2(unseen.isEmpty(), qPrintable(unseen));
    }
};

PHASORIX_UI_TEST_MAIN(GuideTest)
#include "GuideTest.moc"
