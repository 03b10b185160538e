/*
 * Holds a window where a system of linear equations is typed as a grid of text cells, solved, and
 * passed on to the quantities, the work log and the diagram. Contents and SetContents move the
 * grid to and from a SystemGrid, which SystemGridLines and SystemGridOfLines turn into lines of
 * the task and back. Solving checks the names, reads the cells into a LinearSystem, fills the
 * results table and stores the unknowns as quantities. The names of the last completed solve stay
 * in solvedNames_, which Draw uses as the default chain. SetOrder must have built the cells before
 * SetContents writes into them.
 */
#include "SystemWindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <memory>
#include <array>
#include <string>

#include "Application.h"
#include "Cells.h"
#include "Names.h"
#include "Quantities.h"
#include "QuantityNumber.h"
#include "Solver.h"

namespace phasorix {

namespace {

// The tool's words, in each language the program speaks.
struct SystemWords {
    // The "%1" marks inside these texts are filled with arg() where they are used, so a
    // translation must keep the same marks as its counterpart. An "&" marks the letter that works
    // as the keyboard shortcut.
    QString title, order, names, kind;
    // The position in this array is the number of the kind: the combo box is filled in this order
    // and Contents casts its index straight to UnknownKind.
    std::array<QString, 3> kinds;  // as UnknownKind
    QString solve, number1, number2, diagram;
    QString chain, chainHint, chainUnknown;
    QString rightSide, equation, row, column, coefficientOf;
    QString what, algebraic, exponential;
    QString outOfRange, tooSmall, partTooSmall;
    QString noSingleSolution, checkLeft, checkRight;
    QString nameEmpty, nameNotLetterFirst, nameBadCharacter, nameTooLong, nameNotUtf8, nameTwice, nameWord;
    QString radian;
    QString stepWords;  // "Система уравнений %1×%1"
    QString message;
};

// Any language other than "ru" gets the English words. Both tables are static, so the reference
// returned stays valid for the whole run and callers may hold it.
const SystemWords& WordsFor(const QString& language)
{
    static const SystemWords russian{
        .title = QStringLiteral("Система уравнений"),
        .order = QStringLiteral("&Уравнений:"),
        .names = QStringLiteral("&Неизвестные:"),
        .kind = QStringLiteral("&Что это:"),
        .kinds = {QStringLiteral("токи, А"), QStringLiteral("потенциалы, В"), QStringLiteral("числа без единицы")},
        .solve = QStringLiteral("&Решить"),
        .number1 = QStringLiteral("В Число &1"),
        .number2 = QStringLiteral("В Число &2"),
        .diagram = QStringLiteral("На &диаграмму"),
        .chain = QStringLiteral("&Цепочка:"),
        .chainHint = QStringLiteral("неизвестные; или I2 + I3 = I1"),
        .chainUnknown = QStringLiteral("Цепочка: нет величины с именем «%1»."),
        .rightSide = QStringLiteral("Правая часть"),
        .equation = QStringLiteral("Уравнение %1"),
        .row = QStringLiteral("Строка %1"),
        .column = QStringLiteral("столбец %1"),
        .coefficientOf = QStringLiteral("при %1"),
        .what = QStringLiteral("Величина"),
        .algebraic = QStringLiteral("Алгебраическая форма"),
        .exponential = QStringLiteral("Показательная форма"),
        .outOfRange = QStringLiteral("вне диапазона"),
        .tooSmall = QStringLiteral("слишком мал для показа"),
        .partTooSmall = QStringLiteral("(слишком мала для показа)"),
        .noSingleSolution = QStringLiteral("Определитель системы Δ равен 0: у неё нет единственного решения."),
        .checkLeft = QStringLiteral("Уравнение %1: левая часть"),
        .checkRight = QStringLiteral("Уравнение %1: правая часть"),
        .nameEmpty = QStringLiteral("у неизвестного %1 нет имени"),
        .nameNotLetterFirst = QStringLiteral("имя начинается не с буквы, а с «%1»"),
        .nameBadCharacter = QStringLiteral("в имени знак «%1», а в имени бывают только буквы, цифры и «_»"),
        .nameTooLong = QStringLiteral("имя длиннее %1 знаков"),
        .nameNotUtf8 = QStringLiteral("в имени знаки, которых нет в Юникоде"),
        .nameTwice = QStringLiteral("имя дано двум неизвестным"),
        .nameWord = QStringLiteral("Имя неизвестного «%1»: %2."),
        .radian = QStringLiteral("рад"),
        .stepWords = QStringLiteral("Система уравнений %1×%1"),
        .message = QStringLiteral("Сообщение"),
    };
    static const SystemWords english{
        .title = QStringLiteral("System of equations"),
        .order = QStringLiteral("&Equations:"),
        .names = QStringLiteral("&Unknowns:"),
        .kind = QStringLiteral("&What they are:"),
        .kinds = {QStringLiteral("currents, A"), QStringLiteral("potentials, V"), QStringLiteral("numbers of no unit")},
        .solve = QStringLiteral("&Solve"),
        .number1 = QStringLiteral("Into Number &1"),
        .number2 = QStringLiteral("Into Number &2"),
        .diagram = QStringLiteral("On the &diagram"),
        .chain = QStringLiteral("C&hain:"),
        .chainHint = QStringLiteral("the unknowns; or I2 + I3 = I1"),
        .chainUnknown = QStringLiteral("Chain: there is no quantity named “%1”."),
        .rightSide = QStringLiteral("Right-hand side"),
        .equation = QStringLiteral("Equation %1"),
        .row = QStringLiteral("Row %1"),
        .column = QStringLiteral("column %1"),
        .coefficientOf = QStringLiteral("of %1"),
        .what = QStringLiteral("Value"),
        .algebraic = QStringLiteral("Algebraic form"),
        .exponential = QStringLiteral("Exponential form"),
        .outOfRange = QStringLiteral("out of range"),
        .tooSmall = QStringLiteral("too small to show"),
        .partTooSmall = QStringLiteral("(too small to show)"),
        .noSingleSolution = QStringLiteral("The system's determinant Δ is 0: it has no single solution."),
        .checkLeft = QStringLiteral("Equation %1: left side"),
        .checkRight = QStringLiteral("Equation %1: right side"),
        .nameEmpty = QStringLiteral("unknown %1 has no name"),
        .nameNotLetterFirst = QStringLiteral("the name begins with “%1”, not with a letter"),
        .nameBadCharacter = QStringLiteral("the name holds “%1”, but a name has only letters, digits and “_”"),
        .nameTooLong = QStringLiteral("the name is longer than %1 characters"),
        .nameNotUtf8 = QStringLiteral("the name holds characters that are no Unicode"),
        .nameTwice = QStringLiteral("two unknowns have this name"),
        .nameWord = QStringLiteral("The unknown's name “%1”: %2."),
        .radian = QStringLiteral("rad"),
        .stepWords = QStringLiteral("System of %1×%1 equations"),
        .message = QStringLiteral("Message"),
    };
    return language == u"ru" ? russian : english;
}

QString FromUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The unit the solved unknowns carry as quantities. UnknownKind::None leaves the switch and falls
// to the last return, as would a value outside the enumeration.
ValueKind KindOf(UnknownKind kind)
{
    switch (kind) {
    case UnknownKind::Current: return ValueKind::Ampere;
    case UnknownKind::Potential: return ValueKind::Volt;
    case UnknownKind::None: break;
    }
    return ValueKind::None;
}

// A number's text with the minus of print, as the record writes one.
QString WithMinus(const std::string& text)
{
    QString written = FromUtf8(text);
    // Only a leading hyphen is exchanged for U+2212, so "-5,0" becomes "−5,0" and a text without a
    // sign passes unchanged.
    if (written.startsWith(u'-')) written.replace(0, 1, QChar(0x2212));
    return written;
}

// Tests the stored value itself rather than its rounded text, so a true zero can be told from a
// small number that prints as zeros. AlgebraicText asks it after the range check.
bool PartIsZero(float80::Bits bits)
{
    return exact::Rational(bits).IsZero();
}

// "30,0000 + j40,0000": a part too small to show is said to be so, never
// written as the zero it rounds to; past the range, the whole is.
QString AlgebraicText(const SolvedValue& value, const SystemWords& words)
{
    if (!value.InRange()) return words.outOfRange;
    const bool realTiny = value.realRange == exact::Range::TooSmall;
    const bool imaginaryTiny = value.imaginaryRange == exact::Range::TooSmall;
    // The whole value is called too small when each part is either tiny or exactly zero and at
    // least one is tiny. An exact 0 + j0 fails the last condition and is printed as numbers, while
    // 3 with a tiny imaginary part goes on and has just that part replaced by words.
    if ((realTiny || PartIsZero(value.real)) && (imaginaryTiny || PartIsZero(value.imaginary)) &&
        (realTiny || imaginaryTiny))
        return words.tooSmall;
    const QString real = realTiny ? words.partTooSmall : WithMinus(value.realText);
    if (imaginaryTiny) return real + QStringLiteral(" + j") + words.partTooSmall;
    const QString imaginary = FromUtf8(value.imaginaryText);
    // The sign of the imaginary part becomes the operator: "-40,0000" gives " − j40,0000", with
    // mid(1) dropping the hyphen so that it does not appear twice.
    if (imaginary.startsWith(u'-')) return real + QStringLiteral(" \u2212 j") + imaginary.mid(1);
    return real + QStringLiteral(" + j") + imaginary;
}

// "50,0000∠53,1301°", as "<<" converts the rounded parts.
QString ExponentialText(const SolvedValue& value, bool degrees, const SystemWords& words)
{
    // The algebraic text is made first and compared with the two phrases for a whole value, so
    // both columns say the same when no number can be shown. A value with one tiny part matches
    // neither phrase and still gets its modulus and argument.
    const QString algebraic = AlgebraicText(value, words);
    if (algebraic == words.outOfRange || algebraic == words.tooSmall) return algebraic;
    if (!value.exponentialInRange) return words.outOfRange;
    return WithMinus(value.modulusText) + QChar(0x2220) + WithMinus(value.argumentText) +
           (degrees ? QStringLiteral("°") : u' ' + words.radian);
}

// The value as the record's step names it: a number where both parts are
// shown, the tool's words where they are not.
ToolValue StepValue(const QString& name, const SolvedValue& value, ValueKind kind, const SystemWords& words)
{
    const QString text = AlgebraicText(value, words);
    // A single tiny part is enough to matter in the algebraic text, yet here the choice between
    // number and words rests on InRange and TooSmall of the value as a whole.
    if (value.InRange() && !value.TooSmall())
        return ToolValue::Complex(name, PanelForm::Algebraic, FromUtf8(value.realText), FromUtf8(value.imaginaryText),
                                  kind);
    return ToolValue::Text(name, text);
}

// A cell as the equation is written out: in brackets where it is more than
// one number or name.
QString Factor(const QString& cell)
{
    const QString text = cell.trimmed();
    // The first character that is not a letter, digit, "_", "." or "," decides for brackets. So
    // "Z1" and "2,5" stay bare, while "Z1 + Z3" is bracketed because of its space and "−Z3"
    // because of its minus, which keeps the product with the unknown unambiguous.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isLetterOrNumber() || c == u'_' || c == u'.' || c == u',') continue;
        return u'(' + text + u')';
    }
    return text;
}

// One equation as typed: "(Z1 + Z3)·I11 + (−Z3)·I22 = E1".
QString EquationText(const QStringList& row, const QStringList& names)
{
    QStringList terms;
    // The last cell of the row is the right side, so the loop stops one short of it; names needs
    // an entry for every cell before it. Blank cells are left out: {"Z1 + Z3", "", "E1"} with I11
    // and I22 gives "(Z1 + Z3)·I11 = E1". A row with no coefficients at all reads "0 = …".
    for (qsizetype j = 0; j + 1 < row.size(); ++j)
        if (!row[j].trimmed().isEmpty()) terms << Factor(row[j]) + QChar(0x00B7) + names[j];
    // back() needs a row that is not empty; rows made by Contents hold order + 1 cells.
    const QString right = row.back().trimmed();
    return (terms.isEmpty() ? QStringLiteral("0") : terms.join(QStringLiteral(" + "))) + QStringLiteral(" = ") +
           (right.isEmpty() ? QStringLiteral("0") : right);
}

// An empty result means the name was accepted, which is what SolveNow tests for. The index of the
// unknown counts from 0 and is shown counting from 1.
QString NameRefusal(const NameCheck& check, int unknown, const SystemWords& words)
{
    switch (check.fault) {
    case NameFault::None: break;
    case NameFault::Empty: return words.nameEmpty.arg(unknown + 1);
    case NameFault::NotLetterFirst: return words.nameNotLetterFirst.arg(FromUtf8(check.character));
    case NameFault::BadCharacter: return words.nameBadCharacter.arg(FromUtf8(check.character));
    case NameFault::TooLong: return words.nameTooLong.arg(kMaxNameLength);
    case NameFault::NotUtf8: return words.nameNotUtf8;
    }
    return {};
}

// These words are written into the task's "kind" line and looked up again when it is read. Their
// order must follow UnknownKind, since the index is cast to the enumeration and back; changing a
// word would make lines saved earlier unreadable.
constexpr std::array<const char*, 3> kUnknownKindNames{"current", "potential", "none"};

}  // namespace

