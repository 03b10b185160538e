#include "Unit1.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>

#include <array>

#include "Application.h"
#include "Controls.h"
#include "Fonts.h"
#include "Operations.h"
#include "SpinEdit.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"

namespace phasorix {

TForm1* Form1 = nullptr;

const std::array<OperationButton, kOperationCount> kOperationButtons{{
    // In exponential form, on "В показательной".
    {"Product", &TForm1::Frame31, &TFrame3::Button3, &TForm1::Frame31Button3Click},
    {"Ratio", &TForm1::Frame31, &TFrame3::Button5, &TForm1::Frame31Button5Click},
    // In algebraic form, on "В алгебраической".
    {"Sum", &TForm1::Frame32, &TFrame3::Button1, &TForm1::Frame32Button1Click},
    {"Difference", &TForm1::Frame32, &TFrame3::Button6, &TForm1::Frame32Button1Click},
    {"ParallelSum", &TForm1::Frame32, &TFrame3::Button2, &TForm1::Frame32Button2Click},
    // No button: the tools beside the main window run it.
    {"Conjugate", nullptr, nullptr, nullptr},
}};

namespace {

TSpinEdit* NewSpinEdit(QWidget* parent, const char* name, QRect place, const QString& hint)
{
    auto* spin = NewControl<TSpinEdit>(parent, name, place, 0, 12);
    spin->setFont(PixelFont(kComicSansMs, 13));
    spin->SetValue(4);
    SetHint(spin, hint);
    return spin;
}

}  // namespace

TForm1::TForm1() : QWidget(nullptr)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Phasorix ]["));
    // A fixed window with a system menu and a minimise box, but no maximise box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFont(PixelFont(kComicSansMs, 16));
    setFixedSize(614, 501);
    // Centred once, at the first showing, in the size FormCreate chose. Mode
    // later keeps the top-left corner and moves only the bottom edge.
    CentreOnFirstShowing(this);

    // Children are created in tab order, which is the order Tab visits them;
    // the labels take no focus.
    Frame32 = NewControl<TFrame3>(this, "Frame32", {312, 280, 305, 129});
    Frame32->GroupBox1->setTitle(QStringLiteral("В алгебраической"));
    Frame32->SetAccessibleNames(QStringLiteral("в алгебраической форме"));

    Frame31 = NewControl<TFrame3>(this, "Frame31", {0, 280, 305, 129});
    Frame31->GroupBox1->setTitle(QStringLiteral("В показательной"));
    Frame31->SetAccessibleNames(QStringLiteral("в показательной форме"));
    // Each panel's buttons that run no operation stay in place, disabled;
    // the others are wired below.
    for (TFrame3* frame : {Frame32, Frame31})
        for (TButton* button : frame->Buttons()) button->setEnabled(false);

    Button3 = NewControl<TButton>(this, "Button3", {480, 136, 121, 33});
    Button3->setText(QStringLiteral("Закрыть"));

    GroupBox1 = NewControl<QGroupBox>(this, "GroupBox1", {0, 96, 345, 73});
    GroupBox1->setTitle(QStringLiteral("Формат"));
    const QString precisionHint = QStringLiteral("Максимальное количество значащих знаков в ответе");
    const QString digitsHint = QStringLiteral("Количество знаков после запятой");
    Label6 = NewControl<QLabel>(GroupBox1, "Label6", {104, 34, 71, 23});
    Label6->setText(QStringLiteral("Точность"));
    Label6->setAlignment(Qt::AlignRight | Qt::AlignTop);
    SetHint(Label6, precisionHint);
    // Label7's right edge is where the design puts it; the substitute font
    // writes "Знаков" wider than 52 pixels, so the label reaches further left
    // rather than cutting off the first letter (the text is right-aligned and
    // stays in place).
    Label7 = NewControl<QLabel>(GroupBox1, "Label7", {227, 34, 62, 23});
    Label7->setText(QStringLiteral("Знаков"));
    Label7->setAlignment(Qt::AlignRight | Qt::AlignTop);
    SetHint(Label7, digitsHint);
    chDeg = NewControl<QCheckBox>(GroupBox1, "chDeg", {8, 32, 97, 25});
    chDeg->setText(QStringLiteral("Градусы"));
    chDeg->setChecked(true);
    chDeg->setAccessibleName(QStringLiteral("Аргумент в градусах"));
    SetHint(chDeg, QStringLiteral("Использовать в показательной форме градусы вместо радиан"));
    spPre = NewSpinEdit(GroupBox1, "spPre", {184, 32, 41, 28}, precisionHint);
    spPre->setAccessibleName(QStringLiteral("Точность: наибольшее число значащих знаков"));
    spDig = NewSpinEdit(GroupBox1, "spDig", {296, 32, 41, 28}, digitsHint);
    spDig->setAccessibleName(QStringLiteral("Знаков после запятой"));

    // The number panels' conversions read this window's Format settings, as
    // the operations below do.
    Frame21 = NewControl<TFrame2>(this, "Frame21", {0, -8, 609, 97}, *this);
    // The group box starts at the window's top edge.
    Frame21->GroupBox1->move(0, 8);

    Frame22 = NewControl<TFrame2>(this, "Frame22", {0, 176, 609, 97}, *this);
    Frame22->GroupBox1->setTitle(QStringLiteral("Число 2"));
    Frame22->SetAccessibleNames(QStringLiteral("числа 2"));

    Frame23 = NewControl<TFrame2>(this, "Frame23", {0, 408, 609, 97}, *this);
    Frame23->GroupBox1->setTitle(QStringLiteral("Ответ"));
    Frame23->SetAccessibleNames(QStringLiteral("ответа"));

    Button1 = NewControl<TButton>(this, "Button1", {352, 96, 121, 33});
    Button1->setText(QStringLiteral("Режим"));
    Button1->setFont(PixelFont(kComicSansMs, 24));
    SetHint(Button1, QStringLiteral("Для любителей старой версии"));
    // The other three buttons are read by their captions.
    Button1->setAccessibleName(QStringLiteral("Режим: полное или компактное окно"));
    Button2 = NewControl<TButton>(this, "Button2", {480, 96, 121, 33});
    Button2->setText(QStringLiteral("О программе"));
    Button4 = NewControl<TButton>(this, "Button4", {352, 136, 121, 33});
    Button4->setText(QStringLiteral("ВД"));

    OnClick(Button1, this, &TForm1::Button1Click);
    OnClick(Button2, this, &TForm1::Button2Click);
    OnClick(Button3, this, &TForm1::Button3Click);
    OnClick(Button4, this, &TForm1::Button4Click);
    for (const OperationButton& row : kOperationButtons) {
        if (!row.frame) continue;
        TButton* button = this->*row.frame->*row.button;
        button->setEnabled(true);
        OnClick(button, this, row.handler, {.operation = OperationNamed(row.operation)});
    }
    // The sum's button stands in line with the buttons below it here.
    Frame32->Button1->move(8, 24);

    FormCreate();
}

