/*
 * Turns typed values of R, L, C and f into the circuit's reactances, impedances, admittance and
 * resonant frequency, then shows, names and records them. Control enters through Work, from the
 * button or from Enter in a field: it reads the fields, drops the former results and hands Compute
 * to Dispatch. Compute fills output_, has AddQuantities store the results and fill names_, and
 * writes the step to the log. Rows derives the formulas and values afresh from entries_, output_
 * and names_, so the table, the quantities and the record share one source. Those three members
 * describe the same work and are cleared together.
 */
#include "ElementsWindow.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "Application.h"
#include "WorkLog.h"

namespace phasorix {

namespace {

// The tool's words, one language a column.
struct Words {
    // Both tables in WordsOf fill this by position, so a member added or moved here must be added
    // or moved in each of them. fields and fieldNames run in the order R, L, C, f, and columns
    // follows the window's Column enum.
    QString title, fields[4], fieldNames[4], work, workName, engineering, engineeringName, results, resultsName,
        columns[4], nothingGiven, renamed, parallel, step;
};

// Any language but "ru" gets the English words. The tables are local statics, built on the first
// call and kept until the program ends, so callers may hold the returned reference.
const Words& WordsOf(const QString& language)
{
    static const Words russian{
        QStringLiteral("Элементы"),
        {QStringLiteral("&R, Ом:"), QStringLiteral("&L, Гн:"), QStringLiteral("&C, Ф:"), QStringLiteral("&f, Гц:")},
        {QStringLiteral("Сопротивление R"), QStringLiteral("Индуктивность L"), QStringLiteral("Ёмкость C"),
         QStringLiteral("Частота f")},
        QStringLiteral("&Рассчитать"),
        QStringLiteral("Рассчитать реактивные сопротивления и сопротивления цепи"),
        QStringLiteral("С &приставками СИ"),
        QStringLiteral("Показывать значения с приставками СИ"),
        QStringLiteral("Результаты"),
        QStringLiteral("Результаты: формула и значение в двух формах"),
        {QStringLiteral("Величина"), QStringLiteral("Формула"), QStringLiteral("Алгебраическая форма"),
         QStringLiteral("Показательная форма")},
        QStringLiteral("Задайте хотя бы один элемент: R, L или C."),
        QStringLiteral("Имена уже заняты, результаты названы: %1."),
        QStringLiteral("Z_пар"),
        QStringLiteral("Элементы"),
    };
    static const Words english{
        QStringLiteral("Elements"),
        {QStringLiteral("&R, Ω:"), QStringLiteral("&L, H:"), QStringLiteral("&C, F:"), QStringLiteral("&f, Hz:")},
        {QStringLiteral("Resistance R"), QStringLiteral("Inductance L"), QStringLiteral("Capacitance C"),
         QStringLiteral("Frequency f")},
        QStringLiteral("&Work out"),
        QStringLiteral("Work out the reactances and the circuit's impedances"),
        QStringLiteral("With SI &prefixes"),
        QStringLiteral("Show values with SI prefixes"),
        QStringLiteral("Results"),
        QStringLiteral("Results: formula and value in both forms"),
        {QStringLiteral("Quantity"), QStringLiteral("Formula"), QStringLiteral("Algebraic form"),
         QStringLiteral("Exponential form")},
        QStringLiteral("Give at least one element: R, L or C."),
        QStringLiteral("The names were taken; the results are named %1."),
        QStringLiteral("Z_par"),
        QStringLiteral("Elements"),
    };
    return language == u"ru" ? russian : english;
}

// Falls back to English just as WordsOf does, so that the units and refusals from the engine match
// the language of the window's own words.
phasorix::Language EngineLanguage(const QString& language)
{
    return language == u"ru" ? phasorix::Language::Russian : phasorix::Language::English;
}

// fromStdString reads its bytes as UTF-8, which Cyrillic units and signs such as Ω need.
QString FromUtf8(const std::string& text)
{
    return QString::fromStdString(text);
}

// The ASCII spelling of a formula, as the record's plain notation writes it.
QString Plain(QString text)
{
    text.replace(QStringLiteral("ω"), QStringLiteral("w"));
    // "2π" has to go before the lone "π": "2π·f" becomes "2*pi*f", whereas replacing "π" first
    // would leave "2pi*f" without its multiplication sign.
    text.replace(QStringLiteral("2π"), QStringLiteral("2*pi"));
    text.replace(QStringLiteral("π"), QStringLiteral("pi"));
    text.replace(QStringLiteral("·"), QStringLiteral("*"));
    text.replace(QStringLiteral("√"), QStringLiteral("sqrt"));
    text.replace(QStringLiteral("−"), QStringLiteral("-"));
    text.replace(QStringLiteral("∠"), QStringLiteral("<"));
    text.replace(QStringLiteral("°"), QStringLiteral(" deg"));
    return text;
}

// This order fixes the index used throughout: 0 is R, 1 is L, 2 is C and 3 is f. entries_, the
// arrays of edits and refusals, and the words of the fields are all indexed the same way, so a
// change of order has to be made in all of them.
const ElementField kFields[4] = {ElementField::Resistance, ElementField::Inductance, ElementField::Capacitance,
                                 ElementField::Frequency};

}  // namespace

// Builds the controls and leaves the table with no rows; nothing is worked out until Work is
// called. The quantities are kept by reference and must outlive the window.
TElementsWindow::TElementsWindow(TQuantities& quantities, const QString& language, QWidget* parent)
    : QWidget(parent), quantities_(quantities), language_(language)
{
    const Words& words = WordsOf(language);
    setObjectName(QStringLiteral("ElementsWindow"));
    setWindowTitle(words.title);
    setAccessibleName(words.title);

    auto* form = new QFormLayout;
    // Pointers to the member pointers, so that one loop can create the four rows and still fill
    // edR, lbR and the other public members.
    QLineEdit** edits[4] = {&edR, &edL, &edC, &edF};
    QLabel** refusals[4] = {&lbR, &lbL, &lbC, &lbF};
    // The guide's tool examples refer to fields by these object names ("edR"), so renaming one
    // here means changing that data too.
    const char* names[4] = {"edR", "edL", "edC", "edF"};
    const char* refusalNames[4] = {"lbR", "lbL", "lbC", "lbF"};
    for (int i = 0; i < 4; ++i) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(names[i]));
        edit->setAccessibleName(words.fieldNames[i]);
        auto* refusal = new QLabel(this);
        refusal->setObjectName(QString::fromLatin1(refusalNames[i]));
        refusal->setWordWrap(true);
        refusal->setAccessibleName(words.fieldNames[i]);
        auto* caption = new QLabel(words.fields[i], this);
        // The form is given a row layout, not the edit itself, so it sets no buddy of its own.
        // Without this line the caption's "&" letter would not move the focus to the field.
        caption->setBuddy(edit);
        auto* row = new QHBoxLayout;
        row->addWidget(edit, 1);
        // The refusal gets twice the edit's share of the width, since it holds a sentence that may
        // have to wrap.
        row->addWidget(refusal, 2);
        form->addRow(caption, row);
        connect(edit, &QLineEdit::returnPressed, this, &TElementsWindow::Work);
        *edits[i] = edit;
        *refusals[i] = refusal;
    }

    btWork = new QPushButton(words.work, this);
    btWork->setObjectName(QStringLiteral("btWork"));
    btWork->setAccessibleName(words.workName);
    btWork->setAutoDefault(true);
    connect(btWork, &QPushButton::clicked, this, &TElementsWindow::Work);

    chEngineering = new QCheckBox(words.engineering, this);
    chEngineering->setObjectName(QStringLiteral("chEngineering"));
    chEngineering->setAccessibleName(words.engineeringName);
    // A change of prefixes only redraws the rows from the last output_; it neither works anything
    // out again nor adds to the record.
    connect(chEngineering, &QCheckBox::toggled, this, &TElementsWindow::Show);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btWork);
    buttons->addWidget(chEngineering);
    buttons->addStretch(1);

    tbResults = new QTableWidget(0, 4, this);
    tbResults->setObjectName(QStringLiteral("tbResults"));
    tbResults->setAccessibleName(words.resultsName);
    tbResults->setHorizontalHeaderLabels({words.columns[0], words.columns[1], words.columns[2], words.columns[3]});
    tbResults->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tbResults->setSelectionBehavior(QAbstractItemView::SelectRows);
    // With this off, Tab leaves the table instead of stepping from cell to cell, so a keyboard
    // user is not held inside it.
    tbResults->setTabKeyNavigation(false);
    tbResults->verticalHeader()->hide();
    tbResults->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

    lbMessage = new QLabel(this);
    lbMessage->setObjectName(QStringLiteral("lbMessage"));
    lbMessage->setWordWrap(true);
    lbMessage->setAccessibleName(words.results);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->addWidget(lbMessage);
    layout->addWidget(tbResults, 1);

    // Each call places its second widget right after its first, so the calls form a chain and have
    // to run in this order.
    setTabOrder(edR, edL);
    setTabOrder(edL, edC);
    setTabOrder(edC, edF);
    setTabOrder(edF, btWork);
    setTabOrder(btWork, chEngineering);
    setTabOrder(chEngineering, tbResults);
    // Giving the focus to the tool as a whole puts the cursor in the R field.
    setFocusProxy(edR);
}