// Wraps SystemGridOfLines as a check that yields nothing for good lines, or the index of the
// refused line, counted from 0, with the reason.
std::function<std::optional<std::pair<int, QString>>(const QStringList&)> TaskCheck(const QString& language)
{
    // The language is captured by value, so the function can be kept and called after the window
    // that asked for it is gone.
    return [language](const QStringList& lines) -> std::optional<std::pair<int, QString>> {
        const SystemGridReading reading = SystemGridOfLines(lines, language);
        if (reading.Ok()) return std::nullopt;
        return std::pair{reading.line, reading.reason};
    };
}

// The one argument fills both marks, so k = 0 gives "I11" and k = 1 gives "I22", the usual style
// for mesh currents.
QString DefaultUnknownName(int k)
{
    return QStringLiteral("I%1%1").arg(k + 1);
}

namespace {

// The section's words: each line refused says what it should have been.
struct TaskWords {
    // The tables below fill these fields by position, so a field added or moved here needs the
    // same change in both languages.
    QString order, kind, names, row, chain, extra;
};

const TaskWords& TaskWordsFor(const QString& language)
{
    static const TaskWords russian{
        QStringLiteral("ожидалась строка «order» с числом уравнений от 2 до 8"),
        QStringLiteral("ожидалась строка «kind» со словом current, potential или none"),
        QStringLiteral("ожидалась строка «names» со списком имён, не длиннее числа уравнений"),
        QStringLiteral("ожидалась строка «row» со списком из %1 ячеек"),
        QStringLiteral("в строке «chain» ожидался список из одного текста цепочки"),
        QStringLiteral("лишняя строка после всех уравнений"),
    };
    static const TaskWords english{
        QStringLiteral("a line “order” with the number of equations, 2 to 8, was expected"),
        QStringLiteral("a line “kind” with current, potential or none was expected"),
        QStringLiteral("a line “names” with a list of names no longer than the number of equations was expected"),
        QStringLiteral("a line “row” with a list of %1 cells was expected"),
        QStringLiteral("a line “chain” with a list of the chain's one text was expected"),
        QStringLiteral("a line after all the equations"),
    };
    return language == u"ru" ? russian : english;
}

// `line` without its word "word " in front, or nothing.
std::optional<QString> After(const QString& line, QLatin1String word)
{
    // The word must be followed by a space and not merely begin the line: with "order", the line
    // "order 3" gives "3", while "orders 3" and a bare "order" give nothing.
    if (!line.startsWith(word) || line.size() <= word.size() || line[word.size()] != u' ') return std::nullopt;
    return line.mid(word.size() + 1);
}

// A JSON list of at most `most` texts (exactly `most` where `exact`).
std::optional<QStringList> Texts(const QString& json, qsizetype most, bool exact)
{
    // Malformed JSON, a value that is not a list, a wrong count and an item that is not a text all
    // give nothing, so callers have one refusal to handle. Without `exact` an empty list is
    // accepted.
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray()) return std::nullopt;
    const QJsonArray array = document.array();
    if (array.size() > most || (exact && array.size() != most)) return std::nullopt;
    QStringList texts;
    for (const QJsonValue& item : array) {
        if (!item.isString()) return std::nullopt;
        texts << item.toString();
    }
    return texts;
}

