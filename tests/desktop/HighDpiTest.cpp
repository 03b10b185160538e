// The main window at the scale factor ctest sets (QT_SCALE_FACTOR 1, 1.25,
// 1.5, 2): every control lies inside the client area, its text fits it, and
// no text runs into another control. Fonts are given in pixels and scale
// with the window, but their metrics round differently at each factor.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>
#include <QtTest>

#include "OpenTools.h"
#include "DiagramWindow.h"
#include "SpinEdit.h"
#include "UiTest.h"
#include "Unit2.h"

using namespace phasorix;
using namespace phasorix::test;

namespace {

// What one control paints that must be seen whole, in window coordinates:
// the text of a label, check box or group caption, the whole of an edit or button.
struct Painted {
    QString who;
    QWidget* widget;
    QRect rect;
};

QString Show(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Where a single line of text lands inside `box`, as Qt's styles place it, and
// the pixels its glyphs cover there.
QRect TextInk(const QWidget* widget, const QRect& box, int alignment, const QString& text)
{
    const QFontMetrics metrics(widget->font());
    const QRect line = widget->style()->itemTextRect(metrics, box, alignment, widget->isEnabled(), text);
    return metrics.tightBoundingRect(text).translated(line.left(), line.top() + metrics.ascent());
}

class HighDpiTest : public QObject {
    Q_OBJECT

private:
    QList<Painted> painted_;

    // Checks that a control's text fits it, and notes what the control paints.
    void Measure(QWidget* widget)
    {
        const QString who = PathOf(widget);
        const QFontMetrics metrics(widget->font());
        const QRect at(widget->mapTo(Form1, QPoint(0, 0)), widget->size());
        QRect ink;

        if (auto* label = qobject_cast<QLabel*>(widget)) {
            ink = TextInk(label, label->contentsRect(), int(label->alignment()), label->text());
        } else if (auto* check = qobject_cast<QCheckBox*>(widget)) {
            QStyleOptionButton option;
            option.initFrom(check);
            option.text = check->text();
            const QRect contents = check->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, check);
            QVERIFY2(metrics.horizontalAdvance(check->text()) <= contents.width(), qPrintable(who));
            ink = TextInk(check, contents, Qt::AlignLeft | Qt::AlignVCenter, check->text()) |
                  check->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, check);
        } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = button->text();
            const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
            QVERIFY2(metrics.horizontalAdvance(button->text()) <= contents.width(), qPrintable(who));
            const QRect text = TextInk(button, contents, Qt::AlignCenter, button->text());
            QVERIFY2(button->rect().contains(text),
                     qPrintable(who + QStringLiteral(": text at ") + Show(text) + QStringLiteral(" in ") +
                                Show(button->rect())));
            ink = button->rect();
        } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            QStyleOptionFrame option;
            option.initFrom(edit);
            option.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
            const QRect contents = edit->style()
                                       ->subElementRect(QStyle::SE_LineEditContents, &option, edit)
                                       .marginsRemoved(edit->textMargins());
            // A line edit keeps 2 pixels clear at each end of its text, and
            // cuts off whatever of a line does not fit its height.
            QVERIFY2(metrics.height() <= contents.height(), qPrintable(who));
            // A spin edit shows its largest value whole, beside its arrows.
            const QString widest = qobject_cast<TSpinEdit*>(edit) ? QStringLiteral("12") : edit->text();
            QVERIFY2(metrics.horizontalAdvance(widest) + 4 <= contents.width(), qPrintable(who));
            ink = edit->rect();
        } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
            QStyleOptionGroupBox option;
            option.initFrom(group);
            option.text = group->title();
            option.textAlignment = group->alignment();
            option.lineWidth = 1;
            option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
            const QRect caption =
                group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
            QVERIFY2(metrics.horizontalAdvance(group->title()) <= caption.width(), qPrintable(who));
            ink = TextInk(group, caption, Qt::AlignLeft | Qt::AlignVCenter, group->title());
        } else {
            return;  // the panels' frames and the spin edits' arrows paint nothing of their own
        }

        QVERIFY2(Form1->rect().contains(at), qPrintable(who + QStringLiteral(" lies outside the client area")));
        QVERIFY2(widget->rect().contains(ink), qPrintable(who + QStringLiteral(" cuts off its text: ") + Show(ink) +
                                                          QStringLiteral(" in ") + Show(widget->rect())));
        painted_ << Painted{who, widget, ink.translated(at.topLeft())};
    }