// Compares with the name shown in the first column, which is the quantity's name and not the
// formula's symbol. Where Z was stored as "Z2", the row is found under "Z2".
int TElementsWindow::RowOf(const QString& name) const
{
    for (int row = 0; row < tbResults->rowCount(); ++row)
        if (tbResults->item(row, colName)->text() == name) return row;
    return -1;
}

// An absent row gives an empty string, which a caller cannot tell from an empty cell; RowOf tells
// them apart.
QString TElementsWindow::Cell(const QString& name, Column column) const
{
    const int row = RowOf(name);
    return row < 0 ? QString() : tbResults->item(row, column)->text();
}

// Reads one field by the separators set in Format at this moment and writes the refusal beside it.
// The label is set on success as well, which removes a refusal left from an earlier attempt.
ElementEntry TElementsWindow::Read(QLineEdit* edit, QLabel* refusal, ElementField field) const
{
    const ElementEntry entry = ReadElement(field, edit->text().toStdString(), EngineLanguage(language_),
                                           quantities_.Log().Format().LocaleSeparators());
    refusal->setText(FromUtf8(entry.refusal));
    return entry;
}

// Runs in two stages: the fields are read into a local array and the former results dropped, and
// only input that passes both checks below reaches entries_ and Compute.
void TElementsWindow::Work()
{
    const Words& words = WordsOf(language_);
    QLineEdit* edits[4] = {edR, edL, edC, edF};
    QLabel* refusals[4] = {lbR, lbL, lbC, lbF};
    std::array<std::optional<Entry>, 4> entries;
    bool refused = false;
    // The loop does not stop at the first refusal, so every field's label is brought up to date in
    // one go.
    for (std::size_t i = 0; i < 4; ++i) {
        const ElementEntry entry = Read(edits[i], refusals[i], kFields[i]);
        refused = refused || entry.state == ElementEntry::State::Refused;
        // The typed text is kept next to the value because Rows reads it again to spell its unit
        // in either language.
        if (entry.state == ElementEntry::State::Given) entries[i] = Entry{entry.value, edits[i]->text().toStdString()};
    }
    // The former work is dropped before either early return, so refused input never stands beside
    // old results. With output_ empty, Show leaves the table without rows.
    entries_ = {};
    output_.reset();
    names_.clear();
    lbMessage->clear();
    Show();
    if (refused) {
        for (std::size_t i = 0; i < 4; ++i)
            if (!refusals[i]->text().isEmpty()) {
                // Focus goes to the first refused field in the order R, L, C, f, with its text
                // selected so that typing replaces it.
                edits[i]->setFocus();
                edits[i]->selectAll();
                break;
            }
        return;
    }
    // Index 3 is left out on purpose: a frequency alone is no element, and there would be no
    // circuit to work out.
    if (!entries[0] && !entries[1] && !entries[2]) {
        lbMessage->setText(words.nothingGiven);
        edR->setFocus();
        return;
    }
    // Compute takes no arguments and reads entries_, so this has to be set before Dispatch. Show
    // comes last because it draws what Compute leaves in output_ and names_.
    entries_ = entries;
    Dispatch(btWork, [this] { Compute(); });
    Show();
}