QString Json(const QStringList& texts)
{
    // Compact output puts no line breaks between items, and JSON escapes those inside a text, so
    // one list stays on one line. The line-by-line task format depends on this.
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(texts)).toJson(QJsonDocument::Compact));
}

}  // namespace

// Writes the order, kind, names, one "row" line per equation and then the chain, in the sequence
// SystemGridOfLines expects. A system of two gives "order 2", "kind current", a "names" line and
// two "row" lines of three texts.
QStringList SystemGridLines(const SystemGrid& grid)
{
    QStringList lines{QStringLiteral("order %1").arg(grid.order),
                      QStringLiteral("kind ") + QLatin1String(kUnknownKindNames[std::size_t(grid.kind)]),
                      QStringLiteral("names ") + Json(grid.names)};
    for (const QStringList& row : grid.rows) lines << QStringLiteral("row ") + Json(row);
    // An empty chain writes no line at all, which the reader accepts, so a grid without a chain
    // has exactly 3 + order lines.
    if (!grid.chain.isEmpty()) lines << QStringLiteral("chain ") + Json({grid.chain});
    return lines;
}

// Reads strictly by position and stops at the first line that does not fit. A refusal returns what
// was filled up to then, so the grid is to be used only when Ok() holds.
SystemGridReading SystemGridOfLines(const QStringList& lines, const QString& language)
{
    const TaskWords& words = TaskWordsFor(language);
    SystemGridReading reading;
    SystemGrid& grid = reading.grid;
    // The index counts from 0 and may equal the number of lines when the expected line is absent.
    const auto refuse = [&](int line, const QString& reason) {
        reading.line = line;
        reading.reason = reason;
        return reading;
    };
    bool whole = false;
    const std::optional<QString> order = lines.size() > 0 ? After(lines[0], QLatin1String("order")) : std::nullopt;
    grid.order = order ? order->toInt(&whole) : 0;
    // `whole` stays false when the line is missing, so the optional is dereferenced only when it
    // holds a text. Comparing with the number written back refuses other spellings that toInt
    // accepts, such as "+3" or "03". The range check comes before the order is used to count
    // names, cells and rows.
    if (!whole || grid.order < int(kMinSystemOrder) || grid.order > int(kMaxSystemOrder) ||
        *order != QString::number(grid.order))
        return refuse(0, words.order);
    const std::optional<QString> kind = lines.size() > 1 ? After(lines[1], QLatin1String("kind")) : std::nullopt;
    // A linear search gives the index that is also the UnknownKind; reaching the end of the array
    // means the word is not known.
    std::size_t k = 0;
    while (kind && k < kUnknownKindNames.size() && *kind != QLatin1String(kUnknownKindNames[k])) ++k;
    if (!kind || k == kUnknownKindNames.size()) return refuse(1, words.kind);
    grid.kind = UnknownKind(k);
    const std::optional<QString> names = lines.size() > 2 ? After(lines[2], QLatin1String("names")) : std::nullopt;
    // Fewer names than unknowns are allowed, even none, because Names() fills the missing ones
    // with defaults. More than the order is refused.
    const std::optional<QStringList> list = names ? Texts(*names, grid.order, false) : std::nullopt;
    if (!list) return refuse(2, words.names);
    grid.names = *list;
    for (int i = 0; i < grid.order; ++i) {
        // Three lines come before the rows. With order 2 the rows are at indices 3 and 4, and a
        // chain may stand at 5.
        const int line = 3 + i;
        const std::optional<QString> row = line < lines.size() ? After(lines[line], QLatin1String("row")) : std::nullopt;
        const std::optional<QStringList> cells = row ? Texts(*row, grid.order + 1, true) : std::nullopt;
        if (!cells) return refuse(line, words.row.arg(grid.order + 1));
        grid.rows << *cells;
    }
    // The chain, where one was typed: a file kept before it was has none.
    int next = 3 + grid.order;
    // A line at this place that does not start with "chain" is refused as extra, while a chain
    // line with a bad list gets its own reason.
    if (next < lines.size()) {
        const std::optional<QString> chain = After(lines[next], QLatin1String("chain"));
        const std::optional<QStringList> text = chain ? Texts(*chain, 1, true) : std::nullopt;
        if (!text) return refuse(next, chain ? words.chain : words.extra);
        grid.chain = text->front();
        ++next;
    }
    // `next` has moved past the chain if there was one, so whatever still follows is refused
    // rather than silently dropped when the task is saved again.
    if (lines.size() > next) return refuse(next, words.extra);
    return reading;
}

