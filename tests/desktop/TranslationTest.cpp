// Qt's own texts in the user's language, the program's own as they are. Run
// once under LANG=ru_RU.UTF-8 and once under LANG=en_US.UTF-8: a right click
// into a field or a spin edit opens Qt's edit menu, which speaks the user's
// language; the captions, the About dialog and the error box do not change.
#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

#include "Controls.h"
#include "SpinEdit.h"
#include "UiTest.h"
#include "Unit2.h"
#include "Unit3.h"

using namespace phasorix;
using namespace phasorix::test;

namespace {

// The entries of the menu a right click opens in `field`, without their
// accelerator marks and shortcuts, separators left out.
QStringList ContextMenu(QLineEdit* field)
{
    // Through the window, as the window system delivers it: that is where
    // Qt turns a right click into a request for the context menu.
    QTest::mouseClick(field->window()->windowHandle(), Qt::RightButton, {},
                      field->mapTo(field->window(), field->rect().center()));
    QStringList entries;
    QMenu* menu = nullptr;
    if (!QTest::qWaitFor([&menu] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())); }))
        return {QStringLiteral("(no menu opened)")};
    for (const QAction* action : menu->actions())
        if (!action->isSeparator()) entries << action->text().section(u'\t', 0, 0).remove(u'&');
    QTest::keyClick(menu, Qt::Key_Escape);
    return entries;
}

}  // namespace

class TranslationTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const QString language = QLocale::languageToCode(QLocale::system().language());
        QVERIFY2(language == u"ru" || language == u"en",
                 qPrintable(QStringLiteral("run under a Russian or an English locale, not %1").arg(language)));
        OpenWindows();
    }

    void cleanupTestCase() { DestroyWindows(); }

    void editMenusSpeakTheUsersLanguage_data()
    {
        QTest::addColumn<QString>("field");
        QTest::newRow("modulus of number 1") << "Frame21.edAbs";
        QTest::newRow("imaginary part of the answer") << "Frame23.edImg";
        QTest::newRow("Precision spin edit") << "spPre";
    }

    void editMenusSpeakTheUsersLanguage()
    {
        QFETCH(QString, field);
        QWidget* control = Form1;
        for (const QString& name : field.split(u'.')) control = control->findChild<QWidget*>(name);
        auto* edit = qobject_cast<QLineEdit*>(control);
        QVERIFY(edit);
        const QStringList russian = {"Отменить действие", "Повторить действие", "Вырезать", "Копировать",
                                     "Вставить", "Удалить", "Выделить всё"};
        const QStringList english = {"Undo", "Redo", "Cut", "Copy", "Paste", "Delete", "Select All"};
        QCOMPARE(ContextMenu(edit), QLocale::system().language() == QLocale::Russian ? russian : english);
    }

    // The windows are written in Russian, the About dialog and the failure
    // messages in English, whatever the user's language.
    void programsOwnTextsStayAsWritten()
    {
        QCOMPARE(Form1->windowTitle(), QStringLiteral("Phasorix ]["));
        QCOMPARE(Form1->Button2->text(), QStringLiteral("О программе"));
        QCOMPARE(Form1->Frame22->findChild<QGroupBox*>()->title(), QStringLiteral("Число 2"));
        QCOMPARE(AboutBox->windowTitle(), QStringLiteral("About"));
        QCOMPARE(AboutBox->Version->text(), QStringLiteral("Version 1.0 beta"));
        QCOMPARE(AboutBox->OKButton->text(), QStringLiteral("OK"));

        Form1->Frame21->edAbs->setText(QStringLiteral("5"));
        Form1->Frame22->edAbs->setText(QStringLiteral("0"));
        QString shown;
        QTimer::singleShot(0, [&shown] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            shown = box->windowTitle() + u'|' + box->text();
            box->button(QMessageBox::Ok)->click();
        });
        QTest::mouseClick(Form1->Frame31->Button5, Qt::LeftButton);
        QCOMPARE(shown, QStringLiteral("Phasorix|Floating point division by zero."));
    }
};

PHASORIX_UI_TEST_MAIN(TranslationTest)

#include "TranslationTest.moc"
