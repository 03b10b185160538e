// Printing to PDF through Qt's printer, the way the windows that print will:
// a short text document, in Russian and with the program's own notation,
// printed by QPrinter's PDF output on A4 into the file PHASORIX_PDF names.
// Here the file is checked to be written whole; pdf-test.sh reads its pages,
// page size and text back with poppler, which Qt cannot do.
#include <QFile>
#include <QPageSize>
#include <QPrinter>
#include <QTextDocument>
#include <QtTest>

class PdfTest : public QObject {
    Q_OBJECT

private slots:
    void shortTextPrintsToOnePageOfPdf()
    {
        const QString path = qEnvironmentVariable("PHASORIX_PDF");
        QVERIFY2(!path.isEmpty(), "PHASORIX_PDF names no file");
        QFile::remove(path);

        // High resolution, as a print of the help window would be.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setDocName(QStringLiteral("Phasorix"));
        QCOMPARE(printer.outputFormat(), QPrinter::PdfFormat);
        QVERIFY(printer.isValid());

        QTextDocument document;
        document.setPlainText(QString::fromUtf8("Сопротивление Z = 3 + j4 Ом\nМодуль |Z| = 5 Ом"));
        document.print(&printer);

        QFile file(path);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
        const QByteArray pdf = file.readAll();
        QVERIFY2(pdf.startsWith("%PDF-"), pdf.left(16).constData());
        QVERIFY2(pdf.trimmed().endsWith("%%EOF"), pdf.right(16).constData());
    }
};

QTEST_MAIN(PdfTest)
#include "PdfTest.moc"