// Here words is a language code such as "ru", not a Words table. With engineering the engine's
// text is returned as it comes; otherwise the number and its unit are joined here, with the hyphen
// turned into a true minus sign. Plain turns that sign back for the record's plain notation.
QString TElementsWindow::Shown(float80::Bits value, ElementUnit unit, bool engineering, const QString& words) const
{
    // The qualification is needed: inside the class, a bare Language means the member function of
    // that name.
    const phasorix::Language language = EngineLanguage(words);
    const FormatSettings& settings = quantities_.Log().Format();
    if (engineering) return FromUtf8(EngineeringValueText(value, unit, language, settings));
    return FromUtf8(NumberText(value, settings)).replace(u'-', QStringLiteral("−")) + u' ' +
           FromUtf8(ElementUnitSymbol(unit, language));
}

// Starts from the algebraic parts in every case and asks OtherFormTexts for the exponential form
// only when it is wanted. It takes no engineering flag, so values written here never carry an SI
// prefix.
QString TElementsWindow::Number(const Row& row, NumberForm form, Notation notation, const QString& words) const
{
    const FormatSettings& settings = quantities_.Log().Format();
    const QuantityNumber number = quantities_.NumberOfParts(NumberForm::Algebraic, row.value.real, row.value.imaginary);
    std::optional<NumberTexts> texts = number.texts;
    if (form == NumberForm::Exponential) texts = OtherFormTexts(number, settings);
    // A value with no exponential form is shown as a lone dash, without a unit.
    if (!texts) return QStringLiteral("—");
    const std::string radians = words == u"ru" ? "рад" : "rad";
    return FromUtf8(WriteNumber(*texts, settings.Degrees(), notation, radians, settings.LocaleSeparators())) + u' ' +
           FromUtf8(ElementUnitSymbol(row.unit, EngineLanguage(words)));
}