TSystemWindow::TSystemWindow(TWorkLog& log, TQuantities& quantities, const QString& language, QWidget* parent)
    : QWidget(parent), log_(log), quantities_(quantities), language_(language)
{
    const SystemWords& words = WordsFor(language_);
    setObjectName(QStringLiteral("SystemWindow"));
    setWindowTitle(words.title);

    spOrder = new QSpinBox(this);
    spOrder->setObjectName(QStringLiteral("spOrder"));
    spOrder->setRange(int(kMinSystemOrder), int(kMaxSystemOrder));
    auto* orderLabel = new QLabel(words.order, this);
    orderLabel->setBuddy(spOrder);

    edNames = new QLineEdit(this);
    edNames->setObjectName(QStringLiteral("edNames"));
    auto* namesLabel = new QLabel(words.names, this);
    namesLabel->setBuddy(edNames);

    cbKind = new QComboBox(this);
    cbKind->setObjectName(QStringLiteral("cbKind"));
    // Items are added in the order of UnknownKind, because the current index is used as its value
    // in Contents and SetContents.
    for (const QString& kind : words.kinds) cbKind->addItem(kind);
    auto* kindLabel = new QLabel(words.kind, this);
    kindLabel->setBuddy(cbKind);

    Grid = new QTableWidget(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setAccessibleName(words.title);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Typing into a cell starts editing it, as in a spreadsheet; the arrows
    // move between the cells and Tab leaves the grid, so the keyboard is
    // never trapped in it.
    Grid->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::DoubleClicked);
    Grid->setTabKeyNavigation(false);
    // F2, the usual key to edit a cell keeping its text, opens the diagram
    // from every window of the program: Enter does it here.
    connect(Grid, &QAbstractItemView::activated, Grid, [this](const QModelIndex& index) { Grid->edit(index); });
    Grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);

    lbMessage = new QLabel(this);
    lbMessage->setObjectName(QStringLiteral("lbMessage"));
    lbMessage->setWordWrap(true);
    lbMessage->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    lbMessage->setAccessibleName(words.message);
    lbMessage->setMinimumWidth(160);
    lbMessage->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    btSolve = new QPushButton(words.solve, this);
    btSolve->setObjectName(QStringLiteral("btSolve"));
    btSolve->setToolTip(QStringLiteral("Ctrl+Enter"));

    Results = new QTableWidget(0, 3, this);
    Results->setObjectName(QStringLiteral("Results"));
    Results->setHorizontalHeaderLabels({words.what, words.algebraic, words.exponential});
    Results->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Results->setSelectionBehavior(QAbstractItemView::SelectRows);
    Results->setSelectionMode(QAbstractItemView::SingleSelection);
    Results->verticalHeader()->hide();
    Results->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    Results->horizontalHeader()->setStretchLastSection(true);
    Results->setAccessibleName(words.title + QStringLiteral(": ") + words.what);

    btNumber1 = new QPushButton(words.number1, this);
    btNumber1->setObjectName(QStringLiteral("btNumber1"));
    btNumber2 = new QPushButton(words.number2, this);
    btNumber2->setObjectName(QStringLiteral("btNumber2"));
    btDiagram = new QPushButton(words.diagram, this);
    btDiagram->setObjectName(QStringLiteral("btDiagram"));
    edChain = new QLineEdit(this);
    edChain->setObjectName(QStringLiteral("edChain"));
    edChain->setPlaceholderText(words.chainHint);
    auto* chainLabel = new QLabel(words.chain, this);
    chainLabel->setBuddy(edChain);
    // Nothing has been solved yet. The two number buttons follow the chosen result row, and the
    // diagram button is enabled at the end of a successful solve.
    btNumber1->setEnabled(false);
    btNumber2->setEnabled(false);
    btDiagram->setEnabled(false);

    // The unknowns' names have a row of their own, as the chain has below.
    auto* top = new QHBoxLayout;
    top->addWidget(orderLabel);
    top->addWidget(spOrder);
    top->addSpacing(12);
    top->addWidget(kindLabel);
    top->addWidget(cbKind);
    top->addStretch(1);
    auto* namesRow = new QHBoxLayout;
    namesRow->addWidget(namesLabel);
    namesRow->addWidget(edNames, 1);
    auto* middle = new QHBoxLayout;
    middle->addWidget(Grid, 3);
    middle->addWidget(lbMessage, 1);
    auto* solveRow = new QHBoxLayout;
    solveRow->addWidget(btSolve);
    solveRow->addStretch(1);
    solveRow->addWidget(btNumber1);
    solveRow->addWidget(btNumber2);
    // The chain has a row of its own, so that the tool stays narrow enough
    // to stand beside the calculator on a laptop's screen at 125 %.
    auto* chainRow = new QHBoxLayout;
    chainRow->addWidget(chainLabel);
    chainRow->addWidget(edChain, 1);
    chainRow->addWidget(btDiagram);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(namesRow);
    layout->addLayout(middle, 1);
    layout->addLayout(solveRow);
    layout->addLayout(chainRow);
    layout->addWidget(Results, 1);

    setTabOrder(spOrder, edNames);
    setTabOrder(edNames, cbKind);
    setTabOrder(cbKind, Grid);
    setTabOrder(Grid, btSolve);
    setTabOrder(btSolve, btNumber1);
    setTabOrder(btNumber1, btNumber2);
    setTabOrder(btNumber2, edChain);
    setTabOrder(edChain, btDiagram);
    setTabOrder(btDiagram, Results);

    // The main Enter key and the one on the number pad are different keys to Qt, so each needs its
    // own shortcut.
    for (const QKeySequence& key : {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)}) {
        auto* shortcut = new QShortcut(key, this);
        // The shortcut works while the focus is in this window or a widget inside it, including an
        // open cell editor, and does not react to the keys pressed elsewhere in the program.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, &TSystemWindow::Solve);
    }
    connect(btSolve, &QPushButton::clicked, this, &TSystemWindow::Solve);
    connect(spOrder, &QSpinBox::valueChanged, this, &TSystemWindow::SetOrder);
    connect(edNames, &QLineEdit::textChanged, this, &TSystemWindow::NamesEdited);
    // A changed cell needs its accessible text made anew. LabelGrid itself changes items, which is
    // why it blocks the grid's signals while doing so.
    connect(Grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem*) { LabelGrid(); });
    // Rows of determinants and checks carry no data under UserRole; rows of unknowns carry the
    // name there. The row is -1 when no cell is current, which also disables the buttons.
    connect(Results, &QTableWidget::currentCellChanged, this, [this](int row) {
        const bool unknown = row >= 0 && Results->item(row, 0) && !Results->item(row, 0)->data(Qt::UserRole).isNull();
        btNumber1->setEnabled(unknown);
        btNumber2->setEnabled(unknown);
    });
    // Panels count from 0, so the button for Number 1 passes 0 and the one for Number 2 passes 1.
    connect(btNumber1, &QPushButton::clicked, this, [this] { PutChosen(0); });
    connect(btNumber2, &QPushButton::clicked, this, [this] { PutChosen(1); });
    connect(btDiagram, &QPushButton::clicked, this, &TSystemWindow::Draw);

    // setRange has already moved the spin box to its lowest order, but before valueChanged was
    // connected, so this direct call is what builds the grid the first time.
    SetOrder(spOrder->value());
    // Registered last, once the widgets and cells exist, because the callbacks read and write
    // them. They capture this window, so the destructor registers others in their place.
    quantities_.KeepInTask({QStringLiteral("system"), [this] { return TaskLines(); }, TaskCheck(language_),
                            [this](const QStringList& lines) { TakeTask(lines); }});
}

