// Every file the companions save, saved as the learner saves it (the window's
// key or button, the real file dialog, the real boxes) where a laptop's
// faults meet it: a read-only folder, a full file system, a file open in
// another program (on Windows), and over an older file where all is well.
// A failure must keep the older file byte for byte, leave no partial file,
// say why in the program's words and then the system's, and offer the same
// path again.
//
// On Linux the faults are real file systems: the test runs in a user and
// mount namespace of its own (made before anything else starts), with a
// small tmpfs filled to the last page and a read-only bind mount of a
// writable folder. Root passes every permission check but a read-only
// mount's, so a folder's mode bits would prove nothing. Under Wine the
// read-only case is Windows' own: the older file's read-only attribute.
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QToolButton>

#include <deque>
#include <functional>

#include "OpenTools.h"
#include "DiagramWindow.h"
#include "HelpWindow.h"
#include "Paper.h"
#include "RecordWindow.h"
#include "UiTest.h"

#if PHASORIX_PRINTING
#include <QPrintDialog>
#endif

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>
#endif

using namespace phasorix;
using namespace phasorix::test;

namespace {

// The folders the faults are made in: `writable` and `readOnly` are one
// folder (a write through the first shows in the second, which refuses
// every write), `full` a file system with no page left.
struct Folders {
    QString writable, readOnly, full;
    bool faults = false;  // whether the read-only and full folders are real
};

Folders& TheFolders()
{
    static Folders folders;
    return folders;
}

#ifndef Q_OS_WIN
bool WriteProcFile(const char* path, const QByteArray& text)
{
    const int descriptor = open(path, O_WRONLY);
    if (descriptor < 0) return false;
    const bool written = write(descriptor, text.constData(), size_t(text.size())) == text.size();
    close(descriptor);
    return written;
}
#endif

// Makes the folders; on Linux, before any thread starts (a process with
// threads may not enter a new user namespace).
void MakeFolders(const QString& base)
{
    Folders& folders = TheFolders();
    folders.writable = base + QStringLiteral("/writable");
    folders.readOnly = base + QStringLiteral("/read-only");
    folders.full = base + QStringLiteral("/full");
    for (const QString& folder : {folders.writable, folders.readOnly, folders.full}) QDir().mkpath(folder);
#ifndef Q_OS_WIN
    const QByteArray uid = QByteArray::number(uint(getuid())), gid = QByteArray::number(uint(getgid()));
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return;
    if (!WriteProcFile("/proc/self/setgroups", "deny") || !WriteProcFile("/proc/self/uid_map", "0 " + uid + " 1") ||
        !WriteProcFile("/proc/self/gid_map", "0 " + gid + " 1"))
        return;
    const QByteArray writable = QFile::encodeName(folders.writable), readOnly = QFile::encodeName(folders.readOnly),
                     full = QFile::encodeName(folders.full);
    folders.faults = mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                     mount("tmpfs", full.constData(), "tmpfs", 0, "size=512k") == 0 &&
                     mount(writable.constData(), readOnly.constData(), nullptr, MS_BIND, nullptr) == 0 &&
                     mount(nullptr, readOnly.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
#endif
}

// Fills the file system of `folder` to its last page with a file of its own.
void Fill(const QString& folder)
{
    QFile filler(folder + QStringLiteral("/filler"));
    QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray page(4096, 'x');
    while (filler.write(page) == page.size()) {}
    filler.close();
    // What a page cannot take, a byte may.
    QVERIFY(filler.open(QIODevice::Append | QIODevice::Unbuffered));
    while (filler.write("x", 1) == 1) {}
}

QStringList FilesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// The learner at the keyboard: answers each dialog and box that opens, in
// turn, with the next of its steps, and notes every box's text.
class Learner : public QObject {
public:
    using Step = std::function<void(QWidget*)>;

    Learner()
    {
        connect(&timer_, &QTimer::timeout, this, &Learner::Poll);
        timer_.start(10);
    }

    void Then(Step step) { steps_.push_back(std::move(step)); }
    bool Done() const { return steps_.empty(); }

    QStringList boxes;

private:
    void Poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || modal->property("answered").toBool()) return;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            box->setProperty("answered", true);
            // Qt's own "replace it?" says yes; a box of the program's is read and closed.
            QAbstractButton* button = box->button(QMessageBox::Yes);
            if (!button) {
                boxes << box->text();
                button = box->button(QMessageBox::Ok);
            }
            Later([button] { QTest::mouseClick(button, Qt::LeftButton); });
            return;
        }
        if (steps_.empty()) return;
        modal->setProperty("answered", true);
        const Step step = steps_.front();
        steps_.pop_front();
        Later([step, modal] { step(modal); });
    }

    // What a step does may open the next dialog, whose event loop must still
    // see this timer: Qt delivers no timer again while its handler runs.
    void Later(std::function<void()> action)
    {
        QMetaObject::invokeMethod(this, std::move(action), Qt::QueuedConnection);
    }

    std::deque<Step> steps_;
    QTimer timer_;
};