bool TForm1::Degrees() const
{
    return chDeg->isChecked();
}

int TForm1::Precision() const
{
    return spPre->Value();
}

int TForm1::Digits() const
{
    return spDig->Value();
}

Separators TForm1::LocaleSeparators() const
{
    return Application()->LocaleSeparators();
}

void TForm1::SetDegrees(bool degrees)
{
    chDeg->setChecked(degrees);
}

void TForm1::SetPrecision(int precision)
{
    spPre->SetValue(precision);
}

void TForm1::SetDigits(int digits)
{
    spDig->SetValue(digits);
}

void TForm1::FormCreate()
{
    Application()->SetShowHint(true);
    // Mode starts out as "compact": this click opens the window in full mode.
    Button1->click();
}

void TForm1::Button1Click(TButton* sender)
{
    if (sender->Tag != 0)
        SetClientHeight(GroupBox1->y() + GroupBox1->height() + 5);
    else
        SetClientHeight(Frame23->y() + Frame23->height() + 5);
    sender->Tag = ~sender->Tag;
}

void TForm1::Button2Click(TButton* /*sender*/)
{
    AboutBox->ShowModal(this);
}

void TForm1::Button3Click(TButton* /*sender*/)
{
    close();
}

void TForm1::Button4Click(TButton* sender)
{
    Application()->ShowBox(QStringLiteral("Ха! Щас! Мечтай!"), QMessageBox::NoIcon, sender);
}

void TForm1::Frame31Button3Click(TButton* /*sender*/)
{
    Product(*Frame21, *Frame22, *Frame23, *this);
}

void TForm1::Frame31Button5Click(TButton* /*sender*/)
{
    Ratio(*Frame21, *Frame22, *Frame23, *this);
}

void TForm1::Frame32Button1Click(TButton* sender)
{
    // The sum's button carries Tag 1 and the difference's -1: the sign
    // number 2 is added with.
    SumOrDifference(*Frame21, *Frame22, *Frame23, sender->Tag, *this);
}

void TForm1::Frame32Button2Click(TButton* /*sender*/)
{
    ParallelSum(*Frame21, *Frame22, *Frame23, *this);
}

void TForm1::SetClientHeight(int height)
{
    setFixedSize(width(), height);
}

}  // namespace phasorix
