#include "Unit3.h"

#include <QGroupBox>

#include "Controls.h"
#include "Fonts.h"

namespace phasorix {

namespace {

// One button of the panel, in tab order: all the panel itself gives it.
// Which buttons work in which instance, and what they run, is the main
// window's table of operation buttons (kOperationButtons in Unit1.h).
struct ButtonRow {
    TButton* TFrame3::*member;
    const char* name;
    int tag;  // the sign the sum's handler adds number 2 with
    QRect place;
    const char16_t* caption;
    int fontHeight;
    const char16_t* hint;  // none where null
    // The caption as a screen reader says it: without "(---)" and "(||)",
    // which it would spell out sign by sign.
    const char16_t* spokenName;
};

const std::array<ButtonRow, kFrame3ButtonCount> kButtons{{
    {&TFrame3::Button1, "Button1", 1, {0, 24, 137, 25}, u"Сумма (---)", 19,
     u"Для сопротивления при ПОСЛЕДОВАТЕЛЬНОМ соединении", u"Сумма"},
    {&TFrame3::Button2, "Button2", 1, {8, 56, 281, 25}, u"Сумма через проводимости (||)", 16,
     u"Для сопротивления при ПАРАЛЛЕЛЬНОМ соединении", u"Сумма через проводимости"},
    {&TFrame3::Button3, "Button3", 0, {8, 88, 137, 25}, u"Произведение", 16, nullptr, u"Произведение"},
    {&TFrame3::Button5, "Button5", 0, {152, 88, 137, 25}, u"Отношение", 16, nullptr, u"Отношение"},
    {&TFrame3::Button6, "Button6", -1, {152, 24, 137, 25}, u"Разность", 19, nullptr, u"Разность"},
}};

}  // namespace

TFrame3::TFrame3(QWidget* parent) : QWidget(parent)
{
    resize(306, 133);
    setFont(PixelFont(kComicSansMs, 16));

    GroupBox1 = NewControl<QGroupBox>(this, "GroupBox1", {0, 0, 297, 121});
    GroupBox1->setTitle(QStringLiteral("действие"));

    for (const ButtonRow& row : kButtons) {
        auto* button = NewControl<TButton>(GroupBox1, row.name, row.place);
        button->Tag = row.tag;
        button->setText(QString::fromUtf16(row.caption));
        button->setFont(PixelFont(kComicSansMs, row.fontHeight));
        if (row.hint) SetHint(button, QString::fromUtf16(row.hint));
        this->*row.member = button;
    }
}

void TFrame3::SetAccessibleNames(const QString& inForm)
{
    for (const ButtonRow& row : kButtons)
        (this->*row.member)->setAccessibleName(QString::fromUtf16(row.spokenName) + u' ' + inForm);
}

std::array<TButton*, kFrame3ButtonCount> TFrame3::Buttons() const
{
    std::array<TButton*, kFrame3ButtonCount> buttons{};
    for (std::size_t i = 0; i < kButtons.size(); ++i) buttons[i] = this->*kButtons[i].member;
    return buttons;
}

}  // namespace phasorix
