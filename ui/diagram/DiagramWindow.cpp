/*
 * Shows the arrows in an editable list above a painted canvas, and puts the same drawing into
 * images, SVG, PDF, the clipboard and print. Rows 0 to 2 of the list are the panels, and row 3 + i
 * is pins_[i]; State gathers the list, the check boxes and the log into what BuildDiagram needs.
 * Changed only marks the scene stale and asks for a repaint, and Scene rebuilds it when it is next
 * wanted. While quantities_ is set, pins_ is a copy derived from the drawn quantities, and
 * QuantitiesChanged refills it; without it the pins are kept here alone. The flags filling_ and
 * chaining_ stop the window from answering its own changes to the list and the quantities.
 */
#include "DiagramWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <optional>

#include "Names.h"

#include "Application.h"
#include "FloatState.h"
#include "Paper.h"
#include "SvgPicture.h"

namespace phasorix {

using float_state::KeepFloatFlags;

TDiagramCanvas::TDiagramCanvas(QWidget* parent, TDiagramWindow& window) : QWidget(parent), window_(window)
{
    setMinimumSize(360, 300);
}

// Holds no drawing of its own: each paint asks the window for its scene, which is rebuilt first if
// stale, so a repaint request after a change is enough. At 96 dots per inch the look gets 96 /
// 25.4, about 3.78 pixels to a millimetre.
void TDiagramCanvas::paintEvent(QPaintEvent* /*event*/)
{
    const KeepFloatFlags flags;
    QPainter painter(this);
    PaintDiagram(painter, rect(), window_.Scene(), window_.Look(logicalDpiX() / 25.4));
}

namespace {

// Indexed by the numeric value of Quantity. The combo boxes are filled in this order and their
// index is cast straight to Quantity, so the order here must stay that of the enum.
const std::array<QString, kQuantityCount> kQuantityNames{QStringLiteral("—"), QStringLiteral("В"), QStringLiteral("А"),
                                                          QStringLiteral("Ом"), QStringLiteral("См")};
// In the order of the list's first three rows, which are also the panel indexes passed to the log.
const std::array<QString, 3> kPanelNames{QStringLiteral("Число 1"), QStringLiteral("Число 2"), QStringLiteral("Ответ")};

// The learner's scale, "50", "0,5", "2.5E3": mantissa x 10^power; none for
// an empty text, zero or anything else.
std::optional<OwnScale> ScaleOf(QString text)
{
    // The exponent is held to four digits, so its conversion to int cannot overflow. A sign before
    // the mantissa does not match, so a negative scale counts as none.
    static const QRegularExpression number(QStringLiteral("^(\\d+)(?:[.,](\\d+))?(?:[eE]([+-]?\\d{1,4}))?$"));
    // Plain spaces go first, so a grouped "1 000" reads as 1000.
    text.remove(u' ');
    const QRegularExpressionMatch match = number.match(text);
    if (!match.hasMatch()) return std::nullopt;
    QString digits = match.captured(1) + match.captured(2);
    // Each digit after the separator lowers the power by one: "2.5E3" gives digits 25 and power 3
    // - 1 = 2, which is 25 x 10^2. A missing exponent converts to 0, so "0,5" gives 05 and power
    // -1.
    int power = match.captured(3).toInt() - int(match.captured(2).size());
    while (digits.size() > 1 && digits.startsWith(u'0')) digits.remove(0, 1);
    // Trailing zeros move into the power, so equal scales come out as the same pair: "50" becomes
    // 5 and power 1, and "0,50" becomes 5 and power -1 just as "0,5" does. The last digit is kept,
    // so a zero still reaches the test for mantissa 0.
    while (digits.size() > 1 && digits.endsWith(u'0')) {
        digits.chop(1);
        ++power;
    }
    // Counted after the zeros are trimmed, so a 1 followed by twenty zeros passes as 1 x 10^20,
    // while sixteen significant digits are refused. Fifteen digits fit a long long with room to
    // spare.
    if (digits.size() > 15) return std::nullopt;
    const long long mantissa = digits.toLongLong();
    if (mantissa == 0) return std::nullopt;
    return OwnScale{mantissa, power};
}

}  // namespace

// The log is used for as long as the window lives, so it must outlive it.
TDiagramWindow::TDiagramWindow(TWorkLog& log) : QWidget(nullptr, Qt::Window), log_(log)
{
    setObjectName(QStringLiteral("DiagramWindow"));
    setWindowTitle(QStringLiteral("Векторная диаграмма"));
    setAccessibleName(QStringLiteral("Векторная диаграмма"));
    // Closing the diagram never ends the program, and closing the main
    // window ends it even while the diagram is open.
    setAttribute(Qt::WA_QuitOnClose, false);
    MakeControls();

    const auto key = [this](QKeySequence sequence, void (TDiagramWindow::*action)()) {
        // The window's own keys act where the keyboard is in it, so that
        // beside other tools in one window each keeps its own.
        auto* shortcut = new QShortcut(sequence, this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, action] { Dispatch(this, [&] { (this->*action)(); }); });
    };
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    key(QKeySequence::Copy, &TDiagramWindow::CopyPicture);
    key(QKeySequence::Save, &TDiagramWindow::SaveAs);
    key(QKeySequence::Print, &TDiagramWindow::PrintDiagram);
    resize(640, 760);
    // Connected after MakeControls, because Changed works on the table and the canvas at once.
    connect(&log_, &TWorkLog::Changed, this, &TDiagramWindow::Changed);
}