TSystemWindow::~TSystemWindow()
{
    // The task goes on without the window: its grid stays in the file's
    // section, and a task opened meanwhile is kept for the next window.
    auto held = std::make_shared<QStringList>(TaskLines());
    // The two callbacks share one list and do not touch the window: lines taken in through the
    // second are what the first then returns. TaskLines can still read the widgets at this point,
    // since QWidget deletes its children after this body has run.
    quantities_.KeepInTask({QStringLiteral("system"), [held] { return *held; }, TaskCheck(language_),
                            [held](const QStringList& lines) { *held = lines; }});
}

QStringList TSystemWindow::TaskLines() const
{
    // A grid counts as worth keeping when the chain or some cell has text. Changing just the
    // order, the names or the kind gives an empty list. Cells are not trimmed here, so one holding
    // a single space already counts.
    const SystemGrid grid = Contents();
    if (!grid.chain.isEmpty()) return SystemGridLines(grid);
    for (const QStringList& row : grid.rows)
        for (const QString& cell : row)
            if (!cell.isEmpty()) return SystemGridLines(grid);
    return {};
}

void TSystemWindow::TakeTask(const QStringList& lines)
{
    const SystemGridReading reading = SystemGridOfLines(lines, language_);
    // An empty list or refused lines give a default grid, which clears the window; SetContents
    // brings its order into range. The task's earlier contents therefore never linger after
    // another is taken in.
    SetContents(lines.isEmpty() || !reading.Ok() ? SystemGrid{} : reading.grid);
    // The results belong to the grid just replaced. The table, the solved names and the diagram
    // button are reset together so that Draw cannot use names from the earlier task.
    Results->setRowCount(0);
    solvedNames_.clear();
    btDiagram->setEnabled(false);
}

QStringList TSystemWindow::Names() const
{
    // Whatever the field holds, the result has exactly order_ names. With order 3, "Ia" gives Ia,
    // I22, I33, and a fourth name typed is cut off. Names are not checked here; SolveNow does
    // that.
    QStringList names = edNames->text().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    while (names.size() < order_) names << DefaultUnknownName(int(names.size()));
    return names.mid(0, order_);
}

void TSystemWindow::SetOrder(int order)
{
    // Also ends the recursion: setting the spin box below emits valueChanged, which calls this
    // method again with the order already stored.
    if (order == order_) return;
    // The contents must be taken before order_ changes, since Contents uses it to know how many
    // cells to read. On the first call there are no rows to carry over.
    const SystemGrid before = Contents();
    order_ = order;
    // Comes after order_ is set so that the nested call returns at once. It matters when the order
    // came from SetContents and not from the spin box.
    if (spOrder->value() != order) spOrder->setValue(order);
    // Without this, each setText below would emit itemChanged and relabel the whole grid;
    // LabelGrid runs once at the end instead.
    const QSignalBlocker blocking(Grid);
    Grid->setRowCount(order);
    Grid->setColumnCount(order + 1);
    for (int i = 0; i < order; ++i)
        for (int j = 0; j <= order; ++j) {
            QString text;
            if (i < before.rows.size()) {
                const QStringList& row = before.rows[i];
                // The right side stays in the last column and the coefficients keep their places.
                // Going from 2 to 3, old column 2 moves to column 3 and the new column 2 is blank;
                // going from 3 to 2, old column 3 moves to column 2 and the third unknown's
                // coefficients are dropped.
                if (j == order)
                    text = row.back();
                else if (j + 1 < row.size())
                    text = row[j];
            }
            // Cells that a larger table has just gained have no item yet. setItem hands the new
            // item to the table, which deletes it when the cell goes.
            auto* item = Grid->item(i, j);
            if (!item) {
                item = new QTableWidgetItem;
                Grid->setItem(i, j, item);
            }
            item->setText(text);
        }
    // The names typed stay; a missing one is the default, an extra one goes.
    QStringList names = edNames->text().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    while (names.size() < order) names << DefaultUnknownName(int(names.size()));
    names = names.mid(0, order);
    {
        // Keeps NamesEdited from relabelling now, as LabelGrid follows directly.
        const QSignalBlocker quiet(edNames);
        edNames->setText(names.join(u' '));
    }
    LabelGrid();
}

