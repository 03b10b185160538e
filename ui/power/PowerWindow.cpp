/*
 * Shows the four-tab power tool and runs its calculations: complex power and a wattmeter, a power
 * balance, phasor to i(t) and back, and power-factor correction. A button's slot clears the
 * refusal line and hands one compute method to Dispatch. That method reads its fields with
 * ReadComplex or ReadReal, records a step holding the inputs, calls a Work function for the
 * arithmetic, stores the results as named quantities, records the step again with the results and
 * fills the labels. An unreadable field ends the method before anything is recorded or stored. The
 * balance rows live in rows_ as typed text and are read afresh at each calculation; made_
 * remembers which quantity names came from this tool.
 */
#include "PowerWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

#include "Application.h"
#include "ElementsTool.h"
#include "Names.h"
#include "TextRules.h"
#include "NumberEntry.h"
#include "Quantities.h"
#include "QuantityNumber.h"

namespace phasorix {

namespace {

// The number and name functions work on UTF-8 std::string while the widgets hold QString, so text
// crosses between them through this and FromUtf8.
std::string Utf8(const QString& text)
{
    return text.toStdString();
}

QString FromUtf8(const std::string& text)
{
    return QString::fromStdString(text);
}

// made_ holds names in this form only, so a lookup in it has to go through Key() just as the
// insertion did.
QString Key(const QString& name)
{
    return FromUtf8(NameKey(Utf8(name)));
}

// Positive zero, used as the imaginary part wherever a real value has to travel as a complex one:
// in ReadReal, Number and KeepReal.
constexpr float80::Bits kZero = float80::Zero(false);

// Each kind of row: its words, the names of its two values and their kinds.
struct RowKindWords {
    BalanceRowKind kind;
    const char16_t *russian, *english;
    // The symbols of the two inputs, in the order the row stores them. The current source has J
    // first and U second, so its amperes come before its volts, the reverse of the EMF rows.
    const char16_t *first, *second;
    // Handed to ReadComplex as the kinds of the two inputs; they label a typed number, while a
    // named quantity keeps its own kind.
    ValueKind firstKind, secondKind;
};
// The order here is the order of the combo box, and AddRow turns the chosen index straight back
// into an entry of this table. Moving an entry moves it in the list too; the sheet's text does not
// depend on it, as it goes by kRowKindNames.
constexpr std::array<RowKindWords, 5> kRowKinds{{
    {BalanceRowKind::EmfAlong, u"ЭДС, ток по ней: S = E·I*", u"EMF, current along it: S = E·I*", u"E", u"I",
     ValueKind::Volt, ValueKind::Ampere},
    {BalanceRowKind::EmfAgainst, u"ЭДС, ток против неё: S = −E·I*", u"EMF, current against it: S = −E·I*", u"E",
     u"I", ValueKind::Volt, ValueKind::Ampere},
    {BalanceRowKind::CurrentSource, u"Источник тока: S = U·J*", u"Current source: S = U·J*", u"J", u"U",
     ValueKind::Ampere, ValueKind::Volt},
    {BalanceRowKind::LoadImpedance, u"Нагрузка: S = |I|²·Z", u"Load: S = |I|²·Z", u"Z", u"I", ValueKind::Ohm,
     ValueKind::Ampere},
    {BalanceRowKind::LoadVoltage, u"Нагрузка: S = U·I*", u"Load: S = U·I*", u"U", u"I", ValueKind::Volt,
     ValueKind::Ampere},
}};

// Searches by kind instead of indexing, so this table's order need not follow the enum's.
const RowKindWords& WordsOf(BalanceRowKind kind)
{
    for (const RowKindWords& row : kRowKinds)
        if (row.kind == kind) return row;
    // A kind that the table lacks gets the first entry's words, so the returned reference is valid
    // in that case too.
    return kRowKinds[0];
}

// The kind's name in the sheet's text.
constexpr std::array<const char*, 5> kRowKindNames{"emf", "emf-against", "current-source", "load-impedance",
                                                  "load-voltage"};

// The accessible name is what a screen reader speaks for the field, which has no words of its own.
// `text` is the starting content, empty unless the caller gives a default such as "50" for a
// frequency.
QLineEdit* Edit(QWidget* parent, const char* name, const QString& accessible, const QString& text = QString())
{
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setAccessibleName(accessible);
    return edit;
}

// A result can be selected and copied, with the mouse or from the keyboard. A plain QLabel takes
// no focus, so the strong focus policy is what lets Tab reach it; word wrap keeps a long line from
// widening the tool.
QLabel* Result(QWidget* parent, const char* name, const QString& accessible)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAccessibleName(accessible);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    label->setFocusPolicy(Qt::StrongFocus);
    label->setWordWrap(true);
    return label;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& text)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    // Qt turns this on by itself only for buttons inside a QDialog. With it on, Enter presses the
    // focused button here too, as Space does.
    button->setAutoDefault(true);
    return button;
}

// A label with a mnemonic that gives the keyboard to its field.
void AddField(QFormLayout* form, const QString& text, QWidget* field)
{
    // Made without a parent: adding the row to the form hands the label to the widget the form
    // lays out, which then owns it.
    auto* label = new QLabel(text);
    label->setBuddy(field);
    form->addRow(label, field);
}

// Minus zero has its sign bit set but does not count as negative. Without the second test a
// reactive power of −0 would be called capacitive and a phase of −0 would be written with a minus.
bool IsNegative(float80::Bits x)
{
    return float80::SignOf(x) && !float80::IsZero(x);
}

}  // namespace

