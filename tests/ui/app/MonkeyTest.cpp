// A random user on the real main window: typing, pasting, clicking every
// button enabled or not, Tab, Space, Enter, the arrows, Mode, the About
// dialog, answering every box that opens, and now and then a change of the
// locale; and on the windows beside it: F1 and F2 from wherever the focus is,
// the guide's links (an example's set-up among them), every button and key of
// a companion, moving one as a user would, closing it, with the main
// window's events between; and a whole number typed into the record's entry
// line (F3). After every event the window must still hold only what a person
// typed, what an action wrote in its number form or what the entry line read,
// the floating-point unit
// must carry no pending fault and its control word must be ours, and the
// window must be there and working.
//
// Seeded and repeatable:
//   PHASORIX_MONKEY_SEED=7 PHASORIX_MONKEY_EVENTS=100000 tests/ui/app/MonkeyTest
// A failing run prints its seed and the event that broke it.
#include <QCheckBox>
#include <QDockWidget>
#include <QMenu>
#include <QStyle>
#include <QTabBar>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLabel>
#include <QMap>
#include <QRegularExpression>
#include <QScreen>
#include <QSpinBox>
#include <QTableWidget>

#include <cfenv>
#include <cstdio>
#include <cstdint>
#include <optional>
#include <random>

#include "OpenTools.h"
#include "Tools.h"
#include "Controls.h"
#include "DiagramWindow.h"
#include "FloatState.h"
#include "Guide.h"
#include "HelpWindow.h"
#include "NumberEntry.h"
#include "NumberText.h"
#include "Quantities.h"
#include "RecordWindow.h"
#include "SpinEdit.h"
#include "SystemWindow.h"
#include "TextRules.h"
#include "UiTest.h"
#include "Unit2.h"
#include "Unit3.h"

using namespace phasorix;
using namespace phasorix::test;

namespace {

qint64 FromEnvironment(const char* name, qint64 fallback)
{
    bool ok = false;
    const qint64 value = qEnvironmentVariable(name).toLongLong(&ok);
    return ok ? value : fallback;
}

// Types a text key by key. A control character is the key that types it
// (Tab moves the focus, Enter presses nothing in an edit) or, with no such
// key, a key that delivers it as its text; a character beyond the basic
// plane comes as one key event, as an input method sends it.
void TypeKeys(QWidget* widget, const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        QString typed(c);
        if (c.isHighSurrogate() && i + 1 < text.size()) typed += text.at(++i);
        Qt::Key key = Qt::Key_unknown;
        if (c == u'\t') key = Qt::Key_Tab;
        else if (c == u'\n' || c == u'\r') key = Qt::Key_Return;
        else if (c == u'\b') key = Qt::Key_Backspace;
        else if (c == u' ') key = Qt::Key_Space;
        else if (c.unicode() < 0x80 && c.isLetterOrNumber()) key = Qt::Key(c.toUpper().unicode());
        QTest::sendKeyEvent(QTest::Click, widget, key, typed, Qt::NoModifier);
    }
}

class Monkey : public QObject {
public:
    explicit Monkey(std::uint64_t seed) : random_(seed)
    {
        for (TFrame2* panel : {Form1->Frame21, Form1->Frame22, Form1->Frame23})
            for (QLineEdit* edit : {panel->edAbs, panel->edPwr, panel->edReal, panel->edImg}) fields_ << edit;
        spins_ = {Form1->spPre, Form1->spDig};
        for (QAbstractButton* button : Form1->findChildren<QAbstractButton*>()) buttons_ << button;
        Remember();
        // A clear and new steps in one event: those are all new.
        if (WorkLog()) QObject::connect(WorkLog(), &TWorkLog::StepsCleared, this, [this] { stepsSeen_ = 0; });
        state_ = float_state::Read();
        sseControl_ = float_state::SseControl();
        qApp->installEventFilter(this);
    }

    ~Monkey() override { qApp->removeEventFilter(this); }

    QStringList findings;
    QMap<QString, int> boxes;
    qint64 writesChecked = 0;
    int putsChecked = 0;
    int closes = 0;
    int localeChanges = 0;
    int companionEvents = 0;
    int cellsTyped = 0;  // into the system of equations
    int entriesTyped = 0, entriesRead = 0;
    int elementsTyped = 0;

    void Step(qint64 number)
    {
        event_ = number;
        what_.clear();
        userTyped_ = nullptr;
        const int pick = Below(100);
        if (pick < 28)
            TypeIntoAField();
        else if (pick < 36)
            PasteIntoAField();
        else if (pick < 62)
            ClickAButton();
        else if (pick < 80)
            PressAKey();
        else if (pick < 88)
            WorkTheSpinEdits();
        else if (pick < 94)
            ClickIntoAField();
        else if (pick < 97)
            WorkACompanion();
        else if (pick < 98)
            ClickTheCheckBoxOrMode();
        else if (pick < 99)
            TypeIntoTheEntryLine();
        else
            ChangeTheLocale();
        Check();
    }

