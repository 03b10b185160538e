/*
 * Shows a list of named complex quantities and lets the user add, rename, delete, draw, record,
 * copy, save and open them. The window holds no quantities itself: an action changes quantities_,
 * whose change signal makes Fill rebuild the table, so a table row number is also an index into
 * quantities_.All(). A new number, taken from a panel, typed as a line or handed to
 * AskForQuantity, goes through the free AddAsking, which checks the name and settles a clash with
 * an existing one. The methods then select the row by the name AddAsking gives back, which may not
 * be the one typed. Refusals are mostly told in the message label, and a task file that does not
 * open in a message box.
 */
#include "QuantitiesWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

#include <array>

#include "Cells.h"
#include "Names.h"
#include "NumberEntry.h"
#include "Paper.h"
#include "TextRules.h"

namespace phasorix {

namespace {

// The words of one language. Both tables in WordsFor fill this by position, so a string's place
// decides its meaning: two neighbouring strings swapped still compile and simply show in each
// other's place. A new field needs its string at the same place in both tables. An & marks the
// mnemonic letter and a %1 is filled by arg, so a translation has to keep them.
struct WindowWords {
    QString title, list, name, nameHint, kind, from1, from2, fromAnswer, entry, entryHint, add, to1, to2, draw,
        undraw, record, rename, remove, copy, copyTable, save, open;
    std::array<QString, 4> columns;
    // Shown for a quantity without a kind, and by NumberText in place of a form that cannot be
    // written.
    QString none;  // the kind "none" in the list
    QString taken, replace, takeFree, leave;
    QString askName;
    QString renameCaption, renameLabel, askDelete, restored, nothingChosen;
    QString noEquals, notANumberPanel, tooLargePanel, otherUnit;
    // Why a name was refused (by NameFault), and why an entry's number was.
    std::array<QString, 6> nameFaults;
    QString entryNumber, entryTooLarge;
    QString radians, open_, close_;
    QString saveCaption, fileName, openCaption, notOpened, notRead;
    // Indexed by the fault's number, so the order has to follow the enumeration. Entry 0 is empty
    // because it stands for no fault, and the one text with a %1 is the one RefusalText fills in
    // for MissingLine.
    std::array<QString, 17> taskFaults;  // by TaskFault
};

const WindowWords& WordsFor(const QString& language)
{
    // Both tables are built once, on the first call, and live until the program ends, so callers
    // may keep the returned reference. Any language but "en" gets the Russian words.
    static const WindowWords russian{
        QStringLiteral("Величины"),
        QStringLiteral("Список величин"),
        QStringLiteral("&Имя:"),
        QStringLiteral("Например Z1, E_2, I11, U_R"),
        QStringLiteral("&Вид:"),
        QStringLiteral("Из Числа 1"),
        QStringLiteral("Из Числа 2"),
        QStringLiteral("Из ответа"),
        QStringLiteral("&Строка:"),
        QStringLiteral("Например Z1 = 10 + j20 Ом или E2 = 50∠30 В (Enter — добавить)"),
        QStringLiteral("Добавить"),
        QStringLiteral("В Число &1"),
        QStringLiteral("В Число &2"),
        QStringLiteral("На &диаграмму"),
        QStringLiteral("С &диаграммы"),
        QStringLiteral("В &журнал"),
        QStringLiteral("&Переименовать… (Ctrl+R)"),
        QStringLiteral("&Удалить… (Delete)"),
        QStringLiteral("Копировать (Ctrl+C)"),
        QStringLiteral("Копировать таблицей (Ctrl+T)"),
        QStringLiteral("Сохранить задачу… (Ctrl+S)"),
        QStringLiteral("Открыть задачу… (Ctrl+O)"),
        {QStringLiteral("Имя"), QStringLiteral("Вид"), QStringLiteral("Алгебраическая форма"),
         QStringLiteral("Показательная форма")},
        QStringLiteral("—"),
        QStringLiteral("Величина %1 уже есть. Заменить её новым числом или взять имя %2?"),
        QStringLiteral("Заменить"),
        QStringLiteral("Взять имя %1"),
        QStringLiteral("Отмена"),
        QStringLiteral("Имя величины:"),
        QStringLiteral("Переименовать величину"),
        QStringLiteral("Новое имя величины %1:"),
        QStringLiteral("Удалить величину %1? Ctrl+Z вернёт её."),
        QStringLiteral("Величина %1 возвращена."),
        QStringLiteral("Выберите величину в списке."),
        QStringLiteral("Напишите имя, знак = и число: Z1 = 10 + j20."),
        QStringLiteral("В %1 не число: %2."),
        QStringLiteral("В %1 слишком большое число: %2."),
        QStringLiteral("Аргумент величины %1 — в %2, а флажок «Градусы» %3: переключите его."),
        {QString(), QStringLiteral("Напишите имя величины."),
         QStringLiteral("Имя начинается с буквы, а не с %1."),
         QStringLiteral("В имени только буквы, цифры и _, а не %1."),
         QStringLiteral("Имя длиннее 32 знаков."), QStringLiteral("Имя — не текст UTF-8.")},
        QStringLiteral("Число величины не читается: %1."),
        QStringLiteral("Значение величины вне диапазона чисел: %1."),
        QStringLiteral("рад"),
        QStringLiteral("«"),
        QStringLiteral("»"),
        QStringLiteral("Сохранить задачу"),
        QStringLiteral("задача.phasorix"),
        QStringLiteral("Открыть задачу"),
        QStringLiteral("Задача не открыта: «%1», строка %2: %3. Ничего не изменено."),
        QStringLiteral("Файл «%1» не прочитан: %2."),
        {QString(), QStringLiteral("файл больше 16 МБ"), QStringLiteral("в строке не текст UTF-8"),
         QStringLiteral("это не файл задачи Phasorix"),
         QStringLiteral("файл записан более новой версией программы"),
         QStringLiteral("непонятная строка"), QStringLiteral("имя величины не по правилу имён"),
         QStringLiteral("вторая величина с тем же именем"), QStringLiteral("неизвестный вид величины"),
         QStringLiteral("неизвестная форма числа"), QStringLiteral("неверный знак после «\\»"),
         QStringLiteral("неверные биты числа"), QStringLiteral("после drawn нужно yes или no"),
         QStringLiteral("здесь нужна строка «%1»"), QStringLiteral("неверное имя раздела"),
         QStringLiteral("второй раздел с тем же именем"), QStringLiteral("файл обрывается")},
    };
    static const WindowWords english{
        QStringLiteral("Quantities"),
        QStringLiteral("The quantities"),
        QStringLiteral("&Name:"),
        QStringLiteral("Such as Z1, E_2, I11, U_R"),
        QStringLiteral("&Kind:"),
        QStringLiteral("From Число 1"),
        QStringLiteral("From Число 2"),
        QStringLiteral("From the answer"),
        QStringLiteral("&Line:"),
        QStringLiteral("Such as Z1 = 10 + j20 Ohm or E2 = 50∠30 V (Enter adds it)"),
        QStringLiteral("Add"),
        QStringLiteral("Into Число &1"),
        QStringLiteral("Into Число &2"),
        QStringLiteral("Onto the &diagram"),
        QStringLiteral("Off the &diagram"),
        QStringLiteral("Into the &record"),
        QStringLiteral("&Rename… (Ctrl+R)"),
        QStringLiteral("&Delete… (Delete)"),
        QStringLiteral("Copy (Ctrl+C)"),
        QStringLiteral("Copy as a table (Ctrl+T)"),
        QStringLiteral("Save the task… (Ctrl+S)"),
        QStringLiteral("Open a task… (Ctrl+O)"),
        {QStringLiteral("Name"), QStringLiteral("Kind"), QStringLiteral("Algebraic form"),
         QStringLiteral("Exponential form")},
        QStringLiteral("—"),
        QStringLiteral("There is a quantity %1 already. Replace it with the new number or take the name %2?"),
        QStringLiteral("Replace"),
        QStringLiteral("Take the name %1"),
        QStringLiteral("Cancel"),
        QStringLiteral("The quantity's name:"),
        QStringLiteral("Rename the quantity"),
        QStringLiteral("The new name of %1:"),
        QStringLiteral("Delete the quantity %1? Ctrl+Z brings it back."),
        QStringLiteral("The quantity %1 is back."),
        QStringLiteral("Choose a quantity in the list."),
        QStringLiteral("Write a name, the sign = and a number: Z1 = 10 + j20."),
        QStringLiteral("%1 holds no number: %2."),
        QStringLiteral("%1 holds too large a number: %2."),
        QStringLiteral("The argument of %1 is in %2, but Градусы is %3: switch it."),
        {QString(), QStringLiteral("Write the quantity's name."),
         QStringLiteral("A name begins with a letter, not %1."),
         QStringLiteral("A name holds letters, digits and _ only, not %1."),
         QStringLiteral("A name is longer than 32 characters."), QStringLiteral("The name is no UTF-8 text.")},
        QStringLiteral("The quantity's number does not read: %1."),
        QStringLiteral("The quantity's value is past the range of numbers: %1."),
        QStringLiteral("rad"),
        QStringLiteral("\u201C"),
        QStringLiteral("\u201D"),
        QStringLiteral("Save the task"),
        QStringLiteral("task.phasorix"),
        QStringLiteral("Open a task"),
        QStringLiteral("The task was not opened: “%1”, line %2: %3. Nothing was changed."),
        QStringLiteral("The file “%1” was not read: %2."),
        {QString(), QStringLiteral("the file is larger than 16 MB"), QStringLiteral("the line is no UTF-8 text"),
         QStringLiteral("this is no Phasorix task file"),
         QStringLiteral("the file was written by a later version of the program"),
         QStringLiteral("a line that means nothing here"),
         QStringLiteral("a quantity's name the rule of names refuses"),
         QStringLiteral("a second quantity of the same name"), QStringLiteral("an unknown kind of quantity"),
         QStringLiteral("an unknown form of number"), QStringLiteral("a wrong character after “\\”"),
         QStringLiteral("wrong bits of a number"), QStringLiteral("drawn takes yes or no"),
         QStringLiteral("the line “%1” is needed here"), QStringLiteral("a wrong name of a section"),
         QStringLiteral("a second section of the same name"), QStringLiteral("the file ends too early")},
    };
    return language == u"en" ? english : russian;
}

// By panel index: 0 and 1 are the two numbers, 2 is the answer. The Russian words are in the case
// that follows "В", as in "В Числе 1 не число"; the English ones begin their sentence, hence the
// capital in "The answer".
const std::array<const char16_t*, 3> kPanelsRu{u"Числе 1", u"Числе 2", u"ответе"};
const std::array<const char16_t*, 3> kPanelsEn{u"Число 1", u"Число 2", u"The answer"};

QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }

// A cell of a table a spreadsheet opens: a text that it would take for a
// formula gets an apostrophe first.
QString TableCell(const QString& text)
{
    // Emptiness is tested first because front() needs a character. Only the first character
    // counts: "-5" becomes "'-5", while "10-5" stays as it is.
    if (!text.isEmpty() && QStringLiteral("=+-@\t\r").contains(text.front())) return u'\'' + text;
    return text;
}

}  // namespace