// The log and the quantities are held by reference and have to outlive the window. The pages are
// added in the order power, balance, waves, correction, and SetUpExample opens them by index 0 to
// 3, so a page put between them shifts those numbers.
TPowerWindow::TPowerWindow(TWorkLog& log, TQuantities& quantities, const QString& language, QWidget* parent)
    : QWidget(parent), log_(log), quantities_(quantities), language_(language)
{
    setObjectName(QStringLiteral("PowerWindow"));
    setWindowTitle(W(u"Мощность", u"Power"));
    setAccessibleName(windowTitle());
    auto* layout = new QVBoxLayout(this);
    // The tool's edge as narrow as the diagram's and the record's: docked,
    // the dock's frame is around it too.
    layout->setContentsMargins(6, 6, 6, 6);
    tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("tabs"));
    layout->addWidget(tabs);
    // One refusal line below the tabs serves all four pages, so it stays in sight whichever page
    // the refused field is on.
    lbRefusal = Result(this, "lbRefusal", W(u"Что не прочитано", u"What was not read"));
    // Takes back the focus that Result() gives, so Tab does not stop on a line that is empty most
    // of the time.
    lbRefusal->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(lbRefusal);

    // The power of a pair, and the wattmeter.
    {
        auto* page = new QWidget(tabs);
        page->setObjectName(QStringLiteral("pagePower"));
        auto* column = new QVBoxLayout(page);
        auto* form = new QFormLayout;
        column->addLayout(form);
        edVoltage = Edit(page, "edVoltage", W(u"Напряжение U", u"Voltage U"));
        edCurrent = Edit(page, "edCurrent", W(u"Ток I", u"Current I"));
        // The name typed here also decides the names of P, Q, |S| and cos φ: ComputePower reuses
        // what follows its first letter.
        edPowerName = Edit(page, "edPowerName", W(u"Имя результата", u"Name of the result"), QStringLiteral("S"));
        AddField(form, W(u"&Напряжение U:", u"&Voltage U:"), edVoltage);
        AddField(form, W(u"&Ток I:", u"&Current I:"), edCurrent);
        AddField(form, W(u"&Имя S:", u"&Name of S:"), edPowerName);
        btPower = Button(page, "btPower", W(u"&Вычислить S = U·I*", u"C&ompute S = U·I*"));
        form->addRow(btPower);
        lbConjugate = Result(page, "lbConjugate", QStringLiteral("I*"));
        lbPower = Result(page, "lbPower", QStringLiteral("S"));
        lbActive = Result(page, "lbActive", QStringLiteral("P"));
        lbReactive = Result(page, "lbReactive", QStringLiteral("Q"));
        lbApparent = Result(page, "lbApparent", QStringLiteral("|S|"));
        lbFactor = Result(page, "lbFactor", QStringLiteral("cos φ"));
        for (QLabel* label : {lbConjugate, lbPower, lbActive, lbReactive, lbApparent, lbFactor}) form->addRow(label);

        // The wattmeter has its own voltage and current, independent of the pair above, because
        // its coils may be connected to another voltage and current than those of the load.
        auto* meter = new QGroupBox(W(u"Ваттметр", u"Wattmeter"), page);
        auto* meterForm = new QFormLayout(meter);
        edWattVoltage = Edit(meter, "edWattVoltage", W(u"Напряжение на обмотке напряжения", u"Voltage on its voltage coil"));
        edWattCurrent = Edit(meter, "edWattCurrent", W(u"Ток через токовую обмотку", u"Current through its current coil"));
        AddField(meterForm, W(u"Н&апряжение:", u"Vo&ltage:"), edWattVoltage);
        AddField(meterForm, W(u"Т&ок:", u"C&urrent:"), edWattCurrent);
        btWattmeter = Button(meter, "btWattmeter", W(u"&Показание Re(U·I*)", u"&Reading Re(U·I*)"));
        meterForm->addRow(btWattmeter);
        lbWattmeter = Result(meter, "lbWattmeter", W(u"Показание ваттметра", u"Wattmeter's reading"));
        meterForm->addRow(lbWattmeter);
        column->addWidget(meter);
        // The stretch takes the spare height, so the fields stay together at the top when the tool
        // is tall.
        column->addStretch();
        tabs->addTab(page, W(u"&1 Мощность", u"&1 Power"));
    }

    // The balance sheet.
    {
        auto* page = new QWidget(tabs);
        page->setObjectName(QStringLiteral("pageBalance"));
        auto* column = new QVBoxLayout(page);
        auto* form = new QFormLayout;
        // The kinds of row are long words: where the tool is narrow, as
        // beside the calculator on a screen 1024 pixels wide, the labels
        // stand above their fields.
        form->setRowWrapPolicy(QFormLayout::WrapLongRows);
        column->addLayout(form);
        cbRowKind = new QComboBox(page);
        cbRowKind->setObjectName(QStringLiteral("cbRowKind"));
        cbRowKind->setAccessibleName(W(u"Вид строки", u"Kind of row"));
        // Items go in by the table's order, so the combo box's current index is also an index into
        // kRowKinds.
        for (const RowKindWords& kind : kRowKinds) cbRowKind->addItem(W(kind.russian, kind.english));
        edRowFirst = Edit(page, "edRowFirst", W(u"Первая величина строки", u"The row's first value"));
        edRowSecond = Edit(page, "edRowSecond", W(u"Вторая величина строки", u"The row's second value"));
        AddField(form, W(u"&Вид строки:", u"&Kind of row:"), cbRowKind);
        AddField(form, W(u"&Первая (E, J, Z или U):", u"&First (E, J, Z or U):"), edRowFirst);
        AddField(form, W(u"&Вторая (I или U):", u"&Second (I or U):"), edRowSecond);
        auto* buttons = new QHBoxLayout;
        btAddRow = Button(page, "btAddRow", W(u"&Добавить строку", u"&Add the row"));
        btRemoveRow = Button(page, "btRemoveRow", W(u"&Убрать строку", u"&Remove the row"));
        buttons->addWidget(btAddRow);
        buttons->addWidget(btRemoveRow);
        form->addRow(buttons);
        // Columns 0 and 1 are filled by ShowRows from rows_; columns 2 to 5 stay blank until
        // ComputeBalance fills them.
        tbRows = new QTableWidget(0, 6, page);
        tbRows->setObjectName(QStringLiteral("tbRows"));
        tbRows->setAccessibleName(W(u"Строки баланса", u"Rows of the balance"));
        tbRows->setHorizontalHeaderLabels({W(u"Строка", u"Row"), W(u"Величины", u"Values"), QStringLiteral("S"),
                                           W(u"P, Вт", u"P, W"), W(u"Q, вар", u"Q, var"), W(u"Примечание", u"Note")});
        // The table only displays rows_. An edit made in a cell would not reach rows_ and would be
        // lost at the next ShowRows.
        tbRows->setEditTriggers(QAbstractItemView::NoEditTriggers);
        tbRows->setSelectionBehavior(QAbstractItemView::SelectRows);
        // One row at a time, since RemoveRow takes away just the current row.
        tbRows->setSelectionMode(QAbstractItemView::SingleSelection);
        // Tab then leaves the table for the next field instead of walking through its cells; the
        // arrow keys still move between rows.
        tbRows->setTabKeyNavigation(false);
        tbRows->horizontalHeader()->setStretchLastSection(true);
        column->addWidget(tbRows);
        auto* totals = new QFormLayout;
        column->addLayout(totals);
        // The same 1 % is put back when a task without a balance section is opened, so the two
        // places have to agree.
        edTolerance = Edit(page, "edTolerance", W(u"Допуск, %", u"Tolerance, %"), QStringLiteral("1"));
        AddField(totals, W(u"Доп&уск, %:", u"&Tolerance, %:"), edTolerance);
        btBalance = Button(page, "btBalance", W(u"&Составить баланс", u"&Balance the powers"));
        totals->addRow(btBalance);
        lbSources = Result(page, "lbSources", W(u"Мощность источников", u"Power of the sources"));
        lbLoads = Result(page, "lbLoads", W(u"Мощность нагрузок", u"Power of the loads"));
        lbDifference = Result(page, "lbDifference", W(u"Расхождение", u"Difference"));
        lbPercent = Result(page, "lbPercent", W(u"Расхождение в процентах", u"Difference in per cent"));
        lbMark = Result(page, "lbMark", W(u"Сходится ли баланс", u"Whether the balance agrees"));
        for (QLabel* label : {lbSources, lbLoads, lbDifference, lbPercent, lbMark}) totals->addRow(label);
        tabs->addTab(page, W(u"&2 Баланс", u"&2 Balance"));
    }

    // i(t) and back.
    {
        auto* page = new QWidget(tabs);
        page->setObjectName(QStringLiteral("pageWave"));
        auto* column = new QVBoxLayout(page);
        auto* form = new QFormLayout;
        column->addLayout(form);
        edWavePhasor = Edit(page, "edWavePhasor", W(u"Вектор", u"Phasor"));
        // Serves both directions on this page: ComputeWave reads it to decide whether to multiply
        // by √2, ComputePhasor whether to divide by it.
        chAmplitude = new QCheckBox(W(u"Вектор &амплитудный (не действующее значение)",
                                      u"The phasor is an &amplitude (not an RMS value)"),
                                    page);
        chAmplitude->setObjectName(QStringLiteral("chAmplitude"));
        edFrequency = Edit(page, "edFrequency", W(u"Частота f, Гц", u"Frequency f, Hz"), QStringLiteral("50"));
        edWaveName = Edit(page, "edWaveName", W(u"Имя функции", u"Name of the function"));
        // Only a hint, not a value: with the field empty, ComputeWave uses "i" for a typed number
        // and the phasor's own name, its first letter in lower case, for a named quantity.
        edWaveName->setPlaceholderText(QStringLiteral("i"));
        AddField(form, W(u"&Вектор:", u"&Phasor:"), edWavePhasor);
        form->addRow(chAmplitude);
        AddField(form, W(u"&Частота f, Гц:", u"&Frequency f, Hz:"), edFrequency);
        AddField(form, W(u"&Имя функции:", u"&Name of the function:"), edWaveName);
        btWave = Button(page, "btWave", W(u"&Записать i(t)", u"&Write i(t)"));
        form->addRow(btWave);
        lbWave = Result(page, "lbWave", W(u"Мгновенное значение", u"Instantaneous value"));
        form->addRow(lbWave);
        auto* back = new QGroupBox(W(u"Вектор по амплитуде и фазе", u"The phasor from an amplitude and a phase"), page);
        auto* backForm = new QFormLayout(back);
        edWaveAmplitude = Edit(back, "edWaveAmplitude", W(u"Амплитуда", u"Amplitude"));
        edWavePhase = Edit(back, "edWavePhase", W(u"Начальная фаза ψ", u"Initial phase ψ"));
        edPhasorName = Edit(back, "edPhasorName", W(u"Имя вектора", u"Name of the phasor"), QStringLiteral("I"));
        AddField(backForm, W(u"А&мплитуда:", u"A&mplitude:"), edWaveAmplitude);
        AddField(backForm, W(u"&Фаза ψ:", u"P&hase ψ:"), edWavePhase);
        AddField(backForm, W(u"Им&я вектора:", u"Nam&e of the phasor:"), edPhasorName);
        btPhasor = Button(back, "btPhasor", W(u"В&ектор", u"Pha&sor"));
        backForm->addRow(btPhasor);
        lbPhasor = Result(back, "lbPhasor", W(u"Вектор", u"Phasor"));
        backForm->addRow(lbPhasor);
        column->addWidget(back);
        column->addStretch();
        tabs->addTab(page, W(u"&3 Мгновенные значения", u"&3 Instantaneous values"));
    }

    // The power-factor correction.
    {
        auto* page = new QWidget(tabs);
        page->setObjectName(QStringLiteral("pageCorrection"));
        auto* form = new QFormLayout(page);
        // The default cos φ2 is built with the separator that ReadReal will expect, so with a
        // decimal comma the field starts as "0,95".
        const QString decimal = FromUtf8(log_.Format().LocaleSeparators().decimal);
        edCorrectionPower = Edit(page, "edCorrectionPower", W(u"Активная мощность P, Вт", u"Active power P, W"));
        edCosine1 = Edit(page, "edCosine1", W(u"cos φ1 нагрузки", u"The load's cos φ1"));
        edCosine2 = Edit(page, "edCosine2", W(u"Нужный cos φ2", u"The cos φ2 wanted"),
                         QStringLiteral("0") + decimal + QStringLiteral("95"));
        edCorrectionVoltage = Edit(page, "edCorrectionVoltage", W(u"Напряжение U, В", u"Voltage U, V"));
        edCorrectionFrequency =
            Edit(page, "edCorrectionFrequency", W(u"Частота f, Гц", u"Frequency f, Hz"), QStringLiteral("50"));
        AddField(form, W(u"&Активная мощность P, Вт:", u"&Active power P, W:"), edCorrectionPower);
        AddField(form, W(u"cos φ&1:", u"cos φ&1:"), edCosine1);
        AddField(form, W(u"cos φ&2:", u"cos φ&2:"), edCosine2);
        AddField(form, W(u"&Напряжение U, В:", u"&Voltage U, V:"), edCorrectionVoltage);
        AddField(form, W(u"&Частота f, Гц:", u"&Frequency f, Hz:"), edCorrectionFrequency);
        btCorrection = Button(page, "btCorrection", W(u"&Подобрать конденсатор", u"&Size the capacitor"));
        form->addRow(btCorrection);
        lbCapacitorPower = Result(page, "lbCapacitorPower", QStringLiteral("Q_C"));
        lbCapacitance = Result(page, "lbCapacitance", QStringLiteral("C"));
        form->addRow(lbCapacitorPower);
        form->addRow(lbCapacitance);
        tabs->addTab(page, W(u"&4 Компенсация", u"&4 Correction"));
    }

    // Connects a button to a compute method. The refusal is cleared here, before the work, because
    // the compute methods write to that line but do not clear it; without this an old refusal
    // would stay beside a new result.
    const auto click = [this](QPushButton* button, void (TPowerWindow::*compute)()) {
        connect(button, &QPushButton::clicked, this, [this, button, compute] {
            lbRefusal->clear();
            Dispatch(button, [this, compute] { (this->*compute)(); });
        });
    };
    click(btPower, &TPowerWindow::ComputePower);
    click(btWattmeter, &TPowerWindow::ComputeWattmeter);
    click(btBalance, &TPowerWindow::ComputeBalance);
    click(btWave, &TPowerWindow::ComputeWave);
    click(btPhasor, &TPowerWindow::ComputePhasor);
    click(btCorrection, &TPowerWindow::ComputeCorrection);
    // The sheet goes with the task file, in a section of its own; the
    // keeper outlives no window (the quantities outlive the tools).
    const QPointer<TPowerWindow> self(this);
    // The keeper has a name, a source of lines, a check and a restore. The lambdas may be called
    // after the window has gone, so they hold a QPointer, which becomes null when the window is
    // destroyed. With no rows the source gives no lines, so a tolerance alone is not saved. The
    // check needs no window, as ReadSheet is static and only validates when given no list.
    quantities_.KeepInTask({QStringLiteral("power"),
                            [self] { return self && !self->rows_.isEmpty() ? self->SheetText().split(u'\n') : QStringList(); },
                            [](const QStringList& lines) { return ReadSheet(lines, nullptr); },
                            [self](const QStringList& lines) {
                                // The window has been closed: there is no sheet to fill.
                                if (!self) return;
                                // Lines present mean a saved sheet. An empty list means the task
                                // has none, and the sheet goes back to its starting state below,
                                // so rows of the previous task do not stay.
                                if (!lines.isEmpty()) {
                                    self->SetSheetText(lines.join(u'\n'));
                                    return;
                                }
                                self->rows_.clear();
                                self->ShowRows();
                                self->edTolerance->setText(QStringLiteral("1"));
                            }});
    connect(btAddRow, &QPushButton::clicked, this, &TPowerWindow::AddRow);
    connect(btRemoveRow, &QPushButton::clicked, this, &TPowerWindow::RemoveRow);
}

