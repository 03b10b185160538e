/*
 * Asks where to save a document, has the caller's writer put it there, and words the result in
 * Russian or English. SaveAs drives the rest: StartingPlace gives the first folder, WithSuffix
 * settles the path and the kind from the name typed, and FailureText explains a failed write
 * before the dialog opens again. The folder of the last successful save is the only state kept
 * between calls, and it lasts as long as the process. Every text comes from one of two constant
 * tables picked by language code.
 */
#include "Paper.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QStringList>

#include <array>

#include "Application.h"

namespace phasorix {

namespace {

// The paper's words in one language.
struct PaperWords {
    // FilterOf uses the enum's value as the index, so the entries must stand in the order of
    // FileKind's values; at() throws for a value of 6 or more.
    std::array<const char16_t*, 6> filters;  // by FileKind
    const char16_t* saveFailed;              // "%1": the file
    const char16_t* noSpace;
    const char16_t* noRights;
    const char16_t* inUse;
    const char16_t* olderKept;
    const char16_t* systemSays;  // "%1": the system's own words
    const char16_t* printFailed; // "%1": the document
};

// Filled by position: a sentence added to PaperWords needs its place in both tables, in the order
// of the fields.
constexpr PaperWords kRussian = {
    {u"Текст (*.txt)", u"Таблица CSV (*.csv)", u"Документ PDF (*.pdf)", u"Рисунок PNG (*.png)",
     u"Рисунок SVG (*.svg)", u"Задача Phasorix (*.phasorix)"},
    u"Не удалось сохранить файл %1.",
    u"На диске не осталось места: освободите место или сохраните файл на другой диск.",
    u"Папка или файл только для чтения, или у вас нет прав на запись в эту папку: сохраните файл в другую папку.",
    u"Файл открыт в другой программе (например, в электронной таблице): закройте его там и сохраните снова.",
    u"Прежний файл остался как был.",
    u"Система сообщает: %1",
    u"Не удалось напечатать «%1».",
};

constexpr PaperWords kEnglish = {
    {u"Text (*.txt)", u"CSV table (*.csv)", u"PDF document (*.pdf)", u"PNG picture (*.png)",
     u"SVG picture (*.svg)", u"Phasorix task (*.phasorix)"},
    u"Could not save the file %1.",
    u"There is no space left on the disk: make room, or save the file on another disk.",
    u"The folder or the file is read-only, or you have no rights to write in this folder: save the file in "
    u"another folder.",
    u"The file is open in another program (a spreadsheet, say): close it there and save again.",
    u"The older file is as it was.",
    u"The system says: %1",
    u"Could not print “%1”.",
};

const PaperWords& WordsFor(const QString& language)
{
    // Any code but exactly "ru" gets English, an empty one included.
    return language == u"ru" ? kRussian : kEnglish;
}

QString Text(const char16_t* text)
{
    return QString::fromUtf16(text);
}

// Where "Save as" starts: the folder saved into last in this run, else the
// user's documents.
QString& LastFolder()
{
    // Handed out by reference, so SaveAs can assign to it; empty until the first successful save.
    static QString folder;
    return folder;
}

QString StartingPlace(const QString& suggested)
{
    // A full path keeps its own folder, whatever was saved into last.
    if (QFileInfo(suggested).isAbsolute()) return suggested;
    QString folder = LastFolder();
    if (folder.isEmpty()) folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The remembered folder may have been removed or unplugged since.
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = QDir::currentPath();
    return QDir(folder).filePath(suggested);
}

}  // namespace

QString PaperLanguage(const QLocale& locale)
{
    // The list is in the user's order of preference, so the first language known here wins:
    // German, Russian, English gives "ru".
    for (const QString& language : locale.uiLanguages()) {
        if (language.startsWith(QLatin1String("ru"))) return QStringLiteral("ru");
        if (language.startsWith(QLatin1String("en"))) return QStringLiteral("en");
    }
    return QStringLiteral("en");
}

QString FilterOf(FileKind kind, const QString& language)
{
    return Text(WordsFor(language).filters.at(std::size_t(kind)));
}

QString SuffixOf(FileKind kind)
{
    switch (kind) {
    case FileKind::Text: return QStringLiteral("txt");
    case FileKind::Table: return QStringLiteral("csv");
    case FileKind::Pdf: return QStringLiteral("pdf");
    case FileKind::Png: return QStringLiteral("png");
    case FileKind::Svg: return QStringLiteral("svg");
    case FileKind::Task: return QStringLiteral("phasorix");
    }
    return {};
}

QString WithSuffix(const QString& path, FileKind chosen, const QList<FileKind>& kinds, FileKind* kind)
{
    // Only what follows the last dot counts. With Text and Table offered and Table chosen,
    // "net.v2" becomes "net.v2.csv", "net.TXT" stays as typed and is written as Text, and
    // "net.png" becomes "net.png.csv".
    const QString suffix = QFileInfo(path).suffix();
    for (const FileKind candidate : kinds)
        if (suffix.compare(SuffixOf(candidate), Qt::CaseInsensitive) == 0) {
            if (kind) *kind = candidate;
            return path;
        }
    if (kind) *kind = chosen;
    return path + u'.' + SuffixOf(chosen);
}

QString FailureText(const QString& path, const SaveOutcome& outcome, const QString& language)
{
    const PaperWords& words = WordsFor(language);
    QString text = Text(words.saveFailed).arg(QDir::toNativeSeparators(path));
    switch (outcome.cause) {
    case SaveCause::NoSpace: text += u' ' + Text(words.noSpace); break;
    case SaveCause::NoRights: text += u' ' + Text(words.noRights); break;
    case SaveCause::InUse: text += u' ' + Text(words.inUse); break;
    // No advice fits these; the system's words, if there are any, are all the reader gets.
    case SaveCause::None:
    case SaveCause::Unknown: break;
    }
    // What stands at the path after a failed save is the older file, untouched.
    if (QFileInfo::exists(path)) text += u' ' + Text(words.olderKept);
    if (!outcome.systemWords.isEmpty()) text += QStringLiteral("\n\n") + Text(words.systemSays).arg(outcome.systemWords);
    return text;
}

bool SaveAs(QWidget* parent, const QString& language, const QString& caption, const QString& suggested,
            const QList<FileKind>& kinds, const KindWriter& write)
{
    // Runs parallel to `kinds`: a filter's index here is its kind's index there.
    QStringList filters;
    for (const FileKind kind : kinds) filters << FilterOf(kind, language);
    QString place = StartingPlace(suggested);
    FileKind chosen = kinds.value(0, FileKind::Text);
    // Left only by a cancelled dialog or a successful write.
    for (;;) {
        QFileDialog dialog(parent, caption);
        dialog.setObjectName(QStringLiteral("SaveAsDialog"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setNameFilters(filters);
        dialog.selectNameFilter(FilterOf(chosen, language));
        // A name typed without a suffix gets the chosen kind's before the
        // dialog asks whether to replace a file of that name.
        dialog.setDefaultSuffix(SuffixOf(chosen));
        // The default suffix has to follow the filter. If it stayed "txt" after a switch to PDF,
        // "net" would come back as "net.txt", and WithSuffix would take that suffix as the user's
        // wish and write Text.
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& filter) {
            const qsizetype index = filters.indexOf(filter);
            if (index >= 0) dialog.setDefaultSuffix(SuffixOf(kinds.at(index)));
        });
        dialog.setDirectory(QFileInfo(place).absolutePath());
        dialog.selectFile(QFileInfo(place).fileName());
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
        const qsizetype index = filters.indexOf(dialog.selectedNameFilter());
        if (index >= 0) chosen = kinds.at(index);
        FileKind kind = chosen;
        const QString path = WithSuffix(dialog.selectedFiles().constFirst(), chosen, kinds, &kind);
        const SaveOutcome outcome = write(path, kind);
        if (outcome) {
            // Remembered only after a write that worked, so a folder that refused the file is not
            // where the next save starts.
            LastFolder() = QFileInfo(path).absolutePath();
            return true;
        }
        Application()->ShowBox(FailureText(path, outcome, language), QMessageBox::Warning, parent);
        // The same place again: the learner frees the room, closes the
        // spreadsheet or picks another folder from there.
        place = path;
        // The kind really written, which the suffix may have decided: "net.csv" typed under the
        // PDF filter reopens the dialog on CSV.
        chosen = kind;
    }
}

QString PrintFailureText(const QString& document, const QString& language)
{
    return Text(WordsFor(language).printFailed).arg(document);
}

}  // namespace phasorix