// Types `text` key by key, Cyrillic included (which QTest::keyClicks takes
// in ASCII alone).
void TypeText(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Types `path` into the file dialog and presses Enter, as a learner does.
Learner::Step TypePath(const QString& path)
{
    return [path](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        QVERIFY2(dialog, qPrintable(modal->metaObject()->className()));
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        name->setFocus();
        name->selectAll();
        TypeText(name, QDir::toNativeSeparators(path));
        QTest::keyClick(name, Qt::Key_Return);
    };
}

// Notes the path the file dialog offers, then cancels it.
Learner::Step NoteOfferAndCancel(QString* offered)
{
    return [offered](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        QVERIFY2(dialog, qPrintable(modal->metaObject()->className()));
        *offered = dialog->selectedFiles().value(0);
        dialog->reject();
    };
}

#if PHASORIX_PRINTING
// Qt's own print dialog told to print to the PDF file `path`.
Learner::Step PrintToFile(const QString& path)
{
    return [path](QWidget* modal) {
        auto* dialog = qobject_cast<QPrintDialog*>(modal);
        QVERIFY2(dialog, qPrintable(modal->metaObject()->className()));
        auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
        QVERIFY(printers);
        // The last entry is Qt's "Print to File (PDF)".
        printers->setCurrentIndex(printers->count() - 1);
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
        QVERIFY(name);
        QTRY_VERIFY(name->isEnabled());
        name->clear();
        TypeText(name, path);
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        QVERIFY(buttons);
        QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    };
}
#endif

// Where a save goes and how it is started.
enum class Start { RecordSave, RecordPdf, DiagramSave, GuidePdf, PrintRecord, PrintDiagram, PrintGuide };
enum class Fault { None, ReadOnly, Full, FullNoOlder, InUse };

}  // namespace

class TPaperTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        OpenWindows();
        DoAll({"1.edReal=30", "1.edImg=40", "2.edAbs=5", "press Frame31.Button1", "press 3.Button2"});
        QVERIFY(!WorkLog()->Steps().isEmpty());
        record_ = std::make_unique<TRecordWindow>(*WorkLog(), QStringLiteral("ru"));
        record_->show();
        ShowDiagramWindow();
        ShowHelpWindow();
        HelpWindow()->ShowGuide(QStringLiteral("ru"));
        for (QWidget* window : {static_cast<QWidget*>(record_.get()), static_cast<QWidget*>(DiagramWindow()),
                                static_cast<QWidget*>(HelpWindow())})
            QVERIFY(QTest::qWaitForWindowExposed(window));
    }

    void cleanupTestCase()
    {
        record_.reset();
        DestroyWindows();
    }

    // The full file system gets its room back for the next row.
    void cleanup()
    {
        QDirIterator fillers(TheFolders().full, {QStringLiteral("filler")}, QDir::Files, QDirIterator::Subdirectories);
        while (fillers.hasNext()) QFile::remove(fillers.next());
    }

    void savesWholeOrNotAtAll_data()
    {
        QTest::addColumn<Start>("start");
        QTest::addColumn<QString>("name");
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QByteArray>("signature");  // how the new file starts
        struct Path {
            const char* row;
            Start start;
            const char* name;
            QByteArray signature;
        };
        QList<Path> paths = {
            {"record txt", Start::RecordSave, "журнал.txt", "\xEF\xBB\xBF"},
            {"record csv", Start::RecordSave, "журнал.csv", "\xEF\xBB\xBF"},
            {"record pdf", Start::RecordPdf, "журнал.pdf", "%PDF-"},
            {"diagram png", Start::DiagramSave, "diagram.png", "\x89PNG\r\n\x1a\n"},
            {"diagram svg", Start::DiagramSave, "diagram.svg", "<?xml"},
            {"diagram pdf", Start::DiagramSave, "diagram.pdf", "%PDF-"},
            {"guide pdf", Start::GuidePdf, "руководство.pdf", "%PDF-"},
        };
#if PHASORIX_PRINTING && !defined(Q_OS_WIN)
        // Qt's own print dialog printing to a file; Windows' dialog hands
        // its file to the spooler, outside the program.
        paths += {
            {"print record to file", Start::PrintRecord, "printed-record.pdf", "%PDF-"},
            {"print diagram to file", Start::PrintDiagram, "printed-diagram.pdf", "%PDF-"},
            {"print guide to file", Start::PrintGuide, "printed-guide.pdf", "%PDF-"},
        };
#endif
        for (const Path& path : paths) {
            [[maybe_unused]] const bool printing = path.start >= Start::PrintRecord;
            QList<std::pair<const char*, Fault>> faults = {{"over an older file", Fault::None}};
#ifdef Q_OS_WIN
            faults += {{"read-only", Fault::ReadOnly}, {"open in another program", Fault::InUse}};
#else
            // Qt's print dialog itself refuses a file it may not write.
            if (!printing) faults += {{"read-only", Fault::ReadOnly}};
            faults += {{"full", Fault::Full}, {"full, no older file", Fault::FullNoOlder}};
#endif
            for (const auto& [what, fault] : faults)
                QTest::addRow("%s, %s", path.row, what)
                    << path.start << QString::fromUtf8(path.name) << fault << path.signature;
        }
    }

    void savesWholeOrNotAtAll()
    {
        QFETCH(Start, start);
        QFETCH(QString, name);
        QFETCH(Fault, fault);
        QFETCH(QByteArray, signature);
        const Folders& folders = TheFolders();
#ifndef Q_OS_WIN
        if (fault != Fault::None && !folders.faults)
            QSKIP("no user and mount namespace here: no read-only mount or small file system to save into");
#endif
        // Each row in a folder of its own, so what is left there is this row's.
        const QString row = QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-').remove(u',');
        QString folder, older;
        switch (fault) {
        case Fault::Full:
        case Fault::FullNoOlder: folder = folders.full + u'/' + row; break;
        default: folder = folders.writable + u'/' + row; break;
        }
        QVERIFY(QDir().mkpath(folder));
        const QByteArray olderBytes = "the older file, which a failed save must keep\n";
        if (fault != Fault::FullNoOlder) {
            QFile file(folder + u'/' + name);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(olderBytes);
        }
        const QStringList before = FilesIn(folder);
        if (fault == Fault::Full || fault == Fault::FullNoOlder) Fill(folder);
        QString path = folder + u'/' + name;
        // Saved through the read-only view of the same folder.
        if (fault == Fault::ReadOnly) {
#ifdef Q_OS_WIN
            QVERIFY(SetFileAttributesW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(path).utf16()),
                                       FILE_ATTRIBUTE_READONLY));
#else
            path = folders.readOnly + u'/' + row + u'/' + name;
#endif
        }