// Russian is the fallback: any language other than "en" gets it. Both strings have to end in a
// null character, since fromUtf16 is given no length.
QString TPowerWindow::W(const char16_t* russian, const char16_t* english) const
{
    return QString::fromUtf16(language_ == u"en" ? english : russian);
}

// Only writes the message. The readers return no value after it, and the compute method that asked
// must return at once, so that nothing is recorded or stored from a half-read form.
void TPowerWindow::Refuse(const QString& text)
{
    lbRefusal->setText(W(u"«%1» — не число и не имя величины.", u"“%1” is neither a number nor a quantity's name.")
                           .arg(FromUtf8(QuotedForMessage(Utf8(text)))));
}

// Tries three readings in turn: the name of a stored quantity, the name of a calculator panel,
// then a number. A quantity named like a panel therefore wins over the panel. `name` and `kind`
// label a panel's or a typed number in the step; a named quantity goes in under its own name and
// kind.
std::optional<TPowerWindow::Input> TPowerWindow::ReadComplex(const QString& typed, const QString& name,
                                                             ValueKind kind)
{
    const QString text = typed.trimmed();
    const bool degrees = log_.Format().Degrees();
    const Separators separators = log_.Format().LocaleSeparators();
    if (const NamedQuantity* quantity = quantities_.Find(text)) {
        // A quantity can be found and still have no value; it is refused like an unknown name.
        const std::optional<exact::ComplexBits> value = quantities_.Value(quantity->name);
        if (!value) {
            Refuse(text);
            return std::nullopt;
        }
        // The last member carries the quantity's name. It is empty for a panel or a typed number,
        // and ComputeWave tells the two cases apart by it.
        return Input{*value, ToolValueOf(*quantity), quantity->kind, quantity->name};
    }
    // The panels by the names the main window gives them.
    static const std::array<std::array<const char16_t*, 2>, 3> panels{
        {{u"число 1", u"number 1"}, {u"число 2", u"number 2"}, {u"ответ", u"answer"}}};
    // Both languages' names are accepted whatever language the window is in, and case does not
    // matter: "Ответ" and "answer" both read panel 2.
    for (std::size_t panel = 0; panel < panels.size(); ++panel) {
        const QString lower = text.toLower();
        if (lower != QString::fromUtf16(panels[panel][0]) && lower != QString::fromUtf16(panels[panel][1])) continue;
        // The panel is read at the moment of the calculation, so the same word gives a new value
        // once the panel has changed.
        const QuantityReading reading = quantities_.NumberOfPanel(panel);
        if (!reading.Ok()) {
            Refuse(FromUtf8(reading.text));
            return std::nullopt;
        }
        const NumberTexts& texts = reading.number.texts;
        // The value for the arithmetic is always in algebraic parts, while the step keeps the
        // panel's own form and texts, so an exponential number is logged as it was entered.
        return Input{AlgebraicParts(reading.number),
                     ToolValue::Complex(name, PanelFormOf(texts.form), FromUtf8(texts.first), FromUtf8(texts.second),
                                        kind),
                     ValueKind::None, QString()};
    }
    // Two stages: ReadNumberEntry splits the typed text into a form and its parts, then
    // ReadQuantityNumber turns those parts into numbers. Either may fail, and both failures are
    // reported with the text as typed.
    const EntryReading entry = ReadNumberEntry(Utf8(text), degrees, separators);
    if (!entry.Ok()) {
        Refuse(text);
        return std::nullopt;
    }
    const QuantityReading reading = ReadQuantityNumber(entry.number, degrees, separators);
    if (!reading.Ok()) {
        Refuse(text);
        return std::nullopt;
    }
    const NumberTexts& texts = reading.number.texts;
    return Input{AlgebraicParts(reading.number),
                 ToolValue::Complex(name, PanelFormOf(texts.form), FromUtf8(texts.first), FromUtf8(texts.second), kind),
                 ValueKind::None, QString()};
}

