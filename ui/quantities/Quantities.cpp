/*
 * Keeps an ordered list of named quantities, the removed ones that can come back, and a chain of
 * names drawn head to tail. A name given by a caller is turned into a key and searched for in the
 * list, so differently typed spellings reach the same quantity. A change updates the list first,
 * then writes a record step where the operation has one, and emits its signals last, so a slot
 * already sees the new state. The chain holds names, not indexes, so renaming and removing must
 * update it too. Saving and opening a task go through keepers, which supply, check and take the
 * lines of their own sections.
 */
#include "Quantities.h"

#include <algorithm>
#include <array>

#include "Failures.h"
#include "Names.h"

namespace phasorix {

namespace {

// The engine's name, number and task functions work on UTF-8 std::string while this class speaks
// QString, so text crosses through this pair in both directions.
std::string Utf8(const QString& text) { return text.toStdString(); }
QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }

// Counts code points, not UTF-16 units: a character outside the basic plane counts once, where
// QString::size() would say two.
qsizetype Characters(const QString& text) { return text.toUcs4().size(); }

// The first `count` characters of `text`.
QString FirstCharacters(const QString& text, qsizetype count)
{
    // Cutting the UCS-4 form cannot split a surrogate pair, and the min keeps a count beyond the
    // text from reading past its end.
    const QList<uint> characters = text.toUcs4();
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(characters.constData()),
                             std::min(count, characters.size()));
}

// Gives the spelling under which a name is stored, or nothing where the name rule refuses it; Add,
// Replace, Rename and FreeName all pass through here.
std::optional<QString> Normalized(const QString& text)
{
    const std::optional<std::string> name = NormalizedName(Utf8(text));
    if (!name) return std::nullopt;
    return FromUtf8(*name);
}

}  // namespace

PanelForm PanelFormOf(NumberForm form)
{
    return form == NumberForm::Exponential ? PanelForm::Exponential : PanelForm::Algebraic;
}

// Passes on the texts the quantity already holds instead of formatting its number again, so a step
// shows the digits it was written with whatever the Format settings are now.
ToolValue ToolValueOf(const NamedQuantity& quantity)
{
    const NumberTexts& texts = quantity.number.texts;
    return ToolValue::Complex(quantity.name, PanelFormOf(texts.form), FromUtf8(texts.first), FromUtf8(texts.second),
                              quantity.kind);
}

// Any language other than "en" gets the Russian units.
QString KindUnit(ValueKind kind, const QString& language)
{
    // The kind's numeric value is the index, so both arrays must follow the order of ValueKind:
    // index 3 gives "Ом" here and "Ohm" below. A new kind needs an entry in each, as the lookup
    // checks no bounds.
    static const std::array<const char16_t*, 11> russian{u"", u"В", u"А", u"Ом", u"См", u"ВА", u"Вт", u"вар",
                                                         u"Гн", u"Ф", u"Гц"};
    static const std::array<const char16_t*, 11> english{u"", u"V", u"A", u"Ohm", u"S", u"VA", u"W", u"var",
                                                         u"H", u"F", u"Hz"};
    const auto& units = language == u"en" ? english : russian;
    return QString::fromUtf16(units[std::size_t(kind)]);
}

// The log is held by reference and must outlive this object.
TQuantities::TQuantities(TWorkLog& log, QObject* parent) : QObject(parent), log_(log) {}

// Compares keys rather than spellings, computing each stored key anew, so a lookup costs one pass
// over the list.
int TQuantities::IndexOf(const QString& name) const
{
    const std::string key = NameKey(Utf8(name));
    // A text that yields no key matches nothing.
    if (key.empty()) return -1;
    for (qsizetype i = 0; i < quantities_.size(); ++i)
        if (NameKey(Utf8(quantities_[i].name)) == key) return int(i);
    return -1;
}

