/*
 * Presents the work log as a list and carries its numbers back to the calculator's two numbers. A
 * recorded step reaches the model, its new row becomes the list's current one, and that refills
 * cbNumber, from which the take methods pick by position. The entry line is a second way in, read
 * by WriteEntry, and both ways end in the log's PutNumber. Copies follow the list's selection,
 * while saved files, PDF and print hold every step. Current row and selection are therefore
 * separate states: the first decides which numbers are offered, the second what is copied.
 */
#include "RecordWindow.h"

#include <algorithm>
#include <array>
#include <functional>
#include <memory>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include "Application.h"
#include "Paper.h"
#include "QuantitiesWindow.h"
#include "TextRules.h"
#include "WorkLog.h"

namespace phasorix {

namespace {

// The window's own words in one language.
struct WindowWords {
    // Both languages fill these fields by position, so a field added or moved here must be added
    // or moved at the same place in both lists of WordsFor. The fields are all strings, so two
    // swapped ones would still compile.
    QString title, take, into1, into2, asQuantity, entry, entryHint, copy, copyText, copyPlain, copyTable, save, print, pdf,
        clear, askClear, saveCaption, fileName, pdfName;
    // Why the entry line's text was refused.
    QString empty, notANumber, tooLarge, missingSign, moreThanOneJ, inRadians, inDegrees;
    // Refusal indexes this array with the EntryPart value itself, without a check, so the order
    // must stay that of the enumeration.
    std::array<QString, 5> parts;  // by EntryPart: the whole text, real, imaginary, modulus, argument
    QString open, close;
};

// The words are built once, at the first call, and live until the program ends, so callers may
// keep the reference. Every language but "en" gets the Russian words.
const WindowWords& WordsFor(const QString& language)
{
    // The order is that of the fields in WindowWords. An "&" marks the Alt key of a button, and %1
    // and %2 are filled where the text is used, mostly with numbers or quoted input.
    static const WindowWords russian{
        QStringLiteral("Журнал вычислений"),
        QStringLiteral("Взять из записи:"),
        QStringLiteral("В Число &1"),
        QStringLiteral("В Число &2"),
        QStringLiteral("В &величины…"),
        QStringLiteral("Число целиком:"),
        QStringLiteral("Например 30 − j40, −j318%1 или 50∠53%2 (Ctrl+1, Ctrl+2 — в Число 1, в Число 2)"),
        QStringLiteral("Копировать"),
        QStringLiteral("Текст (Ctrl+C)"),
        QStringLiteral("Простой текст: -, <, deg (Ctrl+Shift+C)"),
        QStringLiteral("Таблица для электронной таблицы (Ctrl+T)"),
        QStringLiteral("Сохранить…"),
        QStringLiteral("Печать…"),
        QStringLiteral("PDF…"),
        QStringLiteral("Очистить…"),
        QStringLiteral("Очистить журнал? Записей: %1. Их нельзя будет вернуть."),
        QStringLiteral("Сохранить журнал"),
        QStringLiteral("журнал.txt"),
        QStringLiteral("журнал.pdf"),
        QStringLiteral("Введите число целиком, например 30 − j40 или 50∠53%1."),
        QStringLiteral("%1 %2 — не число."),
        QStringLiteral("%1 %2 — число слишком велико."),
        QStringLiteral("Между действительной и мнимой частью нужен знак + или −: %1."),
        QStringLiteral("В числе одна буква j: %1."),
        QStringLiteral("Аргумент %1 в радианах, а флажок «Градусы» установлен: введите угол в градусах "
                       "или снимите флажок."),
        QStringLiteral("Аргумент %1 в градусах, а флажок «Градусы» снят: введите угол в радианах "
                       "или установите флажок."),
        {QStringLiteral("Текст"), QStringLiteral("Действительная часть"), QStringLiteral("Мнимая часть"),
         QStringLiteral("Модуль"), QStringLiteral("Аргумент")},
        QStringLiteral("«"),
        QStringLiteral("»"),
    };
    // Each text needs the same %1 and %2 places as its Russian counterpart, because the code that
    // fills them does not look at the language.
    static const WindowWords english{
        QStringLiteral("Record of calculations"),
        QStringLiteral("Take from the entry:"),
        QStringLiteral("Into Число &1"),
        QStringLiteral("Into Число &2"),
        QStringLiteral("As a &quantity…"),
        QStringLiteral("A whole number:"),
        QStringLiteral("Such as 30 − j40, −j318%1 or 50∠53%2 (Ctrl+1, Ctrl+2: into Число 1, into Число 2)"),
        QStringLiteral("Copy"),
        QStringLiteral("Text (Ctrl+C)"),
        QStringLiteral("Plain text: -, <, deg (Ctrl+Shift+C)"),
        QStringLiteral("Table for a spreadsheet (Ctrl+T)"),
        QStringLiteral("Save…"),
        QStringLiteral("Print…"),
        QStringLiteral("PDF…"),
        QStringLiteral("Clear…"),
        QStringLiteral("Clear the record? Entries: %1. They cannot be brought back."),
        QStringLiteral("Save the record"),
        QStringLiteral("record.txt"),
        QStringLiteral("record.pdf"),
        QStringLiteral("Type a whole number, such as 30 − j40 or 50∠53%1."),
        QStringLiteral("%1 %2 is not a number."),
        QStringLiteral("%1 %2 is too large a number."),
        QStringLiteral("A sign, + or −, is needed between the real and the imaginary part: %1."),
        QStringLiteral("A number has one j: %1."),
        QStringLiteral("The argument %1 is in radians, but Градусы is ticked: type the angle in degrees or untick it."),
        QStringLiteral("The argument %1 is in degrees, but Градусы is not ticked: type the angle in radians "
                       "or tick it."),
        {QStringLiteral("The text"), QStringLiteral("The real part"), QStringLiteral("The imaginary part"),
         QStringLiteral("The modulus"), QStringLiteral("The argument")},
        QStringLiteral("\u201C"),
        QStringLiteral("\u201D"),
    };
    return language == u"en" ? english : russian;
}

// The message beside the entry line for a text it refused; a long text is
// quoted by its beginning and end, so a pasted page does not fill the window.
QString Refusal(const EntryReading& reading, const WindowWords& words, const Separators& separators, bool degrees)
{
    // The quoted text is what the reading found at fault, which can be one part of the number and
    // not the whole line.
    const QString quoted = words.open + QString::fromStdString(QuotedForMessage(reading.text)) + words.close;
    switch (reading.fault) {
    case EntryFault::None: return {};
    // The example follows the user's decimal separator: with a comma it reads 50∠53,13°, with a
    // point 50∠53.13°.
    case EntryFault::Empty: return words.empty.arg(QString::fromStdString(separators.decimal) + QStringLiteral("13"));
    // Both places are filled by one call on purpose. Two chained arg() calls would look for places
    // again in the text already put in, so a typed "%1" could be replaced in its turn.
    case EntryFault::NotANumber: return words.notANumber.arg(words.parts[std::size_t(reading.part)], quoted);
    case EntryFault::TooLarge: return words.tooLarge.arg(words.parts[std::size_t(reading.part)], quoted);
    case EntryFault::MissingSign: return words.missingSign.arg(quoted);
    case EntryFault::MoreThanOneJ: return words.moreThanOneJ.arg(quoted);
    // With degrees on, the wrong unit can only be radians, and the other way round, so the setting
    // alone picks the message.
    case EntryFault::WrongUnit: return (degrees ? words.inRadians : words.inDegrees).arg(quoted);
    }
    // The switch has no default, so a compiler can warn when a new fault gets no message; this
    // return serves a value outside the enumeration.
    return {};
}

// The parent owns the button. The name is read as Latin-1, so it should stay ASCII, and with
// auto-default off Enter does not pick the button as a dialog's default.
QPushButton* NewButton(QWidget* parent, const char* name, const QString& text)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    return button;
}

}  // namespace