void TSystemWindow::NamesEdited()
{
    LabelGrid();
}

// The headers say each column's unknown and each row's equation; a cell's
// accessible name says where it stands (its row and column, what it is) and
// what it holds, so a screen reader reads both.
void TSystemWindow::LabelGrid()
{
    const SystemWords& words = WordsFor(language_);
    const QStringList names = Names();
    QStringList columns = names;
    columns << words.rightSide;
    QStringList rows;
    for (int i = 0; i < order_; ++i) rows << QString::number(i + 1);
    Grid->setHorizontalHeaderLabels(columns);
    Grid->setVerticalHeaderLabels(rows);
    // setData emits itemChanged, which is connected back to this method, so without the block it
    // would call itself without end.
    const QSignalBlocker blocking(Grid);
    for (int i = 0; i < order_; ++i)
        for (int j = 0; j <= order_; ++j) {
            QTableWidgetItem* item = Grid->item(i, j);
            if (!item) continue;
            // For the cell in row 1, column 2 of a system with I11 and I22, English gives
            // "Equation 1, column 2, of I22". The last column has no unknown, so its test must
            // come before names[j] is read.
            const QString where = words.equation.arg(i + 1) + QStringLiteral(", ") + words.column.arg(j + 1) +
                                  QStringLiteral(", ") +
                                  (j == order_ ? words.rightSide.toLower() : words.coefficientOf.arg(names[j]));
            item->setData(Qt::AccessibleDescriptionRole, where);
            item->setData(Qt::AccessibleTextRole, where + QStringLiteral(": ") + item->text());
        }
}

SystemGrid TSystemWindow::Contents() const
{
    // Every row gets order_ + 1 texts, the last being the right side, and a cell without an item
    // reads as empty. The texts are kept exactly as typed; reading and checking them is left to
    // the solve.
    SystemGrid grid;
    grid.order = order_;
    grid.names = order_ ? Names() : QStringList();
    // currentIndex is -1 when the combo box has no selection, and that is taken as the first kind
    // instead of being cast to a value outside the enumeration.
    grid.kind = UnknownKind(std::max(0, cbKind->currentIndex()));
    for (int i = 0; i < order_; ++i) {
        QStringList row;
        for (int j = 0; j <= order_; ++j) row << (Grid->item(i, j) ? Grid->item(i, j)->text() : QString());
        grid.rows << row;
    }
    grid.chain = edChain->text();
    return grid;
}

void TSystemWindow::SetContents(const SystemGrid& grid)
{
    const int order = std::clamp(grid.order, int(kMinSystemOrder), int(kMaxSystemOrder));
    // Creates an item for every cell, which the loop below relies on when it dereferences
    // Grid->item without a check. If the order is unchanged, the items from the earlier call are
    // still there.
    SetOrder(order);
    {
        const QSignalBlocker quiet(edNames);
        edNames->setText(grid.names.join(u' '));
    }
    cbKind->setCurrentIndex(int(grid.kind));
    edChain->setText(grid.chain);
    const QSignalBlocker blocking(Grid);
    // Cells the given grid lacks are blanked, so nothing typed before survives. Columns are copied
    // by index, so a row needs order + 1 texts for its right side to land in the last column.
    for (int i = 0; i < order; ++i)
        for (int j = 0; j <= order; ++j)
            Grid->item(i, j)->setText(i < grid.rows.size() && j < grid.rows[i].size() ? grid.rows[i][j] : QString());
    // The signals were blocked while the names and cells changed, so the headers and accessible
    // texts are brought up to date here.
    LabelGrid();
    ShowMessage({});
}

bool TSystemWindow::SetUpExample(const QString& example)
{
    // An unknown example changes nothing and gives false. The solved variant also gives false when
    // the solve did not produce both mesh currents.
    if (example != u"two-mesh" && example != u"two-mesh-solved") return false;
    // Sets the shared format of the log, not one private to this window. Degrees are needed for
    // the 30 in E2 to mean the angle intended.
    FormatControls& format = log_.Format();
    format.SetDegrees(true);
    format.SetPrecision(6);
    format.SetDigits(4);
    // Two meshes of 50 Hz: E1 = 100 В and R1 = 20 Ом with X_L = 40 Ом on the
    // left, E2 = 50∠30° В and X_C = 50 Ом on the right, R3 = 30 Ом between.
    struct Given {
        const char16_t* name;
        NumberForm form;
        const char* first;
        const char* second;
        ValueKind kind;
    };
    // The form decides what the two texts are: real and imaginary parts for the algebraic form,
    // modulus and argument for the exponential. Z1 is thus 20 + j40 and E2 is 50∠30°.
    static constexpr Given kGiven[] = {
        {u"E1", NumberForm::Algebraic, "100", "0", ValueKind::Volt},
        {u"E2", NumberForm::Exponential, "50", "30", ValueKind::Volt},
        {u"Z1", NumberForm::Algebraic, "20", "40", ValueKind::Ohm},
        {u"Z2", NumberForm::Algebraic, "0", "-50", ValueKind::Ohm},
        {u"Z3", NumberForm::Algebraic, "30", "0", ValueKind::Ohm},
    };
    for (const Given& given : kGiven) {
        const QuantityReading reading =
            ReadQuantityNumber({given.form, given.first, given.second}, true, format.LocaleSeparators());
        quantities_.Replace({QString::fromUtf16(given.name), given.kind, reading.number});
    }
    // Both meshes clockwise; E2 stands against the second one.
    SetContents({.order = 2,
                 .names = {QStringLiteral("I11"), QStringLiteral("I22")},
                 .kind = UnknownKind::Current,
                 .rows = {{QStringLiteral("Z1 + Z3"), QStringLiteral("−Z3"), QStringLiteral("E1")},
                          {QStringLiteral("−Z3"), QStringLiteral("Z2 + Z3"), QStringLiteral("−E2")}},
                 .chain = {}});
    Grid->setFocus();
    if (example == u"two-mesh") return true;

    // As the guide goes on: «Решить», then the middle branch's current made
    // from the mesh currents, then the chain of the currents at the node.
    Solve();
    // With these values the determinant is (50 + j40)(30 − j50) − 30² = 2600 − j1300, which is not
    // 0, so there is a single solution. The solve must have finished by now, as the two currents
    // are looked up among the quantities it stores.
    const std::optional<exact::Complex> i11 = quantities_.ExactValue(QStringLiteral("I11"));
    const std::optional<exact::Complex> i22 = quantities_.ExactValue(QStringLiteral("I22"));
    if (!i11 || !i22) return false;
    // The difference is taken on exact values and rounded once at the end. Since I3 = I11 − I22,
    // the chain of I22 and I3 set below ends at I11.
    const exact::ComplexBits i3 = exact::Rounded(*i11 - *i22);
    quantities_.Replace({QStringLiteral("I3"), ValueKind::Ampere,
                         quantities_.NumberOfParts(NumberForm::Algebraic, i3.real, i3.imaginary)});
    edChain->setText(QStringLiteral("I22 + I3 = I11"));
    btDiagram->setFocus();
    return true;
}

