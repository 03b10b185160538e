#include "Record.h"

#include <array>
#include <optional>

namespace phasorix {

namespace {

// The record's words in one language. The panels' names and the Format
// settings' captions are the main window's in Russian and said in English
// in English.
struct Words {
    std::array<QString, kPanelCount> panels;
    std::array<QString, 4> fields;  // by Field: Abs, Pwr, Real, Img
    QString degrees, radians, precision, digits, radianUnit;
    QString error, nothingWritten, writtenBefore, step, entryLine, result, operand;
    QString open, close;  // quotes, in the Unicode notation
    QStringList columns;
};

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
    };
    return language == u"en" ? english : russian;
}

QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

bool Plain(const RecordStyle& style)
{
    return style.notation == Notation::Plain;
}

// An operation's or a conversion's sign, in the notation.
QString Symbol(std::string_view symbol, const RecordStyle& style)
{
    const QString sign = FromUtf8(symbol);
    if (!Plain(style)) return sign;
    if (sign == u"×") return QStringLiteral("*");
    if (sign == u"∥") return QStringLiteral("||");
    if (sign == u"−") return QStringLiteral("-");
    return sign;
}

QString Quote(const QString& text, const RecordStyle& style)
{
    if (Plain(style)) return u'"' + text + u'"';
    const Words& words = WordsOf(style.language);
    return words.open + text + words.close;
}

QString PanelName(const WorkStep& step, int panel, const RecordStyle& style)
{
    const QString& named = step.arrowNames[std::size_t(panel)];
    return named.isEmpty() ? WordsOf(style.language).panels[std::size_t(panel)] : named;
}

NumberForm FormOf(Field field)
{
    return field == Field::Abs || field == Field::Pwr ? NumberForm::Exponential : NumberForm::Algebraic;
}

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
    if (!first || !second) return std::nullopt;
    return RecordedNumber{{}, exponential ? PanelForm::Exponential : PanelForm::Algebraic, *first, *second};
}

QString WrittenNumber(const RecordedNumber& number, bool degrees, const RecordStyle& style)
{
    const NumberTexts texts{number.form == PanelForm::Exponential ? NumberForm::Exponential : NumberForm::Algebraic,
                            number.first.toStdString(), number.second.toStdString()};
    return FromUtf8(WriteNumber(texts, degrees, style.notation, WordsOf(style.language).radianUnit.toStdString(),
                                style.separators));
}

QString Part(const QString& text, const RecordStyle& style)
{
    return FromUtf8(WritePart(text.toStdString(), style.notation, style.separators));
}

QString PairText(const std::optional<RecordedNumber>& pair, bool degrees, const RecordStyle& style)
{
    return pair ? WrittenNumber(*pair, degrees, style) : QString();
}

QString FormatWords(const WorkStep& step, const RecordStyle& style)
{
    const Words& words = WordsOf(style.language);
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
    for (const FieldText& field : step.written)
        written << PanelName(step, field.panel, style) + QStringLiteral(": ") + words.fields[std::size_t(field.field)] +
                       u' ' + Part(field.text, style);
    return written.join(QStringLiteral(", "));
}

QString FaultWords(const WorkStep& step, const RecordStyle& style)
{
    const Words& words = WordsOf(style.language);
    QString text = words.error + u' ' + Quote(step.fault, style);
    if (step.operation || step.conversion)
        text += QStringLiteral(", ") +
                (step.written.isEmpty() ? words.nothingWritten
                                        : words.writtenBefore + u' ' + WrittenFields(step, style));
    return text;
}

// The panel whose fields hold a step's result, and the form of the result.
int ResultPanel(const WorkStep& step)
{
    return step.operation ? 2 : step.panel;
}

NumberForm ResultForm(const WorkStep& step)
{
    if (step.operation) return step.operation->Exponential() ? NumberForm::Exponential : NumberForm::Algebraic;
    if (step.conversion) return FormOf(step.conversion->writes[0]);
    for (const FieldText& field : step.written) return FormOf(field.field);
    return NumberForm::Algebraic;
}

// An operation's left-hand side and its operands: "Ответ = Число 1 ∥ Число 2",
// "(100 + j0) ∥ (0 − j318,31)".
QString OperationNames(const WorkStep& step, const RecordStyle& style)
{
    const QString symbol = Symbol(step.operation->symbol, style);
    return PanelName(step, 2, style) + QStringLiteral(" = ") + PanelName(step, 0, style) + u' ' + symbol + u' ' +
           PanelName(step, 1, style);
}

