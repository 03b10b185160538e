// The record's texts: each step the record of the work (TWorkLog) kept, as
// an entry of the record window in the reader's language, in either
// notation, and as a row of a table; and the numbers a step offers to be put
// back into a panel. Numbers are always the fields' own texts, with the
// user's separators, as the program wrote or the user typed them.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "NumberEntry.h"
#include "WorkLog.h"

namespace phasorix {

// How the record is written: the reader's language ("ru" or "en"), the
// notation of its numbers and signs, and the separators the fields' texts
// are read with (a text that is no number is quoted).
struct RecordStyle {
    QString language = QStringLiteral("ru");
    Notation notation = Notation::Unicode;
    Separators separators;
};

// Step `index` of `steps` as one numbered line, with the Format settings
// after it where they differ from the step before's (and at the first):
//   "3. Ответ = Число 1 ∥ Число 2 = (100 + j0) ∥ (0 − j318,31) = 91,0170 − j28,5938"
//   "4. Ответ = Число 1 × Число 2 = 2∠30° × 3∠«abc»°: ошибка «'abc' is not a
//    valid floating point value.», до остановки записано: Ответ: модуль 6,0000"
// An arrow the learner named is called by its name in place of its panel's.
QString EntryText(const QList<WorkStep>& steps, qsizetype index, const RecordStyle& style);

// The record as lines of text, the entries `rows` of `steps`, in order.
QString RecordText(const QList<WorkStep>& steps, const QList<qsizetype>& rows, const RecordStyle& style);

// The table: its columns' names, and one step as a row under them (step,
// action, operands, the result in each form, the Format settings, the
// fault, then the result's four fields' texts as written, for a
// spreadsheet to compute with).
QStringList TableHeader(const RecordStyle& style);
QStringList TableRow(const WorkStep& step, const RecordStyle& style);

// The header and the rows `rows`, cells separated by `separator`, lines by
// `newline`. A tab separates cells without quoting (a tab or a line break
// inside a cell becomes a space); any other separator quotes a cell that
// holds it, a quote or a line break, doubling its quotes, as CSV readers
// expect.
QString TableText(const QList<WorkStep>& steps, const QList<qsizetype>& rows, const RecordStyle& style,
                  QChar separator, const QString& newline);

// A number a step offers to be put back: its result, or an operand, with
// the texts its two fields held exactly.
struct RecordedNumber {
    QString label;  // "результат", "Число 1", "операнд"
    PanelForm form = PanelForm::Unknown;
    QString first, second;
};

// What `step` offers, its result first; nothing for a fault that wrote no
// whole number.
QList<RecordedNumber> NumbersOf(const WorkStep& step, const RecordStyle& style);

// The number as the record writes it: "30 − j40", "50∠53,13°".
QString NumberText(const RecordedNumber& number, bool degrees, const RecordStyle& style);

}  // namespace phasorix