// The pointer leads into the list itself: use it at once, since adding, removing or replacing
// quantities can leave it dangling.
const NamedQuantity* TQuantities::Find(const QString& name) const
{
    const int index = IndexOf(name);
    return index < 0 ? nullptr : &quantities_[index];
}

std::optional<exact::ComplexBits> TQuantities::Value(const QString& name) const
{
    const NamedQuantity* quantity = Find(name);
    if (!quantity) return std::nullopt;
    // Working out the algebraic parts can raise a math error, such as an overflow; callers get
    // nothing, the same answer as for an unknown name.
    try {
        return AlgebraicParts(quantity->number);
    } catch (const EMathError&) {
        return std::nullopt;
    }
}

std::optional<exact::Complex> TQuantities::ExactValue(const QString& name) const
{
    const std::optional<exact::ComplexBits> value = Value(name);
    if (!value) return std::nullopt;
    return exact::Complex::FromBits(value->real, value->imaginary);
}

std::optional<NumberTexts> TQuantities::TextsIn(const NamedQuantity& quantity, NumberForm form) const
{
    // In its own form a quantity gives back its original texts untouched; only the other form is
    // computed, with the current settings.
    if (quantity.number.texts.form == form) return quantity.number.texts;
    return OtherFormTexts(quantity.number, log_.Format());
}

QuantityReading TQuantities::NumberOfPanel(std::size_t panel) const
{
    // The form last written decides which pair of fields is read below, modulus and argument or
    // real and imaginary part, so the two texts belong to one number.
    const bool exponential = log_.LastWritten(panel) == PanelForm::Exponential;
    const NumberPanel& numbers = log_.Panel(panel);
    NumberTexts texts{exponential ? NumberForm::Exponential : NumberForm::Algebraic,
                      numbers.Text(exponential ? Field::Abs : Field::Real),
                      numbers.Text(exponential ? Field::Pwr : Field::Img)};
    // The texts are read under the current angle unit and separators, the conditions they are
    // shown under in the panel.
    return ReadQuantityNumber(texts, log_.Format().Degrees(), log_.Format().LocaleSeparators());
}

QuantityNumber TQuantities::NumberOfParts(NumberForm form, float80::Bits first, float80::Bits second) const
{
    return QuantityOfParts(form, first, second, log_.Format());
}

QString TQuantities::FreeName(const QString& name) const
{
    const std::optional<QString> normalized = Normalized(name);
    if (!normalized) return QString();
    if (IndexOf(*normalized) < 0) return *normalized;
    // A name ending in a digit gets an underscore before the number: a taken "Z1" tries "Z1_2",
    // then "Z1_3", while a taken "Z_L" tries "Z_L2".
    const bool endsInDigit = normalized->back().isDigit();
    for (int number = 2;; ++number) {
        const QString suffix = (endsInDigit ? QStringLiteral("_") : QString()) + QString::number(number);
        // The stem is shortened by the suffix's length, so the candidate stays within
        // kMaxNameLength; a name already at the limit loses its last characters to the number.
        const QString candidate =
            FirstCharacters(*normalized, qsizetype(kMaxNameLength) - Characters(suffix)) + suffix;
        if (IndexOf(candidate) < 0) return candidate;
    }
}

// Both refusals come before anything is changed, so a failed call leaves no step and emits no
// signal.
NameOutcome TQuantities::Add(NamedQuantity quantity, QuantityStep step)
{
    const std::optional<QString> name = Normalized(quantity.name);
    if (!name) return NameOutcome::BadName;
    if (IndexOf(*name) >= 0) return NameOutcome::Exists;
    quantity.name = *name;
    quantities_ << quantity;
    if (step == QuantityStep::Own)
        RecordStep(QStringLiteral("Величина"), QStringLiteral("Quantity"), {}, {ToolValueOf(quantity)});
    emit Added(quantity.name);
    emit QuantitiesChanged();
    return NameOutcome::Taken;
}

