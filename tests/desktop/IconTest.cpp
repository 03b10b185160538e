// The icon files the desktop shows in its menus are the picture the program
// draws for its window: the PNGs pixel for pixel (a change to the drawing that
// is not carried into dist/ fails here, and leaves the new picture beside the
// test), the hand-written SVG up to the smoothing of its edges.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QtTest>

#include "Pictures.h"

using namespace phasorix;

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
};

QTEST_MAIN(IconTest)
#include "IconTest.moc"
