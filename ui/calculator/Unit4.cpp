#include "Unit4.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QWindow>
#include <qdrawutil.h>

#include <algorithm>

#include "Controls.h"
#include "Fonts.h"
#include "Pictures.h"

namespace phasorix {

TAboutBox* AboutBox = nullptr;

namespace {

// A panel framed by a lowered outer bevel and a raised inner one.
class TBevelPanel : public QFrame {
public:
    explicit TBevelPanel(QWidget* parent) : QFrame(parent) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        qDrawShadePanel(&painter, rect(), palette(), true, 1);
        qDrawShadePanel(&painter, rect().adjusted(1, 1, -1, -1), palette(), false, 1);
    }
};

// The program's picture, stretched to the image's box as the designed
// bitmap is, but drawn for the box's own pixels on the screen it shows on
// rather than scaled up from a small picture: crisp at every scale factor.
class TProgramImage : public QLabel {
public:
    explicit TProgramImage(QWidget* parent) : QLabel(parent) {}

    void Draw()
    {
        const qreal ratio = devicePixelRatioF();
        const QSize pixels(qRound(width() * ratio), qRound(height() * ratio));
        if (pixmap().size() != pixels || pixmap().devicePixelRatio() != ratio)
            setPixmap(ProgramPicture(pixels, ratio));
    }

protected:
    bool event(QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Resize:
        case QEvent::ScreenChangeInternal:  // the dialog moved to a screen of another scale
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
        case QEvent::DevicePixelRatioChange:
#endif
            Draw();
            break;
        default:
            break;
        }
        return QLabel::event(event);
    }
};

// The label fits its text, whatever the width of the font standing in.
// Measured at the dialog's first showing rather than as the program starts,
// where laying out text nobody sees yet would only delay the main window.
void FitToText(QLabel* label)
{
    if (label->wordWrap())
        label->resize(label->width(), std::max(label->height(), label->heightForWidth(label->width())));
    else
        label->adjustSize();
}

}  // namespace

TAboutBox::TAboutBox() : QDialog(nullptr)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About"));
    setFont(PixelFont(kMsSansSerif, 11));
    setFixedSize(230, 213);
    // Centred the first time, which also keeps Qt from centring it again at
    // later showings: they reuse wherever the user left it.
    CentreOnFirstShowing(this);

    Panel1 = NewControl<TBevelPanel>(this, "Panel1", {8, 8, 217, 161});

    auto* image = NewControl<TProgramImage>(Panel1, "ProgramIcon", {8, 8, 65, 57});
    image->Draw();
    ProgramIcon = image;

    // Texts from the top left; each label fits its text at the first showing.
    const auto line = [this](const char* name, QRect place, const QString& text) {
        auto* label = NewControl<QLabel>(Panel1, name, place);
        label->setText(text);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return label;
    };
    ProductName = line("ProductName", {88, 16, 75, 13}, QStringLiteral("Phasorix II"));
    Version = line("Version", {88, 40, 77, 13}, QStringLiteral("Version 1.0 beta"));
    Copyright = line("Copyright", {8, 80, 191, 13}, QStringLiteral("Written by the Phasorix authors"));
    Comments = line("Comments", {8, 104, 133, 26}, QStringLiteral("With thanks to our contributor for the parallel sum"));
    Comments->setWordWrap(true);

    OKButton = NewControl<QPushButton>(this, "OKButton", {71, 180, 75, 25});
    OKButton->setText(QStringLiteral("OK"));
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

int TAboutBox::ShowModal(QWidget* caller)
{
    const QPointer<QWidget> active = QApplication::activeWindow() ? QApplication::activeWindow() : caller;
    // The dialog belongs to the window it was called from, so the window
    // system keeps it above that window and does not list it on its own.
    // Created once and kept hidden, it takes that window anew at each showing.
    if (!windowHandle()) create();
    windowHandle()->setTransientParent(active ? active->windowHandle() : nullptr);
    setWindowModality(Qt::ApplicationModal);
    const int result = exec();
    if (active && active->isVisible()) active->activateWindow();
    return result;
}

void TAboutBox::showEvent(QShowEvent* event)
{
    // The labels fit their texts from the first showing on.
    if (!labelsFitted_) {
        labelsFitted_ = true;
        for (QLabel* label : {ProductName, Version, Copyright, Comments}) FitToText(label);
    }
    QDialog::showEvent(event);
}

void TAboutBox::keyPressEvent(QKeyEvent* event)
{
    // No button cancels this dialog, so Escape does nothing.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace phasorix
