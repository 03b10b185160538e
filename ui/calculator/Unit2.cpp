#include "Unit2.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <limits>

#include "Controls.h"
#include "Conversions.h"
#include "Fonts.h"

namespace phasorix {

namespace {

QLineEdit* NewEdit(QWidget* parent, const char* name, QRect place, int fontHeight, const QString& hint)
{
    auto* edit = NewControl<QLineEdit>(parent, name, place);
    edit->setFont(PixelFont(kMsSansSerif, fontHeight));
    // An edit holds any text, however long; Qt would cut it at 32767 characters.
    edit->setMaxLength(std::numeric_limits<int>::max());
    edit->setText(QStringLiteral("0"));
    SetHint(edit, hint);
    return edit;
}

}  // namespace

TFrame2::TFrame2(QWidget* parent, const FormatSettings& settings) : QWidget(parent), settings_(settings)
{
    resize(616, 95);

    GroupBox1 = NewControl<QGroupBox>(this, "GroupBox1", {0, 0, 609, 89});
    GroupBox1->setTitle(QStringLiteral("Число 1"));
    GroupBox1->setFont(PixelFont(kComicSansMs, 16));

    // Created in tab order; the labels take no focus. All of them write their
    // letters from the top left, in the design's font at its height.
    const auto letters = [this](const char* name, QRect place, const QString& text, int fontHeight,
                                const QString& hint) {
        auto* label = NewControl<QLabel>(GroupBox1, name, place);
        label->setText(text);
        label->setFont(PixelFont(kComicSansMs, fontHeight));
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        SetHint(label, hint);
        return label;
    };
    const auto arrows = [this](const char* name, QRect place, const QString& caption, const QString& hint) {
        auto* button = NewControl<TButton>(GroupBox1, name, place);
        button->setFont(PixelFont(kComicSansMs, 24));
        button->setText(caption);
        SetHint(button, hint);
        return button;
    };
    const QString exponentialForm = QStringLiteral("Так пишется ПОКАЗАТЕЛЬНАЯ форма. В ней удобно УМНОЖАТЬ и ДЕЛИТЬ");
    edAbs = NewEdit(GroupBox1, "edAbs", {8, 40, 129, 28}, 16,
                    QStringLiteral("Число перед экспонентой называется МОДУЛЕМ комлексного числа"));
    Label2 = letters("Label2", {144, 32, 14, 33}, QStringLiteral("x"), 24, exponentialForm);
    Label1 = letters("Label1", {160, 16, 35, 65}, QStringLiteral("e"), 48, exponentialForm);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    // The tail of the "j" reaches below a 33-pixel label and curls up to 3
    // pixels left of where the letter starts: this label starts 3 pixels
    // earlier with a left margin of as much and is 3 pixels taller, so the
    // letter stands where the design puts it, whole.
    Label3 = letters("Label3", {189, 16, 13, 36}, QStringLiteral("j"), 24, exponentialForm);
    Label3->setContentsMargins(3, 0, 0, 0);
    edPwr = NewEdit(GroupBox1, "edPwr", {208, 24, 57, 21}, 11,
                    QStringLiteral("Число в показателе экспоненты называется АРГУМЕНТОМ комплексного числа"));
    Button1 = arrows("Button1", {280, 24, 41, 25}, QStringLiteral(">>"),
                     QStringLiteral("Преобразовать показательную в алгебраическую"));
    Button2 = arrows("Button2", {280, 56, 41, 25}, QStringLiteral("<<"),
                     QStringLiteral("Преобразовать алгебраическую в  показательную"));
    edReal = NewEdit(GroupBox1, "edReal", {336, 40, 97, 24}, 13,
                     QStringLiteral("Часть комплесного числа в алгебраической форме без йот - ДЕЙСТВИТЕЛЬНАЯ часть"));
    // 3 pixels taller than designed, for the tail of its "j".
    Label4 = letters("Label4", {440, 24, 28, 48}, QStringLiteral("+j"), 32,
                     QStringLiteral("Так пишется АЛГЕБРАИЧЕСКАЯ форма. В ней удобно СЛАЖИВАТЬ и ОТНИМАТЬ"));
    edImg = NewEdit(GroupBox1, "edImg", {471, 40, 98, 24}, 13,
                    QStringLiteral("Часть комплесного числа в алгебраической форме с йот - МНИМАЯ часть"));

    SetAccessibleNames(QStringLiteral("числа 1"));

    // Which conversion each button runs is said here, once.
    OnClick(Button1, this, &TFrame2::Button1Click, {.conversion = ConversionNamed("ToAlgebraic"), .panel = this});
    OnClick(Button2, this, &TFrame2::Button2Click, {.conversion = ConversionNamed("ToExponential"), .panel = this});
}

void TFrame2::SetAccessibleNames(const QString& ofNumber)
{
    edAbs->setAccessibleName(QStringLiteral("Модуль ") + ofNumber);
    edPwr->setAccessibleName(QStringLiteral("Аргумент ") + ofNumber);
    edReal->setAccessibleName(QStringLiteral("Действительная часть ") + ofNumber);
    edImg->setAccessibleName(QStringLiteral("Мнимая часть ") + ofNumber);
    // ">>" and "<<" mean nothing read aloud.
    Button1->setAccessibleName(QStringLiteral("Перевод ") + ofNumber + QStringLiteral(" в алгебраическую форму"));
    Button2->setAccessibleName(QStringLiteral("Перевод ") + ofNumber + QStringLiteral(" в показательную форму"));
}

QLineEdit* TFrame2::Edit(Field field) const
{
    switch (field) {
    case Field::Abs: return edAbs;
    case Field::Pwr: return edPwr;
    case Field::Real: return edReal;
    case Field::Img: return edImg;
    }
    return edAbs;
}

std::string TFrame2::Text(Field field) const
{
    return Edit(field)->text().toStdString();
}

void TFrame2::SetText(Field field, const std::string& text)
{
    QLineEdit* edit = Edit(field);
    edit->setText(QString::fromStdString(text));
    // Show a long result from its first digit, as a freshly set edit does.
    edit->setCursorPosition(0);
    emit FieldWritten(field);
}

void TFrame2::Button1Click(TButton* /*sender*/)
{
    ExponentialToAlgebraic(*this, settings_);
}

void TFrame2::Button2Click(TButton* /*sender*/)
{
    AlgebraicToExponential(*this, settings_);
}

}  // namespace phasorix