    // At the end of each batch: Mode still switches, and an action still
    // computes and writes its result.
    void Probe()
    {
        what_ = QStringLiteral("probe");
        for (const int height : {Form1->Button1->Tag != 0 ? 174 : 510, Form1->Button1->Tag != 0 ? 510 : 174}) {
            Click(Form1->Button1);
            if (Form1->height() != height) Finding(QStringLiteral("Mode gave height %1").arg(Form1->height()));
        }
        TFrame2* answer = Form1->Frame23;
        for (QLineEdit* edit : {answer->edAbs, answer->edPwr}) {
            QTest::mouseClick(edit, Qt::LeftButton);
            edit->selectAll();
            QTest::keyClicks(edit, edit == answer->edAbs ? QStringLiteral("2") : QStringLiteral("0"));
        }
        Remember();
        const int shown = boxes.value(QStringLiteral("error box")) + boxes.value(QStringLiteral("joke box"));
        Press(answer->Button1);
        const Separators separators = Application()->LocaleSeparators();
        try {
            const Extended real = ParseNumber(answer->edReal->text().toStdString(), separators);
            const Extended imaginary = ParseNumber(answer->edImg->text().toStdString(), separators);
            const Extended two = Extended::FromInteger(2);
            if (real.SignAndExponent() != two.SignAndExponent() || real.Significand() != two.Significand() ||
                !imaginary.IsZero())
                Finding(QStringLiteral(">> of 2∠0 wrote %1 | %2").arg(answer->edReal->text(), answer->edImg->text()));
        } catch (const std::exception& failure) {
            Finding(QStringLiteral(">> of 2∠0 wrote %1 | %2: %3")
                        .arg(answer->edReal->text(), answer->edImg->text(), QString::fromUtf8(failure.what())));
        }
        if (boxes.value(QStringLiteral("error box")) + boxes.value(QStringLiteral("joke box")) != shown)
            Finding(QStringLiteral(">> of 2∠0 showed a box"));
        Check();
    }

protected:
    // Every box answers itself once its modal loop runs.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            auto* window = qobject_cast<QWidget*>(watched);
            if (window && window->isWindow() && window->windowModality() != Qt::NonModal)
                QTimer::singleShot(0, this, [this, box = QPointer<QWidget>(window)] { Answer(box); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    template <class T>
    const T& OneOf(const QList<T>& list) { return list.at(Below(int(list.size()))); }

    void Finding(const QString& what)
    {
        if (findings.size() < 50)
            findings << QStringLiteral("event %1 (%2): %3").arg(event_).arg(what_, what);
    }

    void Remember()
    {
        known_.clear();
        for (QLineEdit* edit : fields_) known_[edit] = edit->text();
        for (QLineEdit* edit : spins_) known_[edit] = edit->text();
    }

    // A text a person might put into a number field, or into anything.
    QString RandomText()
    {
        static const QStringList separators = {".", ",", "'", "’", "\u00A0", "\u202F", "\u066B", " ", ""};
        static const QStringList oddities = {
            "INF", "NAN", "-INF", "inf", "nan", "x", "abc", "Ж", "漢字", "\U0001F600", "e\u0301", "\t", "\n",
            "\r", "\x01", "\x7F", "$C", "0x10", "<b>1</b>", "&lt;", "%s", "'", " ", "--", "+-", "E", "e+", "1E-"};
        static const QStringList specials = {
            "0", "-0", ",", "-,", ".", "-.", "1e4932", "1.18973e4932", "1e4933", "1e-4951", "1e-4940", "1e2466",
            "2e2466", "5e4931", "3.787e4931", "1e21", "1e19", "9223372036854775808", "1E12345", "0001E0000005",
            "1e2500", "-1e4932", "1e-2480", "999", "1000", "9999.5", "  7  ", ""};
        // Mostly a number as the locale writes it, so actions run to their end.
        if (Below(5) < 3) {
            QString text = Below(4) == 0 ? QStringLiteral("-") : QString();
            text += QString::number(Below(1000));
            if (Below(2))
                text += QString::fromStdString(Application()->LocaleSeparators().decimal) + QString::number(Below(10000));
            if (Below(4) == 0) text += QStringLiteral("e%1").arg(Below(9000) - 4500);
            return text;
        }
        QString text;
        const int parts = 1 + Below(4);
        for (int part = 0; part < parts; ++part) {
            switch (Below(6)) {
            case 0: text += OneOf(specials); break;
            case 1: text += OneOf(oddities); break;
            default: {
                if (Below(3) == 0) text += Below(2) ? u'-' : u'+';
                const int digits = Below(4) == 0 ? Below(30) : Below(6);
                for (int i = 0; i < digits; ++i) text += QChar(u'0' + Below(10));
                if (Below(2)) {
                    text += OneOf(separators);
                    for (int i = Below(6); i > 0; --i) text += QChar(u'0' + Below(10));
                }
                if (Below(3) == 0) {
                    text += Below(2) ? u'e' : u'E';
                    if (Below(2)) text += Below(2) ? u'-' : u'+';
                    text += QString::number(Below(3) == 0 ? Below(6000) : Below(40));
                }
            }
            }
        }
        return text;
    }

    // Now and then the text of a careless paste: long, very long, or huge.
    QString RandomLongText()
    {
        switch (Below(4)) {
        case 0: return QString(1000 + Below(5000), QChar(u'0' + Below(10)));
        case 1: return QString(100 * 1024, u'9') + QStringLiteral("e-4940");
        case 2: return QString(100 * 1024, QChar(0x0416));
        default: {
            QString text;
            while (text.size() < 20000) text += RandomText();
            return text;
        }
        }
    }

    QLineEdit* AnyField()
    {
        if (Below(8) == 0) return spins_.at(Below(2));
        return OneOf(fields_);
    }

    void TypeIntoAField()
    {
        if (Below(4) == 0) {
            FillAPanel();
            return;
        }
        QLineEdit* edit = AnyField();
        ClickInto(edit);
        what_ = QStringLiteral("typing into %1").arg(edit->objectName());
        if (Below(3)) {
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Delete);
        }
        userTyped_ = edit;
        TypeKeys(edit, RandomText());
    }

    // Four plain numbers into one panel, so the next action likely runs to its end.
    void FillAPanel()
    {
        const QList<TFrame2*> panels = {Form1->Frame21, Form1->Frame22, Form1->Frame23};
        TFrame2* panel = OneOf(panels);
        for (QLineEdit* edit : {panel->edAbs, panel->edPwr, panel->edReal, panel->edImg}) {
            ClickInto(edit);
            what_ = QStringLiteral("typing a number into %1.%2").arg(panel->objectName(), edit->objectName());
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Delete);
            QString number = Below(4) == 0 ? QStringLiteral("-") : QString();
            number += QString::number(Below(1000));
            if (Below(2))
                number += QString::fromStdString(Application()->LocaleSeparators().decimal) + QString::number(Below(100));
            userTyped_ = edit;
            TypeKeys(edit, number);
            Check();
        }
    }

