#include "WorkLog.h"

#include <QCheckBox>
#include <QLineEdit>

#include <algorithm>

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

const QString& StepWords::In(const QString& language, Notation notation) const
{
    const bool inEnglish = language == u"en";
    if (notation == Notation::Plain) {
        const QString& plain = inEnglish ? englishPlain : russianPlain;
        if (!plain.isEmpty()) return plain;
    }
    return inEnglish ? english : russian;
}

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
    // The construction drawn was worked in the unit that applied then.
    connect(form.chDeg, &QCheckBox::toggled, this, [this] {
        lastAction_.reset();
        emit Changed();
    });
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
    // The step that wrote the number shows its name, not the next one.
    const qsizetype wrote = wroteNumber_[panel];
    if (wrote >= 0 && wrote < steps_.size()) {
        steps_[wrote].arrowNames[panel] = name;
        emit StepChanged(wrote);
    }
    emit Changed();
}

QString TWorkLog::TextOf(int panel, Field field) const
{
    QString& held = fieldTexts_[std::size_t(panel)][std::size_t(field)];
    const QString text = QString::fromStdString(frames_[std::size_t(panel)]->Text(field));
    if (text != held) held = text;
    return held;
}

QString TWorkLog::Held(const QString& text) const
{
    if (text.isEmpty()) return text;
    for (const QString& recent : recentTexts_)
        if (recent == text) return recent;
    for (const auto& panel : fieldTexts_)
        for (const QString& field : panel)
            if (field == text) return field;
    recentTexts_[nextRecent_] = text;
    nextRecent_ = (nextRecent_ + 1) % recentTexts_.size();
    return text;
}

ToolValue TWorkLog::Held(const ToolValue& value) const
{
    ToolValue held = value;
    held.first = Held(value.first);
    held.second = Held(value.second);
    return held;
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
    step.typed = Held(how.typed);
    const bool exponential = form == PanelForm::Exponential;
    acting_ = true;
    current_ = step;
    // Each write reaches Written() (a text that changed) and the step's
    // written fields (FieldWritten), as an action's would.
    Panel(panel).SetText(exponential ? Field::Abs : Field::Real, first.toStdString());
    Panel(panel).SetText(exponential ? Field::Pwr : Field::Img, second.toStdString());
    acting_ = false;
    Record(current_);
    // A text written again unchanged is written too.
    Written(int(panel), form, false);
    return true;
}

void TWorkLog::RecordToolStep(const ToolStep& step)
{
    ToolStep held = step;
    for (ToolValue& value : held.inputs) value = Held(value);
    for (ToolValue& value : held.results) value = Held(value);
    held.fault = Held(step.fault);
    // Inside a handler of ours: kept until it ends, so that a failure after
    // this call becomes the step's fault. An operation's or a conversion's
    // handler records no tool step.
    if (dispatching_ > 0 && !acting_) {
        tool_ = held;
        return;
    }
    if (acting_) return;
    WorkStep recorded = NewStep();
    recorded.fault = held.fault;
    recorded.tool = std::make_shared<const ToolStep>(std::move(held));
    Record(recorded);
    emit Changed();
}

void TWorkLog::ClearSteps()
{
    steps_.clear();
    wroteNumber_.fill(-1);
    emit StepsCleared();
}

void TWorkLog::Record(const WorkStep& step)
{
    steps_ << step;
    WorkStep& recorded = steps_.last();
    // A panel written holds another number now: its name goes, except
    // through its own conversion (the same number in the other form) and
    // where a named quantity was put in (the quantity's name).
    std::array<bool, kPanelCount> wrote{};
    for (const FieldText& field : recorded.written) wrote[std::size_t(field.panel)] = true;
    for (std::size_t panel = 0; panel < kPanelCount; ++panel) {
        if (!wrote[panel]) continue;
        wroteNumber_[panel] = steps_.size() - 1;
        if (recorded.conversion && recorded.panel == int(panel)) continue;
        arrowNames_[panel] = recorded.put == PutSource::Quantity ? recorded.typed : QString();
        recorded.arrowNames[panel].clear();
    }
    // The construction drawn is the last step's, where that step is an
    // operation that finished; every other step ends it.
    if (step.operation && step.fault.isEmpty())
        lastAction_ = step;
    else
        lastAction_.reset();
    emit StepRecorded(recorded);
}

void TWorkLog::Began(QObject* sender, const Action& action)
{
    ++dispatching_;
    // An action inside another is part of it; one inside a tool's handler
    // (a tool running the conjugate on the panels) is a step of its own.
    if (acting_) return;
    WorkStep step = NewStep();
    if (action.operation) {
        step.operation = action.operation;
        for (const FieldStep& fieldStep : step.operation->steps)
            if (fieldStep.panel != Operand::Answer) {
                const int panel = PanelIndex(fieldStep.panel);
                step.read << FieldText{panel, fieldStep.field, TextOf(panel, fieldStep.field)};
            }
    } else if (action.conversion) {
        for (int i = 0; i < int(kPanelCount); ++i)
            if (action.panel == frames_[std::size_t(i)]) step.panel = i;
        if (step.panel < 0) return;
        step.conversion = action.conversion;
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
        current_.fault = Held(text);
        return;
    }
    if (tool_) {
        tool_->fault = Held(text);
        return;
    }
    // A fault of something other than an action: a step of its own.
    WorkStep step = NewStep();
    step.fault = Held(text);
    Record(step);
}

void TWorkLog::Ended(QObject* sender)
{
    dispatching_ = std::max(0, dispatching_ - 1);
    if (acting_ && sender == actor_) {
        acting_ = false;
        actor_ = nullptr;
        Record(current_);
        emit Changed();
    }
    if (dispatching_ == 0 && tool_) {
        const ToolStep step = std::move(*tool_);
        tool_.reset();
        RecordToolStep(step);
    }
}

void TWorkLog::Written(int panel, PanelForm form, bool typed)
{
    lastWritten_[std::size_t(panel)] = form;
    // Typed into: the number is the learner's now, and its name has gone.
    if (typed && !acting_) {
        arrowNames_[std::size_t(panel)].clear();
        wroteNumber_[std::size_t(panel)] = -1;
    }
    // Typed or pasted into a panel the last action read: its construction
    // no longer shows what the panels hold. The action's own writes, and a
    // text typed into the answer, leave it.
    if (lastAction_ && !acting_)
        for (const FieldText& read : lastAction_->read)
            if (read.panel == panel) {
                lastAction_.reset();
                break;
            }
    emit Changed();
}

}  // namespace phasorix