// Reads a value that must be real. Unlike ReadComplex it does not know the panels' names: only a
// quantity's name or a number will do.
std::optional<TPowerWindow::Input> TPowerWindow::ReadReal(const QString& typed, const QString& name, ValueKind kind)
{
    const QString text = typed.trimmed();
    if (const NamedQuantity* quantity = quantities_.Find(text)) {
        // A stored quantity passes only if its imaginary part is exactly zero. What KeepReal
        // stores meets this, so a P computed on the first page can be typed by name into the
        // correction page.
        const std::optional<exact::ComplexBits> value = quantities_.Value(quantity->name);
        // A real value only: a phasor is no power, cos φ or frequency.
        if (!value || !float80::IsZero(value->imaginary)) {
            Refuse(text);
            return std::nullopt;
        }
        return Input{*value, ToolValue::Real(quantity->name, Number(value->real), quantity->kind), quantity->kind,
                     quantity->name};
    }
    // The text becomes the real part and the imaginary part is given as "0". The angle flag is
    // fixed, as no angle is read here: even ψ comes in as a plain number, and ComputePhasor
    // decides whether it is degrees or radians.
    const QuantityReading reading = ReadQuantityNumber({NumberForm::Algebraic, Utf8(text), "0"}, true,
                                                       log_.Format().LocaleSeparators());
    if (!reading.Ok()) {
        Refuse(text);
        return std::nullopt;
    }
    // Only the real part is taken from the reading, paired with a clean zero.
    return Input{{reading.number.first, kZero}, ToolValue::Real(name, FromUtf8(reading.number.texts.first), kind),
                 ValueKind::None, QString()};
}

// The real part as the current format settings write it. This is the text that goes into the
// step's values; Shown() turns the same text into the form used in most labels.
QString TPowerWindow::Number(float80::Bits value) const
{
    return FromUtf8(QuantityOfParts(NumberForm::Algebraic, value, kZero, log_.Format()).texts.first);
}

// Starts from Number(), so a label and the log agree on the digits and differ only in notation.
QString TPowerWindow::Shown(float80::Bits value) const
{
    return FromUtf8(WritePart(Utf8(Number(value)), Notation::Unicode, log_.Format().LocaleSeparators()));
}

// An algebraic number has no angle, so the degrees flag is fixed and the word for radians is left
// empty.
QString TPowerWindow::ComplexText(const exact::ComplexBits& value) const
{
    const QuantityNumber number = QuantityOfParts(NumberForm::Algebraic, value.real, value.imaginary, log_.Format());
    return FromUtf8(WriteNumber(number.texts, true, Notation::Unicode, "", log_.Format().LocaleSeparators()));
}

// Writes the algebraic form, then " = " and the exponential one, with the angle in degrees or
// radians as the settings say.
QString TPowerWindow::BothForms(const exact::ComplexBits& value) const
{
    const FormatSettings& format = log_.Format();
    const QuantityNumber number = QuantityOfParts(NumberForm::Algebraic, value.real, value.imaginary, format);
    // The algebraic text is complete before the other form is tried, so it is what remains when
    // OtherFormTexts gives nothing.
    QString text = ComplexText(value);
    // "<<" overflows in the modulus's squares past about 1e2466: then the
    // algebraic form alone.
    if (const std::optional<NumberTexts> other = OtherFormTexts(number, format))
        text += QStringLiteral(" = ") +
                FromUtf8(WriteNumber(*other, format.Degrees(), Notation::Unicode, Utf8(W(u"рад", u"rad")),
                                     format.LocaleSeparators()));
    return text;
}

// The step's counterpart of ComplexText: the same two parts, kept as separate texts with a name
// and a kind instead of being joined into one line.
ToolValue TPowerWindow::ComplexValue(const QString& name, const exact::ComplexBits& value, ValueKind kind) const
{
    const QuantityNumber number = QuantityOfParts(NumberForm::Algebraic, value.real, value.imaginary, log_.Format());
    return ToolValue::Complex(name, PanelForm::Algebraic, FromUtf8(number.texts.first), FromUtf8(number.texts.second),
                              kind);
}

// Stores a result and returns the name it really got, which can differ from the one asked for when
// that name is taken. Callers have to use the returned name in the step and the labels, not the
// one they passed in.
QString TPowerWindow::Keep(const QString& name, ValueKind kind, const exact::ComplexBits& value)
{
    NamedQuantity quantity{name, kind, quantities_.NumberOfParts(NumberForm::Algebraic, value.real, value.imaginary)};
    // A result computed again replaces the one this tool made; a quantity
    // of the learner's under that name is never overwritten.
    if (made_.contains(Key(name)) && quantities_.Find(name)) {
        // Both conditions above are needed: a name this tool once made may since have been
        // removed, and then the result is added anew instead of replaced.
        quantities_.Replace(quantity, QuantityStep::InToolStep);
        // Gives back the spelling under which the quantity is stored, which may differ from the
        // one asked for where both have the same key.
        return quantities_.Find(name)->name;
    }
    // An empty return means that nothing was stored, and then no name is remembered as this tool's
    // own.
    const QString taken = quantities_.AddAsFree(quantity, QuantityStep::InToolStep);
    if (!taken.isEmpty()) made_.insert(Key(taken));
    return taken;
}

// The imaginary part is stored as an exact zero, which is what ReadReal demands when the quantity
// is later used by name.
QString TPowerWindow::KeepReal(const QString& name, ValueKind kind, float80::Bits value)
{
    return Keep(name, kind, {value, kZero});
}

// Computes S = U·I* with its parts and cos φ. In the example with U = 50 V and I = 7 − j1 A, I* is
// 7 + j1, so S = 350 + j50 VA: P = 350 W, Q = 50 var, |S| ≈ 353.55 VA and cos φ ≈ 0.99.
void TPowerWindow::ComputePower()
{
    const std::optional<Input> u = ReadComplex(edVoltage->text(), QStringLiteral("U"), ValueKind::Volt);
    if (!u) return;
    const std::optional<Input> i = ReadComplex(edCurrent->text(), QStringLiteral("I"), ValueKind::Ampere);
    if (!i) return;
    QString name = edPowerName->text().trimmed();
    // An empty or unusable name quietly becomes "S". The other names take everything after the
    // first character: "S_load" leads to P_load, Q_load, S_abs_load and cos_phi_load.
    if (name.isEmpty() || !NormalizedName(Utf8(name))) name = QStringLiteral("S");
    // P, Q, ... carry S's name after its letter: S1 gives P1, Q1.
    const QString suffix = name.mid(1);
    // The step carries its heading in two languages, each also in a plain spelling without special
    // symbols, such as conj(I) for I* and phi for φ.
    ToolStep step{.tool = QStringLiteral("Power"),
                  .words = {.russian = QStringLiteral("Мощность S = U · I*, P = Re S, Q = Im S, cos φ = P/|S|"),
                            .english = QStringLiteral("Power S = U · I*, P = Re S, Q = Im S, cos φ = P/|S|"),
                            .russianPlain = QStringLiteral("Мощность S = U * conj(I), P = Re S, Q = Im S, cos phi = P/|S|"),
                            .englishPlain = QStringLiteral("Power S = U * conj(I), P = Re S, Q = Im S, cos phi = P/|S|")},
                  .inputs = {u->shown, i->shown}};
    // The step is recorded twice: here with the inputs alone, before the work, and at the end with
    // the results added. The quantities are stored between the two calls, marked InToolStep.
    log_.RecordToolStep(step);
    const PowerOfPair pair = WorkPower(u->value, i->value);

    // The sign of Q names the load: above zero is inductive (the current lags), below zero
    // capacitive. At exactly zero there is no word, and the step and the label leave it out.
    const QString character = float80::IsZero(pair.reactive) ? QString()
                              : IsNegative(pair.reactive)    ? W(u"ёмк.", u"capacitive")
                                                             : W(u"инд.", u"inductive");
    // From here on the names are those Keep returned, so the step and the labels point at
    // quantities that exist under them.
    const QString sName = Keep(name, ValueKind::VoltAmpere, pair.power);
    const QString pName = KeepReal(QStringLiteral("P") + suffix, ValueKind::Watt, pair.active);
    const QString qName = KeepReal(QStringLiteral("Q") + suffix, ValueKind::Var, pair.reactive);
    const QString aName = KeepReal(QStringLiteral("S_abs") + suffix, ValueKind::VoltAmpere, pair.apparent);
    step.results << ComplexValue(QStringLiteral("I*"), pair.conjugate, ValueKind::Ampere)
                 << ComplexValue(sName, pair.power, ValueKind::VoltAmpere)
                 << ToolValue::Real(pName, Number(pair.active), ValueKind::Watt)
                 << ToolValue::Real(qName, Number(pair.reactive), ValueKind::Var);
    if (!character.isEmpty()) step.results << ToolValue::Text(W(u"характер", u"character"), character);
    step.results << ToolValue::Real(aName, Number(pair.apparent), ValueKind::VoltAmpere);
    // With |S| = 0 the ratio P/|S| has no value: then no quantity is stored for it, and the step
    // and the label say that it is undefined.
    if (pair.powerFactor) {
        const QString cName = KeepReal(QStringLiteral("cos_phi") + suffix, ValueKind::None, *pair.powerFactor);
        step.results << ToolValue::Real(cName, Number(*pair.powerFactor));
    } else {
        step.results << ToolValue::Text(QStringLiteral("cos φ"), W(u"не определён", u"undefined"));
    }
    log_.RecordToolStep(step);

    const QString va = KindUnit(ValueKind::VoltAmpere, language_);
    lbConjugate->setText(QStringLiteral("I* = ") + BothForms(pair.conjugate) + u' ' + KindUnit(ValueKind::Ampere, language_));
    // The values go in through one arg() call, which fills all the places in a single pass, so
    // nothing inside a value is taken for a place marker.
    lbPower->setText(QStringLiteral("%1 = U·I* = %2 %3").arg(sName, BothForms(pair.power), va));
    lbActive->setText(QStringLiteral("%1 = Re S = %2 %3").arg(pName, Shown(pair.active), KindUnit(ValueKind::Watt, language_)));
    lbReactive->setText(QStringLiteral("%1 = Im S = %2 %3").arg(qName, Shown(pair.reactive), KindUnit(ValueKind::Var, language_)) +
                        (character.isEmpty() ? QString() : QStringLiteral(", ") + character));
    lbApparent->setText(QStringLiteral("|S| = %1 %2").arg(Shown(pair.apparent), va));
    lbFactor->setText(pair.powerFactor ? QStringLiteral("cos φ = P/|S| = ") + Shown(*pair.powerFactor)
                                       : W(u"cos φ не определён: |S| = 0", u"cos φ is undefined: |S| = 0"));
}

