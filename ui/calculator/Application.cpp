#include "Application.h"

#include <QEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QProxyStyle>
#include <QTranslator>
#include <QWidget>

#include "Failures.h"
#include "Fonts.h"
#include "MessageBox.h"
#include "RegionalSettings.h"

namespace phasorix {

namespace {

// The windows are laid out to the pixel for the classic Windows look, whose
// group boxes put their caption on the frame line; Qt draws that look on
// every platform. Hints wake up half a second after the pointer comes to rest.
class TStyle : public QProxyStyle {
public:
    TStyle() : QProxyStyle(QStringLiteral("Windows")) {}

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_ToolTip_WakeUpDelay) return 500;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// Qt's own texts (the edits' context menus, the message boxes' buttons) in
// the user's language, from the translations installed with Qt. The
// program's own texts are written in Russian and stay as they are.
void LoadQtTranslations(QCoreApplication* application)
{
    auto* translator = new QTranslator(application);
    if (translator->load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

}  // namespace

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    SubstituteFonts();
    setStyle(new TStyle);
    installEventFilter(this);
    LoadQtTranslations(this);
    ReadLocaleSeparators();
    WatchRegionalSettings(this);
}

void TApplication::ReadLocaleSeparators()
{
    separators_ = UserSeparators();
    emit LocaleSeparatorsRead();
}

QMessageBox::StandardButton TApplication::ShowBox(const QString& text, QMessageBox::Icon icon, QObject* from)
{
    auto* control = qobject_cast<QWidget*>(from);
    return ShowMessage(title_, text, icon, control ? control->window() : nullptr);
}

void TApplication::HandleException(QObject* sender, const std::exception* failure)
{
    // A control that holds the mouse would keep it through the box and
    // swallow the clicks meant for it.
    if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();

    if (dynamic_cast<const EAbort*>(failure)) return;

    std::string message = "Unknown failure";
    if (const auto* ours = dynamic_cast<const Exception*>(failure))
        message = ours->Message();
    else if (failure)
        message = failure->what();
    const QString text = QString::fromStdString(ErrorBoxText(message));
    emit FailureShown(sender, text);
    ShowBox(text, QMessageBox::Critical, sender);
}

bool TApplication::event(QEvent* event)
{
    // Between actions only: events are handled one at a time.
    if (event->type() == QEvent::LocaleChange) ReadLocaleSeparators();
    return QApplication::event(event);
}

bool TApplication::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ToolTip && !showHint_) return true;
    return QApplication::eventFilter(watched, event);
}

TApplication* Application()
{
    return static_cast<TApplication*>(QCoreApplication::instance());
}

}  // namespace phasorix
