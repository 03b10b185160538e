// The icon files the desktop shows in its menus are the picture the program
// draws for its window: the PNGs and every size of the Windows icon pixel for
// pixel (a change to the drawing that is not carried into dist/ fails here,
// and leaves the new picture beside the test), the hand-written SVG up to the
// smoothing of its edges.
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QtEndian>
#include <QtTest>
#if PHASORIX_HAVE_SVG
#include <QSvgRenderer>
#endif

#include "Pictures.h"
#include "UiTest.h"

using namespace phasorix;

namespace {

// The sizes Windows asks an icon for: small and large icons at 100 % to 200 %
// scaling, the 64 px tile and the 256 px view.
const QList<int> kWindowsIconSizes = {16, 20, 24, 32, 40, 48, 64, 256};

QByteArray Little16(quint16 value)
{
    QByteArray bytes(2, 0);
    qToLittleEndian(value, bytes.data());
    return bytes;
}

QByteArray Little32(quint32 value)
{
    QByteArray bytes(4, 0);
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// One picture of an .ico file: a 32-bit bitmap with its transparency mask,
// as every Windows reads, or a PNG for the 256 px one, as Windows has read
// since Vista.
QByteArray IconImage(const QImage& picture)
{
    if (picture.width() >= 256) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        return png;
    }
    const int size = picture.width();
    const int maskStride = ((size + 31) / 32) * 4;
    QByteArray bitmap;
    bitmap += Little32(40) + Little32(size) + Little32(2 * size) + Little16(1) + Little16(32) + Little32(0) +
              Little32(size * size * 4 + maskStride * size) + Little32(0) + Little32(0) + Little32(0) + Little32(0);
    for (int y = size - 1; y >= 0; --y)
        for (int x = 0; x < size; ++x) {
            const QRgb pixel = picture.pixel(x, y);
            bitmap += char(qBlue(pixel));
            bitmap += char(qGreen(pixel));
            bitmap += char(qRed(pixel));
            bitmap += char(qAlpha(pixel));
        }
    for (int y = size - 1; y >= 0; --y) {
        QByteArray row(maskStride, 0);
        for (int x = 0; x < size; ++x)
            if (qAlpha(picture.pixel(x, y)) == 0) row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        bitmap += row;
    }
    return bitmap;
}

// The Windows icon of the drawn picture at every size Windows asks for.
QByteArray DrawnIcon()
{
    QList<QByteArray> images;
    for (int size : kWindowsIconSizes)
        images << IconImage(ProgramPicture(size).toImage().convertToFormat(QImage::Format_ARGB32));
    QByteArray header = Little16(0) + Little16(1) + Little16(quint16(images.size()));
    QByteArray data;
    quint32 offset = 6 + 16 * images.size();
    for (int i = 0; i < images.size(); ++i) {
        const int size = kWindowsIconSizes[i];
        header += char(size >= 256 ? 0 : size);
        header += char(size >= 256 ? 0 : size);
        header += QByteArray(2, 0) + Little16(1) + Little16(32) + Little32(images[i].size()) + Little32(offset);
        offset += images[i].size();
        data += images[i];
    }
    return header + data;
}

}  // namespace

class IconTest : public QObject {
    Q_OBJECT

private slots:
    void pngIsProgramPicture_data()
    {
        QTest::addColumn<int>("size");
        for (int size : {16, 32, 48}) QTest::newRow(qPrintable(QStringLiteral("%1 px").arg(size))) << size;
    }

    void pngIsProgramPicture()
    {
        QFETCH(int, size);
        const QString name = QStringLiteral("%1x%1/apps/org.phasorix.Phasorix.png").arg(size);
        const QImage file = QImage(QStringLiteral(PHASORIX_DIST_DIR "/icons/hicolor/") + name)
                                .convertToFormat(QImage::Format_ARGB32);
        const QImage drawn = ProgramPicture(size).toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(drawn.size(), QSize(size, size));

        if (file != drawn) {
            const QString written = QDir::current().absoluteFilePath(QStringLiteral("icon-%1.png").arg(size));
            drawn.save(written);
            QFAIL(qPrintable(QStringLiteral("dist/icons/hicolor/%1 differs from the drawn picture, written to %2")
                                 .arg(name, written)));
        }
    }

    // Read back by Qt's own .ico reader, picture by picture.
    void windowsIconIsProgramPicture()
    {
        const QString path = QStringLiteral(PHASORIX_DIST_DIR "/windows/phasorix.ico");
        QImageReader reader(path, "ico");
        QList<QImage> read;
        for (QImage image = reader.read(); !image.isNull(); image = reader.read()) {
            read << image.convertToFormat(QImage::Format_ARGB32);
            if (!reader.jumpToNextImage()) break;
        }
        bool same = read.size() == kWindowsIconSizes.size();
        for (int i = 0; same && i < read.size(); ++i)
            same = read[i] == ProgramPicture(kWindowsIconSizes[i]).toImage().convertToFormat(QImage::Format_ARGB32);
        if (!same) {
            QFile written(QDir::current().absoluteFilePath(QStringLiteral("phasorix.ico")));
            QVERIFY(written.open(QIODevice::WriteOnly));
            written.write(DrawnIcon());
            QFAIL(qPrintable(QStringLiteral("dist/windows/phasorix.ico (%1 pictures) differs from the drawn picture, "
                                            "written to %2")
                                 .arg(read.size())
                                 .arg(written.fileName())));
        }
    }

#if PHASORIX_HAVE_SVG
    // The scalable icon is a Linux desktop's; Windows icons are the .ico.
    void svgIsProgramPicture()
    {
        QSvgRenderer svg(QStringLiteral(PHASORIX_DIST_DIR "/icons/hicolor/scalable/apps/org.phasorix.Phasorix.svg"));
        QVERIFY(svg.isValid());
        QCOMPARE(svg.viewBox(), QRect(0, 0, 16, 16));
        QImage rendered(16, 16, QImage::Format_ARGB32);
        rendered.fill(Qt::transparent);
        QPainter painter(&rendered);
        svg.render(&painter);
        painter.end();
        const QImage drawn = ProgramPicture(16).toImage().convertToFormat(QImage::Format_ARGB32);

        // Qt's renderer smooths the edges the desktop's draws crisp, which
        // shades about a dozen pixels along the slanted ones; a shape drawn in
        // another place or colour changes whole runs of them.
        int differing = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const QColor a = rendered.pixelColor(x, y), b = drawn.pixelColor(x, y);
                const int distance = std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                                               std::abs(a.blue() - b.blue()), std::abs(a.alpha() - b.alpha())});
                if (distance > 64) ++differing;
            }
        QVERIFY2(differing <= 16, qPrintable(QStringLiteral("%1 of 256 pixels differ").arg(differing)));
    }
#endif
};

PHASORIX_UI_TEST_MAIN(IconTest)
#include "IconTest.moc"