NameOutcome TQuantities::Replace(NamedQuantity quantity, QuantityStep step)
{
    const std::optional<QString> name = Normalized(quantity.name);
    if (!name) return NameOutcome::BadName;
    const int index = IndexOf(*name);
    // With nothing to replace this is an ordinary addition, announced by Added and not by
    // Replaced.
    if (index < 0) return Add(quantity, step);
    // The name stays as it was first written: "Е1" replacing E1 keeps E1.
    quantity.name = quantities_[index].name;
    // Whether it is drawn also stays with the old entry, so a recalculated result does not vanish
    // from the diagram; the caller's flag is ignored.
    quantity.drawn = quantities_[index].drawn;
    // Copied before the assignment, because the step lists the old value as its input.
    const NamedQuantity before = quantities_[index];
    quantities_[index] = quantity;
    if (step == QuantityStep::Own)
        RecordStep(QStringLiteral("Величина заменена"), QStringLiteral("Quantity replaced"), {ToolValueOf(before)},
                   {ToolValueOf(quantity)});
    emit Replaced(quantity.name);
    emit QuantitiesChanged();
    return NameOutcome::Taken;
}

QString TQuantities::AddAsFree(NamedQuantity quantity, QuantityStep step)
{
    quantity.name = FreeName(quantity.name);
    // FreeName answers an empty string for a name the rule refuses, and that becomes this method's
    // own failure value.
    if (quantity.name.isEmpty() || Add(quantity, step) != NameOutcome::Taken) return QString();
    return quantity.name;
}

NameOutcome TQuantities::Rename(const QString& from, const QString& to)
{
    const int index = IndexOf(from);
    if (index < 0) return NameOutcome::NotFound;
    const std::optional<QString> name = Normalized(to);
    if (!name) return NameOutcome::BadName;
    const int other = IndexOf(*name);
    // Finding itself is allowed, so a quantity can change to another spelling with the same key.
    if (other >= 0 && other != index) return NameOutcome::Exists;
    const QString old = quantities_[index].name;
    // An identical spelling counts as done, with no step and no signals.
    if (old == *name) return NameOutcome::Taken;
    quantities_[index].name = *name;
    // The chain refers to quantities by their stored spelling, so it must follow the new one or
    // the entry would point to nothing.
    for (QString& chained : chain_)
        if (chained == old) chained = *name;
    RecordStep(QStringLiteral("Величина %1 переименована").arg(old),
               QStringLiteral("Quantity %1 renamed").arg(old), {}, {ToolValueOf(quantities_[index])});
    emit Renamed(old, *name);
    emit QuantitiesChanged();
    return NameOutcome::Taken;
}

NameOutcome TQuantities::Remove(const QString& name)
{
    const int index = IndexOf(name);
    if (index < 0) return NameOutcome::NotFound;
    const NamedQuantity removed = quantities_.takeAt(index);
    removed_ << removed;
    // Restoring a quantity does not put it back into the chain.
    chain_.removeAll(removed.name);
    RecordStep(QStringLiteral("Величина удалена"), QStringLiteral("Quantity deleted"), {ToolValueOf(removed)}, {});
    emit Removed(removed.name);
    emit QuantitiesChanged();
    return NameOutcome::Taken;
}

QString TQuantities::Restore()
{
    if (removed_.isEmpty()) return QString();
    // The last removed comes back first, and it goes to the end of the list rather than to its
    // former position.
    NamedQuantity quantity = removed_.takeLast();
    quantity.name = FreeName(quantity.name);
    quantities_ << quantity;
    RecordStep(QStringLiteral("Величина восстановлена"), QStringLiteral("Quantity restored"), {},
               {ToolValueOf(quantity)});
    emit Added(quantity.name);
    emit QuantitiesChanged();
    return quantity.name;
}

void TQuantities::SetAll(const QList<NamedQuantity>& quantities)
{
    // The list is taken as given, without checking names for the rule or for duplicates. Removed
    // quantities and the chain belong to the previous task, so both are emptied.
    quantities_ = quantities;
    removed_.clear();
    chain_.clear();
    emit QuantitiesChanged();
}