// Uses WorkPower like ComputePower but keeps only its active part. With U = 50 V and I = 3 − j4 A
// the product U·I* is 150 + j200, so the reading is 150 W. The result is stored as P_W, apart from
// the first page's P.
void TPowerWindow::ComputeWattmeter()
{
    const std::optional<Input> u = ReadComplex(edWattVoltage->text(), QStringLiteral("U"), ValueKind::Volt);
    if (!u) return;
    const std::optional<Input> i = ReadComplex(edWattCurrent->text(), QStringLiteral("I"), ValueKind::Ampere);
    if (!i) return;
    ToolStep step{.tool = QStringLiteral("Power"),
                  .words = {.russian = QStringLiteral("Показание ваттметра P_W = Re(U · I*)"),
                            .english = QStringLiteral("Wattmeter's reading P_W = Re(U · I*)"),
                            .russianPlain = QStringLiteral("Показание ваттметра P_W = Re(U * conj(I))"),
                            .englishPlain = QStringLiteral("Wattmeter's reading P_W = Re(U * conj(I))")},
                  .inputs = {u->shown, i->shown}};
    log_.RecordToolStep(step);
    const PowerOfPair pair = WorkPower(u->value, i->value);
    const QString name = KeepReal(QStringLiteral("P_W"), ValueKind::Watt, pair.active);
    step.results << ToolValue::Real(name, Number(pair.active), ValueKind::Watt);
    log_.RecordToolStep(step);
    lbWattmeter->setText(QStringLiteral("%1 = Re(U·I*) = %2 %3").arg(name, Shown(pair.active),
                                                                    KindUnit(ValueKind::Watt, language_)));
}

// Stores the two values as typed, without reading them. A row may therefore name a quantity that
// does not exist yet, and it follows later changes of that quantity; an unreadable value is
// refused only in ComputeBalance.
void TPowerWindow::AddRow()
{
    const QString first = edRowFirst->text().trimmed(), second = edRowSecond->text().trimmed();
    if (first.isEmpty() || second.isEmpty()) {
        lbRefusal->setText(W(u"Строке нужны обе величины.", u"A row needs both of its values."));
        return;
    }
    // This button does not go through the compute buttons' slot, which clears the line for them,
    // so an earlier refusal is cleared here.
    lbRefusal->clear();
    // With nothing chosen the combo box gives −1, which as an unsigned index would point far
    // outside the table; the lower bound turns it into the first kind.
    rows_ << SheetRow{kRowKinds[std::size_t(std::max(0, cbRowKind->currentIndex()))].kind, first, second};
    ShowRows();
    // Makes the new row current, so pressing the remove button next takes back the row just added.
    tbRows->selectRow(int(rows_.size()) - 1);
}

void TPowerWindow::RemoveRow()
{
    const int row = tbRows->currentRow();
    // The current row is −1 when none is chosen, for instance in an empty table; then nothing is
    // removed.
    if (row < 0 || row >= rows_.size()) return;
    rows_.removeAt(row);
    ShowRows();
}

// Rebuilds the whole table from rows_ and has to follow every change to it. The result columns are
// blanked too, so powers of an earlier calculation never stand beside a changed list.
void TPowerWindow::ShowRows()
{
    tbRows->setRowCount(int(rows_.size()));
    for (int row = 0; row < rows_.size(); ++row) {
        const RowKindWords& words = WordsOf(rows_[row].kind);
        const auto cell = [&](int column, const QString& text) {
            auto* item = new QTableWidgetItem(text);
            // The table takes ownership of the item and deletes the one that was in the cell
            // before.
            tbRows->setItem(row, column, item);
        };
        cell(0, W(words.russian, words.english));
        cell(1, QStringLiteral("%1 = %2; %3 = %4")
                    .arg(QString::fromUtf16(words.first), rows_[row].first, QString::fromUtf16(words.second),
                         rows_[row].second));
        // The empty cells are still given items: ComputeBalance calls setText on the items of
        // columns 2 to 5 without testing them for null.
        for (int column = 2; column < 6; ++column) cell(column, QString());
    }
}

