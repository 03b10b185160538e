// Files written whole or not at all. Every file the program writes goes
// through one of these writers into a QSaveFile beside its place, which
// replaces the older file only once the writer and the file both say that
// all of it was written: a failed save leaves the older file byte for byte
// and no partial file. A failure says why, as far as the system lets the
// program find out, and in the system's own words.
#pragma once

#include <QImage>
#include <QPageLayout>
#include <QString>

#include <functional>
#include <optional>

class QByteArray;
class QPagedPaintDevice;

namespace phasorix {

// Why a save failed, in the terms a learner can act on.
enum class SaveCause {
    None,      // saved
    NoSpace,   // the disk (or the folder's file system) is full
    NoRights,  // the folder or the file is read-only, or the user may not write there
    InUse,     // another program holds the file open (a spreadsheet with the .csv)
    Unknown,   // none of these: the system's words alone say what happened
};

struct SaveOutcome {
    SaveCause cause = SaveCause::None;
    QString systemWords;  // the failing device's own errorString()

    bool Saved() const { return cause == SaveCause::None; }
    explicit operator bool() const { return Saved(); }
};

// The bytes as they are.
SaveOutcome WriteBytes(const QString& path, const QByteArray& bytes);
// The text through a text stream, UTF-8 with a byte-order mark (which
// spreadsheets and Windows' Notepad read the encoding by).
SaveOutcome WriteText(const QString& path, const QString& text);
// The picture through Qt's image writer, in `format` ("PNG").
SaveOutcome WriteImage(const QString& path, const QImage& image, const char* format);
// A PDF through QPdfWriter: `paint` draws every page on the writer and says
// whether it could. The page is `layout` (A4 portrait where none is given)
// at `dotsPerInch`.
SaveOutcome WritePdf(const QString& path, const QString& title, const std::function<bool(QPagedPaintDevice&)>& paint,
                     const std::optional<QPageLayout>& layout = std::nullopt, int dotsPerInch = 1200);

// What stands in the way of writing `path` now, found by asking the system
// about the file and its folder; `bytes`: about how much was to be written.
// The writers call it when a save has failed.
SaveCause CauseOfFailure(const QString& path, qint64 bytes);

}  // namespace phasorix