    void PasteIntoAField()
    {
        QLineEdit* edit = AnyField();
        ClickInto(edit);
        const QString text = Below(8) == 0 ? RandomLongText() : RandomText();
        what_ = QStringLiteral("pasting %1 characters into %2").arg(text.size()).arg(edit->objectName());
        userTyped_ = edit;
        if (Below(2)) {
            if (Below(2)) edit->selectAll();
            QGuiApplication::clipboard()->setText(text);
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        } else {
            edit->setText(text);
        }
    }

    void ClickIntoAField()
    {
        QLineEdit* edit = AnyField();
        what_ = QStringLiteral("clicking into %1").arg(edit->objectName());
        ClickInto(edit);
    }

    void ClickInto(QLineEdit* edit)
    {
        what_ = QStringLiteral("clicking into %1").arg(edit->objectName());
        QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(2 + Below(std::max(1, edit->width() - 4)), edit->height() / 2));
        Check();
    }

    void ClickAButton()
    {
        QAbstractButton* button = OneOf(buttons_);
        // About and Close are rarer than the rest.
        if ((button == Form1->Button2 || button == Form1->Button3) && Below(4)) button = Form1->Frame32->Button1;
        QWidget* frame = button->parentWidget();
        while (frame && frame != Form1 && !frame->objectName().startsWith(u"Frame")) frame = frame->parentWidget();
        what_ = QStringLiteral("clicking %1.%2").arg(frame ? frame->objectName() : QString(), button->objectName());
        Press(button);
    }

    // A click where the pointer can reach; below the edge of the compact
    // window the user gets there with Tab and presses Space.
    void Press(QAbstractButton* button)
    {
        if (button->mapTo(Form1, QPoint(0, button->height())).y() <= Form1->height() || !button->isEnabled()) {
            QTest::mouseClick(button, Qt::LeftButton);
        } else {
            button->setFocus(Qt::TabFocusReason);
            QTest::keyClick(button, Qt::Key_Space);
        }
    }

    void PressAKey()
    {
        static const QList<Qt::Key> keys = {Qt::Key_Tab,  Qt::Key_Tab,    Qt::Key_Backtab, Qt::Key_Space,
                                            Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter,  Qt::Key_Escape,
                                            Qt::Key_Up,   Qt::Key_Down,   Qt::Key_Backspace, Qt::Key_Delete,
                                            Qt::Key_Home, Qt::Key_End,    Qt::Key_Left,    Qt::Key_Right};
        QWidget* focus = QApplication::focusWidget();
        if (!focus) focus = Form1;
        const Qt::Key key = OneOf(keys);
        what_ = QStringLiteral("key %1 on %2").arg(int(key), 0, 16).arg(focus->objectName());
        // Keys that edit text count as typing.
        if (qobject_cast<QLineEdit*>(focus)) userTyped_ = static_cast<QLineEdit*>(focus);
        QTest::keyClick(focus, key, Below(10) == 0 ? Qt::ShiftModifier : Qt::NoModifier);
    }

    void WorkTheSpinEdits()
    {
        TSpinEdit* spin = Below(2) ? Form1->spPre : Form1->spDig;
        const bool up = Below(2);
        what_ = QStringLiteral("arrow %1 of %2").arg(up ? "up" : "down", spin->objectName());
        TSpinButton* arrows = spin->Button();
        QTest::mouseClick(arrows, Qt::LeftButton, {}, (up ? arrows->UpRect() : arrows->DownRect()).center());
        writtenSpin_ = spin;
    }

    void ClickTheCheckBoxOrMode()
    {
        QAbstractButton* target = Below(2) ? static_cast<QAbstractButton*>(Form1->chDeg) : Form1->Button1;
        what_ = QStringLiteral("clicking %1").arg(target->objectName());
        QTest::mouseClick(target, Qt::LeftButton);
    }

    // The tools in the workbench: opened by their keys from wherever the
    // focus is, their tabs clicked, floated out and docked back by the
    // dock's float button, a double click on its title and the tools menu,
    // the guide's links followed, every tool's buttons and keys worked, the
    // workbench or a floated tool moved as a user moves a window, closed. A
    // set-up link writes every field, as the user would by typing.
    void WorkACompanion()
    {
        ++companionEvents;
        QList<QWidget*> open;
        for (const ToolRow& row : ToolRows())
            if (QWidget* tool = ToolWidget(row.id); tool && tool->isVisible()) open << tool;
        const int pick = Below(13);
        if (open.isEmpty() || pick < 2) {
            QWidget* focus = QApplication::focusWidget();
            if (!focus) focus = Form1;
            const ToolRow& row = OneOf(ToolRows());
            what_ = QStringLiteral("key %1 on %2").arg(row.key.toString(), focus->objectName());
            const QKeyCombination key = row.key[0];
            QTest::keyClick(focus, key.key(), key.keyboardModifiers());
            return;
        }
        QWidget* companion = OneOf(open);
        QDockWidget* dock = DockOf(companion);
        if (pick == 2) {
            QList<QTabBar*> bars = Workbench()->findChildren<QTabBar*>();
            bars.removeIf([](QTabBar* bar) { return !bar->isVisible() || bar->count() == 0; });
            if (!bars.isEmpty()) {
                QTabBar* bar = OneOf(bars);
                const int tab = Below(bar->count());
                what_ = QStringLiteral("clicking the tab %1").arg(bar->tabText(tab));
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
                return;
            }
        }
        if (pick == 3) {
            // Floated and docked back, three ways.
            const int way = Below(3);
            what_ = QStringLiteral("floating %1 by %2")
                        .arg(companion->objectName(), way == 0 ? "its button" : way == 1 ? "a double click" : "the menu");
            if (way == 0) {
                if (auto* button = dock->findChild<QAbstractButton*>(QStringLiteral("qt_dockwidget_floatbutton"));
                    button && button->isVisible())
                    QTest::mouseClick(button, Qt::LeftButton);
            } else if (way == 1) {
                const QPoint title(dock->width() / 3, dock->style()->pixelMetric(QStyle::PM_TitleBarHeight) / 2);
                QTest::mouseDClick(dock, Qt::LeftButton, {}, title);
            } else {
                // The menu acts on the tool in front: this one brought forward first.
                for (const ToolRow& row : ToolRows())
                    if (ToolWidget(row.id) == companion) Workbench()->Open(row);
                Workbench()->acFloat->trigger();
            }
            return;
        }
        if (companion == HelpWindow() && pick < 6) {
            static const QStringList examples = [] {
                QStringList names;
                for (const GuideStep& step : GuideSteps())
                    if (!names.contains(step.example)) names << step.example;
                return names;
            }();
            // A tool's example too: the tool brought forward with its fields typed.
            static const QStringList toolExamples = [] {
                QStringList names;
                for (const GuideToolExample& example : GuideToolExamples()) names << example.example;
                return names;
            }();
            const QString link = Below(4) == 0 ? QStringLiteral("guide.en.md")
                                 : Below(3) == 0 ? QStringLiteral("guide.ru.md")
                                 : Below(6) == 0 ? QStringLiteral("#tool-") + OneOf(toolExamples)
                                 : (Below(4) == 0 ? QStringLiteral("#diagram-") : QStringLiteral("#setup-")) + OneOf(examples);
            what_ = QStringLiteral("guide link %1").arg(link);
            setUp_ = true;
            HelpWindow()->FollowLink(QUrl(link));
            return;
        }
        if (auto* system = qobject_cast<TSystemWindow*>(companion); system && pick < 7) {
            TypeIntoTheGrid(*system);
            return;
        }
        if (companion == ToolWidget(QStringLiteral("elements")) && pick < 8) {
            // The elements' fields typed as a learner types values with
            // units, now and then wrong or zero, and worked out by Enter.
            static const QStringList values = {
                "31,8 мГн", "31.8 mH", "100 мкФ", "0,47 µF", "50 Гц",
                "0", "0 Hz", "2 кОм", "5 Гн", "31,8 м", "1E4930 ГОм",
                "−1 Ф", "1e-4940 F", "", " ", "3,18E-2 H", "‏50​"};
            QList<QLineEdit*> edits = companion->findChildren<QLineEdit*>();
            edits.removeIf([](QLineEdit* edit) { return !edit->isVisible(); });
            if (!edits.isEmpty()) {
                QLineEdit* edit = OneOf(edits);
                const QString text = Below(3) == 0 ? RandomText() : OneOf(values);
                what_ = QStringLiteral("typing '%1' into %2 of the elements").arg(text.left(40), edit->objectName());
                ++elementsTyped;
                edit->setFocus();
                edit->selectAll();
                QTest::keyClick(edit, Qt::Key_Delete);
                for (const QChar c : text)
                    QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
                if (Below(2)) QTest::keyClick(edit, Qt::Key_Return);
                return;
            }
        }
        if (pick < 9) {
            QList<QAbstractButton*> buttons = companion->findChildren<QAbstractButton*>();
            buttons.removeIf([](QAbstractButton* button) { return !button->isVisible(); });
            if (!buttons.isEmpty()) {
                QAbstractButton* button = OneOf(buttons);
                what_ = QStringLiteral("clicking %1 in %2").arg(button->objectName(), companion->objectName());
                // A button's menu (the record's copies) opens in a loop of its
                // own: an entry of it is chosen by the keys, as a user would.
                const int downs = int(Below(3));
                QTimer::singleShot(50, [downs] {
                    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                        for (int i = 0; i <= downs; ++i) QTest::keyClick(menu, Qt::Key_Down);
                        QTest::keyClick(menu, Qt::Key_Return);
                    }
                });
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        }
        if (pick < 11) {
            static const QList<QKeySequence> keys = {QKeySequence(Qt::Key_Escape), QKeySequence::Copy,
                                                     QKeySequence(Qt::Key_Down), QKeySequence(Qt::Key_PageDown),
                                                     QKeySequence(Qt::Key_Tab),
                                                     // the quantities' put into number 1 / 2
                                                     QKeySequence(Qt::CTRL | Qt::Key_1), QKeySequence(Qt::CTRL | Qt::Key_2)};
            const QKeySequence key = OneOf(keys);
            QWidget* focus = companion->focusWidget() ? companion->focusWidget() : companion;
            what_ = QStringLiteral("key %1 in %2").arg(key.toString(), companion->objectName());
            QTest::keySequence(focus, key);
            return;
        }
        // The window it stands in moved or resized as a user would; the desk
        // leaves it there after.
        QWidget* window = companion->window();
        const QRect screen = window->screen()->availableGeometry();
        what_ = QStringLiteral("moving %1").arg(window->objectName());
        if (Below(2)) window->move(screen.left() + Below(std::max(1, screen.width() / 2)), screen.top() + Below(std::max(1, screen.height() / 2)));
        else window->resize(360 + Below(std::max(1, screen.width() - 360)), 300 + Below(std::max(1, screen.height() - 300)));
    }

    // The system of equations: a cell typed as a learner types one (a whole
    // number, a name, or anything), the order changed now and then, and
    // solved with Ctrl+Enter from the cell.
    void TypeIntoTheGrid(TSystemWindow& system)
    {
        if (Below(8) == 0) {
            what_ = QStringLiteral("the order of the system");
            system.spOrder->setFocus();
            QTest::keyClick(system.spOrder, Below(2) ? Qt::Key_Up : Qt::Key_Down);
            return;
        }
        static const QStringList names = {"I11", "I22", "E1", "Z1", "Z_1", "Е1", "j", "j2"};
        static const QStringList joins = {" + ", "-", "−", "·", "*", "/", "÷", "×", " ", ""};
        const int row = Below(system.Grid->rowCount()), column = Below(system.Grid->columnCount());
        QString text = Below(3) == 0 ? RandomText() : RandomWholeNumber();
        if (Below(3) == 0) text = OneOf(names) + OneOf(joins) + text;
        ++cellsTyped;
        what_ = QStringLiteral("typing '%1' into the system's cell %2, %3").arg(text.left(80)).arg(row).arg(column);
        system.Grid->setFocus();
        system.Grid->setCurrentCell(row, column);
        QTest::keyClick(system.Grid, Qt::Key_Return);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (!editor || !system.Grid->isAncestorOf(editor)) return;
        editor->selectAll();
        editor->insert(text);
        QTest::keyClick(editor, Qt::Key_Return, Below(3) == 0 ? Qt::ControlModifier : Qt::NoModifier);
    }

    void ChangeTheLocale()
    {
        static const QList<QByteArray> locales = {"C.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8", "de_CH.UTF-8"};
        const QByteArray locale = OneOf(locales);
        what_ = QStringLiteral("locale %1").arg(QString::fromLatin1(locale));
        SwitchUserLocale(locale);
        ++localeChanges;
    }

    // A whole number as a learner types one on a line, or something like it.
    QString RandomWholeNumber()
    {
        static const QStringList signs = {"+", "-", "−", " + ", " - ", " − ", ""};
        static const QStringList angles = {"∠", "<", " ∠ ", "∠∠", "j"};
        static const QStringList units = {"", "", "°", " deg", "deg", " рад", " rad", "rad", " град", " Ом"};
        const auto part = [this] { return Below(6) == 0 ? RandomText() : RandomText().remove(u'-'); };
        QString text;
        switch (Below(4)) {
        case 0: text = part() + OneOf(signs) + QStringLiteral("j") + part(); break;
        case 1: text = part() + OneOf(signs) + part() + QStringLiteral("j"); break;
        case 2: text = OneOf(signs) + QStringLiteral("j") + part(); break;
        default: text = part() + OneOf(angles) + part() + OneOf(units); break;
        }
        return Below(8) == 0 ? u'(' + text + u')' : text;
    }

    // The record window opened with F3 from wherever the focus is, a text
    // typed into its entry line and written into number 1 or 2: the panel's
    // two fields of the form read must then hold exactly the texts the
    // entry line's reader gives, and a text it refuses writes nothing and
    // says why. Escape closes the window again.
    void TypeIntoTheEntryLine()
    {
        what_ = QStringLiteral("F3");
        // Keys reach a window the user has brought forward, which the
        // offscreen platform does after a box only when the program asks.
        Form1->activateWindow();
        if (!QTest::qWaitFor([] { return QApplication::activeWindow() == Form1; }, 1000)) return;
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : Form1, Qt::Key_F3);
        if (!RecordWindow() || !RecordWindow()->isVisible() ||
            !QTest::qWaitFor([] { return QApplication::activeWindow() == RecordWindow()->window(); }, 1000)) {
            Finding(QStringLiteral("F3 brought no record window forward"));
            return;
        }
        QLineEdit* line = RecordWindow()->edEntry;
        const QString text = Below(3) ? RandomWholeNumber() : RandomText();
        what_ = QStringLiteral("typing '%1' into the entry line").arg(text.left(80));
        line->setFocus();
        line->selectAll();
        QTest::keyClick(line, Qt::Key_Delete);
        TypeKeys(line, text);
        const QString typed = line->text();
        const int panel = Below(2);
        const EntryReading reading = ReadNumberEntry(AsTheEntryLineReads(typed).toStdString(),
                                                     Form1->chDeg->isChecked(), Application()->LocaleSeparators());
        const qsizetype steps = WorkLog()->Steps().size();
        what_ = QStringLiteral("entry line '%1' into number %2").arg(typed.left(80)).arg(panel + 1);
        QTest::mouseClick(panel ? RecordWindow()->btEntry2 : RecordWindow()->btEntry1, Qt::LeftButton);
        TFrame2* frame = panel ? Form1->Frame22 : Form1->Frame21;
        ++entriesTyped;
        entriesRead += reading.Ok();
        if (reading.Ok()) {
            const bool exponential = reading.number.form == NumberForm::Exponential;
            QLineEdit* first = exponential ? frame->edAbs : frame->edReal;
            QLineEdit* second = exponential ? frame->edPwr : frame->edImg;
            if (first->text().toStdString() != reading.number.first ||
                second->text().toStdString() != reading.number.second)
                Finding(QStringLiteral("the entry line wrote %1 | %2")
                            .arg(first->text().left(80), second->text().left(80)));
            entryWritten_[first] = first->text();
            entryWritten_[second] = second->text();
            if (WorkLog()->Steps().size() != steps + 1) Finding(QStringLiteral("the entry line's number not recorded"));
        } else {
            if (RecordWindow()->lbEntryMessage->text().isEmpty()) Finding(QStringLiteral("refused without a word"));
            if (WorkLog()->Steps().size() != steps) Finding(QStringLiteral("a refused text recorded"));
        }
        QTest::keyClick(line, Qt::Key_Escape);
        if (RecordWindow()->isVisible()) Finding(QStringLiteral("Escape left the record window open"));
        Form1->activateWindow();
        if (!QTest::qWaitFor([] { return QApplication::activeWindow() == Form1; }, 1000))
            Finding(QStringLiteral("the main window does not come back"));
    }

    void Answer(QPointer<QWidget> window)
    {
        if (!window || !window->isVisible()) return;
        if (const std::uint16_t faults = float_state::PendingX87Faults())
            Finding(QStringLiteral("x87 flags %1 pending as a box opens").arg(faults, 0, 16));
        // The user answers a box once it stands in front. The window system
        // brings it there a moment after it is shown; a key pressed before
        // goes to the window that was in front (a floating tool, whose
        // Escape closes it), which no user's key can do with the box seen.
        if (!QTest::qWaitFor([&window] { return !window || QApplication::activeWindow() == window; }, 1000)) {
            Finding(QStringLiteral("a box did not come in front"));
            return;
        }
        if (!window->isVisible()) return;
        if (auto* box = qobject_cast<QMessageBox*>(window); box && box->buttons().size() > 1) {
            // A tool's question (the record's "clear?"): answered either way.
            ++boxes[QStringLiteral("question")];
            QTest::mouseClick(OneOf(box->buttons()), Qt::LeftButton);
        } else if (auto* box = qobject_cast<QMessageBox*>(window)) {
            const QString text = box->text();
            QString kind = QStringLiteral("joke box");
            if (box->icon() == QMessageBox::Critical) {
                kind = QStringLiteral("error box");
                const char* failure = text.endsWith(QStringLiteral("is not a valid floating point value."))
                                          ? "conversion error"
                                      : text == u"Floating point division by zero." ? "division by zero"
                                      : text == u"Invalid floating point operation." ? "invalid operation"
                                      : text == u"Floating point overflow."          ? "overflow"
                                                                                     : nullptr;
                if (!failure) Finding(QStringLiteral("error box says %1").arg(text.left(200)));
                ++boxes[QStringLiteral("error box: ") + QLatin1String(failure ? failure : "other")];
            } else if (text != u"Ха! Щас! Мечтай!") {
                Finding(QStringLiteral("box says %1").arg(text.left(200)));
            }
            ++boxes[kind];
            if (box->windowTitle() != u"Phasorix") Finding(QStringLiteral("box caption %1").arg(box->windowTitle()));
            const QRect screen = box->screen()->availableGeometry();
            if (!screen.contains(box->frameGeometry()))
                Finding(QStringLiteral("box does not fit the screen: %1,%2 %3x%4 on %5x%6")
                            .arg(box->frameGeometry().x()).arg(box->frameGeometry().y())
                            .arg(box->frameGeometry().width()).arg(box->frameGeometry().height())
                            .arg(screen.width()).arg(screen.height()));
            switch (Below(4)) {
            case 0: QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton); break;
            case 1: QTest::keyClick(box, Qt::Key_Return); break;
            case 2: QTest::keyClick(box->button(QMessageBox::Ok), Qt::Key_Space); break;
            default: QTest::keyClick(box, Qt::Key_Escape); break;
            }
        } else if (window == AboutBox) {
            ++boxes[QStringLiteral("About dialog")];
            // Escape does nothing here.
            if (Below(4) == 0) {
                QTest::keyClick(AboutBox, Qt::Key_Escape);
                if (!AboutBox->isVisible()) Finding(QStringLiteral("Escape closed the About dialog"));
            }
            switch (Below(3)) {
            case 0: QTest::mouseClick(AboutBox->OKButton, Qt::LeftButton); break;
            case 1: QTest::keyClick(AboutBox, Qt::Key_Return); break;
            default: AboutBox->windowHandle()->close(); break;
            }
        } else if (auto* dialog = qobject_cast<QDialog*>(window.data());
                   dialog && dialog->window() != Form1 && dialog->parentWidget() && dialog->parentWidget()->window() != Form1) {
            // A companion's own dialog (where to save, how to print): the
            // user thinks better of it.
            ++boxes[QStringLiteral("companion's dialog")];
            dialog->reject();
        } else {
            Finding(QStringLiteral("an unknown window opened: %1").arg(window->metaObject()->className()));
        }
        if (window && window->isVisible()) {
            const auto* box = qobject_cast<QMessageBox*>(window.data());
            Finding(QStringLiteral("a box would not close: %1 '%2'")
                        .arg(QString::fromLatin1(window->metaObject()->className()),
                             box ? box->text().left(80) : window->windowTitle()));
            if (auto* dialog = qobject_cast<QDialog*>(window.data())) dialog->done(0);
        }
    }

    // What an action writes into a field is a number in its number form:
    // digits grouped by the thousands separator and the decimal separator,
    // or the scientific form. Never INF or NAN.
    bool IsWrittenNumber(const QString& text) const
    {
        const Separators separators = Application()->LocaleSeparators();
        const QString decimal = QRegularExpression::escape(QString::fromStdString(separators.decimal));
        const QString thousands = QRegularExpression::escape(QString::fromStdString(separators.thousands));
        const QString integer =
            thousands.isEmpty() ? QStringLiteral("(0|[1-9][0-9]*)") : QStringLiteral("(0|[1-9][0-9]{0,2}(%1[0-9]{3})*)").arg(thousands);
        const QRegularExpression number(QStringLiteral("^-?%1(%2[0-9]+)?$|^-?[1-9](%2[0-9]*[1-9])?E[1-9][0-9]*$")
                                            .arg(integer, decimal));
        return number.match(text).hasMatch();
    }

    // The texts and settings as they stood before the event.
    QString Before() const
    {
        QStringList texts;
        for (QLineEdit* edit : fields_)
            texts << QStringLiteral("%1.%2='%3'%4")
                         .arg(edit->parentWidget()->parentWidget()->objectName(), edit->objectName(),
                              known_.value(edit).size() > 80
                                  ? known_.value(edit).left(40) + QStringLiteral("…") + known_.value(edit).right(40)
                                  : known_.value(edit),
                              known_.value(edit).size() > 80
                                  ? QStringLiteral(" (%1 characters)").arg(known_.value(edit).size())
                                  : QString());
        for (QLineEdit* spin : spins_) texts << QStringLiteral("%1='%2'").arg(spin->objectName(), known_.value(spin).left(80));
        texts << QStringLiteral("chDeg=%1").arg(Form1->chDeg->isChecked());
        texts << QStringLiteral("decimal '%1' thousands '%2'")
                     .arg(QString::fromStdString(Application()->LocaleSeparators().decimal),
                          QString::fromStdString(Application()->LocaleSeparators().thousands));
        texts << QStringLiteral("boxes %1").arg(boxes.value(QStringLiteral("error box")));
        return texts.join(QStringLiteral("; "));
    }

    void Check()
    {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            Finding(QStringLiteral("a box stayed open: %1").arg(modal->metaObject()->className()));
            if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->done(0);
        }
        if (const std::uint16_t faults = float_state::PendingX87Faults())
            Finding(QStringLiteral("x87 flags %1 pending after an event on %2").arg(faults, 0, 16).arg(Before()));
        // SSE's sticky flags are no part of the floating-point state: Qt's own
        // double arithmetic raises them as it may, and the windows beside the
        // main one lay out text and pictures with it. With none of them open,
        // nothing of ours or Qt's raises them on the main window.
        // Any window beside the main one counts: the workbench with any of
        // its tools (the quantities' file dialogs raise them too).
        bool companionOpen = false;
        for (const QWidget* window : QApplication::topLevelWidgets())
            companionOpen = companionOpen || (window != Form1 && window->isVisible());
        if (const int faults = std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW); faults && !companionOpen)
            Finding(QStringLiteral("floating-point flags %1 pending").arg(faults, 0, 16));
        if (const float_state::State state = float_state::Read(); state != state_)
            Finding(QStringLiteral("floating-point state: %1").arg(QString::fromStdString(float_state::Describe(state))));
        if (float_state::SseControl() != sseControl_) Finding(QStringLiteral("MXCSR %1").arg(float_state::Mxcsr(), 0, 16));
        // Any flag found was raised by this event alone.
        std::feclearexcept(FE_ALL_EXCEPT);

        if (!Form1->isVisible()) {
            if (what_.endsWith(QStringLiteral("Form1.Button3")) || what_.startsWith(QStringLiteral("key"))) {
                // "Закрыть" ended the program; the user starts it again.
                ++closes;
                Form1->show();
            } else {
                Finding(QStringLiteral("the main window went away"));
                Form1->show();
            }
        }
        if (!Form1->isEnabled()) Finding(QStringLiteral("the main window is disabled"));

        CheckPuts();
        for (QLineEdit* edit : fields_) {
            const QString text = edit->text();
            if (text == known_.value(edit) || edit == userTyped_ || setUp_) continue;
            // Written by the entry line, and checked there.
            if (entryWritten_.contains(edit) && entryWritten_.value(edit) == text) continue;
            // Put into the panel from a step, the entry line or a quantity:
            // the exact texts its source holds, checked in CheckPuts.
            if (putWritten_.contains(edit) && putWritten_.value(edit) == text) continue;
            ++writesChecked;
            if (!IsWrittenNumber(text)) Finding(QStringLiteral("%1 written as '%2'").arg(edit->objectName(), text.left(200)));
        }
        for (QLineEdit* spin : spins_) {
            const QString text = spin->text();
            if (text == known_.value(spin) || spin == userTyped_ || setUp_) continue;
            ++writesChecked;
            static const QRegularExpression value(QStringLiteral("^([0-9]|1[0-2])$"));
            if (!value.match(text).hasMatch())
                Finding(QStringLiteral("%1 written as '%2'").arg(spin->objectName(), text.left(200)));
        }
        writtenSpin_ = nullptr;
        setUp_ = false;
        entryWritten_.clear();
        putWritten_.clear();
        Remember();
    }

    // Every number put into number 1 or 2 goes through the work log as a
    // step of its own (the record's put-back and entry line, the quantities'
    // Ctrl+1/Ctrl+2 and «В число 1/2», the system's unknowns). Such a put
    // writes what its source holds, not a number the program formats, and
    // may be a junk text the learner once typed: so its two fields must hold
    // exactly its source's texts: an operand or result of the step it came
    // from, the entry line's text as its reader takes it, the quantity's own
    // texts.
    void CheckPuts()
    {
        static const char* const kNames[] = {"edAbs", "edPwr", "edReal", "edImg"};
        // Steps are numbered anew after the record is cleared.
        const QList<WorkStep>& steps = WorkLog()->Steps();
        if (steps.size() < stepsSeen_) stepsSeen_ = 0;
        for (; stepsSeen_ < steps.size(); ++stepsSeen_) {
            const WorkStep& step = steps.at(stepsSeen_);
            if (step.put == PutSource::None) continue;
            ++putsChecked;
            if (step.panel < 0 || step.panel > 1 || step.written.size() != 2 ||
                step.written[0].panel != step.panel || step.written[1].panel != step.panel) {
                Finding(QStringLiteral("a put wrote %1 fields").arg(step.written.size()));
                continue;
            }
            const FieldText& first = step.written[0];
            const FieldText& second = step.written[1];
            const bool exponential = first.field == Field::Abs;
            if (first.field != (exponential ? Field::Abs : Field::Real) ||
                second.field != (exponential ? Field::Pwr : Field::Img)) {
                Finding(QStringLiteral("a put wrote fields %1, %2").arg(int(first.field)).arg(int(second.field)));
                continue;
            }
            const QString source = SourceOf(step, exponential, first.text, second.text);
            if (!source.isEmpty()) {
                Finding(QStringLiteral("put %1 | %2 into number %3: %4")
                            .arg(first.text.left(80), second.text.left(80)).arg(step.panel + 1).arg(source));
                continue;
            }
            for (const FieldText* written : {&first, &second}) {
                auto* edit = Panel(step.panel + 1)->findChild<QLineEdit*>(QString::fromLatin1(kNames[int(written->field)]));
                if (edit) putWritten_[edit] = written->text;
            }
        }
    }

    // The entry line's text as its reader takes it: the invisible marks a
    // paste brings along left out, and one apostrophe before the number
    // dropped (the record's table puts one before a cell a spreadsheet would
    // take for a formula, and a learner pastes such a cell back).
    static QString AsTheEntryLineReads(const QString& line)
    {
        QString typed = QString::fromStdString(WithoutInvisibleFormatting(line.toStdString()));
        qsizetype start = 0;
        while (start < typed.size() && typed.at(start) == u' ') ++start;
        if (start < typed.size() && typed.at(start) == u'\'') typed.remove(start, 1);
        return typed;
    }

    // Empty where the put's texts are exactly its source's; otherwise why not.
    static QString SourceOf(const WorkStep& step, bool exponential, const QString& first, const QString& second)
    {
        switch (step.put) {
        case PutSource::Step: {
            const WorkStep* from = nullptr;
            for (const WorkStep& earlier : WorkLog()->Steps())
                if (earlier.number == step.from) from = &earlier;
            if (!from) return QStringLiteral("no step %1 to take it from").arg(step.from);
            if (from->tool) {
                for (const QList<ToolValue>* values : {&from->tool->results, &from->tool->inputs})
                    for (const ToolValue& value : *values)
                        if (value.first == first && value.second == second) return {};
                return QStringLiteral("no value of tool step %1").arg(step.from);
            }
            // An operand as it was read or the result as it was written: the
            // last text of each of one panel's two fields of that form.
            const Field fields[] = {exponential ? Field::Abs : Field::Real, exponential ? Field::Pwr : Field::Img};
            for (const QList<FieldText>* list : {&from->read, &from->written})
                for (int panel = 0; panel < int(kPanelCount); ++panel) {
                    std::optional<QString> texts[2];
                    for (const FieldText& field : *list)
                        for (int i = 0; i < 2; ++i)
                            if (field.panel == panel && field.field == fields[i]) texts[i] = field.text;
                    if (texts[0] == first && texts[1] == second) return {};
                }
            return QStringLiteral("no number of step %1").arg(step.from);
        }
        case PutSource::EntryLine: {
            const EntryReading reading = ReadNumberEntry(AsTheEntryLineReads(step.typed).toStdString(), step.degrees,
                                                         Application()->LocaleSeparators());
            if (!reading.Ok()) return QStringLiteral("the entry line's '%1' refused").arg(step.typed.left(80));
            if ((reading.number.form == NumberForm::Exponential) != exponential ||
                reading.number.first != first.toStdString() || reading.number.second != second.toStdString())
                return QStringLiteral("the entry line's '%1' reads otherwise").arg(step.typed.left(80));
            return {};
        }
        case PutSource::Quantity: {
            const NamedQuantity* quantity = Quantities() ? Quantities()->Find(step.typed) : nullptr;
            if (!quantity) return QStringLiteral("no quantity '%1'").arg(step.typed.left(80));
            const NumberTexts& texts = quantity->number.texts;
            if ((texts.form == NumberForm::Exponential) != exponential || texts.first != first.toStdString() ||
                texts.second != second.toStdString())
                return QStringLiteral("quantity '%1' holds other texts").arg(step.typed.left(80));
            return {};
        }
        case PutSource::None: break;
        }
        return QStringLiteral("no source");
    }

    void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    std::mt19937_64 random_;
    QList<QLineEdit*> fields_;
    QList<QLineEdit*> spins_;
    QList<QAbstractButton*> buttons_;
    QHash<QLineEdit*, QString> known_;
    QLineEdit* userTyped_ = nullptr;
    bool setUp_ = false;  // the guide wrote the fields, as typing would
    QHash<QLineEdit*, QString> entryWritten_;
    QHash<QLineEdit*, QString> putWritten_;  // by a put, checked against its source
    qsizetype stepsSeen_ = 0;                 // of the work log's steps
    TSpinEdit* writtenSpin_ = nullptr;
    float_state::State state_;
    std::uint32_t sseControl_ = 0;
    qint64 event_ = 0;
    QString what_;
};

}  // namespace

