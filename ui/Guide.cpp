#include "Guide.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QShortcut>
#include <QWidget>

#include <algorithm>

#include "Application.h"
#include "Controls.h"
#include "HelpWindow.h"
#include "Unit1.h"

namespace phasorix {

QString GuideLanguage(const QLocale& locale)
{
    // The user's languages in the user's order (LANGUAGE, then LC_ALL,
    // LC_MESSAGES, LANG), as Qt's own translations take them; the first with
    // a guide decides. Anyone else reads the English one.
    for (const QString& name : locale.uiLanguages()) {
        const QLocale::Language language = QLocale(name).language();
        if (language == QLocale::Russian) return QStringLiteral("ru");
        if (language == QLocale::English) return QStringLiteral("en");
    }
    return QStringLiteral("en");
}

QString GuidePath(const QString& language)
{
    return QLatin1String(kGuideFolder) + QStringLiteral("guide.%1.md").arg(language);
}

namespace {

QList<GuideAssignment> ParseAssignments(const QString& cell, int line)
{
    QList<GuideAssignment> assignments;
    for (const QString& item : cell.split(QStringLiteral("; "), Qt::SkipEmptyParts)) {
        const qsizetype equals = item.indexOf(u'=');
        if (equals < 0) qFatal("guide-examples.tsv:%d: no \"=\" in %s", line, qPrintable(item));
        GuideAssignment assignment{item.left(equals), item.mid(equals + 1)};
        if (assignment.text.startsWith(u'^')) {
            assignment.copy = true;
            assignment.text.remove(0, 1);
        }
        assignments << assignment;
    }
    return assignments;
}

}  // namespace

QWidget* MainWindowControl(const QString& path)
{
    QWidget* widget = Form1;
    for (const QString& name : path.split(u'.')) {
        widget = widget ? widget->findChild<QWidget*>(name) : nullptr;
        if (!widget) return nullptr;
    }
    return widget;
}

QList<GuideStep> GuideSteps()
{
    QFile file(QLatin1String(kGuideFolder) + QStringLiteral("guide-examples.tsv"));
    if (!file.open(QIODevice::ReadOnly)) qFatal("the guide's examples are not built in");
    QList<GuideStep> steps;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        if (line.isEmpty() || line.startsWith(u'#') || line.startsWith(QStringLiteral("example\t"))) continue;
        const int number = int(i + 1);
        const QStringList cells = line.split(u'\t');
        if (cells.size() != 7) qFatal("guide-examples.tsv:%d: %d columns", number, int(cells.size()));
        steps << GuideStep{cells[0], cells[1], ParseAssignments(cells[2], number), cells[3],
                           ParseAssignments(cells[4], number), cells[5], cells[6], number};
    }
    return steps;
}

QString LocalizedNumberText(const QString& text, const Separators& separators)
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

bool SetUpExample(const QString& example, const QString& language)
{
    if (!Form1) return false;
    const QList<GuideStep> steps = GuideSteps();
    const auto first = std::find_if(steps.cbegin(), steps.cend(), [&](const GuideStep& step) {
        return step.example == example && (step.language == u'*' || step.language == language);
    });
    if (first == steps.cend()) return false;

    for (const GuideAssignment& assignment : first->set) {
        QWidget* control = MainWindowControl(assignment.control);
        // The first step states the whole state in texts of its own; a copy
        // from another field has nothing to copy from yet.
        if (!control || assignment.copy) continue;
        if (auto* check = qobject_cast<QCheckBox*>(control)) {
            check->setChecked(assignment.text == u"1");
        } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            const bool bothGuides = first->language == u'*';
            edit->setText(bothGuides ? LocalizedNumberText(assignment.text, Application()->LocaleSeparators())
                                     : assignment.text);
        }
    }
    // Mode's Tag is 0 while the window is compact.
    if (Form1->Button1->Tag == 0) Form1->Button1Click(Form1->Button1);
    Form1->raise();
    Form1->activateWindow();
    return true;
}

void WatchGuideKey(QWidget* window)
{
    // An application shortcut: F1 works wherever the focus is, in an edit, a
    // spin edit or the help window itself, none of which use the key.
    auto* key = new QShortcut(QKeySequence(Qt::Key_F1), window);
    key->setContext(Qt::ApplicationShortcut);
    QObject::connect(key, &QShortcut::activated, window, [] { ShowHelpWindow(); });
}

}  // namespace phasorix