// Reads the tolerance and all rows first, then works out the balance in one go. In the "balance"
// example the source gives 50·(7 + j1) = 350 + j50 VA, and the loads take 25·(6 + j8) + 25·(8 −
// j6) = 350 + j50 VA, so the difference is zero.
void TPowerWindow::ComputeBalance()
{
    const std::optional<Input> tolerance = ReadReal(edTolerance->text(), W(u"допуск, %", u"tolerance, %"), ValueKind::None);
    if (!tolerance) return;
    std::vector<BalanceRow> rows;
    ToolStep step{.tool = QStringLiteral("Power"),
                  .words = {.russian = QStringLiteral("Баланс мощностей ΣS_ист = ΣS_потр"),
                            .english = QStringLiteral("Power balance ΣS_sources = ΣS_loads"),
                            .russianPlain = QStringLiteral("Баланс мощностей sum S_ist = sum S_potr"),
                            .englishPlain = QStringLiteral("Power balance sum S_sources = sum S_loads")}};
    for (const SheetRow& row : rows_) {
        // The table's symbols, such as Z and I, name the values in the step where they were typed
        // as numbers.
        const RowKindWords& words = WordsOf(row.kind);
        const std::optional<Input> first =
            ReadComplex(row.first, QString::fromUtf16(words.first), words.firstKind);
        // One unreadable value stops the whole balance before the step is recorded, so the table
        // and the totals keep what they showed.
        if (!first) return;
        const std::optional<Input> second =
            ReadComplex(row.second, QString::fromUtf16(words.second), words.secondKind);
        if (!second) return;
        // One entry is added for each sheet row, in the same order; the loop over the results
        // below pairs them by index.
        rows.push_back({row.kind, first->value, second->value});
        step.inputs << first->shown << second->shown;
    }
    // Tested on the rows read, after the loop and before the first recording, so an empty sheet
    // leaves no step in the log.
    if (rows.empty()) {
        lbRefusal->setText(W(u"В балансе нет ни одной строки.", u"The balance has no rows."));
        return;
    }
    step.inputs << tolerance->shown;
    log_.RecordToolStep(step);
    const BalanceSheet sheet = WorkBalance(rows, tolerance->value.real);

    for (int row = 0; row < rows_.size(); ++row) {
        const exact::ComplexBits& power = sheet.rows[std::size_t(row)];
        tbRows->item(row, 2)->setText(ComplexText(power));
        tbRows->item(row, 3)->setText(Shown(power.real));
        tbRows->item(row, 4)->setText(Shown(power.imaginary));
        // A source whose P is below zero is absorbing power, as a battery being charged does. This
        // is a note on the row, not an error: the power still counts on the sources' side with its
        // sign.
        const bool takes = IsSource(rows_[row].kind) && IsNegative(power.real);
        tbRows->item(row, 5)->setText(takes ? W(u"источник потребляет мощность", u"the source takes power")
                                            : QString());
        // The rows' powers go into the step as S_1, S_2 and so on, counted from one, but are not
        // stored as quantities; only the two sums and their difference are.
        step.results << ComplexValue(QStringLiteral("S_%1").arg(row + 1), power, ValueKind::VoltAmpere);
        if (takes)
            step.results << ToolValue::Text(QStringLiteral("S_%1").arg(row + 1),
                                            W(u"источник потребляет мощность", u"the source takes power"));
    }
    // Keep may return another name if the learner already has a quantity called S_src, S_load or
    // dS, so the totals are labelled with what it returns.
    const QString sources = Keep(QStringLiteral("S_src"), ValueKind::VoltAmpere, sheet.sources);
    const QString loads = Keep(QStringLiteral("S_load"), ValueKind::VoltAmpere, sheet.loads);
    const QString difference = Keep(QStringLiteral("dS"), ValueKind::VoltAmpere, sheet.difference);
    step.results << ComplexValue(sources, sheet.sources, ValueKind::VoltAmpere)
                 << ComplexValue(loads, sheet.loads, ValueKind::VoltAmpere)
                 << ComplexValue(difference, sheet.difference, ValueKind::VoltAmpere);
    // The step keeps the panels' texts; the sheet shows the number text.
    const auto percent = [this](const std::optional<exact::Rounding>& share, bool shown) {
        // Three outcomes: no share at all is written as undefined, one too large for the number
        // format as past the range, and otherwise the number with its per cent sign.
        if (!share) return W(u"не определено", u"undefined");
        if (share->range == exact::Range::TooLarge) return W(u"вне диапазона чисел", u"past the numbers' range");
        return (shown ? Shown(share->bits) : Number(share->bits)) + QStringLiteral(" %");
    };
    // Takes the tolerance as text because it is written twice: as Number() in the step and as
    // Shown() in the label. The verdict itself comes from WorkBalance and is the same in both.
    const auto markOf = [&](const QString& tolerancePercent) {
        return sheet.withinTolerance
                   ? W(u"✓ баланс сходится: расхождение не больше %1 %", u"✓ the balance agrees: within %1 %")
                         .arg(tolerancePercent)
                   : W(u"✗ баланс не сходится: расхождение больше %1 %",
                       u"✗ the balance does not agree: more than %1 % off")
                         .arg(tolerancePercent);
    };
    step.results << ToolValue::Text(QStringLiteral("δP"), percent(sheet.activePercent, false))
                 << ToolValue::Text(QStringLiteral("δQ"), percent(sheet.reactivePercent, false))
                 << ToolValue::Text(W(u"итог", u"result"), markOf(Number(tolerance->value.real)));
    log_.RecordToolStep(step);

    const QString va = KindUnit(ValueKind::VoltAmpere, language_);
    // Builds the line for one total, with its complex value and then P and Q separately; the
    // sources, the loads and the difference share it.
    const auto total = [&](const QString& name, const char16_t* ru, const char16_t* en, const exact::ComplexBits& s) {
        return QStringLiteral("%1 %2 = %3 %4: P = %5 %6, Q = %7 %8")
            .arg(W(ru, en), name, ComplexText(s), va, Shown(s.real), KindUnit(ValueKind::Watt, language_),
                 Shown(s.imaginary), KindUnit(ValueKind::Var, language_));
    };
    lbSources->setText(total(sources, u"Источники", u"Sources", sheet.sources));
    lbLoads->setText(total(loads, u"Нагрузки", u"Loads", sheet.loads));
    lbDifference->setText(total(difference, u"Расхождение", u"Difference", sheet.difference));
    lbPercent->setText(
        QStringLiteral("δP = %1, δQ = %2").arg(percent(sheet.activePercent, true), percent(sheet.reactivePercent, true)));
    lbMark->setText(markOf(Shown(tolerance->value.real)));
}

// Writes a phasor as a sine function of time. For I1 = 3 − j4 A as an RMS value at 50 Hz, the
// modulus is 5, the amplitude 5·√2 ≈ 7.07, ω ≈ 314.16 and the phase about −53.13°, which gives
// i1(t) = 7.07·sin(314.16t − 53.13°) A.
void TPowerWindow::ComputeWave()
{
    const std::optional<Input> phasor = ReadComplex(edWavePhasor->text(), QStringLiteral("I"), ValueKind::None);
    if (!phasor) return;
    const std::optional<Input> frequency = ReadReal(edFrequency->text(), QStringLiteral("f"), ValueKind::Hertz);
    if (!frequency) return;
    QString function = edWaveName->text().trimmed();
    // Small letters stand for instantaneous values, so the quantity I1 becomes i1 and E becomes e;
    // a number typed without a name becomes i.
    if (function.isEmpty())
        function = phasor->quantity.isEmpty() ? QStringLiteral("i") : phasor->quantity.left(1).toLower() + phasor->quantity.mid(1);
    // A voltage's u(t) in volts, anything else a current's in amperes.
    ValueKind kind = phasor->kind;
    // A phasor that is not already in volts or amperes is judged by the function's first letter: u
    // or e means volts, anything else amperes.
    if (kind != ValueKind::Volt && kind != ValueKind::Ampere)
        kind = function.startsWith(u'u') || function.startsWith(u'e') ? ValueKind::Volt : ValueKind::Ampere;
    ToolValue shown = phasor->shown;
    if (phasor->quantity.isEmpty()) {
        shown.name = function.left(1).toUpper() + function.mid(1);
        shown.kind = kind;
    }
    const bool rms = !chAmplitude->isChecked();
    const bool degrees = log_.Format().Degrees();
    ToolStep step{.tool = QStringLiteral("Power"),
                  .words = {.russian = rms ? QStringLiteral("Мгновенное значение %1(t) = I_m · sin(ωt + ψ), I_m = I · √2, ω = 2πf").arg(function)
                                           : QStringLiteral("Мгновенное значение %1(t) = I_m · sin(ωt + ψ), ω = 2πf").arg(function),
                            .english = rms ? QStringLiteral("Instantaneous value %1(t) = I_m · sin(ωt + ψ), I_m = I · √2, ω = 2πf").arg(function)
                                           : QStringLiteral("Instantaneous value %1(t) = I_m · sin(ωt + ψ), ω = 2πf").arg(function),
                            .russianPlain = QStringLiteral("Мгновенное значение %1(t) = I_m * sin(w*t + psi), w = 2*pi*f").arg(function),
                            .englishPlain = QStringLiteral("Instantaneous value %1(t) = I_m * sin(w*t + psi), w = 2*pi*f").arg(function)},
                  .inputs = {shown, frequency->shown}};
    log_.RecordToolStep(step);
    // The phase comes back in degrees or radians according to the flag, and below it is stored and
    // written without any conversion.
    const InstantaneousValue wave = WorkInstantaneous(phasor->value, rms, frequency->value.real, degrees);
    // The amplitude is named after the phasor's capital letter, so i1 gives I1_m, while the phase
    // keeps the function's own spelling, ψ_i1.
    const QString capital = function.left(1).toUpper() + function.mid(1);
    const QString amplitudeName = KeepReal(capital + QStringLiteral("_m"), kind, wave.amplitude);
    const QString omegaName = KeepReal(QStringLiteral("ω"), ValueKind::None, wave.omega);
    const QString phaseName = KeepReal(QStringLiteral("ψ_") + function, ValueKind::None, wave.phase);
    const QString phase = Number(wave.phase);
    // The degree sign is added to the step's text only; the stored quantity ψ is a plain number
    // without a unit.
    step.results << ToolValue::Real(amplitudeName, Number(wave.amplitude), kind)
                 << ToolValue::Real(omegaName, Number(wave.omega))
                 << ToolValue::Real(phaseName, degrees ? phase + u'°' : phase);
    // The phase after its sign: sin(ωt − 30°), not sin(ωt + −30°).
    const bool negative = IsNegative(wave.phase);
    // Drops the first character, which is the minus, because the sign is written separately
    // between ωt and the phase. This relies on Number() putting the sign in one leading character.
    QString shownPhase = negative ? phase.mid(1) : phase;
    if (degrees) shownPhase += u'°';
    // The line is built once and used for both the step and the label, so it takes Number() texts
    // instead of Shown().
    const QString text = QStringLiteral("%1(t) = %2·sin(%3t %4 %5) %6")
                             .arg(function, Number(wave.amplitude), Number(wave.omega),
                                  negative ? QStringLiteral("−") : QStringLiteral("+"), shownPhase,
                                  KindUnit(kind, language_));
    step.results << ToolValue::Text(function + QStringLiteral("(t)"), text);
    log_.RecordToolStep(step);
    lbWave->setText(text);
}