bool TQuantities::PutIntoPanel(const QString& name, std::size_t panel)
{
    const NamedQuantity* quantity = Find(name);
    if (!quantity || panel > 1) return false;
    const NumberTexts& texts = quantity->number.texts;
    // An exponential number's argument is text in the unit it was made with: 30 written in degrees
    // would be read as 30 radians.
    if (texts.form == NumberForm::Exponential && quantity->number.degrees != log_.Format().Degrees()) return false;
    WorkStep how;
    how.put = PutSource::Quantity;
    // Gives the quantity's stored spelling, not the one the caller typed.
    how.typed = quantity->name;
    return log_.PutNumber(panel, PanelFormOf(texts.form), FromUtf8(texts.first), FromUtf8(texts.second), how);
}

bool TQuantities::SetDrawn(const QString& name, bool drawn)
{
    const int index = IndexOf(name);
    if (index < 0) return false;
    if (quantities_[index].drawn == drawn) return true;
    quantities_[index].drawn = drawn;
    // A quantity no longer drawn cannot remain a link of the chain.
    if (!drawn) chain_.removeAll(quantities_[index].name);
    emit Replaced(quantities_[index].name);
    emit QuantitiesChanged();
    return true;
}

void TQuantities::SetChain(const QStringList& names)
{
    QStringList chain;
    // Duplicates are judged by stored spelling, so two ways of typing one name make a single link,
    // at the place of the first.
    for (const QString& name : names)
        if (const int index = IndexOf(name); index >= 0 && !chain.contains(quantities_[index].name)) {
            chain << quantities_[index].name;
            quantities_[index].drawn = true;
        }
    // The new chain replaces the old one whole; quantities that drop out of it remain drawn.
    chain_ = chain;
    emit QuantitiesChanged();
}

bool TQuantities::SetChained(const QString& name, bool chained)
{
    const int index = IndexOf(name);
    if (index < 0) return false;
    const QString& own = quantities_[index].name;
    // Asking for the state it already has succeeds without a signal, and it also keeps a name from
    // entering the chain twice.
    if (chain_.contains(own) == chained) return true;
    if (chained) chain_ << own;
    else chain_.removeAll(own);
    emit QuantitiesChanged();
    return true;
}

bool TQuantities::SetKind(const QString& name, ValueKind kind)
{
    const int index = IndexOf(name);
    if (index < 0) return false;
    if (quantities_[index].kind == kind) return true;
    quantities_[index].kind = kind;
    emit Replaced(quantities_[index].name);
    emit QuantitiesChanged();
    return true;
}

bool TQuantities::WriteIntoRecord(const QString& name)
{
    const NamedQuantity* quantity = Find(name);
    if (!quantity) return false;
    RecordStep(QStringLiteral("Величина"), QStringLiteral("Quantity"), {}, {ToolValueOf(*quantity)});
    return true;
}

// Registers a tool's section, one keeper per name. A second keeper with the same name replaces the
// first and inherits its lines; a new name looks for its section among those left over from an
// opened file.
void TQuantities::KeepInTask(const TaskSectionKeeper& keeper)
{
    // A tool made after a task was opened (its section read and kept as
    // read), or made again after its window went, takes the lines kept so far.
    std::optional<QStringList> held;
    bool replaced = false;
    for (TaskSectionKeeper& kept : keepers_)
        if (kept.name == keeper.name) {
            // The old keeper must be asked before the next line overwrites it, or its lines would
            // be lost.
            held = kept.lines ? kept.lines() : QStringList();
            kept = keeper;
            replaced = true;
            break;
        }
    if (!replaced) {
        keepers_ << keeper;
        const auto other = std::find_if(otherSections_.begin(), otherSections_.end(),
                                        [&](const TaskSection& section) { return FromUtf8(section.name) == keeper.name; });
        if (other != otherSections_.end()) {
            QStringList lines;
            for (const std::string& line : other->lines) lines << FromUtf8(line);
            // One it refuses stays as read, written again as it was.
            if (!(keeper.check && keeper.check(lines))) {
                held = lines;
                // Once a keeper owns the section it must leave this list, or TaskText would write
                // it twice.
                otherSections_.erase(other);
            }
        }
    }
    // Inherited lines pass the new keeper's check as well; refused or empty ones are not handed
    // over.
    if (held && !held->isEmpty() && keeper.take && !(keeper.check && keeper.check(*held))) keeper.take(*held);
}

