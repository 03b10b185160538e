// A picture painted with QPainter and written as SVG: the diagram's copy for
// reports, sharp at any size, its labels kept as searchable text.
//
// Our own small writer rather than Qt's SVG module: it is the same in every
// build (the Windows one included), and the program links no library for it
// that the loader would map at every start. It writes what a drawing of
// plain pens, solid brushes, text and clipping needs: lines, polygons and
// paths become <path>, text <text>, a clip a <clipPath>, a pixmap an inline
// PNG. A gradient or pattern brush is written as its colour.
#pragma once

#include <QByteArray>
#include <QPaintDevice>
#include <QSize>
#include <QString>

#include <memory>

#include "SaveFile.h"

namespace phasorix {

class TSvgPicture : public QPaintDevice {
public:
    explicit TSvgPicture(QSize size);
    ~TSvgPicture() override;

    // Said in the document's <title> and <desc>, for search and screen readers.
    QString Title;
    QString Description;

    // The whole document, once the painter has ended.
    QByteArray Document() const;
    // Writes the document to `path`, whole or not at all.
    SaveOutcome Save(const QString& path) const;

    QPaintEngine* paintEngine() const override;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QSize size_;
    std::unique_ptr<class TSvgPaintEngine> engine_;
};

}  // namespace phasorix