void TSystemWindow::ShowMessage(const QString& text)
{
    // The text is also given as the accessible description, so that assistive tools get the
    // message. An empty text clears both.
    lbMessage->setText(text);
    lbMessage->setAccessibleDescription(text);
}

void TSystemWindow::Solve()
{
    // A cell still being edited (Ctrl+Enter typed in it) is committed, as
    // leaving it would: its editor loses the focus to the grid.
    if (QWidget* focused = QApplication::focusWidget(); focused && focused != Grid && Grid->isAncestorOf(focused))
        Grid->setFocus();
    Dispatch(btSolve, [this] { SolveNow(); });
}

void TSystemWindow::SolveNow()
{
    const SystemWords& words = WordsFor(language_);
    ShowMessage({});
    // Everything from an earlier solve is cleared before the first check, so any refusal below
    // leaves no old results on show and nothing for the diagram button to draw.
    Results->setRowCount(0);
    solvedNames_.clear();
    btDiagram->setEnabled(false);

    // The names first: a cell may not be read in terms of a name refused.
    const QStringList typed = Names();
    // Collects the names in the form CheckName returns them. From here on these are used for the
    // equations, the results and the quantities, while the typed form appears just in the refusal.
    QStringList names;
    for (int k = 0; k < typed.size(); ++k) {
        const NameCheck check = CheckName(typed[k].toStdString());
        QString refusal = NameRefusal(check, k, words);
        // Each name is compared with those already accepted, so a repeated name is reported at its
        // second place. SameName decides what counts as equal, not a plain comparison of the
        // texts.
        if (refusal.isEmpty())
            for (const QString& earlier : names)
                if (SameName(earlier.toStdString(), check.name)) refusal = words.nameTwice;
        if (!refusal.isEmpty()) {
            ShowMessage(words.nameWord.arg(typed[k], refusal));
            edNames->setFocus();
            return;
        }
        names << FromUtf8(check.name);
    }

    const FormatControls& format = log_.Format();
    const bool degrees = format.Degrees();
    const Separators separators = format.LocaleSeparators();
    // Lets a cell refer to a quantity by name, as "Z1 + Z3" does. An unknown name gives nothing,
    // which leaves the refusal to ReadCell. The size is passed along because a string_view need
    // not end in a zero.
    const CellLookup lookup = [this](std::string_view name) -> std::optional<CellValue> {
        const std::optional<exact::ComplexBits> value =
            quantities_.Value(QString::fromUtf8(name.data(), qsizetype(name.size())));
        if (!value) return std::nullopt;
        return CellValue{value->real, value->imaginary};
    };
    const Language language = language_ == u"ru" ? Language::Russian : Language::English;
    const SystemGrid grid = Contents();
    // The coefficients are appended row by row and the right sides apart. For order 2 the lists
    // become a11, a12, a21, a22 and b1, b2, so the order of the two loops is part of the layout.
    LinearSystem system{std::size_t(order_), {}, {}};
    for (int i = 0; i < order_; ++i)
        for (int j = 0; j <= order_; ++j) {
            const CellReading reading = ReadCell(grid.rows[i][j].toStdString(), degrees, separators, lookup);
            if (!reading.Ok()) {
                // The message counts rows and columns from 1 and names the unknown, as in "Row 1,
                // column 2 (I22): ". The grid is then focused on that cell, so the user can
                // correct it at once.
                const QString where = words.row.arg(i + 1) + QStringLiteral(", ") + words.column.arg(j + 1) +
                                      QStringLiteral(" (") + (j == order_ ? words.rightSide.toLower() : names[j]) +
                                      QStringLiteral("): ");
                ShowMessage(where + FromUtf8(CellRefusal(reading, language)));
                Grid->setCurrentCell(i, j);
                Grid->setFocus();
                return;
            }
            (j == order_ ? system.rightHandSides : system.coefficients).push_back(reading.value);
        }

    // The system as typed is the step's input; what it made is added as it comes.
    const SystemWords& ru = WordsFor(QStringLiteral("ru"));
    const SystemWords& en = WordsFor(QStringLiteral("en"));
    // The step carries its title in both languages whatever the window speaks, and a second pair
    // written with a plain "x" in place of "×".
    ToolStep step{.tool = QStringLiteral("System"),
                  .words = {ru.stepWords.arg(order_), en.stepWords.arg(order_),
                            QStringLiteral("Система уравнений %1x%1").arg(order_),
                            QStringLiteral("System of %1x%1 equations").arg(order_)}};
    // The inputs are labelled "(1)", "(2)" and so on, and show the expressions as typed rather
    // than their values, so the record can be read as the equations themselves.
    for (int i = 0; i < order_; ++i)
        step.inputs << ToolValue::Text(QStringLiteral("(%1)").arg(i + 1), EquationText(grid.rows[i], names));
    // Recorded before solving, with no results yet; the same step is recorded again with its
    // results on both ways out below.
    log_.RecordToolStep(step);

    // The qualified name is needed: inside the class a plain Solve would find the window's own
    // method, which hides the free function.
    const SystemSolution solution = phasorix::Solve(system, format);
    // No unknowns are stored and solvedNames_ stays empty, so the diagram button remains disabled.
    // The record still gets Δ = 0 as the outcome.
    if (!solution.single) {
        ShowMessage(words.noSingleSolution);
        step.results << ToolValue::Text(QStringLiteral("Δ"), QStringLiteral("0"));
        log_.RecordToolStep(step);
        return;
    }

    const ValueKind kind = KindOf(grid.kind);
    // Adds one line to the table. A name given as `unknown` goes under UserRole, which marks the
    // row as one that can be put into a panel; the visible text may be longer, such as "I11 =
    // Δ1/Δ".
    const auto addRow = [&](const QString& what, const SolvedValue& value, const QString& unknown) {
        const int row = Results->rowCount();
        Results->insertRow(row);
        auto* name = new QTableWidgetItem(what);
        if (!unknown.isEmpty()) name->setData(Qt::UserRole, unknown);
        Results->setItem(row, 0, name);
        Results->setItem(row, 1, new QTableWidgetItem(AlgebraicText(value, words)));
        Results->setItem(row, 2, new QTableWidgetItem(ExponentialText(value, degrees, words)));
    };
    // The determinant is optional in the solution. When it is there, the rows of Cramer's rule
    // come first and each unknown is labelled as a quotient; otherwise the unknowns stand alone.
    const bool cramer = solution.determinant.has_value();
    if (cramer) {
        addRow(QStringLiteral("Δ"), *solution.determinant, {});
        step.results << StepValue(QStringLiteral("Δ"), *solution.determinant, ValueKind::None, words);
        for (std::size_t k = 0; k < solution.cramerDeterminants.size(); ++k) {
            const QString name = QStringLiteral("Δ%1").arg(k + 1);
            addRow(name, solution.cramerDeterminants[k], {});
            step.results << StepValue(name, solution.cramerDeterminants[k], ValueKind::None, words);
        }
    }
    for (std::size_t k = 0; k < solution.unknowns.size(); ++k) {
        const QString& name = names[qsizetype(k)];
        // With Cramer's rule the second unknown, k = 1, is shown as "I22 = Δ2/Δ". The plain name
        // goes along separately, since it is what the quantity is stored under.
        addRow(cramer ? QStringLiteral("%1 = Δ%2/Δ").arg(name).arg(k + 1) : name, solution.unknowns[k], name);
        step.results << StepValue(name, solution.unknowns[k], kind, words);
    }
    // The two sides of each equation are shown for comparison in the table, but are not added to
    // the results of the recorded step.
    for (std::size_t i = 0; i < solution.check.size(); ++i) {
        addRow(words.checkLeft.arg(i + 1), solution.check[i].left, {});
        addRow(words.checkRight.arg(i + 1), solution.check[i].right, {});
    }
    log_.RecordToolStep(step);

    // The unknowns become quantities, named in this step (one step a handler).
    for (std::size_t k = 0; k < solution.unknowns.size(); ++k) {
        const SolvedValue& value = solution.unknowns[k];
        quantities_.Replace({names[qsizetype(k)], kind,
                             quantities_.NumberOfParts(NumberForm::Algebraic, value.real, value.imaginary)},
                            QuantityStep::InToolStep);
    }
    // Set only once the unknowns have been stored, so a name in this list has a quantity behind it
    // when the solve ends.
    solvedNames_ = names;
    btDiagram->setEnabled(true);
    // The rows of Δ and its companions stand above the unknowns: for two unknowns solved by
    // Cramer's rule these are Δ, Δ1 and Δ2, so the first unknown is row 3. Without a determinant
    // it is row 0.
    const int first = cramer ? int(solution.cramerDeterminants.size()) + 1 : 0;
    // Selecting that row emits currentCellChanged, which enables the two number buttons.
    Results->setCurrentCell(first, 0);
}