void TDiagramWindow::MakeControls()
{
    tbArrows = new QTableWidget(0, 5, this);
    tbArrows->setObjectName(QStringLiteral("tbArrows"));
    tbArrows->setAccessibleName(QStringLiteral("Стрелки диаграммы"));
    tbArrows->setHorizontalHeaderLabels({QStringLiteral("Стрелка"), QStringLiteral("Имя"), QStringLiteral("Величина"),
                                         QStringLiteral("В цепочке"), QStringLiteral("Угол")});
    tbArrows->setToolTip(QStringLiteral("Имя стрелки (U_R, I, ...) и её величина; отметьте стрелки цепочки, которые "
                                        "рисуются одна за другой, и две стрелки, угол между которыми показать"));
    tbArrows->verticalHeader()->hide();
    tbArrows->setSelectionBehavior(QAbstractItemView::SelectRows);
    tbArrows->setSelectionMode(QAbstractItemView::SingleSelection);
    tbArrows->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Has to follow the call for all the columns, which would otherwise set the name column back
    // to the width of its contents.
    tbArrows->horizontalHeader()->setSectionResizeMode(colName, QHeaderView::Stretch);
    tbArrows->setMinimumWidth(200);
    tbArrows->setMaximumHeight(tbArrows->fontMetrics().height() * 11);
    connect(tbArrows, &QTableWidget::cellChanged, this, &TDiagramWindow::ListEdited);

    btPin = new QPushButton(QStringLiteral("Закрепить"), this);
    btPin->setObjectName(QStringLiteral("btPin"));
    btPin->setToolTip(QStringLiteral("Оставить выбранную стрелку (или ответ) на диаграмме, пока числа меняются дальше"));
    btUnpin = new QPushButton(QStringLiteral("Открепить"), this);
    btUnpin->setObjectName(QStringLiteral("btUnpin"));
    btUnpin->setToolTip(QStringLiteral("Убрать выбранную закреплённую стрелку"));
    btClearPins = new QPushButton(QStringLiteral("Открепить все"), this);
    btClearPins->setObjectName(QStringLiteral("btClearPins"));
    btClearPins->setToolTip(QStringLiteral("Убрать все закреплённые стрелки"));
    chHeadToTail = new QCheckBox(QStringLiteral("Сумма и разность стрелками одна за другой"), this);
    chHeadToTail->setObjectName(QStringLiteral("chHeadToTail"));
    chHeadToTail->setToolTip(QStringLiteral("После «Сумма» и «Разность»: треугольник вместо параллелограмма"));
    chHandout = new QCheckBox(QStringLiteral("Только закреплённые стрелки"), this);
    chHandout->setObjectName(QStringLiteral("chHandout"));
    chHandout->setToolTip(QStringLiteral("Для раздаточного листа: без стрелок Число 1, Число 2, Ответ и построения "
                                         "последнего действия; остаются закреплённые стрелки, их цепочка, угол и масштабы"));
    connect(btPin, &QPushButton::clicked, this, [this] {
        const int row = tbArrows->currentRow();
        // With no row selected the answer, row 2, is pinned.
        Pin(row < 0 ? 2 : row);
    });
    connect(btUnpin, &QPushButton::clicked, this, [this] {
        const int row = tbArrows->currentRow();
        // The first three rows are panels and cannot be unpinned; row 3 stands for pins_[0].
        if (row < 3 || std::size_t(row - 3) >= pins_.size()) return;
        Unpin(std::size_t(row - 3));
    });
    // Takes the last pin each time until none is left. The loop needs every Unpin to shorten pins_
    // before it returns; with quantities attached that happens in QuantitiesChanged, so their
    // signal has to be delivered directly.
    connect(btClearPins, &QPushButton::clicked, this, [this] {
        while (!pins_.empty()) Unpin(pins_.size() - 1);
    });
    connect(chHeadToTail, &QCheckBox::toggled, this, &TDiagramWindow::Changed);
    connect(chHandout, &QCheckBox::toggled, this, &TDiagramWindow::Changed);

    auto* scales = new QHBoxLayout;
    auto* scaleLabel = new QLabel(QStringLiteral("1 деление:"), this);
    scales->addWidget(scaleLabel);
    scales->setSpacing(3);
    for (std::size_t q = 0; q < kQuantityCount; ++q) {
        edScale[q] = new QLineEdit(this);
        edScale[q]->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        edScale[q]->setObjectName(QStringLiteral("edScale%1").arg(q));
        edScale[q]->setPlaceholderText(QStringLiteral("авто"));
        edScale[q]->setMinimumWidth(edScale[q]->fontMetrics().horizontalAdvance(QStringLiteral("00000")));
        edScale[q]->setMaximumWidth(edScale[q]->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")));
        const QString unit = q == 0 ? QStringLiteral("без величины") : kQuantityNames[q];
        edScale[q]->setAccessibleName(QStringLiteral("Масштаб: 1 деление, ") + unit);
        edScale[q]->setToolTip(QStringLiteral("Сколько %1 в одном делении сетки; пусто — круглое число само").arg(unit));
        auto* label = new QLabel(q == 0 ? QStringLiteral("—") : kQuantityNames[q], this);
        label->setBuddy(edScale[q]);
        scales->addWidget(edScale[q]);
        scales->addWidget(label);
        // A field and its unit close, the next field a little apart: as
        // narrow as the tool beside the calculator on a screen 1024 pixels
        // wide must be, and no higher.
        if (q + 1 < kQuantityCount) scales->addSpacing(3);
        // A scale belongs to the look and not to the scene, so a repaint is enough and nothing is
        // rebuilt. Text that ScaleOf cannot read, such as a half-typed number, counts as no scale
        // of the learner's own.
        connect(edScale[q], &QLineEdit::textChanged, this, [this] { Canvas->update(); });
    }

    Canvas = new TDiagramCanvas(this, *this);
    Canvas->setObjectName(QStringLiteral("Canvas"));
    Canvas->setAccessibleName(QStringLiteral("Векторная диаграмма"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btPin);
    buttons->addWidget(btUnpin);
    buttons->addWidget(btClearPins);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(tbArrows);
    layout->addLayout(buttons);
    layout->addWidget(chHeadToTail);
    layout->addWidget(chHandout);
    layout->addLayout(scales);
    layout->addWidget(Canvas, 1);
    // The panel rows must exist before State first runs, since it reads each panel's quantity box
    // and marks without testing for them.
    FillList();
}

// Null for a row that has no box yet. Callers that use the result unchecked do so on rows FillList
// has already filled.
QComboBox* TDiagramWindow::QuantityBox(int row) const
{
    return qobject_cast<QComboBox*>(tbArrows->cellWidget(row, colQuantity));
}

// Rebuilds every row from pins_ and the log, replacing the items and boxes, so no pointer to one
// may be kept across a call. It must run after each change to the number or order of pins_,
// because rows are turned into pins by subtracting 3. A pin's angle mark starts clear after each
// refill.
void TDiagramWindow::FillList()
{
    // The panels' quantities, chain and angle marks stay as the learner set them.
    std::array<int, 3> quantities{};
    std::array<bool, 3> chained{}, angled{};
    // On the first call the table has no rows, so nothing is read and the panels start with
    // quantity 0 and no marks.
    for (int row = 0; row < std::min(3, tbArrows->rowCount()); ++row) {
        quantities[std::size_t(row)] = QuantityBox(row)->currentIndex();
        chained[std::size_t(row)] = tbArrows->item(row, colChain)->checkState() == Qt::Checked;
        angled[std::size_t(row)] = tbArrows->item(row, colAngle)->checkState() == Qt::Checked;
    }
    // Putting items into the table raises cellChanged; while this is set, ListEdited ignores it
    // and does not take the filling for the learner's edits.
    filling_ = true;
    tbArrows->setRowCount(int(3 + pins_.size()));
    for (int row = 0; row < tbArrows->rowCount(); ++row) {
        const bool panel = row < 3;
        const DiagramPin* pin = panel ? nullptr : &pins_[std::size_t(row - 3)];
        auto* what = new QTableWidgetItem(panel ? kPanelNames[std::size_t(row)] : QStringLiteral("закреплена"));
        // Without the editable flag the first column can be selected but not typed into.
        what->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        tbArrows->setItem(row, colArrow, what);
        tbArrows->setItem(row, colName, new QTableWidgetItem(panel ? log_.ArrowName(std::size_t(row)) : pin->name));
        for (const int column : {int(colChain), int(colAngle)}) {
            auto* mark = new QTableWidgetItem;
            mark->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            // A pin's place in the chain is its quantity's, kept by the
            // quantities (a tool may chain them), so it outlasts the list.
            const bool on = panel ? (column == colChain ? chained : angled)[std::size_t(row)]
                                  : column == colChain && quantities_ && quantities_->Chain().contains(pin->name);
            mark->setCheckState(on ? Qt::Checked : Qt::Unchecked);
            tbArrows->setItem(row, column, mark);
        }
        auto* box = new QComboBox(tbArrows);
        for (const QString& name : kQuantityNames) box->addItem(name);
        box->setAccessibleName(QStringLiteral("Величина стрелки ") +
                               (panel ? kPanelNames[std::size_t(row)] : pin->name));
        // Set before the signal is connected, so filling a box does not report a change of
        // quantity.
        box->setCurrentIndex(panel ? quantities[std::size_t(row)] : int(pin->pin.quantity));
        // The row is looked up by the box when the signal comes. A panel's box matches no row from
        // 3 on, so for a panel only Changed runs, and State reads the new index from the box.
        connect(box, &QComboBox::currentIndexChanged, this, [this, box](int index) {
            for (int r = 3; r < tbArrows->rowCount(); ++r)
                if (QuantityBox(r) == box) {
                    DiagramPin& pin = pins_[std::size_t(r - 3)];
                    pin.pin.quantity = Quantity(index);
                    // The quantity drawn is of that kind now (the list's
                    // kinds are the first of the record's).
                    if (pinned_.contains(pin.name)) pinned_[pin.name].second.quantity = Quantity(index);
                    if (quantities_ && !filling_) quantities_->SetKind(pin.name, ValueKind(index));
                }
            Changed();
        });
        tbArrows->setCellWidget(row, colQuantity, box);
    }
    filling_ = false;
}

// Sorts the learner's edits by column. Chain marks of panels, and angle marks of any row, need no
// storing here: State reads them from the table, so they fall through to Changed.
void TDiagramWindow::ListEdited(int row, int column)
{
    if (filling_) return;
    if (column == colChain && row >= 3 && quantities_) {
        const bool on = tbArrows->item(row, colChain)->checkState() == Qt::Checked;
        const QString name = pins_[std::size_t(row - 3)].name;
        // The mark already shows it: the list stays as it is.
        chaining_ = true;
        // The quantities may announce this change, and QuantitiesChanged then returns early
        // because of chaining_, leaving the cell being edited in place. The redraw it would have
        // asked for is therefore asked for below.
        quantities_->SetChained(name, on);
        chaining_ = false;
        Changed();
        return;
    }
    if (column == colName) {
        const QString name = tbArrows->item(row, colName)->text().trimmed();
        // The panel watch keeps a panel's name, for the record of the work too.
        if (row < 3) {
            log_.SetArrowName(std::size_t(row), name);
        } else if (quantities_) {
            // A pin's name is its quantity's: renamed by the name rule, or
            // kept where the rule or another quantity refuses it.
            const QString old = pins_[std::size_t(row - 3)].name;
            // Taken means that the name was accepted. For any other outcome the list is refilled
            // to show the old name again, but only after this signal has returned, since FillList
            // replaces the very item whose edit is being handled.
            if (quantities_->Rename(old, name) != NameOutcome::Taken)
                QTimer::singleShot(0, this, [this] { FillList(); });
            return;
        } else if (!name.isEmpty()) {
            // An empty text leaves the pin the name it had.
            pins_[std::size_t(row - 3)].name = name;
        }
    }
    Changed();
}

// Pins the arrow a row stands for, and returns false where that row has no arrow or the arrow
// cannot be pinned. Without quantities, or for a row that is itself a pin, the pin goes straight
// into pins_; otherwise the panel's number is stored as a drawn quantity and pins_ follows from
// QuantitiesChanged.
bool TDiagramWindow::Pin(int row)
{
    // A handout draws no panel, but a panel's arrow is pinned as it reads.
    DiagramState state = State();
    state.handout = false;
    // A scene of its own and not the cached one, which may have been built as a handout. With
    // handout off the arrows stand in the order of the rows, so the row serves as the index.
    const DiagramScene scene = BuildDiagram(log_.Panels(), state, log_.Format());
    if (row < 0 || std::size_t(row) >= scene.arrows.size()) return false;
    // Qualified because the member PinOf would otherwise hide the free function.
    const std::optional<PlanePin> pin = phasorix::PinOf(scene.plane.arrows[std::size_t(row)]);
    if (!pin) return false;
    if (!quantities_ || row >= 3) {
        pins_.push_back({scene.arrows[std::size_t(row)].name, *pin});
        FillList();
        Changed();
        return true;
    }
    const QuantityReading reading = quantities_->NumberOfPanel(std::size_t(row));
    if (!reading.Ok()) return false;
    // Its name: the arrow's where it is one, else the letter of its quantity.
    static const std::array<const char16_t*, kQuantityCount> letters{u"A", u"U", u"I", u"Z", u"Y"};
    QString name = log_.ArrowName(std::size_t(row));
    // The letters run in the order of Quantity: an arrow without a usable name whose quantity is
    // 1, shown as В in the list, is called U.
    if (!NormalizedName(name.toStdString())) name = QString::fromUtf16(letters[std::size_t(pin->quantity)]);
    const NamedQuantity* same = quantities_->Find(name);
    NamedQuantity drawn{name, ValueKind(int(pin->quantity)), reading.number, true};
    // The same name with the same number is the same quantity, so it is marked as drawn and no
    // second one is added. The same name with another number goes on to FreeName and is stored
    // beside it.
    if (same && same->number == reading.number) {
        name = same->name;
        // Recorded before the quantities are touched: their signal can lead to PinOf during the
        // calls below, which then finds this exact reading and need not work one out from the
        // texts.
        pinned_[name] = {reading.number, *pin};
        quantities_->SetKind(name, drawn.kind);
        quantities_->SetDrawn(name, true);
        return true;
    }
    drawn.name = quantities_->FreeName(name);
    // In place before Add for the same reason, and taken out again if Add refuses the quantity.
    pinned_[drawn.name] = {reading.number, *pin};
    if (quantities_->Add(drawn) != NameOutcome::Taken) {
        pinned_.remove(drawn.name);
        return false;
    }
    return true;
}

// Null detaches the window: the pins on show stay and are from then on edited here. A new set
// replaces them at once through the call at the end, without waiting for its first signal.
void TDiagramWindow::SetQuantities(TQuantities* quantities)
{
    // Drops every connection from the old set to this window, the one for Renamed included, so
    // that its signals no longer refill the list.
    if (quantities_) disconnect(quantities_, nullptr, this, nullptr);
    quantities_ = quantities;
    if (!quantities_) return;
    connect(quantities_, &TQuantities::QuantitiesChanged, this, &TDiagramWindow::QuantitiesChanged);
    // Moves the kept reading along with the name. Otherwise PinOf would find nothing under the new
    // name and fall back to the texts.
    connect(quantities_, &TQuantities::Renamed, this, [this](const QString& from, const QString& to) {
        if (pinned_.contains(from)) pinned_.insert(to, pinned_.take(from));
    });
    QuantitiesChanged();
}

// Gives the reading kept from when the arrow was pinned, as long as the quantity's number is still
// the same. Once the number differs, the kept entry is passed over and the pin is read afresh from
// the quantity's texts.
PlanePin TDiagramWindow::PinOf(const NamedQuantity& quantity) const
{
    if (const auto kept = pinned_.find(quantity.name); kept != pinned_.end() && kept->first == quantity.number)
        return kept->second;
    // Drawn from its texts, as a panel holding them would read them (a
    // grouped text read through its grouping), in its own unit.
    struct Holder : NumberPanel {
        // Fields that are not set below read as zero.
        std::array<std::string, 4> texts{"0", "0", "0", "0"};
        std::string Text(Field field) const override { return texts[std::size_t(field)]; }
        void SetText(Field field, const std::string& text) override { texts[std::size_t(field)] = text; }
    } holder;
    // Passes on the calculator's settings except for the angle unit, which is the quantity's own:
    // an angle stored as 30 degrees stays 30 degrees while the calculator works in radians.
    struct Unit : FormatSettings {
        const FormatSettings& format;
        bool degrees;
        Unit(const FormatSettings& f, bool d) : format(f), degrees(d) {}
        bool Degrees() const override { return degrees; }
        int Precision() const override { return format.Precision(); }
        int Digits() const override { return format.Digits(); }
        Separators LocaleSeparators() const override { return format.LocaleSeparators(); }
    } unit(log_.Format(), quantity.number.degrees);
    const NumberTexts& texts = quantity.number.texts;
    const bool polar = texts.form == NumberForm::Exponential;
    const Separators separators = unit.LocaleSeparators();
    // A text that WithoutGrouping gives no value for is used as it stands.
    const auto plain = [&](const std::string& text) { return WithoutGrouping(text, separators).value_or(text); };
    // The two texts mean different things by form: modulus and angle for the exponential one, real
    // and imaginary part otherwise.
    holder.SetText(polar ? Field::Abs : Field::Real, plain(texts.first));
    holder.SetText(polar ? Field::Pwr : Field::Img, plain(texts.second));
    const int kind = int(quantity.kind);
    // Kinds past the quantities a diagram knows have no unit here, so such a pin is drawn with
    // Quantity::None.
    return {ReadPlaneForm(holder, polar, unit), quantity.number.degrees,
            kind < int(kQuantityCount) ? Quantity(kind) : Quantity::None};
}

// Makes pins_ anew from the drawn quantities, in the order they are kept. One whose texts give no
// valid reading gets no arrow and no row, though it stays among the quantities. Needs quantities_
// to be set.
void TDiagramWindow::QuantitiesChanged()
{
    if (chaining_) return;
    pins_.clear();
    for (const NamedQuantity& quantity : quantities_->All()) {
        if (!quantity.drawn) continue;
        const PlanePin pin = PinOf(quantity);
        if (pin.reading.ok) pins_.push_back({quantity.name, pin});
    }
    FillList();
    Changed();
}

// The index must be below pins_.size(). With quantities attached only the drawn mark is cleared:
// the quantity stays, and so does its entry in pinned_, so drawing it again with the same number
// brings back the same reading.
void TDiagramWindow::Unpin(std::size_t pin)
{
    if (quantities_) {
        quantities_->SetDrawn(pins_[pin].name, false);
        return;
    }
    pins_.erase(pins_.begin() + std::ptrdiff_t(pin));
    FillList();
    Changed();
}

DiagramState TDiagramWindow::State() const
{
    DiagramState state;
    for (std::size_t i = 0; i < kPanelCount; ++i) {
        state.lastWritten[i] = log_.LastWritten(i);
        state.names[i] = log_.ArrowName(i);
        // A box with no selection reports -1, which is taken as quantity 0.
        state.quantities[i] = Quantity(std::max(0, QuantityBox(int(i))->currentIndex()));
    }
    if (const WorkStep* action = log_.LastAction()) state.action = *action;
    state.pins = pins_;
    state.headToTail = chHeadToTail->isChecked();
    state.handout = chHandout->isChecked();
    std::vector<std::size_t> angled;
    for (int row = 0; row < tbArrows->rowCount(); ++row) {
        // Panels join the chain by their marks in row order, and pins of quantities by the order
        // of the quantities' own chain. With panels 0 and 2 marked and the second pin chained
        // before the first, the chain is 0, 2, 4, 3. Without quantities the pins go by their marks
        // too.
        const bool pinChain = row >= 3 && quantities_;
        if (!pinChain && tbArrows->item(row, colChain)->checkState() == Qt::Checked) state.chain.push_back(std::size_t(row));
        if (tbArrows->item(row, colAngle)->checkState() == Qt::Checked) angled.push_back(std::size_t(row));
    }
    // The pins in the order the quantities chain them, after the panels.
    if (quantities_)
        for (const QString& name : quantities_->Chain())
            for (std::size_t pin = 0; pin < pins_.size(); ++pin)
                if (pins_[pin].name == name) state.chain.push_back(3 + pin);
    // An angle lies between two arrows, so with one row marked, or three, none is set.
    if (angled.size() == 2) state.angle = std::pair{angled[0], angled[1]};
    return state;
}

void TDiagramWindow::ShowPanelNames()
{
    // A name another window gave a panel's arrow, or one a text typed into
    // the panel ended, shows in the list at once: an editor opened on the
    // cell later starts from it.
    filling_ = true;
    // Only a text that differs is written, and filling_ keeps that write from coming back through
    // ListEdited as a new name for the log.
    for (int row = 0; row < 3; ++row)
        if (QTableWidgetItem* name = tbArrows->item(row, colName); name && name->text() != log_.ArrowName(std::size_t(row)))
            name->setText(log_.ArrowName(std::size_t(row)));
    filling_ = false;
}

// The one way in for any change to what the scene is built from. It is cheap and may be called
// many times in a row: the scene is worked out once, at the next paint or the posted call.
void TDiagramWindow::Changed()
{
    // While the list is being filled this must not run, because it clears filling_ at its end and
    // the rest of the filling would then count as edits.
    if (!filling_) ShowPanelNames();
    stale_ = true;
    Canvas->update();
    // The description follows between events, once an action has written
    // all its fields, rather than at each field; a closed window works it
    // out when next asked.
    if (rebuildPosted_) return;
    // At most one call is waiting at a time, so an action that writes four fields causes one
    // rebuild. The flag is cleared before Scene runs, so a change made from then on can post
    // again.
    rebuildPosted_ = true;
    QTimer::singleShot(0, this, [this] {
        rebuildPosted_ = false;
        if (isVisible()) Scene();
    });
}

DiagramLook TDiagramWindow::Look(qreal pixelsPerMillimetre) const
{
    DiagramLook look;
    look.pixelsPerMillimetre = pixelsPerMillimetre;
    // Parsed from the fields on each call, so no parsed copy has to be kept in step with them; a
    // field giving no scale leaves the choice to the painting.
    for (std::size_t q = 0; q < kQuantityCount; ++q) look.scales[q] = ScaleOf(edScale[q]->text());
    return look;
}

// The reference is to the cached scene, whose contents the next rebuild replaces, so take what is
// needed from it before anything can change.
const DiagramScene& TDiagramWindow::Scene()
{
    if (stale_) Rebuild();
    return scene_;
}

void TDiagramWindow::Rebuild()
{
    const KeepFloatFlags flags;
    // Cleared before the work, so a change signalled during it marks the scene stale again and is
    // not lost.
    stale_ = false;
    ShowPanelNames();
    scene_ = BuildDiagram(log_.Panels(), State(), log_.Format());
    const QString description = scene_.Description();
    setAccessibleDescription(description);
    Canvas->setAccessibleDescription(description);
}

// Pixels to a millimetre when the picture's whole width stands for the report's text width: 1260
// pixels over 160 mm give 7.875.
qreal TDiagramWindow::PaperOf(QSize size)
{
    return size.width() / kReportWidthMm;
}

// Reports, files, the clipboard and print all come through here and use the window's own scene, so
// they agree with what is on the screen. It paints from the painter's origin and leaves beginning
// and ending the painter to the caller.
void TDiagramWindow::PaintOn(QPainter& painter, QSizeF size, qreal pixelsPerMillimetre)
{
    // A picture for a report: the names, scales and construction, without
    // the window's notes.
    DiagramLook look = Look(pixelsPerMillimetre);
    look.notes = false;
    PaintDiagram(painter, QRectF(QPointF(0, 0), size), Scene(), look);
}

QImage TDiagramWindow::Picture(QSize size, qreal pixelsPerMillimetre)
{
    const KeepFloatFlags flags;
    // Zero or less asks for the report's scale, worked out from the width.
    if (pixelsPerMillimetre <= 0) pixelsPerMillimetre = PaperOf(size);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is filled before anything is drawn.
    image.fill(Qt::white);
    // The resolution it is drawn for goes into the file, so a document
    // places it at its size on paper.
    image.setDotsPerMeterX(int(std::lround(pixelsPerMillimetre * 1000)));
    // Dots per metre: 7.875 pixels to a millimetre become 7875, which is about 200 dots per inch.
    image.setDotsPerMeterY(int(std::lround(pixelsPerMillimetre * 1000)));
    QPainter painter(&image);
    PaintOn(painter, QSizeF(size), pixelsPerMillimetre);
    return image;
}

SaveOutcome TDiagramWindow::SaveDiagram(const QString& path, QSize size)
{
    const KeepFloatFlags flags;
    if (path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        TSvgPicture svg(size);
        svg.Title = windowTitle();
        svg.Description = Scene().Description();
        QPainter painter;
        if (!painter.begin(&svg)) return {SaveCause::Unknown, QString()};
        PaintOn(painter, QSizeF(size), PaperOf(size));
        // Ended before saving, so that the drawing is complete when the file is written.
        painter.end();
        return svg.Save(path);
    }
    if (path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) return SavePdf(path, size);
    return WriteImage(path, Picture(size), "PNG");
}

SaveOutcome TDiagramWindow::SavePdf(const QString& path, QSize size)
{
    // A page the picture's size on paper, the picture on it at the
    // resolution it is drawn for; the text stays text.
    const qreal perMm = PaperOf(size);
    // The page is always as wide as the report's text: a picture of 1260 by 1500 pixels gives 160
    // by about 190.5 mm, without margins.
    const QPageLayout page(QPageSize(QSizeF(size) / perMm, QPageSize::Millimeter), QPageLayout::Portrait,
                           QMarginsF(0, 0, 0, 0));
    return WritePdf(
        path, windowTitle(),
        [&](QPagedPaintDevice& pdf) {
            QPainter painter;
            if (!painter.begin(&pdf)) return false;
            // The scale comes from the device's real width over the page's millimetres. The
            // resolution handed to WritePdf is rounded to whole dots per inch, so perMm itself
            // could be slightly off.
            PaintOn(painter, QSizeF(pdf.width(), pdf.height()), pdf.width() / (size.width() / perMm));
            return painter.end();
        },
        page, int(std::lround(perMm * 25.4)));
}

QSize TDiagramWindow::ReportSize() const
{
    // A page's text width at 200 dots per inch, in the window's shape.
    const int width = int(std::lround(kReportWidthMm / 25.4 * kReportDotsPerInch));
    const QSize shown = Canvas->size();
    // A canvas of 640 by 480 gives 1260 by 945. The height is held between half and twice the
    // width, so a very flat or very tall window still gives a usable picture, and the inner
    // maximum avoids dividing by zero.
    return {width, std::clamp(width * shown.height() / std::max(1, shown.width()), width / 2, width * 2)};
}

// Size and scale are doubled together, so text and lines keep their proportion to the plane. The
// default scale would instead fit the picture to the report's width and change how large they
// look.
void TDiagramWindow::CopyPicture()
{
    // Twice the window's pixels, so the copy stays crisp when pasted and
    // enlarged, drawn as the window draws it.
    QApplication::clipboard()->setImage(Picture(Canvas->size() * 2, 2 * Canvas->logicalDpiX() / 25.4));
}

void TDiagramWindow::SaveAs()
{
    const QString language = PaperLanguage(QLocale::system());
    // Qualified to reach the free function and not this method. The chosen kind is ignored because
    // SaveDiagram goes by the path's ending, and the size is taken when the file is written.
    phasorix::SaveAs(this, language,
                     language == u"ru" ? QStringLiteral("Сохранить диаграмму") : QStringLiteral("Save the diagram"),
                     language == u"ru" ? QStringLiteral("диаграмма.png") : QStringLiteral("diagram.png"),
                     {FileKind::Png, FileKind::Svg, FileKind::Pdf},
                     [this](const QString& path, FileKind) { return SaveDiagram(path, ReportSize()); });
}

void TDiagramWindow::PrintDiagram()
{
    const KeepFloatFlags flags;
    phasorix::Print(this, PaperLanguage(QLocale::system()), windowTitle(), [this](QPagedPaintDevice& device) {
        QPainter painter;
        if (!painter.begin(&device)) return false;
        // The page's width, up to a text width of 16 cm, in the report's shape.
        const qreal perMm = device.logicalDpiX() / 25.4;
        const QRectF page = device.pageLayout().paintRectPixels(device.logicalDpiX());
        const QSize report = ReportSize();
        // At 300 dots per inch 160 mm are about 1890 pixels; a page whose printable width is less
        // sets the width itself.
        const qreal width = std::min(page.width(), kReportWidthMm * perMm);
        // The device's own scale is passed even when the page is narrower than the report, so text
        // and arrowheads keep their size in millimetres and only the plane has less room.
        PaintOn(painter, QSizeF(width, width * report.height() / report.width()), perMm);
        return painter.end();
    });
}

}  // namespace phasorix