private slots:
    void initTestCase()
    {
        OpenWindows();
    }

    void cleanupTestCase() { DestroyWindows(); }

    // The factor took hold: the window paints at it, in the same layout.
    void windowScales()
    {
        const qreal factor = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble();
        QCOMPARE(Form1->size(), QSize(614, 510));
        QCOMPARE(Form1->devicePixelRatioF(), factor);
        const QPixmap shot = Form1->grab();
        QCOMPARE(shot.devicePixelRatio(), factor);
        QVERIFY(qAbs(shot.width() - 614 * factor) <= 1 && qAbs(shot.height() - 510 * factor) <= 1);
    }

    void textsFitTheirControls()
    {
        painted_.clear();
        for (QWidget* widget : Form1->findChildren<QWidget*>()) {
            Measure(widget);
            if (QTest::currentTestFailed()) return;
        }
        // Three number panels of 11, two operation panels of 6, the Format
        // group of 6 and four buttons.
        QCOMPARE(painted_.size(), 3 * 11 + 2 * 6 + 6 + 4);
    }

    // The About picture is drawn for the pixels its box covers on the screen
    // rather than scaled up from a small picture: it holds nothing but the
    // picture's own colours (smoothing would blend them), and the dialog
    // shows it pixel for pixel.
    void aboutPictureIsCrisp()
    {
        AboutBox->show();
        QVERIFY(QTest::qWaitForWindowExposed(AboutBox));
        QLabel* image = AboutBox->ProgramIcon;
        const qreal factor = image->devicePixelRatioF();
        const QPixmap picture = image->pixmap();
        QCOMPARE(picture.devicePixelRatio(), factor);
        QCOMPARE(picture.size(), QSize(qRound(65 * factor), qRound(57 * factor)));

        // The 16 colours of the classic palette.
        const QList<QRgb> classic = {0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080,
                                     0xFF008080, 0xFFC0C0C0, 0xFF808080, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00,
                                     0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF};
        const QImage drawn = picture.toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage shown = image->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        QVERIFY(shown.width() >= drawn.width() && shown.height() >= drawn.height());
        int blended = 0, moved = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) {
                const QRgb pixel = drawn.pixel(x, y);
                if (qAlpha(pixel) == 0) continue;
                if (!classic.contains(pixel)) ++blended;
                if (shown.pixel(x, y) != pixel) ++moved;
            }
        AboutBox->hide();
        QVERIFY2(blended == 0, qPrintable(QStringLiteral("%1 pixels of blended colours").arg(blended)));
        QVERIFY2(moved == 0, qPrintable(QStringLiteral("%1 pixels shown otherwise than drawn").arg(moved)));
    }

    void nothingOverlaps()
    {
        for (qsizetype i = 0; i < painted_.size(); ++i)
            for (qsizetype j = i + 1; j < painted_.size(); ++j)
                QVERIFY2(!painted_[i].rect.intersects(painted_[j].rect),
                         qPrintable(painted_[i].who + u' ' + Show(painted_[i].rect) + QStringLiteral(" runs into ") +
                                    painted_[j].who + u' ' + Show(painted_[j].rect)));
    }

    // The diagram paints at the factor, over the whole of its window: drawn
    // in device pixels instead, it would fill only a corner of them.
    void diagramPaintsAtTheFactor()
    {
        Form1->Frame21->edReal->setText(QStringLiteral("30"));
        Form1->Frame22->edImg->setText(QStringLiteral("-40"));
        ShowDiagramWindow();
        QVERIFY(QTest::qWaitForWindowExposed(DiagramWindow()));
        const qreal factor = DiagramWindow()->devicePixelRatioF();
        const QPixmap shot = DiagramWindow()->Canvas->grab();
        QCOMPARE(shot.devicePixelRatio(), factor);
        const QImage image = shot.toImage().convertToFormat(QImage::Format_RGB32);
        QRect ink;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != qRgb(255, 255, 255)) ink |= QRect(x, y, 1, 1);
        QVERIFY2(ink.width() > image.width() * 0.8 && ink.height() > image.height() * 0.8,
                 qPrintable(Show(ink) + QStringLiteral(" drawn of ") + Show(image.rect())));
    }
};

}  // namespace

PHASORIX_UI_TEST_MAIN(HighDpiTest)

#include "HighDpiTest.moc"
