// On Windows the separators follow the user's regional settings while the
// program runs: they are read again when the settings-change message or
// "TaskbarCreated" arrives, from the message loop, between actions; until
// then every action keeps the separators it had. The user's settings are
// changed here as Control Panel changes them (SetLocaleInfoW, which writes
// them into the user's registry), in the test's own Wine prefix.
#include <windows.h>

#include "Controls.h"
#include "UiTest.h"
#include "Unit2.h"
#include "Unit3.h"

using namespace phasorix;
using namespace phasorix::test;

namespace {

// The user's own value under HKCU\Control Panel\International.
QString RegistryValue(const wchar_t* name)
{
    wchar_t value[16] = {};
    DWORD size = sizeof value;
    if (RegGetValueW(HKEY_CURRENT_USER, L"Control Panel\\International", name, RRF_RT_REG_SZ, nullptr, value, &size) !=
        ERROR_SUCCESS)
        return QStringLiteral("(none)");
    return QString::fromWCharArray(value);
}

void SetUserSeparators(const wchar_t* decimal, const wchar_t* thousands)
{
    QVERIFY(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, decimal));
    QVERIFY(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, thousands));
    QCOMPARE(RegistryValue(L"sDecimal"), QString::fromWCharArray(decimal));
    QCOMPARE(RegistryValue(L"sThousand"), QString::fromWCharArray(thousands));
}

// 999 + 1 by the sum button; the answer's real part as written.
QString Thousand()
{
    Form1->Frame21->edReal->setText(QStringLiteral("999"));
    Form1->Frame22->edReal->setText(QStringLiteral("1"));
    QTest::mouseClick(Form1->Frame32->Button1, Qt::LeftButton);
    return Form1->Frame23->edReal->text();
}

}  // namespace

class RegionalSettingsTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        SetUserSeparators(L".", L",");
        BroadcastSettingsChange();
        QTest::qWait(0);
        OpenWindows();
        QCOMPARE(Thousand(), QStringLiteral("1,000.0000"));
    }

    void cleanup() { DestroyWindows(); }

    void settingsChangeMessage()
    {
        SetUserSeparators(L",", L".");
        // Changed settings alone change nothing: they are read on the message.
        QCOMPARE(Thousand(), QStringLiteral("1,000.0000"));
        BroadcastSettingsChange();
        // The message loop reads them before the next click.
        QTest::qWait(0);
        QCOMPARE(Thousand(), QStringLiteral("1.000,0000"));
        // A text with the old decimal separator is no longer a number.
        Form1->Frame21->edReal->setText(QStringLiteral("0.5"));
        BoxAnswerer answerer;
        QTest::mouseClick(Form1->Frame32->Button1, Qt::LeftButton);
        QTRY_COMPARE(answerer.boxes.size(), 1);
        QCOMPARE(answerer.boxes[0].text, QStringLiteral("'0.5' is not a valid floating point value."));
    }

    void taskbarCreated()
    {
        SetUserSeparators(L",", L" ");
        PostMessageW(HWND_BROADCAST, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
        QTRY_COMPARE(Thousand(), QStringLiteral("1 000,0000"));
    }

    // The one-character rule holds for Windows' values too: none for an
    // empty value, the fallback for a longer one.
    void separatorRules()
    {
        SetUserSeparators(L"<>", L"");
        BroadcastSettingsChange(nullptr);
        QTest::qWait(0);
        QCOMPARE(Thousand(), QStringLiteral("1000.0000"));
    }
};

PHASORIX_UI_TEST_MAIN(RegionalSettingsTest)
#include "RegionalSettingsTest.moc"