QString Operands(const WorkStep& step, const RecordStyle& style)
{
    if (step.operation) {
        const NumberForm form = ResultForm(step);
        QStringList operands;
        for (int panel : {0, 1}) {
            const QString number = PairText(Pair(step.read, panel, form), step.degrees, style);
            operands << (form == NumberForm::Algebraic ? u'(' + number + u')' : number);
        }
        return operands.join(u' ' + Symbol(step.operation->symbol, style) + u' ');
    }
    if (step.conversion)
        return PairText(Pair(step.read, step.panel, FormOf(step.conversion->reads[0])), step.degrees, style);
    return QString();
}

QString ActionWords(const WorkStep& step, const RecordStyle& style)
{
    const Words& words = WordsOf(style.language);
    if (step.operation) return OperationNames(step, style);
    if (step.conversion) return PanelName(step, step.panel, style) + u' ' + FromUtf8(step.conversion->symbol);
    const QString arrow = Plain(style) ? QStringLiteral(" <- ") : QStringLiteral(" ← ");
    if (step.put == PutSource::Step)
        return PanelName(step, step.panel, style) + arrow + words.step + u' ' + QString::number(step.from);
    if (step.put == PutSource::EntryLine) return PanelName(step, step.panel, style) + arrow + words.entryLine;
    return QString();
}

QString Body(const WorkStep& step, const RecordStyle& style)
{
    const QString result = PairText(Pair(step.written, ResultPanel(step), ResultForm(step)), step.degrees, style);
    // What was done and what it read; then what it wrote, or why it stopped.
    const auto ending = [&](const QString& said) {
        return step.fault.isEmpty() ? said + QStringLiteral(" = ") + result
                                    : said + QStringLiteral(": ") + FaultWords(step, style);
    };
    if (step.operation) return ending(OperationNames(step, style) + QStringLiteral(" = ") + Operands(step, style));
    if (step.conversion) return ending(ActionWords(step, style) + QStringLiteral(": ") + Operands(step, style));
    if (step.put != PutSource::None) return ActionWords(step, style) + QStringLiteral(": ") + result;
    return FaultWords(step, style);
}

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
    for (const FieldText& field : step.written)
        if (field.panel == panel && FormOf(field.field) == form)
            cells << words.fields[std::size_t(field.field)] + u' ' + Part(field.text, style);
    return cells.join(QStringLiteral(", "));
}

}  // namespace

QString EntryText(const QList<WorkStep>& steps, qsizetype index, const RecordStyle& style)
{
    const WorkStep& step = steps.at(index);
    QString text = QString::number(step.number) + QStringLiteral(". ") + Body(step, style);
    if (index == 0 || !SameFormat(step, steps.at(index - 1))) text += QStringLiteral("; ") + FormatWords(step, style);
    return text;
}

QString RecordText(const QList<WorkStep>& steps, const QList<qsizetype>& rows, const RecordStyle& style)
{
    QString text;
    for (const qsizetype row : rows) text += EntryText(steps, row, style) + u'\n';
    return text;
}

QStringList TableHeader(const RecordStyle& style)
{
    return WordsOf(style.language).columns;
}

QStringList TableRow(const WorkStep& step, const RecordStyle& style)
{
    const int panel = ResultPanel(step);
    const auto raw = [&](Field field) { return TextOf(step.written, panel, field).value_or(QString()); };
    QString operands = Operands(step, style);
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
        for (QString cell : cells) {
            if (separator == u'\t') {
                cell.replace(u'\t', u' ').replace(u'\r', u' ').replace(u'\n', u' ');
            } else if (cell.contains(separator) || cell.contains(u'"') || cell.contains(u'\n') ||
                       cell.contains(u'\r')) {
                cell = u'"' + cell.replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
            }
            written << cell;
        }
        return written.join(separator) + newline;
    };
    QString text = line(TableHeader(style));
    for (const qsizetype row : rows) text += line(TableRow(steps.at(row), style));
    return text;
}

QList<RecordedNumber> NumbersOf(const WorkStep& step, const RecordStyle& style)
{
    const Words& words = WordsOf(style.language);
    QList<RecordedNumber> numbers;
    if (auto result = Pair(step.written, ResultPanel(step), ResultForm(step))) {
        result->label = words.result;
        numbers << *result;
    }
    if (step.operation) {
        for (int panel : {0, 1})
            if (auto operand = Pair(step.read, panel, ResultForm(step))) {
                operand->label = PanelName(step, panel, style);
                numbers << *operand;
            }
    } else if (step.conversion) {
        if (auto operand = Pair(step.read, step.panel, FormOf(step.conversion->reads[0]))) {
            operand->label = words.operand;
            numbers << *operand;
        }
    }
    return numbers;
}

QString NumberText(const RecordedNumber& number, bool degrees, const RecordStyle& style)
{
    return WrittenNumber(number, degrees, style);
}

}  // namespace phasorix
