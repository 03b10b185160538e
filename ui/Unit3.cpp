#include "Unit3.h"

#include <QGroupBox>

#include "Controls.h"

namespace phasorix {

namespace {

TButton* NewButton(QWidget* parent, const char* name, int tag, QRect geometry, const QString& caption, int fontHeight)
{
    auto* button = new TButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->Tag = tag;
    button->setGeometry(geometry);
    button->setText(caption);
    button->setFont(PixelFont(kComicSansMs, fontHeight));
    return button;
}

}  // namespace

TFrame3::TFrame3(QWidget* parent) : QWidget(parent)
{
    resize(306, 133);
    setFont(PixelFont(kComicSansMs, 16));

    GroupBox1 = new QGroupBox(QStringLiteral("действие"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(0, 0, 297, 121);

    // In tab order. The sum and difference buttons share one handler, which
    // takes its sign from the Tag.
    Button1 = NewButton(GroupBox1, "Button1", 1, {0, 24, 137, 25}, QStringLiteral("Сумма (---)"), 19);
    SetHint(Button1, QStringLiteral("Для сопротивления при ПОСЛЕДОВАТЕЛЬНОМ соединении"));
    Button2 = NewButton(GroupBox1, "Button2", 1, {8, 56, 281, 25}, QStringLiteral("Сумма через проводимости (||)"), 16);
    SetHint(Button2, QStringLiteral("Для сопротивления при ПАРАЛЛЕЛЬНОМ соединении"));
    Button3 = NewButton(GroupBox1, "Button3", 0, {8, 88, 137, 25}, QStringLiteral("Произведение"), 16);
    Button5 = NewButton(GroupBox1, "Button5", 0, {152, 88, 137, 25}, QStringLiteral("Отношение"), 16);
    Button6 = NewButton(GroupBox1, "Button6", -1, {152, 24, 137, 25}, QStringLiteral("Разность"), 19);
}

void TFrame3::SetAccessibleNames(const QString& inForm)
{
    const QString suffix = u' ' + inForm;
    // Without "(---)" and "(||)", which a screen reader spells out sign by sign.
    Button1->setAccessibleName(QStringLiteral("Сумма") + suffix);
    Button2->setAccessibleName(QStringLiteral("Сумма через проводимости") + suffix);
    Button3->setAccessibleName(QStringLiteral("Произведение") + suffix);
    Button5->setAccessibleName(QStringLiteral("Отношение") + suffix);
    Button6->setAccessibleName(QStringLiteral("Разность") + suffix);
}

}  // namespace phasorix