// The window keeps a reference to the log, so the log must outlive it. The model is the window's
// child and goes with it.
TRecordWindow::TRecordWindow(TWorkLog& log, const QString& language)
    : QWidget(nullptr, Qt::Window), log_(log), language_(language), model_(new TRecordModel(log, language, this))
{
    const WindowWords& words = WordsFor(language);
    setObjectName(QStringLiteral("RecordWindow"));
    setWindowTitle(words.title);
    // Closing the record never ends the program, and closing the main
    // window ends it even while the record is open.
    setAttribute(Qt::WA_QuitOnClose, false);
    // The order matters: the widget pointers hold nothing until MakeControls has run, and
    // FollowTheRecord needs the list's selection model and fills cbNumber at once.
    MakeControls();
    MakeKeys();
    FollowTheRecord();
    resize(760, 460);
}

// Gives a handler that fits both a button's signal and a shortcut. The inner lambda captures by
// reference, so it has to run before Dispatch returns.
std::function<void()> TRecordWindow::Act(void (TRecordWindow::*action)())
{
    return [this, action] { Dispatch(this, [&] { (this->*action)(); }); };
}

// The panel is fixed when the handler is made. The action's bool is dropped here: WriteEntry shows
// its refusal itself, and TakeNumber simply writes nothing.
std::function<void()> TRecordWindow::Write(bool (TRecordWindow::*action)(int), int panel)
{
    return [this, action, panel] { Dispatch(this, [&] { (this->*action)(panel); }); };
}