// Builds the rows from the last work, or none while output_ is empty. ω, Z, Y and the parallel
// impedance are always present; the others appear only where output_ holds them. AddQuantities
// stores the results in this same order.
QList<TElementsWindow::Row> TElementsWindow::Rows(bool engineering, Notation notation, const QString& language) const
{
    QList<Row> rows;
    if (!output_) return rows;
    const Words& words = WordsOf(language);
    const ElementsOutput& out = *output_;
    // The inputs as typed, their units spelt in the language of the words.
    const auto input = [&](std::size_t i) {
        // entries_[i] is dereferenced unchecked, so ask only for a field that was given. The calls
        // for L and C below stand behind the reactance or resonant frequency that is built on
        // them.
        return FromUtf8(ReadElement(kFields[i], entries_[i]->typed, EngineLanguage(language),
                                    quantities_.Log().Format().LocaleSeparators())
                            .shown);
    };
    const auto shown = [&](float80::Bits value, ElementUnit unit) { return Shown(value, unit, engineering, language); };
    const QString f = input(3);
    const auto add = [&](const QString& symbol, const QString& formula, ValueKind kind, ElementUnit unit, bool real,
                         exact::ComplexBits value) {
        // names_ is still empty when AddQuantities asks for the rows, so the name falls back to
        // the symbol there. Calls made after it get the name the result was really stored under.
        Row row{symbol, names_.value(symbol, symbol), formula, kind, unit, real, value};
        // The formula ends with its value: a real one as shown, a complex one in its algebraic form.
        row.formula += QStringLiteral(" = ") +
                       (real ? shown(value.real, unit) : Number(row, NumberForm::Algebraic, Notation::Unicode, language));
        // Done last, so that the typed inputs and the value just appended are converted too. Only
        // the formula changes; symbol and name keep their signs, such as "ω".
        if (notation == Notation::Plain) row.formula = Plain(row.formula);
        rows << row;
    };
    const float80::Bits zero{};
    // Real results travel as complex ones with a zero imaginary part, so a single Row type and a
    // single path through Number serve both.
    const auto realValue = [&](float80::Bits x) { return exact::ComplexBits{x, zero}; };
    add(QStringLiteral("ω"), QStringLiteral("ω = 2π·f = 2π·") + f, ValueKind::None, ElementUnit::RadianPerSecond, true,
        realValue(out.omega));
    // Kept beyond their own rows because the formulas of Z_L, Z_C, Z and Y quote the same texts.
    QString xl, xc;
    if (out.inductiveReactance) {
        xl = shown(*out.inductiveReactance, ElementUnit::Ohm);
        add(QStringLiteral("X_L"), QStringLiteral("X_L = 2π·f·L = 2π·") + f + u'·' + input(1), ValueKind::Ohm,
            ElementUnit::Ohm, true, realValue(*out.inductiveReactance));
    }
    if (out.capacitiveReactance) {
        xc = shown(*out.capacitiveReactance, ElementUnit::Ohm);
        add(QStringLiteral("X_C"), QStringLiteral("X_C = 1/(2π·f·C) = 1/(2π·") + f + u'·' + input(2) + u')',
            ValueKind::Ohm, ElementUnit::Ohm, true, realValue(*out.capacitiveReactance));
    }
    if (out.inductorImpedance)
        add(QStringLiteral("Z_L"), QStringLiteral("Z_L = jX_L = j") + xl, ValueKind::Ohm, ElementUnit::Ohm, false,
            *out.inductorImpedance);
    if (out.capacitorImpedance)
        add(QStringLiteral("Z_C"), QStringLiteral("Z_C = −jX_C = −j") + xc, ValueKind::Ohm, ElementUnit::Ohm, false,
            *out.capacitorImpedance);

    // The series connection: the terms of the elements given.
    const QString r = entries_[0] ? input(0) : QString();
    // The two strings grow in step, one with symbols and one with numbers. R with L gives "R +
    // jX_L", R with C gives "R − jX_C", and all three give "R + j(X_L − X_C)".
    QString symbols, numbers;
    if (entries_[0]) {
        symbols = QStringLiteral("R");
        numbers = r;
    }
    if (out.inductiveReactance || out.capacitiveReactance) {
        const bool both = out.inductiveReactance && out.capacitiveReactance;
        // Empty without R, so that the sum does not open with a plus: L and C alone give "j(X_L −
        // X_C)".
        const QString plus = entries_[0] ? QStringLiteral(" + ") : QString();
        if (both) {
            symbols += plus + QStringLiteral("j(X_L − X_C)");
            numbers += plus + QStringLiteral("j(") + xl + QStringLiteral(" − ") + xc + u')';
        } else if (out.inductiveReactance) {
            symbols += plus + QStringLiteral("jX_L");
            numbers += plus + u'j' + xl;
        } else {
            // The capacitor's term is negative, so it cannot use plus: after R the minus is a
            // spaced operator, and on its own it is a leading sign, "−jX_C".
            symbols += (entries_[0] ? QStringLiteral(" − ") : QStringLiteral("−")) + QStringLiteral("jX_C");
            numbers += (entries_[0] ? QStringLiteral(" − ") : QStringLiteral("−")) + u'j' + xc;
        }
    }
    add(QStringLiteral("Z"), QStringLiteral("Z = ") + symbols + QStringLiteral(" = ") + numbers, ValueKind::Ohm,
        ElementUnit::Ohm, false, out.seriesImpedance);

    // The parallel connection: a branch for each element given.
    QStringList branchSymbols, branchNumbers;
    if (entries_[0]) {
        branchSymbols << QStringLiteral("1/R");
        // The brackets keep the number together with its unit in the denominator, as in "1/(30
        // Ω)".
        branchNumbers << QStringLiteral("1/(") + r + u')';
    }
    if (out.inductorImpedance) {
        branchSymbols << QStringLiteral("1/Z_L");
        branchNumbers << QStringLiteral("1/(j") + xl + u')';
    }
    if (out.capacitorImpedance) {
        branchSymbols << QStringLiteral("1/Z_C");
        branchNumbers << QStringLiteral("1/(−j") + xc + u')';
    }
    add(QStringLiteral("Y"),
        QStringLiteral("Y = ") + branchSymbols.join(QStringLiteral(" + ")) + QStringLiteral(" = ") +
            branchNumbers.join(QStringLiteral(" + ")),
        ValueKind::Siemens, ElementUnit::Siemens, false, out.parallelAdmittance);
    // This symbol depends on the language, "Z_пар" or "Z_par", while names_ is keyed by the
    // window's language. Rows made in the other language therefore miss the stored name, which
    // does not matter to Compute, as it takes only their formulas.
    add(words.parallel, words.parallel + QStringLiteral(" = 1/Y"), ValueKind::Ohm, ElementUnit::Ohm, false,
        out.parallelImpedance);

    // Needs both L and C. For 31.8 mH and 100 µF, L·C is 3.18e-6, its root about 1.783e-3, and f0
    // about 89.25 Hz.
    if (out.resonantFrequency)
        add(QStringLiteral("f0"),
            QStringLiteral("f0 = 1/(2π·√(L·C)) = 1/(2π·√(") + input(1) + u'·' + input(2) + QStringLiteral("))"),
            ValueKind::Hertz, ElementUnit::Hertz, true, realValue(*out.resonantFrequency));
    return rows;
}