#ifdef Q_OS_WIN
        // A spreadsheet holds the file it shows open, sharing it for reading alone.
        HANDLE held = INVALID_HANDLE_VALUE;
        if (fault == Fault::InUse) {
            held = CreateFileW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(path).utf16()), GENERIC_READ,
                               FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
            QVERIFY(held != INVALID_HANDLE_VALUE);
        }
        const auto release = qScopeGuard([&] {
            if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
            SetFileAttributesW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(path).utf16()),
                               FILE_ATTRIBUTE_NORMAL);
        });
#endif

        Learner learner;
        QString offered;
        const bool printing = start >= Start::PrintRecord;
#if PHASORIX_PRINTING
        learner.Then(printing ? PrintToFile(path) : TypePath(path));
#else
        learner.Then(TypePath(path));
#endif
        const bool fails = fault != Fault::None;
        if (fails && !printing) learner.Then(NoteOfferAndCancel(&offered));
        // The diagram saves and prints by its keys, which work where the
        // keyboard is in it: F2 brings it forward with the keyboard.
        if (start == Start::DiagramSave || start == Start::PrintDiagram) {
            ShowDiagramWindow();
            QVERIFY(WaitUntilActive(DiagramWindow()));
            QVERIFY(DiagramWindow()->isAncestorOf(QApplication::focusWidget()));
        }
        switch (start) {
        case Start::RecordSave: QTest::mouseClick(record_->btSave, Qt::LeftButton); break;
        case Start::RecordPdf: QTest::mouseClick(record_->btPdf, Qt::LeftButton); break;
        case Start::DiagramSave: QTest::keyClick(DiagramWindow(), Qt::Key_S, Qt::ControlModifier); break;
        case Start::GuidePdf: QTest::mouseClick(HelpWindow()->btPdf, Qt::LeftButton); break;
        case Start::PrintRecord: QTest::mouseClick(record_->btPrint, Qt::LeftButton); break;
        case Start::PrintDiagram: QTest::keyClick(DiagramWindow(), Qt::Key_P, Qt::ControlModifier); break;
        case Start::PrintGuide: QTest::mouseClick(HelpWindow()->btPrint, Qt::LeftButton); break;
        }
        QTRY_VERIFY(learner.Done());
        if (QTest::currentTestFailed()) return;

        const QString folderSeen = QFileInfo(path).absolutePath();
        QStringList left = FilesIn(folder);
        left.removeAll(QStringLiteral("filler"));
        if (!fails) {
            QVERIFY2(learner.boxes.isEmpty(), qPrintable(learner.boxes.join(u'\n')));
            const QByteArray saved = Read(path);
            QVERIFY2(saved.startsWith(signature), saved.left(16).toHex().constData());
            QCOMPARE(left, before);
            return;
        }
        // The older file byte for byte, and nothing beside it.
        QCOMPARE(left, before);
        if (fault != Fault::FullNoOlder) QCOMPARE(Read(folder + u'/' + name), olderBytes);
        QCOMPARE(FilesIn(folderSeen).filter(QStringLiteral("phasorix")), QStringList());
        // The box: what failed, why, and the system's words.
        QCOMPARE(learner.boxes.size(), 1);
        const QString box = learner.boxes.constFirst();
        const bool russian = start == Start::RecordSave || start == Start::RecordPdf || start == Start::GuidePdf ||
                             start == Start::PrintRecord || start == Start::PrintGuide;
        QString cause;
        switch (fault) {
        case Fault::ReadOnly:
            cause = russian ? QStringLiteral("Папка или файл только для чтения") : QStringLiteral("read-only");
            break;
        case Fault::Full:
        case Fault::FullNoOlder:
            cause = russian ? QStringLiteral("На диске не осталось места") : QStringLiteral("no space left on the disk");
            break;
        case Fault::InUse:
            cause = russian ? QStringLiteral("Файл открыт в другой программе")
                            : QStringLiteral("open in another program");
            break;
        case Fault::None: break;
        }
        QVERIFY2(box.contains(cause), qPrintable(box));
        QVERIFY2(box.contains(QDir::toNativeSeparators(path)), qPrintable(box));
        const QString system = russian ? QStringLiteral("Система сообщает: ") : QStringLiteral("The system says: ");
        QVERIFY2(box.contains(system) && !box.endsWith(system), qPrintable(box));
        const QString kept = russian ? QStringLiteral("Прежний файл остался как был.")
                                     : QStringLiteral("The older file is as it was.");
        QCOMPARE(box.contains(kept), fault != Fault::FullNoOlder);
        // The dialog again, at the same place.
        if (!printing) QCOMPARE(QDir::toNativeSeparators(offered), QDir::toNativeSeparators(path));
    }

    // The causes as the system reports them, without a window: a folder that
    // is not there is none of the three, so its box has the system's words alone.
    void noFolderIsNoneOfTheCauses()
    {
        const SaveOutcome outcome = WriteText(QStringLiteral("/no/such/folder/record.txt"), QStringLiteral("x"));
        QVERIFY(!outcome);
        QCOMPARE(outcome.cause, SaveCause::Unknown);
        QVERIFY(!outcome.systemWords.isEmpty());
        const QString text = FailureText(QStringLiteral("/no/such/folder/record.txt"), outcome, QStringLiteral("en"));
        QCOMPARE(text, QStringLiteral("Could not save the file %1.\n\nThe system says: %2")
                           .arg(QDir::toNativeSeparators(QStringLiteral("/no/such/folder/record.txt")),
                                outcome.systemWords));
    }

    // A name typed without a suffix takes the kind chosen; one with the
    // suffix of another kind offered is saved as that kind.
    void suffixes_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<FileKind>("chosen");
        QTest::addColumn<QString>("path");
        QTest::addColumn<FileKind>("kind");
        QTest::newRow("none") << "a/report" << FileKind::Text << "a/report.txt" << FileKind::Text;
        QTest::newRow("another kind's") << "a/report.CSV" << FileKind::Text << "a/report.CSV" << FileKind::Table;
        QTest::newRow("a dot in the name") << "a/report.v2" << FileKind::Table << "a/report.v2.csv" << FileKind::Table;
        QTest::newRow("a kind not offered") << "a/report.pdf" << FileKind::Text << "a/report.pdf.txt"
                                            << FileKind::Text;
    }

    void suffixes()
    {
        QFETCH(QString, typed);
        QFETCH(FileKind, chosen);
        QFETCH(QString, path);
        QFETCH(FileKind, kind);
        FileKind saved = FileKind::Svg;
        QCOMPARE(WithSuffix(typed, chosen, {FileKind::Text, FileKind::Table}, &saved), path);
        QCOMPARE(saved, kind);
    }

