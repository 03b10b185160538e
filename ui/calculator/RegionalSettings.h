// The user's regional settings as the windows need them: the decimal and
// thousands separators, read from the platform, and word when the user
// changes them while the program runs.
#pragma once

#include "Engine.h"

class QObject;

namespace phasorix {

// The separators of the user's locale. On Windows they are the user's
// regional settings (what Control Panel shows, the user's own changes
// included); elsewhere the locale the environment names (LC_ALL, LC_NUMERIC,
// LANG, as the C library reads them), looked up in Qt's locale data. A value
// of two or more characters falls back to "." and ","; an empty one means
// no separator.
Separators UserSeparators();

// Posts a QEvent::LocaleChange to `receiver` whenever the user changes the
// regional settings while the program runs, so they are read again from the
// event loop, between actions and never inside one. On Windows that is the
// settings-change message (WM_SETTINGCHANGE, the former WM_WININICHANGE) and
// "TaskbarCreated", which a new taskbar sends when Explorer starts again.
// Elsewhere the locale is read once at start, as the C library does, and
// this does nothing.
void WatchRegionalSettings(QObject* receiver);

}  // namespace phasorix