// The way back from ComputeWave. With the amplitude box unchecked, an amplitude of 10 and a phase
// of 30° give a modulus of 10/√2 ≈ 7.07 and the algebraic form 6.12 + j3.54.
void TPowerWindow::ComputePhasor()
{
    const std::optional<Input> amplitude = ReadReal(edWaveAmplitude->text(), QStringLiteral("I_m"), ValueKind::None);
    if (!amplitude) return;
    const std::optional<Input> phase = ReadReal(edWavePhase->text(), QStringLiteral("ψ"), ValueKind::None);
    if (!phase) return;
    // A modulus cannot be negative; a reversed sine is entered by shifting the phase by half a
    // turn. Zero, with either sign, is accepted.
    if (IsNegative(amplitude->value.real)) {
        lbRefusal->setText(W(u"Амплитуда не бывает меньше нуля.", u"An amplitude is never below zero."));
        return;
    }
    QString name = edPhasorName->text().trimmed();
    if (name.isEmpty() || !NormalizedName(Utf8(name))) name = QStringLiteral("I");
    // The result's name decides the unit: E2 or U gives volts, any other first letter amperes. The
    // test is made after the fallback name "I" has been put in.
    const ValueKind kind = name.startsWith(u'U') || name.startsWith(u'E') ? ValueKind::Volt : ValueKind::Ampere;
    const bool rms = !chAmplitude->isChecked();
    const bool degrees = log_.Format().Degrees();
    ToolStep step{.tool = QStringLiteral("Power"),
                  .words = {.russian = rms ? QStringLiteral("Вектор по мгновенному значению: I = I_m/√2 ∠ψ")
                                           : QStringLiteral("Вектор по мгновенному значению: I = I_m ∠ψ"),
                            .english = rms ? QStringLiteral("Phasor of an instantaneous value: I = I_m/√2 ∠ψ")
                                           : QStringLiteral("Phasor of an instantaneous value: I = I_m ∠ψ"),
                            .russianPlain = rms ? QStringLiteral("Вектор по мгновенному значению: I = I_m/sqrt(2) < psi")
                                                : QStringLiteral("Вектор по мгновенному значению: I = I_m < psi"),
                            .englishPlain = rms ? QStringLiteral("Phasor of an instantaneous value: I = I_m/sqrt(2) < psi")
                                                : QStringLiteral("Phasor of an instantaneous value: I = I_m < psi")},
                  .inputs = {amplitude->shown, phase->shown}};
    log_.RecordToolStep(step);
    // The phase is taken in the unit the angle setting has now, so the same typed number means
    // another phasor after a switch between degrees and radians.
    const PhasorOfWave wave = WorkPhasorOfWave(amplitude->value.real, phase->value.real, degrees, rms);
    // Built in exponential form straight from the modulus and the phase as entered, so the phase
    // stays what was typed. Keep() would store algebraic parts, which is why its steps are
    // repeated here.
    NamedQuantity quantity{name, kind, quantities_.NumberOfParts(NumberForm::Exponential, wave.modulus, phase->value.real)};
    QString taken;
    // The same rule as in Keep(): replace only a quantity this tool made and that still exists,
    // otherwise add under a free name. A change to that rule has to be made in both places.
    if (made_.contains(Key(name)) && quantities_.Find(name)) {
        quantities_.Replace(quantity, QuantityStep::InToolStep);
        taken = quantities_.Find(name)->name;
    } else {
        taken = quantities_.AddAsFree(quantity, QuantityStep::InToolStep);
        if (!taken.isEmpty()) made_.insert(Key(taken));
    }
    const NumberTexts& texts = quantity.number.texts;
    // The step lists the phasor twice under one name, first in exponential form and then in
    // algebraic.
    step.results << ToolValue::Complex(taken, PanelForm::Exponential, FromUtf8(texts.first), FromUtf8(texts.second), kind)
                 << ComplexValue(taken, wave.algebraic, kind);
    log_.RecordToolStep(step);
    const FormatSettings& format = log_.Format();
    lbPhasor->setText(QStringLiteral("%1 = %2 = %3 %4")
                          .arg(taken,
                               FromUtf8(WriteNumber(texts, degrees, Notation::Unicode, Utf8(W(u"рад", u"rad")),
                                                    format.LocaleSeparators())),
                               ComplexText(wave.algebraic), KindUnit(kind, language_)));
}

// Sizes the capacitor that raises cos φ1 to cos φ2. In the example with P = 500 W, 0.8 to 0.95,
// 220 V and 50 Hz, the tangents are 0.75 and about 0.3287, so Q_C ≈ 210.66 var and C =
// 210.66/(314.16·220²) ≈ 13.85 µF.
void TPowerWindow::ComputeCorrection()
{
    const std::optional<Input> power = ReadReal(edCorrectionPower->text(), QStringLiteral("P"), ValueKind::Watt);
    if (!power) return;
    const std::optional<Input> cosine1 = ReadReal(edCosine1->text(), QStringLiteral("cos φ1"), ValueKind::None);
    if (!cosine1) return;
    const std::optional<Input> cosine2 = ReadReal(edCosine2->text(), QStringLiteral("cos φ2"), ValueKind::None);
    if (!cosine2) return;
    const std::optional<Input> voltage = ReadReal(edCorrectionVoltage->text(), QStringLiteral("U"), ValueKind::Volt);
    if (!voltage) return;
    const std::optional<Input> frequency =
        ReadReal(edCorrectionFrequency->text(), QStringLiteral("f"), ValueKind::Hertz);
    if (!frequency) return;
    ToolStep step{.tool = QStringLiteral("Power"),
                  .words = {.russian = QStringLiteral("Компенсация Q_C = P · (tg φ1 − tg φ2), C = Q_C/(ωU²), ω = 2πf"),
                            .english = QStringLiteral("Power-factor correction Q_C = P · (tan φ1 − tan φ2), C = Q_C/(ωU²), ω = 2πf"),
                            .russianPlain = QStringLiteral("Компенсация Q_C = P * (tg phi1 - tg phi2), C = Q_C/(w*U^2), w = 2*pi*f"),
                            .englishPlain = QStringLiteral("Power-factor correction Q_C = P * (tan phi1 - tan phi2), C = Q_C/(w*U^2), w = 2*pi*f")},
                  .inputs = {power->shown, cosine1->shown, cosine2->shown, voltage->shown, frequency->shown}};
    log_.RecordToolStep(step);
    // The arguments are five plain values of the same type, so the compiler would not notice two
    // of them exchanged; their order is P, cos φ1, cos φ2, U, f.
    const CorrectionBits correction = WorkCorrection(power->value.real, cosine1->value.real, cosine2->value.real,
                                                     voltage->value.real, frequency->value.real);
    const QString qName = KeepReal(QStringLiteral("Q_C"), ValueKind::Var, correction.reactivePower);
    const QString cName = KeepReal(QStringLiteral("C"), ValueKind::Farad, correction.capacitance);
    step.results << ToolValue::Real(qName, Number(correction.reactivePower), ValueKind::Var)
                 << ToolValue::Real(cName, Number(correction.capacitance), ValueKind::Farad);
    // Q_C falls below zero when the wanted cos φ2 is lower than the present one: from 0.95 down to
    // 0.8 the example gives about −210.66 var. The values are still stored and shown, with a note
    // that no capacitor is needed.
    const bool needless = IsNegative(correction.reactivePower);
    if (needless)
        step.results << ToolValue::Text(W(u"итог", u"result"),
                                        W(u"конденсатор не нужен: cos φ2 не выше cos φ1",
                                          u"no capacitor is needed: cos φ2 is not above cos φ1"));
    log_.RecordToolStep(step);
    lbCapacitorPower->setText(W(u"%1 = P·(tg φ1 − tg φ2) = %2 %3", u"%1 = P·(tan φ1 − tan φ2) = %2 %3")
                                  .arg(qName, Number(correction.reactivePower), KindUnit(ValueKind::Var, language_)) +
                              (needless ? W(u" (конденсатор не нужен)", u" (no capacitor is needed)") : QString()));
    // A capacitance of microfarads shows as 0 in four decimals: with its
    // prefix too, on as many significant digits as Точность allows.
    struct AllDecimals : FormatSettings {
        // Holds a reference to the log's settings, so an object of this type must not outlive
        // them; it is used only until the end of this method.
        const FormatSettings& format;
        explicit AllDecimals(const FormatSettings& f) : format(f) {}
        bool Degrees() const override { return format.Degrees(); }
        int Precision() const override { return format.Precision(); }
        // The one setting that is changed. With the user's four decimals, 0.00001385 F would be
        // cut to nothing before a prefix could be chosen; the others are passed through.
        int Digits() const override { return 18; }
        Separators LocaleSeparators() const override { return format.LocaleSeparators(); }
    } allDecimals(log_.Format());
    const QString prefixed = FromUtf8(EngineeringValueText(correction.capacitance, ElementUnit::Farad,
                                                           language_ == u"en" ? Language::English : Language::Russian,
                                                           allDecimals));
    // Shows the capacitance both ways: in farads under the user's settings, matching the step, and
    // then with the prefix.
    lbCapacitance->setText(QStringLiteral("%1 = Q_C/(ωU²) = %2 %3 = %4")
                               .arg(cName, Number(correction.capacitance), KindUnit(ValueKind::Farad, language_),
                                    prefixed));
}