// Expects entries_ to be set by Work. The step goes to the log twice: first with its title and
// inputs alone, then again with the formulas and results once the work is done and the quantities
// are stored.
void TElementsWindow::Compute()
{
    const Words& words = WordsOf(language_);
    TWorkLog& log = quantities_.Log();
    const FormatSettings& settings = log.Format();
    const QString names[4] = {QStringLiteral("R"), QStringLiteral("L"), QStringLiteral("C"), QStringLiteral("f")};
    const ValueKind kinds[4] = {ValueKind::Ohm, ValueKind::Henry, ValueKind::Farad, ValueKind::Hertz};
    ToolStep step{.tool = QStringLiteral("Elements"),
                  .words = {.russian = WordsOf(QStringLiteral("ru")).step, .english = WordsOf(QStringLiteral("en")).step}};
    // An element left empty is omitted from the step's inputs, not written as zero.
    for (std::size_t i = 0; i < 4; ++i)
        if (entries_[i]) step.inputs << ToolValue::Real(names[i], FromUtf8(NumberText(entries_[i]->value, settings)), kinds[i]);
    log.RecordToolStep(step);

    ElementsInput input;
    if (entries_[0]) input.resistance = entries_[0]->value;
    if (entries_[1]) input.inductance = entries_[1]->value;
    if (entries_[2]) input.capacitance = entries_[2]->value;
    input.frequency = entries_[3]->value;
    output_ = WorkElements(input);

    // Has to come before the results are listed below, because it fills names_, from which Rows
    // takes each result's final name.
    const QStringList renamed = AddQuantities();
    if (!renamed.isEmpty()) lbMessage->setText(words.renamed.arg(renamed.join(QStringLiteral(", "))));

    // The record's step: each formula with its numbers, in the number text.
    const auto formulas = [&](const QString& language, Notation notation) {
        QStringList lines;
        // Prefixes are off here whatever the check box says, so the record does not depend on how
        // the window happens to show its values.
        for (const Row& row : Rows(false, notation, language)) lines << row.formula;
        return WordsOf(language).step + QStringLiteral(": ") + lines.join(QStringLiteral("; "));
    };
    // The order is Russian then English in Unicode, then the same two in plain notation, whichever
    // language the window uses.
    step.words = {formulas(QStringLiteral("ru"), Notation::Unicode), formulas(QStringLiteral("en"), Notation::Unicode),
                  formulas(QStringLiteral("ru"), Notation::Plain), formulas(QStringLiteral("en"), Notation::Plain)};
    for (const Row& row : Rows(false, Notation::Unicode, language_)) {
        const QuantityNumber number = quantities_.NumberOfParts(NumberForm::Algebraic, row.value.real, row.value.imaginary);
        const QString first = FromUtf8(number.texts.first), second = FromUtf8(number.texts.second);
        // Uses row.name, so the record refers to a renamed result by the name it can be found
        // under. A real result carries one text, a complex one its two algebraic parts.
        step.results << (row.real ? ToolValue::Real(row.name, first, row.kind)
                                  : ToolValue::Complex(row.name, PanelForm::Algebraic, first, second, row.kind));
    }
    log.RecordToolStep(step);
}

