// The guide for learners (docs/guide.ru.md, docs/guide.en.md) and the worked
// examples its numbers come from (docs/guide-examples.tsv), both compiled
// into the program: which language a reader gets, the examples' data and the
// starting state an example puts the main window into.
#pragma once

#include <QList>
#include <QString>

#include <array>

#include "Engine.h"

class QLocale;

namespace phasorix {

// Where the guides and their pictures lie in the program's resources. A
// guide links its pictures as guide/NAME.png, relative to itself.
inline constexpr const char* kGuideFolder = ":/docs/";

// The guide's language for a reader of `locale`: "ru" when the first of the
// user's languages that has a guide is Russian, "en" otherwise.
QString GuideLanguage(const QLocale& locale);

// The resource path of the guide in `language`, ":/docs/guide.ru.md".
QString GuidePath(const QString& language);

// One "control=text" of the data: `control` is a path from the main window
// ("Frame21.edAbs", "chDeg", "spPre"). With `copy`, `text` names the field
// whose text is typed, as it stands at that moment.
struct GuideAssignment {
    QString control;
    QString text;
    bool copy = false;
};

// One row of the data: a step of a worked example (the file's header says
// what each column holds).
struct GuideStep {
    QString example;
    QString language;  // "*" for both guides, or "ru" or "en"
    QList<GuideAssignment> set;
    QString press;
    QList<GuideAssignment> writes;
    QString box;
    QString picture;
    int line = 0;
};

// Every row of docs/guide-examples.tsv, in the file's order. A row that
// cannot be read ends the program with its line number: the file is built
// in and checked by the tests.
QList<GuideStep> GuideSteps();

// The data's rows for both guides are written as the program writes under
// an English locale; under another locale the same digits carry that
// locale's separators ("1,759.0000" is "1 759,0000" in Russian).
QString LocalizedNumberText(const QString& text, const Separators& separators);

// Puts the main window into the starting state of worked example `example`
// of the guide in `language`: every field of the three panels (`panels`,
// number 1, number 2 and the answer), Градусы, Точность and Знаков as the
// example's first step sets them, in the numbers of the user's locale. It
// presses nothing. False when there is no such example.
bool SetUpExample(const QString& example, const QString& language, const std::array<NumberPanel*, 3>& panels,
                  FormatControls& format);

// A worked example of a tool beside the calculator (docs/guide-tools.tsv):
// the Format settings and the tool's fields it sets (by their object
// names: "edR"), the button pressed, and what the tool then shows ("Z.
// algebraic=30,0000 − j0,8301 Ом": the result's row and its column). Written
// as under its guide's own locale, units spelt in its language.
struct GuideToolExample {
    QString example;
    QString language;  // "ru" or "en"
    QString tool;      // the tool's row ("elements")
    QList<GuideAssignment> set;
    QString press;
    QList<GuideAssignment> shows;
    int line = 0;
};

// Every row of docs/guide-tools.tsv, in the file's order; a row that cannot
// be read ends the program with its line number.
QList<GuideToolExample> GuideToolExamples();

// The example `example` of the guide in `language`; null where none.
const GuideToolExample* FindToolExample(const QList<GuideToolExample>& examples, const QString& example,
                                        const QString& language);

// Puts the Format settings into the tool example's: Градусы, Точность and
// Знаков where it sets them. The tool's own fields are the tool's to fill.
void SetUpToolFormat(const GuideToolExample& example, FormatControls& format);

}  // namespace phasorix