// The widgets are created in the order the Tab key visits them, since Qt's default focus chain
// follows creation. Moving a creation line changes that order even if the layout stays the same.
void TRecordWindow::MakeControls()
{
    const WindowWords& words = WordsFor(language_);
    List = new QListView(this);
    List->setObjectName(QStringLiteral("List"));
    List->setAccessibleName(words.title);
    // This also creates the selection model FollowTheRecord connects to. Setting another model
    // later would replace it and leave those connections on the old one.
    List->setModel(model_);
    List->setSelectionMode(QAbstractItemView::ExtendedSelection);
    List->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The view measures one row and uses its size for all, which keeps a long record quick to lay
    // out. It holds only while every row is one line, hence no word wrap and an ellipsis at the
    // right.
    List->setUniformItemSizes(true);
    List->setWordWrap(false);
    List->setTextElideMode(Qt::ElideRight);

    auto* takeLabel = new QLabel(words.take, this);
    cbNumber = new QComboBox(this);
    cbNumber->setObjectName(QStringLiteral("cbNumber"));
    cbNumber->setAccessibleName(words.take);
    takeLabel->setBuddy(cbNumber);
    btTake1 = NewButton(this, "btTake1", words.into1);
    btTake2 = NewButton(this, "btTake2", words.into2);
    btQuantity = NewButton(this, "btQuantity", words.asQuantity);
    // It stays off until there are both quantities to add to and a number to take; SetQuantities
    // and CurrentChanged each test both.
    btQuantity->setEnabled(false);

    auto* entryLabel = new QLabel(words.entry, this);
    edEntry = new QLineEdit(this);
    edEntry->setObjectName(QStringLiteral("edEntry"));
    const QString decimal = QString::fromStdString(log_.Format().LocaleSeparators().decimal);
    // With a decimal comma the hint shows −j318,31 and 50∠53,13.
    edEntry->setPlaceholderText(words.entryHint.arg(decimal + QStringLiteral("31"), decimal + QStringLiteral("13")));
    edEntry->setAccessibleName(words.entry);
    entryLabel->setBuddy(edEntry);
    // Alt+1 and Alt+2 are the take buttons'; from the line, Ctrl+1 and Ctrl+2.
    btEntry1 = NewButton(this, "btEntry1", QString(words.into1).remove(u'&'));
    // remove() changes the string it is called on, and the words are shared and constant, so it
    // works on a copy: "Число &2" becomes "Число 2".
    btEntry2 = NewButton(this, "btEntry2", QString(words.into2).remove(u'&'));
    lbEntryMessage = new QLabel(this);
    lbEntryMessage->setObjectName(QStringLiteral("lbEntryMessage"));
    lbEntryMessage->setWordWrap(true);
    // The message quotes what the user typed. Left to detect the format itself, the label could
    // take text such as <b>5</b> for markup and not show it as typed.
    lbEntryMessage->setTextFormat(Qt::PlainText);

    // Whatever the window does runs as the program's event handlers do, so
    // that nothing it throws unwinds through Qt's event loop.
    btCopy = NewButton(this, "btCopy", words.copy);
    auto* copies = new QMenu(btCopy);
    // The keys named in these texts are only words; MakeKeys creates the real shortcuts, so a
    // changed key must be changed in both places.
    copies->addAction(words.copyText, this, Act(&TRecordWindow::CopyText));
    copies->addAction(words.copyPlain, this, Act(&TRecordWindow::CopyPlainText));
    copies->addAction(words.copyTable, this, Act(&TRecordWindow::CopyTable));
    btCopy->setMenu(copies);
    btSave = NewButton(this, "btSave", words.save);
    btPrint = NewButton(this, "btPrint", words.print);
    btPdf = NewButton(this, "btPdf", words.pdf);
    btClear = NewButton(this, "btClear", words.clear);
    // A Qt without printing still writes PDF: only the print dialog is missing.
    btPrint->setEnabled(kCanPrint);

    // Each label above its field and the file's buttons on two rows, so that
    // the record stays narrow enough, in either language, to stand beside
    // the calculator on a screen 1024 pixels wide.
    auto* form = new QGridLayout;
    form->addWidget(takeLabel, 0, 0, 1, 3);
    form->addWidget(cbNumber, 1, 0);
    form->addWidget(btTake1, 1, 1);
    form->addWidget(btTake2, 1, 2);
    form->addWidget(entryLabel, 2, 0, 1, 3);
    form->addWidget(edEntry, 3, 0);
    form->addWidget(btEntry1, 3, 1);
    form->addWidget(btEntry2, 3, 2);
    form->addWidget(lbEntryMessage, 4, 0);
    // Under the two take buttons, so the window grows no wider.
    form->addWidget(btQuantity, 4, 1, 1, 2, Qt::AlignTop);
    // Only the first column stretches, so extra width goes to the number list, the entry line and
    // its message, and the buttons keep their size.
    form->setColumnStretch(0, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {btCopy, btSave, btPrint, btPdf}) buttons->addWidget(button);
    buttons->addStretch(1);
    // Apart from the others, as it empties the record.
    auto* clearing = new QHBoxLayout;
    clearing->addStretch(1);
    clearing->addWidget(btClear);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    // The stretch factor gives all extra height to the list.
    layout->addWidget(List, 1);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->addLayout(clearing);

    connect(btTake1, &QPushButton::clicked, this, Write(&TRecordWindow::TakeNumber, 0));
    connect(btTake2, &QPushButton::clicked, this, Write(&TRecordWindow::TakeNumber, 1));
    // TakeQuantity returns a string, so it fits neither Act nor Write and is wrapped in Dispatch
    // by hand; the name it returns is not needed here.
    connect(btQuantity, &QPushButton::clicked, this, [this] { Dispatch(this, [&] { TakeQuantity(); }); });
    connect(btEntry1, &QPushButton::clicked, this, Write(&TRecordWindow::WriteEntry, 0));
    connect(btEntry2, &QPushButton::clicked, this, Write(&TRecordWindow::WriteEntry, 1));
    connect(btSave, &QPushButton::clicked, this, Act(&TRecordWindow::SaveAs));
    connect(btPrint, &QPushButton::clicked, this, Act(&TRecordWindow::Print));
    connect(btPdf, &QPushButton::clicked, this, Act(&TRecordWindow::SavePdfAs));
    connect(btClear, &QPushButton::clicked, this, Act(&TRecordWindow::AskToClear));
    // textEdited comes only from the user's own editing, not from setText, so a refusal stays in
    // view until the text is next changed by hand.
    connect(edEntry, &QLineEdit::textEdited, lbEntryMessage, &QLabel::clear);
}