// Builds the widgets, lays them out, wires them and fills the table. The quantities are held by
// reference, not owned, so they have to outlive the window.
TQuantitiesWindow::TQuantitiesWindow(TQuantities& quantities, const QString& language, QWidget* parent)
    : QWidget(parent, Qt::Window), quantities_(quantities), language_(language)
{
    const WindowWords& words = WordsFor(language_);
    setObjectName(QStringLiteral("QuantitiesWindow"));
    setWindowTitle(words.title);
    setAccessibleName(words.title);

    const auto button = [this](const QString& text, const char* name) {
        auto* made = new QPushButton(text, this);
        made->setObjectName(QLatin1String(name));
        // The & is for the eye and the keyboard only; a screen reader gets the text without it.
        made->setAccessibleName(QString(text).remove(u'&'));
        made->setAutoDefault(false);
        return made;
    };

    edName = new QLineEdit(this);
    edName->setObjectName(QStringLiteral("edName"));
    edName->setPlaceholderText(words.nameHint);
    edName->setAccessibleName(QString(words.name).remove(u'&').remove(u':'));
    cbKind = new QComboBox(this);
    cbKind->setObjectName(QStringLiteral("cbKind"));
    cbKind->setAccessibleName(QString(words.kind).remove(u'&').remove(u':'));
    // An item's index is the number of its kind: TakePanel and TakeEntry cast currentIndex()
    // straight back to ValueKind. The list therefore must not be sorted, filtered or given extra
    // items in front.
    for (int kind = 0; kind <= int(ValueKind::Hertz); ++kind) cbKind->addItem(KindText(ValueKind(kind)));
    btFrom1 = button(words.from1, "btFrom1");
    btFrom2 = button(words.from2, "btFrom2");
    btFromAnswer = button(words.fromAnswer, "btFromAnswer");

    edEntry = new QLineEdit(this);
    edEntry->setObjectName(QStringLiteral("edEntry"));
    edEntry->setPlaceholderText(words.entryHint);
    edEntry->setAccessibleName(QString(words.entry).remove(u'&').remove(u':'));
    edEntry->setAccessibleDescription(words.entryHint);
    btEntry = button(words.add, "btEntry");
    lbMessage = new QLabel(this);
    lbMessage->setObjectName(QStringLiteral("lbMessage"));
    lbMessage->setWordWrap(true);
    lbMessage->setAccessibleName(QStringLiteral("Message"));

    tbList = new QTableWidget(0, 4, this);
    tbList->setObjectName(QStringLiteral("tbList"));
    tbList->setAccessibleName(words.list);
    tbList->setHorizontalHeaderLabels({words.columns.begin(), words.columns.end()});
    tbList->setSelectionBehavior(QAbstractItemView::SelectRows);
    tbList->setSelectionMode(QAbstractItemView::SingleSelection);
    // The table is only a view. A name edited in a cell would not reach quantities_, so renaming
    // goes through RenameChosen and its checks.
    tbList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Otherwise Tab would walk from cell to cell and not go on to the buttons after the table.
    tbList->setTabKeyNavigation(false);
    tbList->verticalHeader()->hide();
    tbList->horizontalHeader()->setStretchLastSection(true);

    btTo1 = button(words.to1, "btTo1");
    btTo2 = button(words.to2, "btTo2");
    btDraw = button(words.draw, "btDraw");
    btRecord = button(words.record, "btRecord");
    btRename = button(words.rename, "btRename");
    btDelete = button(words.remove, "btDelete");
    btCopy = button(words.copy, "btCopy");
    btCopyTable = button(words.copyTable, "btCopyTable");
    btSave = button(words.save, "btSave");
    btOpen = button(words.open, "btOpen");

    auto* nameLabel = new QLabel(words.name, this);
    // A label's mnemonic letter moves the keyboard to its buddy, since a label cannot take it
    // itself.
    nameLabel->setBuddy(edName);
    auto* kindLabel = new QLabel(words.kind, this);
    kindLabel->setBuddy(cbKind);
    auto* entryLabel = new QLabel(words.entry, this);
    entryLabel->setBuddy(edEntry);

    auto* making = new QGridLayout;
    making->addWidget(nameLabel, 0, 0);
    making->addWidget(edName, 0, 1);
    making->addWidget(kindLabel, 0, 2);
    making->addWidget(cbKind, 0, 3);
    auto* froms = new QHBoxLayout;
    for (QPushButton* from : {btFrom1, btFrom2, btFromAnswer}) froms->addWidget(from);
    making->addLayout(froms, 1, 1, 1, 3);
    making->addWidget(entryLabel, 2, 0);
    making->addWidget(edEntry, 2, 1, 1, 2);
    making->addWidget(btEntry, 2, 3);
    making->addWidget(lbMessage, 3, 1, 1, 3);

    // Two to a row, each row its own, and the task's file buttons one to a
    // row: the workbench docks the tool beside others and beside the
    // calculator, where its least width is what the screen must have room
    // for (a screen 1024 pixels wide), and the Russian buttons are long.
    auto* using_ = new QVBoxLayout;
    const std::array<std::array<QPushButton*, 2>, 4> pairs{{
        {btTo1, btTo2}, {btDraw, btRecord}, {btRename, btDelete}, {btCopy, btCopyTable}}};
    for (const auto& pair : pairs) {
        auto* row = new QHBoxLayout;
        // Halves of the row where it has room, as a grid of two columns.
        for (QPushButton* use : pair) row->addWidget(use, 1);
        using_->addLayout(row);
    }
    for (QPushButton* file : {btSave, btOpen}) {
        auto* row = new QHBoxLayout;
        // The empty stretch has the same factor as the button, so a file button takes about half
        // the row, in line with the pairs above.
        row->addWidget(file, 1);
        row->addStretch(1);
        using_->addLayout(row);
    }

    auto* layout = new QVBoxLayout(this);
    // The tool's edge as narrow as the diagram's and the record's: docked,
    // the dock's frame is around it too.
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(making);
    layout->addWidget(tbList, 1);
    layout->addLayout(using_);

    // Tab goes down the window as it reads.
    QWidget* order[] = {edName, cbKind, btFrom1, btFrom2, btFromAnswer, edEntry, btEntry, tbList,
                        btTo1, btTo2, btDraw, btRecord, btRename, btDelete, btCopy, btCopyTable, btSave, btOpen};
    // Each call puts the second widget right after the first, so the pairs have to be chained in
    // this order.
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

    connect(btFrom1, &QPushButton::clicked, this, [this] { TakePanel(0); });
    connect(btFrom2, &QPushButton::clicked, this, [this] { TakePanel(1); });
    connect(btFromAnswer, &QPushButton::clicked, this, [this] { TakePanel(2); });
    connect(btEntry, &QPushButton::clicked, this, &TQuantitiesWindow::TakeEntry);
    connect(edEntry, &QLineEdit::returnPressed, this, &TQuantitiesWindow::TakeEntry);
    connect(btTo1, &QPushButton::clicked, this, [this] { PutChosen(0); });
    connect(btTo2, &QPushButton::clicked, this, [this] { PutChosen(1); });
    connect(btDraw, &QPushButton::clicked, this, &TQuantitiesWindow::DrawChosen);
    connect(btRecord, &QPushButton::clicked, this, &TQuantitiesWindow::RecordChosen);
    connect(btRename, &QPushButton::clicked, this, &TQuantitiesWindow::RenameChosen);
    connect(btDelete, &QPushButton::clicked, this, &TQuantitiesWindow::DeleteChosen);
    connect(btCopy, &QPushButton::clicked, this, &TQuantitiesWindow::CopyText);
    connect(btCopyTable, &QPushButton::clicked, this, &TQuantitiesWindow::CopyTable);
    connect(btSave, &QPushButton::clicked, this, &TQuantitiesWindow::SaveTaskAs);
    connect(btOpen, &QPushButton::clicked, this, &TQuantitiesWindow::OpenTaskAs);

    const auto key = [this](const QKeySequence& sequence, auto action, QWidget* scope = nullptr) {
        auto* shortcut = new QShortcut(sequence, scope ? scope : this);
        // The window's own keys act where the keyboard is in it, so that
        // beside other tools in one window each keeps its own.
        shortcut->setContext(scope ? Qt::WidgetShortcut : Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, action);
    };
    key(QKeySequence(Qt::CTRL | Qt::Key_1), [this] { PutChosen(0); });
    key(QKeySequence(Qt::CTRL | Qt::Key_2), [this] { PutChosen(1); });
    key(QKeySequence(Qt::CTRL | Qt::Key_R), [this] { RenameChosen(); });
    // Delete and Ctrl+C act only while the table itself has the keyboard. In the name and entry
    // fields they keep their usual work of deleting and copying text.
    key(QKeySequence(Qt::Key_Delete), [this] { DeleteChosen(); }, tbList);
    key(QKeySequence(Qt::CTRL | Qt::Key_C), [this] { CopyText(); }, tbList);
    key(QKeySequence(Qt::CTRL | Qt::Key_T), [this] { CopyTable(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_Z), [this] { Restore(); });
    key(QKeySequence::Save, [this] { SaveTaskAs(); });
    key(QKeySequence::Open, [this] { OpenTaskAs(); });

    // The methods below change quantities_ and do not refill the table themselves; they rely on
    // this connection having run Fill by the time they call selectRow.
    connect(&quantities_, &TQuantities::QuantitiesChanged, this, &TQuantitiesWindow::Fill);
    // The other form follows the Format settings and the separators.
    connect(&quantities_.Log(), &TWorkLog::Changed, this, &TQuantitiesWindow::Fill);
    connect(tbList, &QTableWidget::itemSelectionChanged, this, &TQuantitiesWindow::ShowChosen);
    // The signals tell of later changes only, so what the quantities hold already is shown here.
    Fill();
    resize(720, 420);
}

QString TQuantitiesWindow::KindText(ValueKind kind) const
{
    return kind == ValueKind::None ? WordsFor(language_).none : KindUnit(kind, language_);
}

// Writes the quantity in the given form with its unit, such as "10 + j20 Ohm", or the dash where
// TextsIn gives no texts. The unit comes from the quantity's kind, so Table passes a copy without
// one to get the bare number.
QString TQuantitiesWindow::NumberText(const NamedQuantity& quantity, NumberForm form) const
{
    const std::optional<NumberTexts> texts = quantities_.TextsIn(quantity, form);
    if (!texts) return WordsFor(language_).none;
    // The written form's argument is in its own unit; the other as Градусы shows.
    const bool degrees = form == quantity.number.texts.form && form == NumberForm::Exponential
                             ? quantity.number.degrees
                             : quantities_.Log().Format().Degrees();
    const Separators separators = quantities_.Log().Format().LocaleSeparators();
    // A part written grouped ("1,200.0000") is a number the line writes as
    // it stands: written ungrouped first, its digits put back grouped.
    NumberTexts ungrouped = *texts;
    std::array<std::pair<QString, QString>, 2> regrouped;
    // These point into ungrouped, so writing through them changes what WriteNumber gets below,
    // while *texts stays as it was.
    std::array<std::string*, 2> parts{&ungrouped.first, &ungrouped.second};
    // For "-1,200.0000" the part becomes "-1200.0000" and the pair kept is "1200.0000" and
    // "1,200.0000". The sign is left out of both so that the digits are found whatever sign or
    // spacing stands before them in the written line. A part that WithoutGrouping gives nothing
    // for leaves its pair empty.
    for (std::size_t i = 0; i < 2; ++i)
        if (const std::optional<std::string> plain = WithoutGrouping(*parts[i], separators)) {
            const auto digits = [](const std::string& part) {
                return FromUtf8(part).trimmed().remove(u'-').remove(u'+');
            };
            regrouped[i] = {digits(*plain), digits(*parts[i])};
            *parts[i] = *plain;
        }
    QString text = FromUtf8(WriteNumber(ungrouped, degrees, Notation::Unicode, WordsFor(language_).radians.toStdString(),
                                        separators));
    qsizetype from = 0;
    // The parts are put back in the order they are written, each search starting after the last
    // replacement. With both parts 1200.0000, "1200.0000 + j1200.0000" first becomes "1,200.0000 +
    // j1200.0000" and from becomes 10, so the next search starts past the first number and finds
    // the second. Digits that are not found stay ungrouped.
    for (const auto& [plain, grouped] : regrouped) {
        if (plain.isEmpty()) continue;
        const qsizetype at = text.indexOf(plain, from);
        if (at < 0) continue;
        text.replace(at, plain.size(), grouped);
        from = at + grouped.size();
    }
    if (quantity.kind != ValueKind::None) text += u' ' + KindUnit(quantity.kind, language_);
    return text;
}

// Rebuilds the whole table from quantities_ and keeps a row selected if there is one. It runs on
// each change of the quantities or of the log, whose settings decide how numbers are written.
void TQuantitiesWindow::Fill()
{
    // Chosen() looks up the current row in the list as it is now. After a change this is the
    // quantity now standing at that row, so one renamed in its place stays selected under its new
    // name.
    const QString chosen = Chosen();
    const QList<NamedQuantity>& all = quantities_.All();
    tbList->setRowCount(int(all.size()));
    for (int row = 0; row < int(all.size()); ++row) {
        const NamedQuantity& quantity = all[row];
        const std::array<QString, 4> cells{quantity.name, KindText(quantity.kind),
                                           NumberText(quantity, NumberForm::Algebraic),
                                           NumberText(quantity, NumberForm::Exponential)};
        for (int column = 0; column < 4; ++column) {
            auto* item = new QTableWidgetItem(cells[std::size_t(column)]);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            // A screen reader says what the cell is with its text.
            item->setData(Qt::AccessibleTextRole, WordsFor(language_).columns[std::size_t(column)] + QStringLiteral(": ") +
                                                      cells[std::size_t(column)]);
            // The table owns the item and deletes the one that stood in the cell before.
            tbList->setItem(row, column, item);
        }
    }
    // The last row is taken only when no row is current, as when the first quantity comes into an
    // empty list.
    const int index = quantities_.IndexOf(chosen);
    if (index >= 0) tbList->selectRow(index);
    else if (tbList->rowCount() > 0 && tbList->currentRow() < 0) tbList->selectRow(tbList->rowCount() - 1);
    // Called directly because the selection may not have changed, and then no signal comes,
    // although the chosen quantity may have been put on the diagram or taken off it.
    ShowChosen();
}

void TQuantitiesWindow::ShowChosen()
{
    // The draw button says what it does to the chosen quantity.
    const NamedQuantity* chosen = quantities_.Find(Chosen());
    // The expression picks one of two fields of the words by a pointer to member. With nothing
    // chosen the button offers to draw.
    btDraw->setText(WordsFor(language_).*(chosen && chosen->drawn ? &WindowWords::undraw : &WindowWords::draw));
    btDraw->setAccessibleName(btDraw->text().remove(u'&'));
}

// Gives the name of the selected quantity, or an empty string, which the callers take as nothing
// chosen.
QString TQuantitiesWindow::Chosen() const
{
    const int row = tbList->currentRow();
    // The row can be past the end when quantities_ has become shorter and the table is not
    // refilled yet. A table can also have a current row with nothing selected, and that counts as
    // no choice.
    if (row < 0 || row >= quantities_.All().size() || tbList->selectedItems().isEmpty()) return QString();
    return quantities_.All()[row].name;
}

// An empty message clears the label, which is how a success removes an earlier refusal.
void TQuantitiesWindow::Say(const QString& message)
{
    lbMessage->setText(message);
}

QString TQuantitiesWindow::AddAsking(NamedQuantity quantity)
{
    QString refusal;
    // The qualified name is needed: inside the class the plain name finds this method and not the
    // free function. The refusal stays empty when the quantity is added and also when the user
    // cancels, so Say clears the old message in both cases.
    const QString name = phasorix::AddAsking(this, quantities_, std::move(quantity), language_, &refusal);
    Say(refusal);
    return name;
}

// Adds the quantity and returns the name it is held under, or an empty string if it was not added.
// The caller tells the two failures apart by refusal: it is written only when the name breaks the
// rule of names, and left alone when the user cancels. It may be null, and it is not cleared here,
// so it has to come in empty.
QString AddAsking(QWidget* parent, TQuantities& quantities, NamedQuantity quantity, const QString& language,
                  QString* refusal)
{
    const WindowWords& words = WordsFor(language);
    const NameCheck check = CheckName(quantity.name.toStdString());
    if (!check.Ok()) {
        const QString character = words.open_ + FromUtf8(QuotedForMessage(check.character)) + words.close_;
        // The fault's number picks the text; only the texts about a wrong character have a %1 for
        // it.
        if (refusal) *refusal = words.nameFaults[std::size_t(check.fault)].arg(character);
        return QString();
    }
    // From here on the name is the one CheckName gives back, not the text as it was typed.
    quantity.name = FromUtf8(check.name);
    // Taken means here that the quantity was accepted; any other outcome is handled as a name
    // already in use.
    if (quantities.Add(quantity) == NameOutcome::Taken) return quantity.name;
    const QString free = quantities.FreeName(quantity.name);
    // The question shows the existing quantity's own name as Find gives it. The result is used
    // without a test for null because this point is reached only when Add has found the name in
    // use.
    QMessageBox box(QMessageBox::Question, words.title,
                    words.taken.arg(quantities.Find(quantity.name)->name, free), QMessageBox::NoButton, parent);
    QPushButton* replace = box.addButton(words.replace, QMessageBox::AcceptRole);
    QPushButton* takeFree = box.addButton(words.takeFree.arg(free), QMessageBox::ActionRole);
    QPushButton* leave = box.addButton(words.leave, QMessageBox::RejectRole);
    // Enter takes the free name, which loses nothing, and Escape leaves everything as it was.
    // Replacing an existing number needs a deliberate choice.
    box.setDefaultButton(takeFree);
    box.setEscapeButton(leave);
    box.exec();
    if (box.clickedButton() == replace) {
        quantities.Replace(quantity);
        // Looked up again after Replace so that the caller gets the name as the list holds it.
        return quantities.Find(quantity.name)->name;
    }
    if (box.clickedButton() == takeFree) return quantities.AddAsFree(quantity);
    return QString();
}

// Asks for a name for a number already at hand and adds it, returning the name taken or an empty
// string. A number that does not read ends the call before any dialog is shown, so the caller gets
// the empty string without a message.
QString AskForQuantity(QWidget* parent, TQuantities& quantities, const NumberTexts& texts, bool degrees,
                       ValueKind kind, const QString& language, const QString& proposed)
{
    const WindowWords& words = WordsFor(language);
    const QuantityReading reading = ReadQuantityNumber(texts, degrees, quantities.Log().Format().LocaleSeparators());
    if (!reading.Ok()) return QString();
    QString name = proposed, said;
    // Asks until a name is taken or the user gives up. After a refusal the dialog comes back with
    // the reason above the label and the refused name still in the field, to be corrected.
    for (;;) {
        QInputDialog dialog(parent);
        dialog.setWindowTitle(words.title);
        dialog.setLabelText(said.isEmpty() ? words.askName : said + u'\n' + words.askName);
        dialog.setTextValue(name);
        if (dialog.exec() != QDialog::Accepted) return QString();
        name = dialog.textValue();
        said.clear();
        const QString taken = AddAsking(parent, quantities, {name, kind, reading.number}, language, &said);
        // An empty name with a reason in said means the name was refused, so the loop goes on. An
        // empty name without a reason means the user cancelled the question about a name in use,
        // and that ends the asking.
        if (!taken.isEmpty() || said.isEmpty()) return taken;
    }
}

// Makes a quantity of what a panel holds, 0 and 1 being the two numbers and 2 the answer, with the
// name and kind from the fields at the top. Returns false, with the list unchanged, if the panel
// holds no usable number or the name is refused or cancelled.
bool TQuantitiesWindow::TakePanel(std::size_t panel)
{
    const WindowWords& words = WordsFor(language_);
    const QuantityReading reading = quantities_.NumberOfPanel(panel);
    if (!reading.Ok()) {
        const QString where = QString::fromUtf16((language_ == u"en" ? kPanelsEn : kPanelsRu)[panel]);
        const QString quoted = words.open_ + FromUtf8(QuotedForMessage(reading.text)) + words.close_;
        // Both arguments go in one arg call, so a % in the quoted panel text is not taken for a
        // place marker.
        Say((reading.fault == QuantityFault::TooLarge ? words.tooLargePanel : words.notANumberPanel).arg(where, quoted));
        return false;
    }
    const QString name = AddAsking({edName->text(), ValueKind(cbKind->currentIndex()), reading.number});
    if (name.isEmpty()) return false;
    // The panel's number is the quantity now: its arrow and the record's
    // entry that wrote it carry the name.
    quantities_.Log().SetArrowName(panel, name);
    // Uses the name AddAsking returned, since the quantity may have gone in under the free name
    // and not the one in edName.
    tbList->selectRow(quantities_.IndexOf(name));
    return true;
}

// Reads a line such as "Z1 = 10 + j20 Ohm": the name up to the first =, then a number or an
// expression of other quantities, then perhaps a unit. Returns false and leaves the line in the
// field if any step refuses it.
bool TQuantitiesWindow::TakeEntry()
{
    const WindowWords& words = WordsFor(language_);
    // Invisible characters, as pasted text may carry, go before the line is split, so that they
    // end up neither in the name nor in the number.
    const QString text = FromUtf8(WithoutInvisibleFormatting(edEntry->text().toStdString()));
    const qsizetype equals = text.indexOf(u'=');
    if (equals < 0) {
        Say(words.noEquals);
        return false;
    }
    QString number = text.mid(equals + 1).trimmed();
    // A unit after the number gives the kind: "50∠30 В", "10 + j20 Ohm".
    ValueKind kind = ValueKind(cbKind->currentIndex());
    // In "10 + j20 Ohm" the last space is at 8, so the unit is "Ohm" and "10 + j20" is left. In
    // plain "10 + j20" the last space is at 4 and "j20" matches no unit, so nothing is cut and the
    // kind stays the one in the list. A unit written without a space before it is not split off.
    const qsizetype space = number.lastIndexOf(u' ');
    if (space > 0) {
        const QString unit = number.mid(space + 1);
        // Units of both languages are tried whatever the window's language is, so a line copied
        // from the other one still reads.
        for (int k = 1; k <= int(ValueKind::Hertz); ++k)
            if (unit == KindUnit(ValueKind(k), QStringLiteral("ru")) || unit == KindUnit(ValueKind(k), QStringLiteral("en"))) {
                kind = ValueKind(k);
                number = number.left(space).trimmed();
                break;
            }
    }
    const FormatSettings& format = quantities_.Log().Format();
    const Separators separators = format.LocaleSeparators();
    // A plain number is tried first; only what does not read as one goes to OfExpression, along
    // with the text to quote if that fails too.
    const EntryReading entry = ReadNumberEntry(number.toStdString(), format.Degrees(), separators);
    std::optional<QuantityNumber> made;
    if (entry.Ok()) {
        const QuantityReading reading = ReadQuantityNumber(entry.number, format.Degrees(), separators);
        if (!reading.Ok()) {
            Say(words.entryNumber.arg(words.open_ + FromUtf8(QuotedForMessage(reading.text)) + words.close_));
            return false;
        }
        made = reading.number;
    } else {
        made = OfExpression(number, entry.text);
        // OfExpression has already said why, so nothing is added here.
        if (!made) return false;
    }
    // The name goes in with the spaces around it; AddAsking stores the form CheckName makes of it.
    const QString name = AddAsking({text.left(equals), kind, *made});
    if (name.isEmpty()) return false;
    // Cleared only after success, so a refused line stays to be corrected.
    edEntry->clear();
    tbList->selectRow(quantities_.IndexOf(name));
    return true;
}

// "I3 = I11 − I22": a branch current from the mesh currents, read as a
// system's cell is (each name its 80-bit value, the whole worked out
// exactly) and rounded once, so it is as exact as the quantities it comes
// from; not the difference of the digits the panels show.
std::optional<QuantityNumber> TQuantitiesWindow::OfExpression(const QString& text, const std::string& refused)
{
    const WindowWords& words = WordsFor(language_);
    const FormatSettings& format = quantities_.Log().Format();
    // Gives ReadCell the held value of a name, not the digits on show; nothing for an unknown
    // name. The view need not end in a zero character, so its length is passed along.
    const CellLookup lookup = [this](std::string_view name) -> std::optional<CellValue> {
        const std::optional<exact::ComplexBits> value =
            quantities_.Value(QString::fromUtf8(name.data(), qsizetype(name.size())));
        if (!value) return std::nullopt;
        return CellValue{value->real, value->imaginary};
    };
    const std::string typed = text.toStdString();
    const CellReading cell = ReadCell(typed, format.Degrees(), format.LocaleSeparators(), lookup);
    if (!cell.Ok()) {
        // A text that is no expression either ("abc", "1,2,3") is no number;
        // one that is, but names no quantity or divides by 0, says where.
        const bool expression = cell.fault == CellFault::DivisionByZero ||
                                (cell.fault == CellFault::UnknownName && cell.part != WithoutInvisibleFormatting(typed));
        // If "I1 + Q9" names no Q9, the faulty part is "Q9" and not the whole text, so it counts
        // as an expression and CellRefusal tells what is wrong. For "abc" the faulty part is the
        // whole text, so the answer is that the number does not read.
        Say(expression ? FromUtf8(CellRefusal(cell, language_ == u"en" ? Language::English : Language::Russian))
                       : words.entryNumber.arg(words.open_ + FromUtf8(QuotedForMessage(refused)) + words.close_));
        return std::nullopt;
    }
    // The one rounding of the whole calculation. Only a part that is too large is refused; any
    // other result goes on with the bits it was rounded to.
    const exact::Rounding real = exact::RoundedInRange(cell.value.real);
    const exact::Rounding imaginary = exact::RoundedInRange(cell.value.imaginary);
    if (real.range == exact::Range::TooLarge || imaginary.range == exact::Range::TooLarge) {
        Say(words.entryTooLarge.arg(words.open_ + FromUtf8(QuotedForMessage(typed)) + words.close_));
        return std::nullopt;
    }
    // The result is in algebraic form whatever forms the named quantities have, because the
    // expression yields a real and an imaginary part.
    return quantities_.NumberOfParts(NumberForm::Algebraic, real.bits, imaginary.bits);
}

bool TQuantitiesWindow::PutChosen(std::size_t panel)
{
    const WindowWords& words = WordsFor(language_);
    const NamedQuantity* chosen = quantities_.Find(Chosen());
    if (!chosen) {
        Say(words.nothingChosen);
        return false;
    }
    // A false is answered with the message about the argument's unit. A quantity made in degrees
    // while Градусы is off gives "in degrees, but Градусы is not ticked". The setting is not
    // switched here; that is left to the user.
    if (quantities_.PutIntoPanel(chosen->name, panel)) {
        Say(QString());
        return true;
    }
    const bool en = language_ == u"en";
    const QString made = chosen->number.degrees ? (en ? QStringLiteral("degrees") : QStringLiteral("градусах"))
                                                : (en ? QStringLiteral("radians") : QStringLiteral("радианах"));
    const QString state = quantities_.Log().Format().Degrees() ? (en ? QStringLiteral("ticked") : QStringLiteral("установлен"))
                                                              : (en ? QStringLiteral("not ticked") : QStringLiteral("снят"));
    Say(words.otherUnit.arg(chosen->name, made, state));
    return false;
}

// Asks once, starting from the present name. Unlike AskForQuantity it does not ask again after a
// refusal: the reason goes to the message label and the quantity keeps its name.
void TQuantitiesWindow::RenameChosen()
{
    const WindowWords& words = WordsFor(language_);
    // A copy of the name, not a pointer to the quantity, is kept while the dialog runs.
    const QString chosen = Chosen();
    if (chosen.isEmpty()) return Say(words.nothingChosen);
    QInputDialog dialog(this);
    dialog.setWindowTitle(words.renameCaption);
    dialog.setLabelText(words.renameLabel.arg(chosen));
    dialog.setTextValue(chosen);
    if (dialog.exec() != QDialog::Accepted) return;
    const QString to = dialog.textValue();
    const NameCheck check = CheckName(to.toStdString());
    if (!check.Ok())
        return Say(words.nameFaults[std::size_t(check.fault)].arg(words.open_ + FromUtf8(check.character) + words.close_));
    if (quantities_.Rename(chosen, to) == NameOutcome::Exists)
        return Say(words.taken.arg(quantities_.Find(to)->name, quantities_.FreeName(to)));
    Say(QString());
    tbList->selectRow(quantities_.IndexOf(to));
}

void TQuantitiesWindow::DeleteChosen()
{
    const WindowWords& words = WordsFor(language_);
    const QString chosen = Chosen();
    if (chosen.isEmpty()) return Say(words.nothingChosen);
    QMessageBox box(QMessageBox::Question, words.title, words.askDelete.arg(chosen),
                    QMessageBox::Ok | QMessageBox::Cancel, this);
    // Enter on the question cancels, so a stray Delete followed by Enter removes nothing.
    box.setDefaultButton(QMessageBox::Cancel);
    if (box.exec() != QMessageBox::Ok) return;
    // Read before Remove, since afterwards the name has no row.
    const int row = quantities_.IndexOf(chosen);
    quantities_.Remove(chosen);
    // The quantity that moved into the gap is selected, or the new last one. Deleting row 3 of
    // four leaves three rows, and min(3, 2) selects row 2; deleting row 1 selects row 1 again. An
    // empty list is left without a selection.
    if (tbList->rowCount() > 0) tbList->selectRow(std::min(row, tbList->rowCount() - 1));
}

void TQuantitiesWindow::Restore()
{
    const QString name = quantities_.Restore();
    // An empty name means nothing came back, and then the label keeps its message.
    if (name.isEmpty()) return;
    tbList->selectRow(quantities_.IndexOf(name));
    Say(WordsFor(language_).restored.arg(name));
}

// One line for each quantity: name, the form it was written in, then the other form, each with its
// unit. The written form stands first because it is the one the user gave.
QString TQuantitiesWindow::Text() const
{
    QStringList lines;
    for (const NamedQuantity& quantity : quantities_.All())
        lines << quantity.name + QStringLiteral(" = ") + NumberText(quantity, quantity.number.texts.form) +
                     QStringLiteral(" = ") +
                     NumberText(quantity, quantity.number.texts.form == NumberForm::Algebraic ? NumberForm::Exponential
                                                                                             : NumberForm::Algebraic);
    // join puts breaks only between the lines, so the last one gets its own; with no quantities
    // the text is empty and not a lone line break.
    return lines.join(u'\n') + (lines.isEmpty() ? QString() : QStringLiteral("\n"));
}

// The list as tab-separated rows under a header, for pasting into a spreadsheet. Unlike Text it is
// not empty without quantities: the header row remains.
QString TQuantitiesWindow::Table() const
{
    const WindowWords& words = WordsFor(language_);
    QStringList rows{QStringList{words.columns.begin(), words.columns.end()}.join(u'\t')};
    for (const NamedQuantity& quantity : quantities_.All()) {
        // A missing kind is an empty cell here, not the dash the window shows.
        QStringList cells{quantity.name, quantity.kind == ValueKind::None ? QString() : KindUnit(quantity.kind, language_)};
        for (const NumberForm form : {NumberForm::Algebraic, NumberForm::Exponential}) {
            NamedQuantity bare = quantity;
            bare.kind = ValueKind::None;  // the unit has its own column
            cells << NumberText(bare, form);
        }
        // Done last, over the finished texts, so that names, units and both forms get the same
        // treatment. The header is made of fixed words and does not go through it.
        for (QString& cell : cells) cell = TableCell(cell);
        rows << cells.join(u'\t');
    }
    return rows.join(u'\n') + u'\n';
}

void TQuantitiesWindow::CopyText()
{
    QApplication::clipboard()->setText(Text());
}

void TQuantitiesWindow::CopyTable()
{
    QApplication::clipboard()->setText(Table());
}

void TQuantitiesWindow::RecordChosen()
{
    const QString chosen = Chosen();
    if (chosen.isEmpty()) return Say(WordsFor(language_).nothingChosen);
    quantities_.WriteIntoRecord(chosen);
}

void TQuantitiesWindow::DrawChosen()
{
    const NamedQuantity* chosen = quantities_.Find(Chosen());
    if (!chosen) return Say(WordsFor(language_).nothingChosen);
    // Toggles the state. The button's new text comes by way of Fill, which ends with ShowChosen.
    quantities_.SetDrawn(chosen->name, !chosen->drawn);
}

SaveOutcome TQuantitiesWindow::SaveTask(const QString& path) const
{
    return WriteBytes(path, quantities_.TaskText());
}

void TQuantitiesWindow::SaveTaskAs()
{
    const WindowWords& words = WordsFor(language_);
    // SaveAs gets the saving as a function of the path. The kind it passes is ignored because Task
    // is the only one offered.
    SaveAs(this, language_, words.saveCaption, words.fileName, {FileKind::Task},
           [this](const QString& path, FileKind) { return SaveTask(path); });
}

// Words the refusal as file name, line and reason. The folder is left out of the message.
QString TQuantitiesWindow::RefusalText(const QString& path, const TaskOpening& opening) const
{
    const WindowWords& words = WordsFor(language_);
    // A reason given in toolReason goes before the general text for the fault.
    QString reason = opening.toolReason;
    if (reason.isEmpty()) {
        // Unlike [], at() throws if a fault has no text in the table, so a new TaskFault needs its
        // words in both languages.
        reason = words.taskFaults.at(std::size_t(opening.fault));
        if (opening.fault == TaskFault::MissingLine) reason = reason.arg(opening.expected);
    }
    return words.notOpened.arg(QFileInfo(path).fileName()).arg(opening.line).arg(reason);
}

// Reads the file and hands its bytes to quantities_. Returns true only if the task was opened;
// either failure is shown in a box, since the user has just asked for this file.
bool TQuantitiesWindow::OpenTask(const QString& path)
{
    const WindowWords& words = WordsFor(language_);
    QFile file(path);
    QByteArray text;
    // One byte more than the largest task, so a larger file is refused as such.
    if (file.open(QIODevice::ReadOnly)) text = file.read(qint64(kMaxTaskFileSize) + 1);
    // isOpen() is false if the file could not be opened, and error() catches a read that failed
    // after that. Without this test a failed read would go on as an empty or cut task.
    if (!file.isOpen() || file.error() != QFileDevice::NoError) {
        QMessageBox::warning(this, words.title, words.notRead.arg(QFileInfo(path).fileName(), file.errorString()));
        return false;
    }
    const TaskOpening opening = quantities_.OpenTask(text);
    if (!opening.Ok()) {
        QMessageBox::warning(this, words.title, RefusalText(path, opening));
        return false;
    }
    // A message still in the label would be about the list before the task was opened.
    Say(QString());
    return true;
}

void TQuantitiesWindow::OpenTaskAs()
{
    const WindowWords& words = WordsFor(language_);
    const QString path = QFileDialog::getOpenFileName(this, words.openCaption, QString(),
                                                      FilterOf(FileKind::Task, language_));
    // The path is empty when the user cancels the dialog. The result is not needed, as OpenTask
    // has shown any failure itself.
    if (!path.isEmpty()) OpenTask(path);
}

TQuantitiesWindow* MakeQuantitiesTool(TQuantities& quantities, const QString& language, QWidget* parent)
{
    // A parent given here owns the window and deletes it; without one the caller has to.
    return new TQuantitiesWindow(quantities, language, parent);
}

}  // namespace phasorix