QByteArray TQuantities::TaskText() const
{
    // Kinds are stored as indexes into the names of the file format, so a kind added after Hertz
    // without its name stops the build here.
    static_assert(kKindNames.size() == std::size_t(ValueKind::Hertz) + 1, "a kind the file cannot name");
    Task task;
    for (const NamedQuantity& quantity : quantities_)
        task.quantities.push_back({Utf8(quantity.name), std::size_t(quantity.kind), quantity.drawn, quantity.number});
    for (const TaskSectionKeeper& keeper : keepers_) {
        const QStringList lines = keeper.lines ? keeper.lines() : QStringList();
        // A tool with nothing to keep leaves no empty section in the file.
        if (lines.isEmpty()) continue;
        TaskSection section{Utf8(keeper.name), {}};
        for (const QString& line : lines) section.lines.push_back(Utf8(line));
        task.sections.push_back(std::move(section));
    }
    for (const TaskSection& other : otherSections_) task.sections.push_back(other);
    return QByteArray::fromStdString(WriteTask(task));
}

// Works in two stages: everything is read and checked into local variables first, and members
// change only after the last possible refusal.
TaskOpening TQuantities::OpenTask(const QByteArray& text)
{
    const TaskReading reading = ReadTask(std::string_view(text.constData(), std::size_t(text.size())));
    if (!reading.Ok()) return {reading.fault, reading.line, FromUtf8(reading.expected), {}};
    // Every tool checks its own first: one refusal refuses the file.
    std::vector<std::pair<const TaskSectionKeeper*, QStringList>> taken;
    std::vector<TaskSection> others;
    // Each keeper starts with an empty list, so a tool whose section the file lacks is still
    // called and clears what it held.
    for (const TaskSectionKeeper& keeper : keepers_) taken.push_back({&keeper, {}});
    for (const TaskSection& section : reading.task.sections) {
        QStringList lines;
        for (const std::string& line : section.lines) lines << FromUtf8(line);
        auto kept = std::find_if(taken.begin(), taken.end(),
                                 [&](const auto& pair) { return Utf8(pair.first->name) == section.name; });
        if (kept == taken.end()) {
            others.push_back(section);
            continue;
        }
        if (kept->first->check)
            if (const auto refused = kept->first->check(lines))
                return {TaskFault::None, section.line + 1 + std::size_t(refused->first), {}, refused->second};
        kept->second = lines;
    }
    QList<NamedQuantity> quantities;
    for (const TaskQuantity& quantity : reading.task.quantities)
        quantities << NamedQuantity{FromUtf8(quantity.name), ValueKind(quantity.kind), quantity.number, quantity.drawn};
    otherSections_ = std::move(others);
    // The quantities go in before the tools take their lines, so a tool that looks up names while
    // taking them finds the new task's.
    SetAll(quantities);
    for (const auto& [keeper, lines] : taken)
        if (keeper->take) keeper->take(lines);
    return {};
}

void TQuantities::RecordStep(const QString& russian, const QString& english, const QList<ToolValue>& inputs,
                             const QList<ToolValue>& results)
{
    // The quantities' steps are all built here under one tool name; inputs hold what was there
    // before and results what is there after, so an addition has no inputs and a deletion no
    // results.
    ToolStep step;
    step.tool = QStringLiteral("Quantities");
    step.words = {russian, english, {}, {}};
    step.inputs = inputs;
    step.results = results;
    log_.RecordToolStep(step);
}

}  // namespace phasorix