void TRecordWindow::MakeKeys()
{
    // The action is a template parameter because some keys pass a std::function and others a plain
    // lambda. The shortcut is the window's child and needs no other owner.
    const auto key = [this](const QKeySequence& sequence, auto action) {
        // The window's own keys act where the keyboard is in it, so that
        // beside other tools in one window each keeps its own.
        auto* shortcut = new QShortcut(sequence, this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, action);
    };
    key(QKeySequence(Qt::Key_Escape), [this] { close(); });
    // While the entry line has the focus, it claims the standard copy key for its own selected
    // text, so this shortcut acts from the rest of the window.
    key(QKeySequence::Copy, Act(&TRecordWindow::CopyText));
    key(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), Act(&TRecordWindow::CopyPlainText));
    key(QKeySequence(Qt::CTRL | Qt::Key_T), Act(&TRecordWindow::CopyTable));
    key(QKeySequence::Save, Act(&TRecordWindow::SaveAs));
    key(QKeySequence::Print, Act(&TRecordWindow::Print));
    key(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P), Act(&TRecordWindow::SavePdfAs));
    key(QKeySequence(Qt::CTRL | Qt::Key_Delete), Act(&TRecordWindow::AskToClear));
    // From the entry line its number goes in; from anywhere else, the
    // number chosen from the entry.
    for (const int panel : {0, 1})
        key(QKeySequence(Qt::CTRL | (panel == 0 ? Qt::Key_1 : Qt::Key_2)), [this, panel] {
            // The focus is read at each press, not when the key is made. Write only builds a
            // handler, and the trailing call runs it at once.
            Write(edEntry->hasFocus() ? &TRecordWindow::WriteEntry : &TRecordWindow::TakeNumber, panel)();
        });
}