// The first line is the tolerance as typed; each further line is one row, its kind, first and
// second value separated by tabs, such as "load-impedance", "Z1", "I1". ReadSheet takes the same
// layout apart, so the two have to change together.
QString TPowerWindow::SheetText() const
{
    QStringList lines{edTolerance->text()};
    for (const SheetRow& row : rows_) {
        // The enum's value is the index into kRowKindNames, and ReadSheet casts the index back to
        // the enum. The names therefore have to stay in the enum's order, or saved sheets would
        // come back with other kinds.
        const auto index = std::size_t(row.kind);
        lines << QStringLiteral("%1\t%2\t%3").arg(QString::fromLatin1(kRowKindNames[index]), row.first, row.second);
    }
    return lines.join(u'\n');
}

std::optional<std::pair<int, QString>> TPowerWindow::ReadSheet(const QStringList& lines, QList<SheetRow>* rows)
{
    // The tolerance only has to be present here; whether it is a number or a quantity's name is
    // found out when the balance is computed.
    if (lines.isEmpty() || lines[0].trimmed().isEmpty()) return std::pair{0, QStringLiteral("no tolerance")};
    for (qsizetype line = 1; line < lines.size(); ++line) {
        const QStringList cells = lines[line].split(u'\t');
        // Both values have to be there, the same demand AddRow makes, so a restored sheet holds no
        // row that could not have been typed.
        if (cells.size() != 3 || cells[1].trimmed().isEmpty() || cells[2].trimmed().isEmpty())
            return std::pair{int(line), QStringLiteral("a row is its kind and two values, tab-separated")};
        std::optional<BalanceRowKind> kind;
        for (std::size_t k = 0; k < kRowKindNames.size(); ++k)
            if (cells[0] == QString::fromLatin1(kRowKindNames[k])) kind = BalanceRowKind(k);
        // The kind has to match one of the names exactly, including case, since the names are
        // fixed words and not the translated ones of the combo box.
        if (!kind) return std::pair{int(line), QStringLiteral("no such kind of row: ") + cells[0]};
        if (rows) *rows << SheetRow{*kind, cells[1].trimmed(), cells[2].trimmed()};
    }
    return std::nullopt;
}

// Replaces the whole sheet or leaves it as it was: true when the text was taken, false when
// ReadSheet found an error in it.
bool TPowerWindow::SetSheetText(const QString& text)
{
    QStringList lines = text.split(u'\n');
    // Drops the empty lines, such as the one that a final line break leaves, which would otherwise
    // be refused as rows without cells.
    lines.removeAll(QString());
    // Rows are read into a list of their own, so an error halfway through does not touch rows_ or
    // the tolerance field.
    QList<SheetRow> rows;
    // ReadSheet returns an error or nothing, so a value here means refusal.
    if (ReadSheet(lines, &rows)) return false;
    edTolerance->setText(lines[0].trimmed());
    rows_ = rows;
    ShowRows();
    return true;
}

// Fills in one of four prepared examples and opens its page; it computes nothing, the learner
// presses the button.
bool TPowerWindow::SetUpExample(const QString& example)
{
    // An unknown name is turned away before any setting is touched.
    if (example != u"balance" && example != u"waves" && example != u"correction" && example != u"two-mesh")
        return false;
    FormatControls& format = log_.Format();
    // These settings are the log's own, shared with whatever else reads them, and they stay in
    // force after the example.
    format.SetDegrees(true);
    format.SetPrecision(6);
    format.SetDigits(4);
    if (example == u"two-mesh") {
        // The two meshes of the system of equations' example, by the names
        // it solves them under: E1 along I11, E2 against I22, and each
        // branch's impedance with its current (I3 = I11 − I22 in the middle).
        SetSheetText(QStringLiteral("1\nemf\tE1\tI11\nemf-against\tE2\tI22\n"
                                    "load-impedance\tZ1\tI11\nload-impedance\tZ2\tI22\nload-impedance\tZ3\tI3"));
        // This case returns before the quantities below are written: its sheet refers to names
        // such as I11 and Z3, which have to exist by the time the balance is computed.
        tabs->setCurrentIndex(1);
        return true;
    }
    const QString decimal = FromUtf8(format.LocaleSeparators().decimal);
    // The examples are written with a point, and the fields are read with the user's separator:
    // under a decimal comma "0.8" goes in as "0,8". The text is taken by value because replace()
    // changes it in place.
    const auto number = [&](QString text) { return text.replace(u'.', decimal); };
    if (example == u"correction") {
        edCorrectionPower->setText(QStringLiteral("500"));
        edCosine1->setText(number(QStringLiteral("0.8")));
        edCosine2->setText(number(QStringLiteral("0.95")));
        edCorrectionVoltage->setText(QStringLiteral("220"));
        edCorrectionFrequency->setText(QStringLiteral("50"));
        tabs->setCurrentIndex(3);
        return true;
    }
    // E = 50 В on two branches, Z1 = 6 + j8 Ом and Z2 = 8 − j6 Ом: I1 = 3 −
    // j4 А, I2 = 4 + j3 А, I = 7 − j1 А.
    struct Given {
        const char16_t* name;
        const char* real;
        const char* imaginary;
        ValueKind kind;
    };
    // The currents follow from the rest: 50/(6 + j8) = 3 − j4, 50/(8 − j6) = 4 + j3, and their sum
    // is 7 − j1. Whoever changes one number has to work out the others again, or the balance will
    // no longer agree.
    static constexpr Given kGiven[] = {
        {u"E", "50", "0", ValueKind::Volt},     {u"Z1", "6", "8", ValueKind::Ohm},
        {u"Z2", "8", "-6", ValueKind::Ohm},     {u"I1", "3", "-4", ValueKind::Ampere},
        {u"I2", "4", "3", ValueKind::Ampere},   {u"I", "7", "-1", ValueKind::Ampere},
    };
    for (const Given& given : kGiven) {
        // The parts are whole numbers, so they need no change of decimal separator.
        const QuantityReading reading =
            ReadQuantityNumber({NumberForm::Algebraic, given.real, given.imaginary}, true, format.LocaleSeparators());
        // Written with Replace and not through Keep(), because the sheet and the fields below
        // refer to exactly these names and a free substitute would not be found.
        quantities_.Replace({QString::fromUtf16(given.name), given.kind, reading.number});
    }
    // Also fills in the first page, so S = E·I* can be computed there and compared with the
    // sheet's source row.
    if (example == u"balance") {
        edVoltage->setText(QStringLiteral("E"));
        edCurrent->setText(QStringLiteral("I"));
        SetSheetText(QStringLiteral("1\nemf\tE\tI\nload-impedance\tZ1\tI1\nload-impedance\tZ2\tI2"));
        tabs->setCurrentIndex(1);
    } else {
        edWavePhasor->setText(QStringLiteral("I1"));
        edFrequency->setText(QStringLiteral("50"));
        // Treats I1 as an RMS value even if the box was left checked, so the amplitude comes out
        // as 5·√2 and not 5.
        chAmplitude->setChecked(false);
        tabs->setCurrentIndex(2);
    }
    return true;
}

// The window is made without a parent, so the caller has to place it in one or delete it. The log
// and the quantities passed in must live longer than the window.
QWidget* MakePowerTool(TWorkLog& log, TQuantities& quantities, const QString& language)
{
    return new TPowerWindow(log, quantities, language);
}

}  // namespace phasorix
