/*
 * Builds a panel of five operation buttons at fixed pixel positions inside one group box. The
 * constructor gives every panel the same captions, so SetAccessibleNames is called afterwards with
 * the words that let a screen reader tell one panel from another.
 */
#include "Unit3.h"

#include <QGroupBox>

#include "Controls.h"
#include "Fonts.h"

namespace phasorix {

TFrame3::TFrame3(QWidget* parent) : QWidget(parent)
{
    resize(306, 133);
    setFont(PixelFont(kComicSansMs, 16));

    GroupBox1 = NewControl<QGroupBox>(this, "GroupBox1", {0, 0, 297, 121});
    GroupBox1->setTitle(QStringLiteral("действие"));

    // In tab order. The sum and difference buttons share one handler, which
    // takes its sign from the Tag.
    const auto operation = [this](const char* name, int tag, QRect place, const QString& caption, int fontHeight) {
        auto* button = NewControl<TButton>(GroupBox1, name, place);
        button->Tag = tag;
        button->setText(caption);
        button->setFont(PixelFont(kComicSansMs, fontHeight));
        return button;
    };
    // Qt's default tab order is the order of creation, so moving one of these calls changes
    // keyboard navigation: "Разность" is reached last although it sits beside "Сумма".
    Button1 = operation("Button1", 1, {0, 24, 137, 25}, QStringLiteral("Сумма (---)"), 19);
    SetHint(Button1, QStringLiteral("Для сопротивления при ПОСЛЕДОВАТЕЛЬНОМ соединении"));
    Button2 = operation("Button2", 1, {8, 56, 281, 25}, QStringLiteral("Сумма через проводимости (||)"), 16);
    SetHint(Button2, QStringLiteral("Для сопротивления при ПАРАЛЛЕЛЬНОМ соединении"));
    Button3 = operation("Button3", 0, {8, 88, 137, 25}, QStringLiteral("Произведение"), 16);
    Button5 = operation("Button5", 0, {152, 88, 137, 25}, QStringLiteral("Отношение"), 16);
    // Tag -1 against Button1's 1 is what makes the shared handler subtract.
    Button6 = operation("Button6", -1, {152, 24, 137, 25}, QStringLiteral("Разность"), 19);
}

void TFrame3::SetAccessibleNames(const QString& inForm)
{
    // The joining space is added here, so `inForm` comes without a leading one; the visible
    // captions stay as they are.
    const QString suffix = u' ' + inForm;
    // Without "(---)" and "(||)", which a screen reader spells out sign by sign.
    Button1->setAccessibleName(QStringLiteral("Сумма") + suffix);
    Button2->setAccessibleName(QStringLiteral("Сумма через проводимости") + suffix);
    Button3->setAccessibleName(QStringLiteral("Произведение") + suffix);
    Button5->setAccessibleName(QStringLiteral("Отношение") + suffix);
    Button6->setAccessibleName(QStringLiteral("Разность") + suffix);
}

}  // namespace phasorix