void TRecordWindow::FollowTheRecord()
{
    // The signal carries the new and the old index; CurrentChanged takes neither and asks the list
    // for its current row.
    connect(List->selectionModel(), &QItemSelectionModel::currentChanged, this, &TRecordWindow::CurrentChanged);
    // A reset empties the selection model without a currentChanged signal. Without this connection
    // cbNumber would go on offering numbers of steps already cleared.
    connect(model_, &QAbstractItemModel::modelReset, this, &TRecordWindow::CurrentChanged);
    connect(model_, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int, int last) {
        // The newest entry comes into sight and offers its numbers; what the
        // learner chose to copy stays chosen.
        List->selectionModel()->setCurrentIndex(model_->index(last), QItemSelectionModel::NoUpdate);
        List->scrollToBottom();
    });
    // The log may hold steps from before the window was made; the newest of them starts as the
    // current one, without being selected.
    if (model_->rowCount() > 0)
        List->selectionModel()->setCurrentIndex(model_->index(model_->rowCount() - 1), QItemSelectionModel::NoUpdate);
    // Needed for an empty record, where no current row was set and no signal came: it turns the
    // take buttons off.
    CurrentChanged();
}

QList<qsizetype> TRecordWindow::ChosenRows() const
{
    QList<qsizetype> rows;
    // selectedRows() promises no order. Choosing row 5 and then row 2 must still copy 2 before 5,
    // hence the sort.
    for (const QModelIndex& index : List->selectionModel()->selectedRows()) rows << index.row();
    std::sort(rows.begin(), rows.end());
    // The current row does not count as chosen. A new entry becomes current without being
    // selected, so with nothing selected the copy still holds the whole record.
    if (rows.isEmpty())
        for (qsizetype row = 0; row < log_.Steps().size(); ++row) rows << row;
    return rows;
}

QString TRecordWindow::Text(Notation notation) const
{
    return RecordText(log_.Steps(), ChosenRows(), model_->Style(notation));
}

QString TRecordWindow::Table() const
{
    return TableText(log_.Steps(), ChosenRows(), model_->Style(), u'\t', QStringLiteral("\n"));
}

void TRecordWindow::CopyText()
{
    QApplication::clipboard()->setText(Text(Notation::Unicode));
}

void TRecordWindow::CopyPlainText()
{
    QApplication::clipboard()->setText(Text(Notation::Plain));
}

void TRecordWindow::CopyTable()
{
    QApplication::clipboard()->setText(Table());
}

// Takes every step whatever is selected, unlike the copies. The ending of the path alone decides
// between table and lines, in any letter case, so "record.CSV" is a table.
SaveOutcome TRecordWindow::SaveRecord(const QString& path) const
{
    QList<qsizetype> all;
    for (qsizetype row = 0; row < log_.Steps().size(); ++row) all << row;
    const RecordStyle style = model_->Style();
    QString text;
    if (path.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive)) {
        // As spreadsheets read it where they are: a semicolon where the comma
        // is the decimal separator.
        const QChar separator = style.separators.decimal == "," ? u';' : u',';
        // With a decimal comma a cell such as 91,0170 holds no separator and needs no quotes. The
        // lines end in CR LF on every system, as is usual for CSV.
        text = TableText(log_.Steps(), all, style, separator, QStringLiteral("\r\n"));
    } else {
#ifdef Q_OS_WIN
        // RecordText is turned to Windows line ends only here, for the file; the clipboard text
        // keeps plain line feeds.
        text = RecordText(log_.Steps(), all, style).replace(u'\n', QStringLiteral("\r\n"));
#else
        text = RecordText(log_.Steps(), all, style);
#endif
    }
    return WriteText(path, text);
}

