#include "SaveFile.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QPagedPaintDevice>
#include <QPdfWriter>
#include <QSaveFile>
#include <QStorageInfo>
#include <QStringConverter>
#include <QTextStream>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <cstdlib>
#include <unistd.h>
#endif

namespace phasorix {

namespace {

// A folder with less room than this beyond what the save had written when
// it failed is taken for full: the writer had filled it, and the file
// system's own blocks and the writer's buffer take their share.
constexpr qint64 kRoomToSpare = 256 * 1024;

SaveCause CauseOfError(
#ifdef Q_OS_WIN
    DWORD error
#else
    int error
#endif
)
{
#ifdef Q_OS_WIN
    switch (error) {
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE: return SaveCause::InUse;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT: return SaveCause::NoRights;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return SaveCause::NoSpace;
    default: return SaveCause::Unknown;
    }
#else
    switch (error) {
    case EACCES:
    case EPERM:
    case EROFS: return SaveCause::NoRights;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return SaveCause::NoSpace;
    case ETXTBSY: return SaveCause::InUse;
    default: return SaveCause::Unknown;
    }
#endif
}

// Whether a new file can be made in `folder`: the cause where it cannot.
SaveCause ProbeFolder(const QString& folder)
{
#ifdef Q_OS_WIN
    static int probes = 0;
    const QString probe = QDir::toNativeSeparators(
        folder + QStringLiteral("/.phasorix-probe-%1-%2").arg(GetCurrentProcessId()).arg(++probes));
    const HANDLE handle = CreateFileW(reinterpret_cast<const wchar_t*>(probe.utf16()), GENERIC_WRITE, 0, nullptr,
                                      CREATE_NEW, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return CauseOfError(GetLastError());
    CloseHandle(handle);
    return SaveCause::None;
#else
    QByteArray probe = QFile::encodeName(folder + QStringLiteral("/.phasorix-probe-XXXXXX"));
    const int descriptor = mkstemp(probe.data());
    if (descriptor < 0) return CauseOfError(errno);
    close(descriptor);
    unlink(probe.constData());
    return SaveCause::None;
#endif
}

// Ends a save: the file replaces the older one only where the writer and
// the file both report every byte written.
SaveOutcome Finish(QSaveFile& file, bool written, const QString& writerWords, bool mustHoldBytes = false)
{
    const QString path = file.fileName();
    const qint64 bytes = file.pos();
    if (written && mustHoldBytes && bytes == 0) written = false;
    // The last bytes wait in the file's buffer. QSaveFile::commit writes
    // them out as it closes the file but takes no notice when that fails (a
    // disk that fills in the last 16 KB would be committed cut short), so
    // they are flushed here, where a failure shows.
    if (written && !file.flush()) written = false;
    if (written && file.error() == QFileDevice::NoError && file.commit()) return {};
    // The file's own words where it failed, else the writer's (a file that
    // took every byte but the writer stopped).
    QString words = file.error() != QFileDevice::NoError ? file.errorString() : writerWords;
    if (file.isOpen()) file.cancelWriting();  // the temporary file goes with it, unread
    const SaveCause cause = CauseOfFailure(path, bytes);
    if (words.isEmpty()) words = QFileDevice::tr("Unknown error");
    return {cause, words};
}

SaveOutcome OpenFailed(QSaveFile& file)
{
    return {CauseOfFailure(file.fileName(), 0), file.errorString()};
}

}  // namespace

SaveCause CauseOfFailure(const QString& path, qint64 bytes)
{
    const QFileInfo info(path);
#ifdef Q_OS_WIN
    if (info.exists()) {
        // Opened as the save replaces it (written, then its name taken by
        // the new file): another program holding it open, as a spreadsheet
        // holds a .csv, refuses the sharing.
        const QString native = QDir::toNativeSeparators(info.absoluteFilePath());
        const HANDLE handle = CreateFileW(reinterpret_cast<const wchar_t*>(native.utf16()), GENERIC_WRITE | DELETE,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            const SaveCause cause = CauseOfError(GetLastError());
            if (cause != SaveCause::Unknown) return cause;
        } else {
            CloseHandle(handle);
        }
    }
#endif
    if (info.exists() && !info.isWritable()) return SaveCause::NoRights;
    const QString folder = info.absolutePath();
    if (!QFileInfo(folder).isDir()) return SaveCause::Unknown;
    const SaveCause probe = ProbeFolder(folder);
    if (probe != SaveCause::None) return probe;
    const QStorageInfo storage(folder);
    if (storage.isValid() && storage.isReady() && storage.bytesAvailable() < bytes + kRoomToSpare)
        return SaveCause::NoSpace;
    return SaveCause::Unknown;
}

SaveOutcome WriteBytes(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return OpenFailed(file);
    const bool written = file.write(bytes) == bytes.size();
    return Finish(file, written, QString());
}

SaveOutcome WriteText(const QString& path, const QString& text)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return OpenFailed(file);
    QTextStream stream(&file);
    stream.setEncoding(QStringConverter::Utf8);
    stream.setGenerateByteOrderMark(true);
    stream << text;
    stream.flush();
    return Finish(file, stream.status() == QTextStream::Ok, QString());
}

SaveOutcome WriteImage(const QString& path, const QImage& image, const char* format)
{
    // The picture is encoded in memory, then written: Qt's PNG writer leaves
    // libpng by a long jump when its device fails (a disk filling up), which
    // loses the image copy it was writing from.
    QBuffer encoded;
    encoded.open(QIODevice::WriteOnly);
    QImageWriter writer(&encoded, format);
    if (!writer.write(image) || encoded.data().isEmpty()) return {SaveCause::Unknown, writer.errorString()};
    return WriteBytes(path, encoded.data());
}

SaveOutcome WritePdf(const QString& path, const QString& title, const std::function<bool(QPagedPaintDevice&)>& paint,
                     const std::optional<QPageLayout>& layout, int dotsPerInch)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return OpenFailed(file);
    bool written = false;
    {
        // The writer ends its document as it goes, before the file is committed.
        QPdfWriter pdf(&file);
        pdf.setTitle(title);
        pdf.setCreator(QStringLiteral("Phasorix"));
        pdf.setResolution(dotsPerInch);
        if (layout) pdf.setPageLayout(*layout);
        written = paint(pdf);
    }
    return Finish(file, written, QString(), true);
}

}  // namespace phasorix
