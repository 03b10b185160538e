// The guide for learners (docs/guide.ru.md, docs/guide.en.md): found where
// the program is installed, in the reader's language, and opened with F1 in
// the user's own viewer.
#pragma once

#include <QString>

#include <optional>

class QLocale;
class QWidget;

namespace phasorix {

// The installed guide for a reader of `locale`, for the program that lies in
// `programDirectory`: guide.ru.md when the first language of the locale that
// has a guide is Russian, guide.en.md otherwise. It is looked for where the
// install rules put it: the prefix's documentation folder on Linux
// (bin/../share/doc/phasorix) and the folder doc beside the program on
// Windows. Nothing when that file is not there, as in the build tree.
std::optional<QString> GuideFile(const QString& programDirectory, const QLocale& locale);

// Makes F1 open the guide for the user's language from every control of the
// program, through QDesktopServices (which a test can redirect with its own
// handler for file URLs). Where no guide is installed F1 does nothing.
void WatchGuideKey(QWidget* window);

}  // namespace phasorix