// The document has no parent, so the caller owns it; both callers hold it in a unique_ptr. It
// always covers every step, and an empty record gives the title alone.
QTextDocument* TRecordWindow::Document() const
{
    auto* document = new QTextDocument;
    document->setDefaultFont(font());
    QTextCursor cursor(document);
    QTextCharFormat title;
    title.setFontWeight(QFont::Bold);
    // With a 10 point window font the title is 14 points.
    title.setFontPointSize(font().pointSizeF() * 1.4);
    cursor.insertText(windowTitle(), title);
    for (qsizetype row = 0; row < log_.Steps().size(); ++row) {
        // The new block comes before each entry, so the title keeps its own paragraph and no empty
        // one is left at the end.
        cursor.insertBlock();
        // The empty format is passed explicitly, because otherwise the text would go on in the
        // title's bold, larger letters.
        cursor.insertText(EntryText(log_.Steps(), row, model_->Style()), QTextCharFormat());
    }
    return document;
}

SaveOutcome TRecordWindow::SavePdf(const QString& path) const
{
    const std::unique_ptr<QTextDocument> document(Document());
    return WritePdf(path, windowTitle(), [&](QPagedPaintDevice& device) {
        // The document has no page size of its own, so print() breaks it into pages to fit the
        // device. It returns nothing, so the lambda has no failure to report and answers true.
        document->print(&device);
        return true;
    });
}

void TRecordWindow::SaveAs()
{
    const WindowWords& words = WordsFor(language_);
    // The namespace is spelled out because the member of the same name hides the free function.
    // The chosen kind is ignored, as SaveRecord goes by the path's ending.
    phasorix::SaveAs(this, language_, words.saveCaption, words.fileName, {FileKind::Text, FileKind::Table},
                     [this](const QString& path, FileKind) { return SaveRecord(path); });
}

void TRecordWindow::SavePdfAs()
{
    const WindowWords& words = WordsFor(language_);
    phasorix::SaveAs(this, language_, words.saveCaption, words.pdfName, {FileKind::Pdf},
                     [this](const QString& path, FileKind) { return SavePdf(path); });
}

void TRecordWindow::Print()
{
    const std::unique_ptr<QTextDocument> document(Document());
    // Qualified for the same reason as in SaveAs. The lambda refers to the local document, so the
    // printing has to be finished when this call returns.
    phasorix::Print(this, language_, windowTitle(), [&](QPagedPaintDevice& device) {
        document->print(&device);
        return true;
    });
}

void TRecordWindow::AskToClear()
{
    // With nothing to lose there is nothing to ask.
    if (log_.Steps().isEmpty()) return;
    QMessageBox box(QMessageBox::Question, Application()->Title(),
                    WordsFor(language_).askClear.arg(log_.Steps().size()), QMessageBox::Yes | QMessageBox::No, this);
    // Enter, pressed without reading, then keeps the record.
    box.setDefaultButton(QMessageBox::No);
    // Clearing goes through the log, whose signal resets the model, and the reset in turn empties
    // cbNumber and turns the take buttons off.
    if (box.exec() == QMessageBox::Yes) log_.ClearSteps();
}

// Works on the current row, not the selection. The Ctrl keys call it without regard to whether the
// buttons are enabled, so it checks for itself that there is a number to take.
bool TRecordWindow::TakeNumber(int panel)
{
    const QModelIndex current = List->currentIndex();
    if (!current.isValid() || cbNumber->currentIndex() < 0) return false;
    const WorkStep& step = log_.Steps().at(current.row());
    // The list is made afresh, and the position in cbNumber counts in it, so CurrentChanged must
    // add the items in this same order with none left out. The number's exact field texts are
    // used, not the formatted item.
    const QList<RecordedNumber> numbers = NumbersOf(step, model_->Style());
    if (cbNumber->currentIndex() >= numbers.size()) return false;
    const RecordedNumber& number = numbers.at(cbNumber->currentIndex());
    WorkStep how;
    how.put = PutSource::Step;
    // The source is named by the step's own number, not by its row in the list.
    how.from = step.number;
    return log_.PutNumber(std::size_t(panel), number.form, number.first, number.second, how);
}

// The window does not own the quantities, so they must outlive it or be withdrawn with a null
// pointer, which also turns the button off.
void TRecordWindow::SetQuantities(TQuantities* quantities)
{
    quantities_ = quantities;
    btQuantity->setEnabled(quantities_ && cbNumber->count() > 0);
}

