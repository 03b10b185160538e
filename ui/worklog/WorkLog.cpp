#include "WorkLog.h"

#include <QCheckBox>
#include <QLineEdit>

#include "Application.h"
#include "Controls.h"
#include "SpinEdit.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"

namespace phasorix {

namespace {

int PanelIndex(Operand operand)
{
    return operand == Operand::Number1 ? 0 : operand == Operand::Number2 ? 1 : 2;
}

}  // namespace

TWorkLog::TWorkLog(TForm1& form) : QObject(&form), form_(form), frames_{form.Frame21, form.Frame22, form.Frame23}
{
    // Every text of the three panels: which form was written last. The
    // Format settings and the separators only change how the same texts read.
    for (int i = 0; i < int(kPanelCount); ++i) {
        TFrame2* frame = frames_[std::size_t(i)];
        const auto written = [this, i](PanelForm form) { return [this, i, form] { Written(i, form); }; };
        connect(frame->edAbs, &QLineEdit::textChanged, this, written(PanelForm::Exponential));
        connect(frame->edPwr, &QLineEdit::textChanged, this, written(PanelForm::Exponential));
        connect(frame->edReal, &QLineEdit::textChanged, this, written(PanelForm::Algebraic));
        connect(frame->edImg, &QLineEdit::textChanged, this, written(PanelForm::Algebraic));
        connect(frame, &TFrame2::FieldWritten, this, [this, i](Field field) {
            if (acting_) current_.written << FieldText{i, field, TextOf(i, field)};
        });
    }
    connect(form.chDeg, &QCheckBox::toggled, this, &TWorkLog::Changed);
    connect(form.spPre, &QLineEdit::textChanged, this, &TWorkLog::Changed);
    connect(form.spDig, &QLineEdit::textChanged, this, &TWorkLog::Changed);
    connect(Application(), &TApplication::LocaleSeparatorsRead, this, &TWorkLog::Changed);
    // Every action of ours begins, may fail, and ends through the
    // application: the failure is seen where the one failure handler
    // receives it, since no action catches its own.
    connect(Application(), &TApplication::ActionStarted, this, &TWorkLog::Began);
    connect(Application(), &TApplication::FailureShown, this, &TWorkLog::Failed);
    connect(Application(), &TApplication::ActionFinished, this, &TWorkLog::Ended);
}

NumberPanel& TWorkLog::Panel(std::size_t index) const
{
    return *frames_[index];
}

std::array<const NumberPanel*, kPanelCount> TWorkLog::Panels() const
{
    return {frames_[0], frames_[1], frames_[2]};
}

FormatControls& TWorkLog::Format() const
{
    return form_;
}

void TWorkLog::SetArrowName(std::size_t panel, const QString& name)
{
    if (arrowNames_[panel] == name) return;
    arrowNames_[panel] = name;
    emit Changed();
}

QString TWorkLog::TextOf(int panel, Field field) const
{
    return QString::fromStdString(frames_[std::size_t(panel)]->Text(field));
}

WorkStep TWorkLog::NewStep() const
{
    WorkStep step;
    step.number = int(steps_.size()) + 1;
    step.degrees = form_.Degrees();
    step.precision = form_.Precision();
    step.digits = form_.Digits();
    step.arrowNames = arrowNames_;
    return step;
}

bool TWorkLog::PutNumber(std::size_t panel, PanelForm form, const QString& first, const QString& second,
                         const WorkStep& how)
{
    if (panel > 1 || form == PanelForm::Unknown || acting_) return false;
    WorkStep step = NewStep();
    step.panel = int(panel);
    step.put = how.put;
    step.from = how.from;
    step.typed = how.typed;
    const bool exponential = form == PanelForm::Exponential;
    acting_ = true;
    current_ = step;
    // Each write reaches Written() (a text that changed) and the step's
    // written fields (FieldWritten), as an action's would.
    Panel(panel).SetText(exponential ? Field::Abs : Field::Real, first.toStdString());
    Panel(panel).SetText(exponential ? Field::Pwr : Field::Img, second.toStdString());
    acting_ = false;
    steps_ << current_;
    // A text written again unchanged is written too.
    Written(int(panel), form);
    emit StepRecorded(steps_.last());
    return true;
}

void TWorkLog::ClearSteps()
{
    steps_.clear();
    emit StepsCleared();
}

void TWorkLog::Began(QObject* sender)
{
    auto* button = qobject_cast<TButton*>(sender);
    if (acting_ || !button) return;
    WorkStep step = NewStep();
    for (TFrame3* frame : {form_.Frame31, form_.Frame32})
        if (frame->isAncestorOf(button))
            step.operation = OperationOfButton(frame->objectName().toStdString(), button->objectName().toStdString());
    for (int i = 0; i < int(kPanelCount); ++i)
        if (frames_[std::size_t(i)]->isAncestorOf(button)) {
            step.conversion = ConversionOfButton(button->objectName().toStdString());
            step.panel = step.conversion ? i : -1;
        }
    if (step.operation) {
        for (const FieldStep& fieldStep : step.operation->steps)
            if (fieldStep.panel != Operand::Answer) {
                const int panel = PanelIndex(fieldStep.panel);
                step.read << FieldText{panel, fieldStep.field, TextOf(panel, fieldStep.field)};
            }
    } else if (step.conversion) {
        for (const Field field : step.conversion->reads) step.read << FieldText{step.panel, field, TextOf(step.panel, field)};
    } else {
        return;
    }
    acting_ = true;
    actor_ = sender;
    current_ = step;
}

void TWorkLog::Failed(QObject* /*sender*/, const QString& text)
{
    if (acting_) {
        current_.fault = text;
        return;
    }
    // A fault of something other than an action: a step of its own.
    WorkStep step = NewStep();
    step.fault = text;
    steps_ << step;
    emit StepRecorded(steps_.last());
}

void TWorkLog::Ended(QObject* sender)
{
    if (!acting_ || sender != actor_) return;
    acting_ = false;
    actor_ = nullptr;
    steps_ << current_;
    // Set after the action's own writes, each of which cleared it.
    if (current_.operation) lastOperation_ = current_.operation;
    emit StepRecorded(steps_.last());
    emit Changed();
}

void TWorkLog::Written(int panel, PanelForm form)
{
    lastWritten_[std::size_t(panel)] = form;
    lastOperation_ = nullptr;
    emit Changed();
}

}  // namespace phasorix
