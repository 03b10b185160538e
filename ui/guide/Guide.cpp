#include "Guide.h"

#include <QFile>
#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <utility>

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

// Each row of the built-in table `name` (its heading, comments and empty
// lines skipped), with its line's number; the program stops where the table
// is not built in or a row has not `columns` cells, a fault of the build.
void ForEachRow(const char* name, int columns, const std::function<void(const QStringList&, int)>& row)
{
    QFile file(QLatin1String(kGuideFolder) + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly)) qFatal("%s of the guide is not built in", name);
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        if (line.isEmpty() || line.startsWith(u'#') || line.startsWith(QStringLiteral("example\t"))) continue;
        const int number = int(i + 1);
        const QStringList cells = line.split(u'\t');
        if (cells.size() != columns) qFatal("%s:%d: %d columns", name, number, int(cells.size()));
        row(cells, number);
    }
}

}  // namespace

QList<GuideStep> GuideSteps()
{
    QList<GuideStep> steps;
    ForEachRow("guide-examples.tsv", 7, [&steps](const QStringList& cells, int number) {
        steps << GuideStep{cells[0], cells[1], ParseAssignments(cells[2], number), cells[3],
                           ParseAssignments(cells[4], number), cells[5], cells[6], number};
    });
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

bool SetUpExample(const QString& example, const QString& language, const std::array<NumberPanel*, 3>& panels,
                  FormatControls& format)
{
    const QList<GuideStep> steps = GuideSteps();
    const auto first = std::find_if(steps.cbegin(), steps.cend(), [&](const GuideStep& step) {
        return step.example == example && (step.language == u'*' || step.language == language);
    });
    if (first == steps.cend()) return false;

    // The data names the main window's controls by their paths: a panel's
    // field ("Frame21.edAbs": Frame21 to Frame23 are number 1, number 2 and
    // the answer) or a Format setting ("chDeg", "spPre", "spDig").
    static const QList<std::pair<QString, Field>> fields{{QStringLiteral("edAbs"), Field::Abs},
                                                         {QStringLiteral("edPwr"), Field::Pwr},
                                                         {QStringLiteral("edReal"), Field::Real},
                                                         {QStringLiteral("edImg"), Field::Img}};
    for (const GuideAssignment& assignment : first->set) {
        // The first step states the whole state in texts of its own; a copy
        // from another field has nothing to copy from yet.
        if (assignment.copy) continue;
        if (assignment.control == u"chDeg") {
            format.SetDegrees(assignment.text == u"1");
        } else if (assignment.control == u"spPre" || assignment.control == u"spDig") {
            bool ok = false;
            const int value = assignment.text.toInt(&ok);
            if (!ok) continue;
            if (assignment.control == u"spPre") format.SetPrecision(value);
            else format.SetDigits(value);
        } else {
            const QStringList path = assignment.control.split(u'.');
            if (path.size() != 2 || !path[0].startsWith(QStringLiteral("Frame2"))) continue;
            const int panel = path[0].mid(6).toInt() - 1;
            const auto field = std::find_if(fields.cbegin(), fields.cend(), [&](const auto& f) { return f.first == path[1]; });
            if (panel < 0 || panel > 2 || field == fields.cend()) continue;
            const bool bothGuides = first->language == u'*';
            const QString text = bothGuides ? LocalizedNumberText(assignment.text, format.LocaleSeparators()) : assignment.text;
            panels[std::size_t(panel)]->SetText(field->second, text.toStdString());
        }
    }
    return true;
}

QList<GuideToolExample> GuideToolExamples()
{
    QList<GuideToolExample> examples;
    ForEachRow("guide-tools.tsv", 6, [&examples](const QStringList& cells, int number) {
        examples << GuideToolExample{cells[0], cells[1], cells[2], ParseAssignments(cells[3], number), cells[4],
                                     ParseAssignments(cells[5], number), number};
    });
    return examples;
}

const GuideToolExample* FindToolExample(const QList<GuideToolExample>& examples, const QString& example,
                                        const QString& language)
{
    for (const GuideToolExample& row : examples)
        if (row.example == example && row.language == language) return &row;
    return nullptr;
}

void SetUpToolFormat(const GuideToolExample& example, FormatControls& format)
{
    for (const GuideAssignment& assignment : example.set) {
        if (assignment.control == u"chDeg") format.SetDegrees(assignment.text == u"1");
        else if (assignment.control == u"spPre") format.SetPrecision(assignment.text.toInt());
        else if (assignment.control == u"spDig") format.SetDigits(assignment.text.toInt());
    }
}

}  // namespace phasorix
