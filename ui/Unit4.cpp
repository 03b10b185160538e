#include "Unit4.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <qdrawutil.h>

#include <algorithm>

#include "Controls.h"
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

QLabel* NewLabel(QWidget* parent, const char* name, QRect geometry, const QString& text, bool wordWrap = false)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(wordWrap);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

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

    Panel1 = new TBevelPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(8, 8, 217, 161);

    ProgramIcon = new QLabel(Panel1);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setGeometry(8, 8, 65, 57);
    ProgramIcon->setPixmap(ProgramPicture(32));
    ProgramIcon->setScaledContents(true);

    ProductName = NewLabel(Panel1, "ProductName", {88, 16, 75, 13}, QStringLiteral("Phasorix II"));
    Version = NewLabel(Panel1, "Version", {88, 40, 77, 13}, QStringLiteral("Version 1.0 beta"));
    Copyright = NewLabel(Panel1, "Copyright", {8, 80, 191, 13}, QStringLiteral("Written by the Phasorix authors"));
    Comments = NewLabel(Panel1, "Comments", {8, 104, 133, 26},
                        QStringLiteral("With thanks to our contributor for the parallel sum"), true);

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(71, 180, 75, 25);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

int TAboutBox::ShowModal()
{
    const QPointer<QWidget> active = QApplication::activeWindow();
    setWindowModality(Qt::ApplicationModal);
    const int result = exec();
    if (active && active->isVisible()) active->activateWindow();
    return result;
}

void TAboutBox::showEvent(QShowEvent* event)
{
    // Placed by hand the first time, which also keeps Qt from centring it
    // again at later showings: they reuse wherever the user left it.
    if (!shown_) {
        shown_ = true;
        for (QLabel* label : {ProductName, Version, Copyright, Comments}) FitToText(label);
        CentreOnPrimaryScreen(this);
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