// Stores each row as a quantity and returns the names of those that had to take another one. It
// also fills names_ for Rows and made_ for the next work.
QStringList TElementsWindow::AddQuantities()
{
    QList<NamedQuantity> made;
    QStringList renamed;
    for (const Row& row : Rows(false, Notation::Unicode, language_)) {
        NamedQuantity quantity{row.symbol, row.kind,
                               quantities_.NumberOfParts(NumberForm::Algebraic, row.value.real, row.value.imaginary)};
        const NamedQuantity* standing = quantities_.Find(row.symbol);
        // This tool's own result of the last work, as it left it, is
        // replaced; a quantity of the learner's under the name is kept and
        // the result takes a free name.
        bool own = false;
        // The whole quantity is compared, not just its name, so one of this tool's results that
        // has since been changed no longer counts as its own and is kept. The test is finished
        // before quantities_ is altered, and standing is not used after that.
        for (const NamedQuantity& earlier : made_)
            if (standing && *standing == earlier) own = true;
        QString name = row.symbol;
        if (!standing || own) {
            quantities_.Replace(quantity, QuantityStep::InToolStep);
        } else {
            name = quantities_.AddAsFree(quantity, QuantityStep::InToolStep);
            renamed << name;
        }
        names_.insert(row.symbol, name);
        // Looked up again after storing, so that made_ holds the quantity exactly as quantities_
        // keeps it; the comparison at the next work relies on that.
        if (const NamedQuantity* kept = quantities_.Find(name)) made << *kept;
    }
    // Replaced only after the loop, which still needs the former list to recognise this tool's
    // earlier results.
    made_ = made;
    return renamed;
}

// Redraws the whole table from Rows. The engineering choice reaches only real values; complex ones
// are written by Number, without prefixes.
void TElementsWindow::Show()
{
    const QList<Row> rows = Rows(chEngineering->isChecked(), Notation::Unicode, language_);
    tbResults->setRowCount(int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        const QString algebraic = row.real ? Shown(row.value.real, row.unit, chEngineering->isChecked(), language_)
                                           : Number(row, NumberForm::Algebraic, Notation::Unicode, language_);
        // The order must match the Column enum, by which RowOf and Cell find their cells.
        const QString cells[4] = {row.name, row.formula, algebraic,
                                  Number(row, NumberForm::Exponential, Notation::Unicode, language_)};
        for (int column = 0; column < 4; ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            // The table takes ownership of the item and deletes the one it replaces, so nothing
            // has to be freed on a redraw.
            tbResults->setItem(i, column, item);
        }
    }
}

// The parent, where given, owns the widget and deletes it; with a null parent that is left to the
// caller.
TElementsWindow* MakeElementsTool(TQuantities& quantities, const QString& language, QWidget* parent)
{
    return new TElementsWindow(quantities, language, parent);
}

}  // namespace phasorix
