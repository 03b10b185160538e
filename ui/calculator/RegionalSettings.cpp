#include "RegionalSettings.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLocale>
#include <QPointer>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace phasorix {

#ifdef Q_OS_WIN

namespace {

// One value of the user's locale, with the user's own changes. A failed query
// gives the fallback.
std::string UserLocaleSeparator(LCTYPE type, std::string_view fallback)
{
    wchar_t value[16] = {};
    const int length = GetLocaleInfoW(LOCALE_USER_DEFAULT, type, value, int(std::size(value)));
    if (length <= 0) return std::string(fallback);
    return LocaleSeparator(QString::fromWCharArray(value).toStdString(), fallback);
}

QPointer<QObject> gReceiver;
UINT gTaskbarCreated = 0;

LRESULT CALLBACK WatchProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if ((message == WM_SETTINGCHANGE || (gTaskbarCreated != 0 && message == gTaskbarCreated)) && gReceiver)
        QCoreApplication::postEvent(gReceiver, new QEvent(QEvent::LocaleChange));
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

Separators UserSeparators()
{
    Separators separators;
    separators.thousands = UserLocaleSeparator(LOCALE_STHOUSAND, ",");
    separators.decimal = UserLocaleSeparator(LOCALE_SDECIMAL, ".");
    return separators;
}

void WatchRegionalSettings(QObject* receiver)
{
    gReceiver = receiver;
    if (gTaskbarCreated != 0) return;
    gTaskbarCreated = RegisterWindowMessageW(L"TaskbarCreated");
    // The system broadcasts both messages to top-level windows only, so the
    // watch is a hidden top-level window of its own, whatever window system
    // Qt draws on. It lives as long as the program.
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = WatchProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"PhasorixRegionalSettings";
    RegisterClassW(&windowClass);
    CreateWindowExW(WS_EX_TOOLWINDOW, windowClass.lpszClassName, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                    windowClass.hInstance, nullptr);
}

#else

namespace {

// Qt reads the system locale once per process, so after a change we read the
// same variables again, in the same order, and look the name up in Qt's own
// locale data (the C library knows only the locales generated on this machine).
QLocale UserNumericLocale()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const QByteArray name = qgetenv(variable);
        if (!name.isEmpty()) return QLocale(QString::fromLocal8Bit(name));
    }
    return QLocale::c();
#else
    return QLocale::system();
#endif
}

}  // namespace

Separators UserSeparators()
{
    const QLocale locale = UserNumericLocale();
    Separators separators;
    separators.decimal = LocaleSeparator(locale.decimalPoint().toStdString(), ".");
    separators.thousands = LocaleSeparator(locale.groupSeparator().toStdString(), ",");
    return separators;
}

void WatchRegionalSettings(QObject*) {}

#endif

}  // namespace phasorix