class MonkeyTest : public WindowTest {
    Q_OBJECT

private slots:
    void randomUserNeverBreaksTheWindow()
    {
        const auto seed = static_cast<std::uint64_t>(FromEnvironment("PHASORIX_MONKEY_SEED", 1));
        const qint64 events = FromEnvironment("PHASORIX_MONKEY_EVENTS", 5000);
        constexpr qint64 kBatch = 500;
        const float_state::State state = float_state::Read();
        QVERIFY2(float_state::IsEstablished(state), float_state::Describe(state).c_str());

        Monkey monkey(seed);
        QElapsedTimer clock;
        clock.start();
        for (qint64 event = 1; event <= events && monkey.findings.size() < 50; ++event) {
            monkey.Step(event);
            if (event % kBatch == 0 || event == events) {
                monkey.Probe();
                QCoreApplication::processEvents();
            }
        }

        QStringList boxes;
        for (auto kind = monkey.boxes.cbegin(); kind != monkey.boxes.cend(); ++kind)
            boxes << QStringLiteral("%1 %2").arg(kind.key()).arg(kind.value());
        // Printed directly: the offscreen platform's warnings on every box
        // would use up Qt Test's allowance of messages on a long run.
        std::printf("Monkey: seed %llu, %lld events in %.1f s; field writes checked %lld; closed and reopened %d; "
                    "locale changes %d; companion events %d; entry line %d (%d read); puts %d; elements typed %d; system's cells typed %d; boxes: %s\n",
                    static_cast<unsigned long long>(seed), events, clock.elapsed() / 1000.0, monkey.writesChecked,
                    monkey.closes, monkey.localeChanges, monkey.companionEvents, monkey.entriesTyped,
                    monkey.entriesRead, monkey.putsChecked, monkey.elementsTyped, monkey.cellsTyped, qPrintable(boxes.join(QStringLiteral(", "))));
        std::fflush(stdout);
        QVERIFY2(monkey.findings.isEmpty(), qPrintable(QStringLiteral("seed %1:\n").arg(seed) +
                                                       monkey.findings.join(u'\n')));
    }
};

PHASORIX_UI_TEST_MAIN(MonkeyTest)
#include "MonkeyTest.moc"