#if PHASORIX_PRINTING && !defined(Q_OS_WIN)
    // Qt's own print dialog says what it prints: the document's name.
    void printDialogTitleIsTheDocument()
    {
        QString title;
        Learner learner;
        learner.Then([&](QWidget* modal) {
            title = modal->windowTitle();
            qobject_cast<QDialog*>(modal)->reject();
        });
        QTest::mouseClick(HelpWindow()->btPrint, Qt::LeftButton);
        QTRY_VERIFY(learner.Done());
        QCOMPARE(title, HelpWindow()->windowTitle());
    }
#endif

private:
    std::unique_ptr<TRecordWindow> record_;
};


int main(int argc, char** argv)
{
    // The folders first, while the process is one thread.
    const QTemporaryDir base;
    if (!base.isValid()) return 1;
    MakeFolders(base.path());
    int failures = 0;
    {
        const auto application = phasorix::StartApplication(argc, argv);
        TPaperTest test;
        failures = phasorix::test::RunGuarded(test, argc, argv);
    }
#ifndef Q_OS_WIN
    // The temporary folder goes whole only once nothing is mounted in it.
    if (TheFolders().faults)
        for (const QString& folder : {TheFolders().readOnly, TheFolders().full})
            umount2(QFile::encodeName(folder).constData(), MNT_DETACH);
#endif
    return failures;
}

#include "PaperTest.moc"