QString TRecordWindow::TakeQuantity()
{
    const QModelIndex current = List->currentIndex();
    if (!quantities_ || !current.isValid() || cbNumber->currentIndex() < 0) return QString();
    const WorkStep& step = log_.Steps().at(current.row());
    const QList<RecordedNumber> numbers = NumbersOf(step, model_->Style());
    if (cbNumber->currentIndex() >= numbers.size()) return QString();
    const RecordedNumber& number = numbers.at(cbNumber->currentIndex());
    // Only the exponential form is told apart; every other value of PanelForm counts as algebraic.
    const NumberTexts texts{number.form == PanelForm::Exponential ? NumberForm::Exponential : NumberForm::Algebraic,
                            number.first.toStdString(), number.second.toStdString()};
    // A tool's value keeps its name and kind.
    ValueKind kind = ValueKind::None;
    QString proposed;
    // The value is found by comparing both field texts exactly. Results are searched before
    // inputs, so if both hold "100" and "0", the result's name is proposed. A match with an empty
    // name does not end the search.
    if (step.tool) {
        for (const QList<ToolValue>* values : {&step.tool->results, &step.tool->inputs})
            for (const ToolValue& value : *values)
                if (proposed.isEmpty() && value.first == number.first && value.second == number.second) {
                    proposed = value.name;
                    kind = value.kind;
                }
    }
    // The unit passed is the one the step was made with, not today's setting, because the
    // argument's text was written in it.
    return AskForQuantity(this, *quantities_, texts, step.degrees, kind, language_, proposed);
}

bool TRecordWindow::WriteEntry(int panel)
{
    const Separators separators = log_.Format().LocaleSeparators();
    // A number pasted from the record's own table may carry the apostrophe
    // the table put before a cell a spreadsheet would take for a formula
    // (and before it, marks a paste brought along).
    QString typed = QString::fromStdString(WithoutInvisibleFormatting(edEntry->text().toStdString()));
    // Leading spaces are skipped only to find the apostrophe, and one at most is removed: "
    // '−j40" becomes "  −j40".
    qsizetype start = 0;
    while (start < typed.size() && typed.at(start) == u' ') ++start;
    if (start < typed.size() && typed.at(start) == u'\'') typed.remove(start, 1);
    const EntryReading reading = ReadNumberEntry(typed.toStdString(), log_.Format().Degrees(), separators);
    const WindowWords& words = WordsFor(language_);
    if (!reading.Ok()) {
        const QString message = Refusal(reading, words, separators, log_.Format().Degrees());
        // The same message goes to the label for the eye and to the field's description for a
        // screen reader. The typed text is left as it is, to be corrected, and no panel is
        // written.
        lbEntryMessage->setText(message);
        edEntry->setAccessibleDescription(message);
        return false;
    }
    lbEntryMessage->clear();
    // Otherwise a screen reader would still read out the last refusal for a number that was
    // accepted.
    edEntry->setAccessibleDescription(QString());
    WorkStep how;
    how.put = PutSource::EntryLine;
    // As it reads: the marks a paste brought along would turn the record's line.
    how.typed = QString::fromStdString(WithoutInvisibleFormatting(edEntry->text().toStdString()));
    // The reading and the log name the two forms by different enumerations; anything not
    // exponential is passed on as algebraic.
    const PanelForm form =
        reading.number.form == NumberForm::Exponential ? PanelForm::Exponential : PanelForm::Algebraic;
    return log_.PutNumber(std::size_t(panel), form, QString::fromStdString(reading.number.first),
                          QString::fromStdString(reading.number.second), how);
}

// Rebuilds what the current entry offers, from nothing each time, so calling it twice does no
// harm. Without a current row the box stays empty and the three buttons go off.
void TRecordWindow::CurrentChanged()
{
    cbNumber->clear();
    const QModelIndex current = List->currentIndex();
    if (current.isValid() && current.row() < log_.Steps().size()) {
        const WorkStep& step = log_.Steps().at(current.row());
        const RecordStyle style = model_->Style();
        // The first item added to an empty box becomes its current one, and NumbersOf puts the
        // result first, so the result is what a take button uses unless the user chooses another.
        for (const RecordedNumber& number : NumbersOf(step, style))
            cbNumber->addItem(number.label + QStringLiteral(": ") + NumberText(number, step.degrees, style));
    }
    // An entry can offer no number, as after a fault that wrote none; the buttons are then off
    // though a row is current.
    btTake1->setEnabled(cbNumber->count() > 0);
    btTake2->setEnabled(cbNumber->count() > 0);
    btQuantity->setEnabled(quantities_ && cbNumber->count() > 0);
}

}  // namespace phasorix
