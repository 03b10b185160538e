/*
 * Turns steps of work into the words a record shows: one line of text a step, a table as headers
 * and rows, and the numbers a step can give back. Every function is a pure reading of a step and a
 * style, and nothing is kept between calls but the two fixed word tables. The helpers collect the
 * texts of a panel's fields, pair them into a number of one form and hand them to `WriteNumber` or
 * `WritePart` for the notation. `Body` and `TableRow` then arrange the same pieces by the kind of
 * step: operation, conversion, tool or a number put into a panel. `TableHeader`, `TableRow` and
 * `NumberColumn` agree on one order of columns, so they change together.
 */
#include "Record.h"

#include <array>
#include <optional>

namespace phasorix {

namespace {

// The record's words in one language. The panels' names and the Format
// settings' captions are the main window's in Russian and said in English
// in English.
struct Words {
    // Indexed by the panel's number: 0 and 1 are the operands of an operation, 2 is where its
    // answer goes.
    std::array<QString, kPanelCount> panels;
    std::array<QString, 4> fields;  // by Field: Abs, Pwr, Real, Img
    QString degrees, radians, precision, digits, radianUnit;
    QString error, nothingWritten, writtenBefore, step, entryLine, result, operand;
    QString open, close;  // quotes, in the Unicode notation
    // In the order in which `TableRow` lists its cells; a caption moved here alone would stand
    // over the wrong column.
    QStringList columns;
    // The first entry is empty on purpose: `ValueText` adds neither a space nor a unit for a kind
    // without one.
    std::array<QString, 11> units;  // by ValueKind: none, В, А, Ом, ...
};

// Any language but "en" gets the Russian words. Both tables are filled by position, so a new
// member of `Words` needs its text at the same place in each, or the strings after it shift. They
// are built on the first call and live to the end of the program, so the reference may be kept.
const Words& WordsOf(const QString& language)
{
    static const Words russian{
        {QStringLiteral("Число 1"), QStringLiteral("Число 2"), QStringLiteral("Ответ")},
        {QStringLiteral("модуль"), QStringLiteral("аргумент"), QStringLiteral("действительная часть"),
         QStringLiteral("мнимая часть")},
        QStringLiteral("градусы"),
        QStringLiteral("радианы"),
        QStringLiteral("Точность"),
        QStringLiteral("Знаков"),
        QStringLiteral("рад"),
        QStringLiteral("ошибка"),
        QStringLiteral("ничего не записано"),
        QStringLiteral("до остановки записано:"),
        QStringLiteral("шаг"),
        QStringLiteral("строка ввода"),
        QStringLiteral("результат"),
        QStringLiteral("операнд"),
        QStringLiteral("«"),
        QStringLiteral("»"),
        {QStringLiteral("Шаг"), QStringLiteral("Действие"), QStringLiteral("Операнды"),
         QStringLiteral("Результат, алгебраическая форма"), QStringLiteral("Результат, показательная форма"),
         QStringLiteral("Формат"), QStringLiteral("Ошибка"), QStringLiteral("Действительная часть"),
         QStringLiteral("Мнимая часть"), QStringLiteral("Модуль"), QStringLiteral("Аргумент")},
        {QString(), QStringLiteral("В"), QStringLiteral("А"), QStringLiteral("Ом"), QStringLiteral("См"),
         QStringLiteral("ВА"), QStringLiteral("Вт"), QStringLiteral("вар"), QStringLiteral("Гн"), QStringLiteral("Ф"),
         QStringLiteral("Гц")},
    };
    static const Words english{
        {QStringLiteral("Number 1"), QStringLiteral("Number 2"), QStringLiteral("Answer")},
        {QStringLiteral("modulus"), QStringLiteral("argument"), QStringLiteral("real part"),
         QStringLiteral("imaginary part")},
        QStringLiteral("degrees"),
        QStringLiteral("radians"),
        QStringLiteral("Precision"),
        QStringLiteral("Digits"),
        QStringLiteral("rad"),
        QStringLiteral("error"),
        QStringLiteral("nothing written"),
        QStringLiteral("written before it stopped:"),
        QStringLiteral("step"),
        QStringLiteral("entry line"),
        QStringLiteral("result"),
        QStringLiteral("operand"),
        QStringLiteral("\u201C"),
        QStringLiteral("\u201D"),
        {QStringLiteral("Step"), QStringLiteral("Action"), QStringLiteral("Operands"),
         QStringLiteral("Result, algebraic form"), QStringLiteral("Result, exponential form"),
         QStringLiteral("Format"), QStringLiteral("Fault"), QStringLiteral("Real part"),
         QStringLiteral("Imaginary part"), QStringLiteral("Modulus"), QStringLiteral("Argument")},
        {QString(), QStringLiteral("V"), QStringLiteral("A"), QStringLiteral("Ohm"), QStringLiteral("S"),
         QStringLiteral("VA"), QStringLiteral("W"), QStringLiteral("var"), QStringLiteral("H"), QStringLiteral("F"),
         QStringLiteral("Hz")},
    };
    return language == u"en" ? english : russian;
}

QString FromUtf8(std::string_view text)
{
    // The length is passed along because a string_view need not end in a null character.
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

bool Plain(const RecordStyle& style)
{
    return style.notation == Notation::Plain;
}

// An operation's sign, in the notation, as its row gives it.
QString Symbol(const Operation& operation, const RecordStyle& style)
{
    return FromUtf8(Plain(style) ? operation.plainSymbol : operation.symbol);
}

QString Quote(const QString& text, const RecordStyle& style)
{
    // Plain notation uses the straight ASCII quote in both languages; the language's own quotes
    // belong to the Unicode notation.
    if (Plain(style)) return u'"' + text + u'"';
    const Words& words = WordsOf(style.language);
    return words.open + text + words.close;
}

QString PanelName(const WorkStep& step, int panel, const RecordStyle& style)
{
    // A name the step itself carries for the panel goes before the general one, so a line can read
    // "Z1" where it would otherwise read "Number 1".
    const QString& named = step.arrowNames[std::size_t(panel)];
    return named.isEmpty() ? WordsOf(style.language).panels[std::size_t(panel)] : named;
}

NumberForm FormOf(Field field)
{
    return field == Field::Abs || field == Field::Pwr ? NumberForm::Exponential : NumberForm::Algebraic;
}

// Nothing returned means that the field is not in the list at all; a field that holds an empty
// text returns that empty text. `Pair` depends on the difference.
std::optional<QString> TextOf(const QList<FieldText>& fields, int panel, Field field)
{
    // The last write of a field is what it holds.
    std::optional<QString> text;
    for (const FieldText& f : fields)
        if (f.panel == panel && f.field == field) text = f.text;
    return text;
}

// Both fields of one form of a panel, where both are in `fields`.
std::optional<RecordedNumber> Pair(const QList<FieldText>& fields, int panel, NumberForm form)
{
    const bool exponential = form == NumberForm::Exponential;
    const auto first = TextOf(fields, panel, exponential ? Field::Abs : Field::Real);
    const auto second = TextOf(fields, panel, exponential ? Field::Pwr : Field::Img);
    // Half a number is no number: with one field missing the caller gets nothing, and `ResultCell`
    // then names the single field instead. The label is left empty here for `NumbersOf` to fill.
    if (!first || !second) return std::nullopt;
    return RecordedNumber{{}, exponential ? PanelForm::Exponential : PanelForm::Algebraic, *first, *second};
}

QString WrittenNumber(const RecordedNumber& number, bool degrees, const RecordStyle& style)
{
    // The two parts travel as the texts that were recorded and are not turned into floating-point
    // values here, so no digit is lost or rounded again on this side.
    const NumberTexts texts{number.form == PanelForm::Exponential ? NumberForm::Exponential : NumberForm::Algebraic,
                            number.first.toStdString(), number.second.toStdString()};
    return FromUtf8(WriteNumber(texts, degrees, style.notation, WordsOf(style.language).radianUnit.toStdString(),
                                style.separators));
}

QString Part(const QString& text, const RecordStyle& style)
{
    return FromUtf8(WritePart(text.toStdString(), style.notation, style.separators));
}

// Lets a missing number vanish from a line as an empty string, so callers need no check of their
// own.
QString PairText(const std::optional<RecordedNumber>& pair, bool degrees, const RecordStyle& style)
{
    return pair ? WrittenNumber(*pair, degrees, style) : QString();
}

QString FormatWords(const WorkStep& step, const RecordStyle& style)
{
    const Words& words = WordsOf(style.language);
    // The two-argument `arg` fills %1 and %2 together, then each later call fills the lowest mark
    // left: %3, %4, %5. The order of the calls is therefore the order of the text. Degrees with
    // precision 4 and 6 digits give "degrees, Precision 4, Digits 6".
    return QStringLiteral("%1, %2 %3, %4 %5")
        .arg(step.degrees ? words.degrees : words.radians, words.precision)
        .arg(step.precision)
        .arg(words.digits)
        .arg(step.digits);
}

QString WrittenFields(const WorkStep& step, const RecordStyle& style)
{
    const Words& words = WordsOf(style.language);
    QStringList written;
    // Goes through the writes in the order they were made, so a field written twice is listed
    // twice, while `TextOf` would give its last text alone.
    for (const FieldText& field : step.written)
        written << PanelName(step, field.panel, style) + QStringLiteral(": ") + words.fields[std::size_t(field.field)] +
                       u' ' + Part(field.text, style);
    return written.join(QStringLiteral(", "));
}

// A tool's value as the record writes it: "S = 460∠30° ВА", "R = 50 Ом",
// "имя = «x»".
QString ValueText(const ToolValue& value, bool degrees, const RecordStyle& style)
{
    QString text;
    // A real value uses `first` alone; `second` has a meaning only for a complex one.
    switch (value.shape) {
    case ToolValue::Shape::Complex:
        text = WrittenNumber({{}, value.form, value.first, value.second}, degrees, style);
        break;
    case ToolValue::Shape::Real: text = Part(value.first, style); break;
    case ToolValue::Shape::Text: text = Quote(value.first, style); break;
    }
    // The kind is used directly as an index, so the units must follow the order of `ValueKind` in
    // both languages.
    const QString& unit = WordsOf(style.language).units[std::size_t(value.kind)];
    if (!unit.isEmpty()) text += u' ' + unit;
    return value.name.isEmpty() ? text : value.name + QStringLiteral(" = ") + text;
}

QString ValuesText(const QList<ToolValue>& values, bool degrees, const RecordStyle& style)
{
    QStringList texts;
    for (const ToolValue& value : values) texts << ValueText(value, degrees, style);
    return texts.join(QStringLiteral("; "));
}

QString FaultWords(const WorkStep& step, const RecordStyle& style)
{
    const Words& words = WordsOf(style.language);
    // The fault comes first, then how far the step got. An operation or a conversion is judged by
    // its written fields, a tool by its results; a step of another kind gets the fault alone. With
    // nothing written the English words are: error “x”, nothing written.
    QString text = words.error + u' ' + Quote(step.fault, style);
    if (step.operation || step.conversion)
        text += QStringLiteral(", ") +
                (step.written.isEmpty() ? words.nothingWritten
                                        : words.writtenBefore + u' ' + WrittenFields(step, style));
    else if (step.tool)
        text += QStringLiteral(", ") + (step.tool->results.isEmpty()
                                            ? words.nothingWritten
                                            : words.writtenBefore + u' ' +
                                                  ValuesText(step.tool->results, step.degrees, style));
    return text;
}

// The panel whose fields hold a step's result, and the form of the result.
int ResultPanel(const WorkStep& step)
{
    // An operation's answer goes to panel 2 whatever `panel` says; the other steps write to the
    // panel they name.
    return step.operation ? 2 : step.panel;
}

// Operations and conversions have a form of their own, known even when a fault stopped them before
// the first write. For the rest the fields written have to tell.
NumberForm ResultForm(const WorkStep& step)
{
    if (step.operation) return step.operation->Exponential() ? NumberForm::Exponential : NumberForm::Algebraic;
    if (step.conversion) return FormOf(step.conversion->writes[0]);
    // Returns on its first pass: the first field written decides, and an empty list falls through
    // to the algebraic form.
    for (const FieldText& field : step.written) return FormOf(field.field);
    return NumberForm::Algebraic;
}

// An operation's left-hand side and its operands: "Ответ = Число 1 ∥ Число 2",
// "(100 + j0) ∥ (0 − j318,31)"; of one operand, its sign after it: "Ответ =
// I*", "(30 + j40)*".
QString OperationNames(const WorkStep& step, const RecordStyle& style)
{
    const QString symbol = Symbol(*step.operation, style);
    const QString left = PanelName(step, 2, style) + QStringLiteral(" = ") + PanelName(step, 0, style);
    return step.operation->arity == 1 ? left + symbol : left + u' ' + symbol + u' ' + PanelName(step, 1, style);
}

QString Operands(const WorkStep& step, const RecordStyle& style)
{
    if (step.operation) {
        // The operands are looked up in the form of the result, as an operation reads and writes
        // one form; `NumbersOf` looks them up the same way.
        const NumberForm form = ResultForm(step);
        QStringList operands;
        for (int panel = 0; panel < step.operation->arity; ++panel) {
            const QString number = PairText(Pair(step.read, panel, form), step.degrees, style);
            // An algebraic number is itself a sum, so without brackets 1 + j2 times 3 + j4 would
            // read as another expression. An exponential one stays a single factor and needs none.
            operands << (form == NumberForm::Algebraic ? u'(' + number + u')' : number);
        }
        const QString symbol = Symbol(*step.operation, style);
        return step.operation->arity == 1 ? operands.first() + symbol : operands.join(u' ' + symbol + u' ');
    }
    if (step.tool) return ValuesText(step.tool->inputs, step.degrees, style);
    // The form is that of the fields the conversion read, not of those it wrote, which
    // `ResultForm` gives.
    if (step.conversion)
        return PairText(Pair(step.read, step.panel, FormOf(step.conversion->reads[0])), step.degrees, style);
    return QString();
}

QString ActionWords(const WorkStep& step, const RecordStyle& style)
{
    const Words& words = WordsOf(style.language);
    if (step.operation) return OperationNames(step, style);
    if (step.conversion) return PanelName(step, step.panel, style) + u' ' + FromUtf8(step.conversion->symbol);
    if (step.tool) return step.tool->words.In(style.language, style.notation);
    const QString arrow = Plain(style) ? QStringLiteral(" <- ") : QStringLiteral(" ← ");
    // A number put into a panel is told by its source: the number of an earlier step, the entry
    // line, or the text in `typed` for a quantity. For step 3 put into panel 0 the plain English
    // line is "Number 1 <- step 3".
    if (step.put == PutSource::Step)
        return PanelName(step, step.panel, style) + arrow + words.step + u' ' + QString::number(step.from);
    if (step.put == PutSource::EntryLine) return PanelName(step, step.panel, style) + arrow + words.entryLine;
    if (step.put == PutSource::Quantity) return PanelName(step, step.panel, style) + arrow + step.typed;
    return QString();
}

QString Body(const WorkStep& step, const RecordStyle& style)
{
    // Stays empty where the step did not write both fields of its form. A tool's branch below does
    // not use it, since a tool's results are kept in its own list.
    const QString result = PairText(Pair(step.written, ResultPanel(step), ResultForm(step)), step.degrees, style);
    // What was done and what it read; then what it wrote, or why it stopped.
    const auto ending = [&](const QString& said) {
        return step.fault.isEmpty() ? said + QStringLiteral(" = ") + result
                                    : said + QStringLiteral(": ") + FaultWords(step, style);
    };
    // Builds a chain of names, numbers and result: "Answer = Number 1 + Number 2 = (1 + j2) + (3 +
    // j4) = 4 + j6". If the step stopped, the last " = 4 + j6" gives way to a colon and the words
    // of the fault.
    if (step.operation) return ending(OperationNames(step, style) + QStringLiteral(" = ") + Operands(step, style));
    if (step.conversion) return ending(ActionWords(step, style) + QStringLiteral(": ") + Operands(step, style));
    if (step.put != PutSource::None) return ActionWords(step, style) + QStringLiteral(": ") + result;
    if (step.tool) {
        // "Мощность S = U · I*: U = 230∠0° В; I = 2∠−30° А → S = 460∠30° ВА"
        QString said = ActionWords(step, style);
        if (!step.tool->inputs.isEmpty()) said += QStringLiteral(": ") + Operands(step, style);
        if (!step.fault.isEmpty()) return said + QStringLiteral(": ") + FaultWords(step, style);
        // A tool that gave no results and no fault ends after its inputs, without an arrow
        // pointing at nothing.
        if (step.tool->results.isEmpty()) return said;
        return said + (Plain(style) ? QStringLiteral(" -> ") : QStringLiteral(" → ")) +
               ValuesText(step.tool->results, step.degrees, style);
    }
    // A step that is no operation, conversion, put or tool has only its fault to tell.
    return FaultWords(step, style);
}

// A tool's value as a number to put back: a real number as the real part
// of an algebraic one; none for a text.
std::optional<RecordedNumber> NumberOf(const ToolValue& value)
{
    switch (value.shape) {
    case ToolValue::Shape::Complex: return RecordedNumber{value.name, value.form, value.first, value.second};
    case ToolValue::Shape::Real:
        return RecordedNumber{value.name, PanelForm::Algebraic, value.first, QStringLiteral("0")};
    case ToolValue::Shape::Text: break;
    }
    return std::nullopt;
}

// A tool's results in one form: the algebraic column takes real numbers and
// texts too.
QString ToolResults(const WorkStep& step, NumberForm form, const RecordStyle& style)
{
    QList<ToolValue> values;
    for (const ToolValue& value : step.tool->results) {
        const bool exponential = value.shape == ToolValue::Shape::Complex && value.form == PanelForm::Exponential;
        // Both sides are yes-or-no, so each result lands in exactly one of the two columns:
        // 460∠30° in the exponential one, R = 50 or a quoted text in the algebraic one.
        if (exponential == (form == NumberForm::Exponential)) values << value;
    }
    return ValuesText(values, step.degrees, style);
}

// Which columns of the table hold numbers a spreadsheet computes with: the
// step's number and the result's four fields' texts.
bool NumberColumn(qsizetype column)
{
    // Column 0 is the step's number and 7 to 10 are real part, imaginary part, modulus and
    // argument. A column added before them in `TableRow` moves these limits.
    return column == 0 || column >= 7;
}

// A cell a spreadsheet would take for a formula (OWASP's list of first
// characters) gets a leading apostrophe, which spreadsheets read as "text";
// a number in a number column stays a number, its "-" a minus sign.
QString SafeCell(const QString& cell, qsizetype column, const Separators& separators)
{
    static const QString risky = QStringLiteral("=+-@\t\r");
    // Only the first character matters, because that is what makes a spreadsheet read a cell as a
    // formula.
    if (cell.isEmpty() || !risky.contains(cell.front())) return cell;
    // `WritePart` serves as the test of a number: a text it gives back in quotes is not taken as
    // one. So "-3.5" stays as it is in column 7, but in column 2 it becomes "'-3.5".
    if (NumberColumn(column) &&
        !FromUtf8(WritePart(cell.toStdString(), Notation::Plain, separators)).startsWith(u'"'))
        return cell;
    return u'\'' + cell;
}

// Compares just what `FormatWords` prints. A setting added there must be added here too, or a
// change of it would pass without a word in the text record.
bool SameFormat(const WorkStep& a, const WorkStep& b)
{
    return a.degrees == b.degrees && a.precision == b.precision && a.digits == b.digits;
}

// One written form of the result: the number where both its fields were
// written, the field alone where one was.
QString ResultCell(const WorkStep& step, NumberForm form, const RecordStyle& style)
{
    const int panel = ResultPanel(step);
    if (const auto pair = Pair(step.written, panel, form)) return WrittenNumber(*pair, step.degrees, style);
    const Words& words = WordsOf(style.language);
    QStringList cells;
    // Reached when a step wrote one field of the form and not the other, for instance when a fault
    // stopped it halfway; the cell then reads like "modulus 5".
    for (const FieldText& field : step.written)
        if (field.panel == panel && FormOf(field.field) == form)
            cells << words.fields[std::size_t(field.field)] + u' ' + Part(field.text, style);
    return cells.join(QStringLiteral(", "));
}

}  // namespace

// `index` is a place in `steps`, not the step's number, and must be within the list.
QString EntryText(const QList<WorkStep>& steps, qsizetype index, const RecordStyle& style)
{
    const WorkStep& step = steps.at(index);
    QString text = QString::number(step.number) + QStringLiteral(". ") + Body(step, style);
    // The format is said at the first step and again where it differs from the step before it in
    // `steps`. If steps 1 to 3 are in degrees and 4 and 5 in radians, only the lines of 1 and 4
    // carry it.
    if (index == 0 || !SameFormat(step, steps.at(index - 1))) text += QStringLiteral("; ") + FormatWords(step, style);
    return text;
}

QString RecordText(const QList<WorkStep>& steps, const QList<qsizetype>& rows, const RecordStyle& style)
{
    QString text;
    // The rows come out in the order given, each closed by a line break, the last one too; no rows
    // give an empty text.
    for (const qsizetype row : rows) text += EntryText(steps, row, style) + u'\n';
    return text;
}

QStringList TableHeader(const RecordStyle& style)
{
    return WordsOf(style.language).columns;
}

QStringList TableRow(const WorkStep& step, const RecordStyle& style)
{
    if (step.tool) {
        // The first number among the results fills the fields' columns.
        std::optional<RecordedNumber> first;
        // The assignment inside the condition is meant: a text value sets `first` to nothing and
        // the search goes on, so after the loop it holds a number only if one was found. For the
        // results name = “x” and R = 50 the row gets real part 50 and imaginary part 0.
        for (const ToolValue& value : step.tool->results)
            if ((first = NumberOf(value))) break;
        const bool exponential = first && first->form == PanelForm::Exponential;
        // Fills only the two columns of the form the number has; the other pair stays blank, as
        // nothing is converted here.
        const auto raw = [&](bool ofExponential, bool second) {
            if (!first || exponential != ofExponential) return QString();
            return second ? first->second : first->first;
        };
        // The last four cells are the bare texts, without units, signs of the notation or quotes,
        // so that a spreadsheet can compute with them.
        return {QString::number(step.number),
                ActionWords(step, style),
                Operands(step, style),
                ToolResults(step, NumberForm::Algebraic, style),
                ToolResults(step, NumberForm::Exponential, style),
                FormatWords(step, style),
                step.fault,
                raw(false, false),
                raw(false, true),
                raw(true, false),
                raw(true, true)};
    }
    const int panel = ResultPanel(step);
    // A field the step did not write becomes an empty cell, which keeps the row at its full count
    // of columns.
    const auto raw = [&](Field field) { return TextOf(step.written, panel, field).value_or(QString()); };
    QString operands = Operands(step, style);
    // `Operands` has nothing for a put, so the line as it was typed takes that cell and shows
    // where the number came from.
    if (step.put == PutSource::EntryLine) operands = step.typed;
    return {QString::number(step.number),
            ActionWords(step, style),
            operands,
            ResultCell(step, NumberForm::Algebraic, style),
            ResultCell(step, NumberForm::Exponential, style),
            FormatWords(step, style),
            step.fault,
            raw(Field::Real),
            raw(Field::Img),
            raw(Field::Abs),
            raw(Field::Pwr)};
}

QString TableText(const QList<WorkStep>& steps, const QList<qsizetype>& rows, const RecordStyle& style,
                  QChar separator, const QString& newline)
{
    const auto line = [&](const QStringList& cells) {
        QStringList written;
        for (qsizetype column = 0; column < cells.size(); ++column) {
            // Must come before the separators are dealt with: a leading tab or carriage return
            // counts as risky, and the replacement below would turn it into a space first.
            QString cell = SafeCell(cells.at(column), column, style.separators);
            if (separator == u'\t') {
                // A tab-separated table is written without quoting, so a tab or line break inside
                // a cell would split it; each becomes one space.
                cell.replace(u'\t', u' ').replace(u'\r', u' ').replace(u'\n', u' ');
            } else if (cell.contains(separator) || cell.contains(u'"') || cell.contains(u'\n') ||
                       cell.contains(u'\r')) {
                // The usual CSV quoting: the cell is wrapped in quotes and the quotes inside are
                // doubled, so a"b becomes "a""b". With a semicolon as separator, a tool's inputs
                // "U = 1; I = 2" are wrapped as well and stay one cell.
                cell = u'"' + cell.replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
            }
            written << cell;
        }
        return written.join(separator) + newline;
    };
    // The header is written even when `rows` is empty, and passes through the same escaping as the
    // rows.
    QString text = line(TableHeader(style));
    for (const qsizetype row : rows) text += line(TableRow(steps.at(row), style));
    return text;
}

// Gives the numbers in a fixed order, result before operands, each with a label to tell it by. A
// tool's numbers keep the names of their values, and its texts are left out.
QList<RecordedNumber> NumbersOf(const WorkStep& step, const RecordStyle& style)
{
    const Words& words = WordsOf(style.language);
    QList<RecordedNumber> numbers;
    if (step.tool) {
        // Its results first, then what it read.
        for (const QList<ToolValue>* values : {&step.tool->results, &step.tool->inputs})
            for (const ToolValue& value : *values)
                if (auto number = NumberOf(value)) numbers << *number;
        return numbers;
    }
    // A step stopped between its two fields has no result to offer, though its operands are still
    // listed below.
    if (auto result = Pair(step.written, ResultPanel(step), ResultForm(step))) {
        result->label = words.result;
        numbers << *result;
    }
    if (step.operation) {
        for (int panel = 0; panel < step.operation->arity; ++panel)
            if (auto operand = Pair(step.read, panel, ResultForm(step))) {
                // Named as in the step's own line, so the label and the record agree on which
                // operand is meant.
                operand->label = PanelName(step, panel, style);
                numbers << *operand;
            }
    } else if (step.conversion) {
        // A conversion has a single operand, in the form it read, so a general word is enough as
        // its label.
        if (auto operand = Pair(step.read, step.panel, FormOf(step.conversion->reads[0]))) {
            operand->label = words.operand;
            numbers << *operand;
        }
    }
    return numbers;
}

// Lets callers write one of the numbers from `NumbersOf` exactly as the record's lines write it;
// the label is not part of the text.
QString NumberText(const RecordedNumber& number, bool degrees, const RecordStyle& style)
{
    return WrittenNumber(number, degrees, style);
}

}  // namespace phasorix
