// Left to right in a right-to-left language. Run under LANG=ar_EG.UTF-8,
// where Qt's own translation asks for right to left: the main window must be
// the one C.UTF-8 shows, pixel for pixel (drawn here by this program run
// again under C.UTF-8), before and after another such translation comes in
// while the program runs; Qt's message boxes and file dialogs run left to
// right too; and the numbers still take the user's separators.
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>
#include <QtTest>

#include "UiTest.h"
#include "Unit2.h"
#include "Unit3.h"

using namespace phasorix;
using namespace phasorix::test;

namespace {

constexpr char kReferenceVariable[] = "PHASORIX_DIRECTION_REFERENCE";

// The main window as drawn, the text cursor held still so two runs draw the
// same pixels.
QImage MainWindowPicture()
{
    QApplication::setCursorFlashTime(0);
    return Form1->grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// The same window drawn by this program started again under C.UTF-8.
QImage CLocalePicture(const QString& folder)
{
    const QString file = folder + QStringLiteral("/C.UTF-8.png");
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LANG", "LC_ALL", "LC_MESSAGES"}) environment.insert(QLatin1String(name), QStringLiteral("C.UTF-8"));
    for (const char* name : {"LC_NUMERIC", "LANGUAGE"}) environment.remove(QLatin1String(name));
    environment.insert(QLatin1String(kReferenceVariable), file);
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::ForwardedChannels);
    run.start(QCoreApplication::applicationFilePath(), {QStringLiteral("writeReference")});
    if (!run.waitForFinished(60000) || run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0) return {};
    return QImage(file).convertToFormat(QImage::Format_ARGB32);
}

// Says where two pictures first differ, and then keeps both for a look.
QByteArray Difference(const QImage& got, const QImage& expected, QTemporaryDir& kept)
{
    if (got == expected) return {};
    kept.setAutoRemove(false);
    const QString folder = kept.path();
    got.save(folder + QStringLiteral("/ar_EG.UTF-8.png"));
    if (got.size() != expected.size())
        return QStringLiteral("sizes %1x%2 and %3x%4").arg(got.width()).arg(got.height()).arg(expected.width()).arg(expected.height()).toUtf8();
    for (int y = 0; y < got.height(); ++y)
        for (int x = 0; x < got.width(); ++x)
            if (got.pixel(x, y) != expected.pixel(x, y))
                return QStringLiteral("first different pixel at %1,%2 (pictures kept in %3)").arg(x).arg(y).arg(folder).toUtf8();
    return "the pictures' formats differ";
}

}  // namespace

class DirectionTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!qEnvironmentVariableIsSet(kReferenceVariable)) {
            QCOMPARE(QLocale::system().language(), QLocale::Arabic);
            // What made the windows turn: Qt's own translation, installed at
            // start, says right to left.
            QCOMPARE(QCoreApplication::translate("QGuiApplication", "QT_LAYOUT_DIRECTION"), QStringLiteral("RTL"));
        }
        OpenWindows();
    }

    void cleanupTestCase() { DestroyWindows(); }

    // Run by the test itself under C.UTF-8: the reference picture.
    void writeReference()
    {
        const QString file = qEnvironmentVariable(kReferenceVariable);
        if (file.isEmpty()) QSKIP("the reference run's part");
        QVERIFY(MainWindowPicture().save(file));
    }

    void mainWindowAsInCLocale()
    {
        if (qEnvironmentVariableIsSet(kReferenceVariable)) QSKIP("the test's own part");
        reference_ = CLocalePicture(folder_.path());
        QVERIFY(!reference_.isNull());
        const QByteArray difference = Difference(MainWindowPicture(), reference_, folder_);
        QVERIFY2(difference.isEmpty(), difference.constData());
        QCOMPARE(QApplication::layoutDirection(), Qt::LeftToRight);
    }

    // Another right-to-left translation while the program runs: Qt is told
    // the language changed, and the windows stay as they are.
    void languageChangedWhileRunning()
    {
        if (qEnvironmentVariableIsSet(kReferenceVariable)) QSKIP("the test's own part");
        QVERIFY(!reference_.isNull());
        QTranslator persian;
        QVERIFY(persian.load(QStringLiteral("qtbase_fa"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
        QVERIFY(QCoreApplication::installTranslator(&persian));
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::layoutDirection(), Qt::LeftToRight);
        const QByteArray difference = Difference(MainWindowPicture(), reference_, folder_);
        QCoreApplication::removeTranslator(&persian);
        QVERIFY2(difference.isEmpty(), difference.constData());
    }

    // The error box and a file dialog, Qt's own widgets in Arabic: their
    // parts stand left to right, the icon before the text, the folder's
    // label before the folder.
    void boxesAndDialogsLeftToRight()
    {
        if (qEnvironmentVariableIsSet(kReferenceVariable)) QSKIP("the test's own part");
        Form1->Frame21->edAbs->setText(QStringLiteral("5"));
        Form1->Frame22->edAbs->setText(QStringLiteral("0"));
        bool seen = false;
        QTimer::singleShot(0, [&seen] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            QLabel* icon = box->findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label"));
            QLabel* text = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            seen = box->layoutDirection() == Qt::LeftToRight && icon && text &&
                   icon->mapTo(box, QPoint()).x() < text->mapTo(box, QPoint()).x();
            box->button(QMessageBox::Ok)->click();
        });
        QTest::mouseClick(Form1->Frame31->Button5, Qt::LeftButton);
        QVERIFY(seen);

        QFileDialog dialog(Form1);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.layoutDirection(), Qt::LeftToRight);
        auto* lookIn = dialog.findChild<QLabel*>(QStringLiteral("lookInLabel"));
        auto* folders = dialog.findChild<QWidget*>(QStringLiteral("lookInCombo"));
        QVERIFY(lookIn && folders);
        QVERIFY(lookIn->mapTo(&dialog, QPoint()).x() < folders->mapTo(&dialog, QPoint()).x());
        dialog.reject();
    }

    // The user's decimal separator, Arabic's "٫", both ways.
    void numbersKeepTheUsersSeparators()
    {
        if (qEnvironmentVariableIsSet(kReferenceVariable)) QSKIP("the test's own part");
        BoxAnswerer user;
        DoAll({"paste 1.edAbs=2\u066B5", "1.edPwr=0", "press 1.Button1"});
        QVERIFY(user.boxes.isEmpty());
        QCOMPARE(Form1->Frame21->edReal->text(), QStringLiteral("2\u066B5000"));
    }

private:
    QTemporaryDir folder_;
    QImage reference_;
};

PHASORIX_UI_TEST_MAIN(DirectionTest)

#include "DirectionTest.moc"