std::optional<ChainOfNames> ReadChain(const QString& text)
{
    // "I2 + I3 = I1": the sides by "=", the terms by "+"; a name the
    // quantities' rule refuses makes the text no chain.
    const QStringList sides = text.split(u'=');
    ChainOfNames chain;
    for (qsizetype side = 0; side < sides.size(); ++side) {
        // Only the side before the first "=" is split at "+"; each later side is taken whole as
        // one name. So "I2 + I3 = I1" gives chained I2, I3 and closing I1, and "A + B = C = D"
        // closes with both C and D. A text without "=" has no closing names.
        const QStringList terms = side == 0 ? sides[side].split(u'+') : QStringList{sides[side]};
        for (const QString& term : terms) {
            const std::optional<std::string> name = NormalizedName(term.toStdString());
            if (!name) return std::nullopt;
            (side == 0 ? chain.chained : chain.closing) << QString::fromStdString(*name);
        }
    }
    return chain;
}

void TSystemWindow::Draw()
{
    const SystemWords& words = WordsFor(language_);
    // With an empty chain field the unknowns of the last solve are chained in their order, with no
    // side to close them.
    ChainOfNames chain{solvedNames_, {}};
    if (!edChain->text().trimmed().isEmpty()) {
        const std::optional<ChainOfNames> typed = ReadChain(edChain->text());
        if (!typed) {
            ShowMessage(words.chainUnknown.arg(edChain->text().trimmed()));
            edChain->setFocus();
            return;
        }
        // Every name is looked up before anything is changed, so a chain with one unknown name
        // leaves the diagram as it was.
        for (const QStringList* names : {&typed->chained, &typed->closing})
            for (const QString& name : *names)
                if (!quantities_.Find(name)) {
                    ShowMessage(words.chainUnknown.arg(name));
                    edChain->setFocus();
                    return;
                }
        chain = *typed;
    }
    ShowMessage(QString());
    // The unknowns of the solve are drawn with the chain, and the sides that
    // close it, so the diagram shows Kirchhoff's law where they equal its sum.
    for (const QString& name : solvedNames_) quantities_.SetDrawn(name, true);
    for (const QString& name : chain.closing) quantities_.SetDrawn(name, true);
    // Just the terms before the first "=" form the chain. The closing names are drawn but not
    // chained, so their sum can be compared with them.
    quantities_.SetChain(chain.chained);
}

void TSystemWindow::PutChosen(std::size_t panel)
{
    const int row = Results->currentRow();
    QTableWidgetItem* item = row >= 0 ? Results->item(row, 0) : nullptr;
    // A row without a stored name is a determinant or a check, which has no quantity to put into a
    // panel. The test stands here as well as in the enabling of the buttons, so the method does
    // nothing when called without a suitable row.
    if (!item || item->data(Qt::UserRole).isNull()) return;
    quantities_.PutIntoPanel(item->data(Qt::UserRole).toString(), panel);
}

}  // namespace phasorix
