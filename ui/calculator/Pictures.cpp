#include "Pictures.h"

#include <QPainter>
#include <QPolygon>

#include <algorithm>

namespace phasorix {

namespace {

// Colours of the classic 16-colour palette.
const QColor kBlack(0, 0, 0);
const QColor kNavy(0, 0, 128);
const QColor kGray(128, 128, 128);
const QColor kRed(255, 0, 0);
const QColor kYellow(255, 255, 0);
const QColor kWhite(255, 255, 255);
const QColor kTeal(0, 128, 128);

}  // namespace

QPixmap ProgramPicture(QSize pixels, qreal devicePixelRatio)
{
    QPixmap picture(pixels);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Everything is laid out on a 16 x 16 grid and stretched to the pixels
    // asked for, so every size shows the same picture with crisp pixels and
    // only the classic colours. The thin lines stay one pixel wide.
    const qreal unitX = pixels.width() / 16.0;
    const qreal unitY = pixels.height() / 16.0;
    painter.scale(unitX, unitY);
    // The thin lines are one device pixel wide, whatever the stretch.
    QPen thin(kNavy, 1.0);
    thin.setCosmetic(true);

    // A white face with a navy border, like a small screen.
    painter.setPen(thin);
    painter.setBrush(kWhite);
    painter.drawRect(QRectF(0.5, 0.5, 15, 15));

    // The real and imaginary axes.
    painter.setPen(QPen(kGray, 1));
    painter.drawLine(QPointF(2, 12.5), QPointF(14, 12.5));
    painter.drawLine(QPointF(3.5, 2), QPointF(3.5, 14));

    // The argument, as an arc from the real axis to the phasor.
    painter.setPen(QPen(kTeal, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawArc(QRectF(-0.5, 8.5, 8, 8), 0, 40 * 16);

    // The phasor itself, a red arrow from the origin.
    painter.setPen(QPen(kRed, 1.5));
    painter.drawLine(QPointF(3.5, 12.5), QPointF(12, 5));
    thin.setColor(kBlack);
    painter.setPen(thin);
    painter.setBrush(kRed);
    painter.drawPolygon(QPolygonF({QPointF(14, 3), QPointF(10, 4.5), QPointF(12.5, 7)}));

    // Its tip, where the number lies.
    painter.setPen(Qt::NoPen);
    painter.setBrush(kYellow);
    painter.drawRect(QRectF(13, 2, 2, 2));
    painter.end();
    picture.setDevicePixelRatio(devicePixelRatio);
    return picture;
}

QPixmap ProgramPicture(int size)
{
    return ProgramPicture(QSize(size, size), 1.0);
}

QIcon WindowIcon()
{
    QIcon icon;
    icon.addPixmap(ProgramPicture(16));
    return icon;
}

}  // namespace phasorix
