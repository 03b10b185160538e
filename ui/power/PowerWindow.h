// The power tool («Мощность»): the complex power of a voltage and a current
// (I*, S = U·I*, P, Q, |S|, cos φ) and a wattmeter's reading, the balance
// sheet of sources and loads, the instantaneous value of a phasor and the
// phasor back from it, and the capacitor of a power-factor correction. Each
// value is a quantity's name, a panel ("Число 1", "Число 2", "Ответ") or a
// number typed whole; each computation runs in the engine
// (engine/PowerTool.h) inside Dispatch, is one step of the record and makes
// its results quantities.
#pragma once

#include <QList>
#include <QSet>
#include <QStringList>
#include <QString>
#include <QWidget>

#include <optional>
#include <utility>

#include "Exact.h"
#include "PowerTool.h"
#include "WorkLog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace phasorix {

class TQuantities;

class TPowerWindow : public QWidget {
    Q_OBJECT

public:
    // `language` "ru" or "en": the tool's words.
    TPowerWindow(TWorkLog& log, TQuantities& quantities, const QString& language, QWidget* parent = nullptr);

    // The balance sheet as the task file keeps it in the tool's own section:
    // the tolerance, then one row a line, its kind and its two values as
    // typed (names or numbers), tab-separated. SetSheetText refuses a text
    // it cannot read whole, keeping the sheet as it was.
    QString SheetText() const;
    bool SetSheetText(const QString& text);

public slots:
    // Sets up a worked example of the guide: its quantities (replacing
    // those of their names), the fields it starts from and the Format
    // settings; "balance" (a source and two parallel branches), "waves"
    // (their currents' i(t)), "correction" (to cos φ = 0,95); "two-mesh"
    // only the sheet of the system of equations' two meshes, by the names
    // of its quantities (E1, E2, Z1, Z2, Z3 and the currents I11, I22, I3
    // that its own set-up solves). False for another name.
    bool SetUpExample(const QString& example);

public:
    // The pages, in order: the power, the balance, i(t), the correction.
    QTabWidget* tabs = nullptr;

    // The power of a pair and the wattmeter.
    QLineEdit *edVoltage = nullptr, *edCurrent = nullptr, *edPowerName = nullptr;
    QPushButton* btPower = nullptr;
    QLabel *lbConjugate = nullptr, *lbPower = nullptr, *lbActive = nullptr, *lbReactive = nullptr,
           *lbApparent = nullptr, *lbFactor = nullptr;
    QLineEdit *edWattVoltage = nullptr, *edWattCurrent = nullptr;
    QPushButton* btWattmeter = nullptr;
    QLabel* lbWattmeter = nullptr;

    // The balance sheet.
    QComboBox* cbRowKind = nullptr;
    QLineEdit *edRowFirst = nullptr, *edRowSecond = nullptr;
    QPushButton *btAddRow = nullptr, *btRemoveRow = nullptr;
    QTableWidget* tbRows = nullptr;
    QLineEdit* edTolerance = nullptr;
    QPushButton* btBalance = nullptr;
    QLabel *lbSources = nullptr, *lbLoads = nullptr, *lbDifference = nullptr, *lbPercent = nullptr,
           *lbMark = nullptr;

    // i(t) and back.
    QLineEdit *edWavePhasor = nullptr, *edFrequency = nullptr, *edWaveName = nullptr;
    QCheckBox* chAmplitude = nullptr;
    QPushButton* btWave = nullptr;
    QLabel* lbWave = nullptr;
    QLineEdit *edWaveAmplitude = nullptr, *edWavePhase = nullptr, *edPhasorName = nullptr;
    QPushButton* btPhasor = nullptr;
    QLabel* lbPhasor = nullptr;

    // The power-factor correction.
    QLineEdit *edCorrectionPower = nullptr, *edCosine1 = nullptr, *edCosine2 = nullptr, *edCorrectionVoltage = nullptr,
              *edCorrectionFrequency = nullptr;
    QPushButton* btCorrection = nullptr;
    QLabel *lbCapacitorPower = nullptr, *lbCapacitance = nullptr;

    // What the last computation could not read ("«abc» не число и не имя
    // величины"); empty after one that read everything.
    QLabel* lbRefusal = nullptr;

private:
    // A value the tool read, as the engine takes it and as the record names it.
    struct Input {
        exact::ComplexBits value{};
        ToolValue shown;
        ValueKind kind = ValueKind::None;  // a quantity's own kind
        QString quantity;                  // the quantity's name, where it was one
    };

    QString W(const char16_t* russian, const char16_t* english) const;
    std::optional<Input> ReadComplex(const QString& text, const QString& name, ValueKind kind);
    std::optional<Input> ReadReal(const QString& text, const QString& name, ValueKind kind);
    void Refuse(const QString& text);

    // A real number as the panels write it (a record step's value), and as
    // the tool shows it, in the number text with its "−".
    QString Number(float80::Bits value) const;
    QString Shown(float80::Bits value) const;
    QString ComplexText(const exact::ComplexBits& value) const;
    QString BothForms(const exact::ComplexBits& value) const;
    ToolValue ComplexValue(const QString& name, const exact::ComplexBits& value, ValueKind kind) const;
    // Makes a result a quantity: in the place of one this tool made under
    // that name, otherwise under a free name; the name it took.
    QString Keep(const QString& name, ValueKind kind, const exact::ComplexBits& value);
    QString KeepReal(const QString& name, ValueKind kind, float80::Bits value);

    void ComputePower();
    void ComputeWattmeter();
    void AddRow();
    void RemoveRow();
    void ComputeBalance();
    void ComputeWave();
    void ComputePhasor();
    void ComputeCorrection();

    void ShowRows();
    struct SheetRow;
    // Whether a sheet's lines read (nothing), or the line and why not; the
    // rows they hold into `rows` where given.
    static std::optional<std::pair<int, QString>> ReadSheet(const QStringList& lines, QList<SheetRow>* rows);

    // A row of the balance sheet as the learner gave it: names or numbers,
    // read anew at each computation.
    struct SheetRow {
        BalanceRowKind kind = BalanceRowKind::LoadImpedance;
        QString first, second;
    };

    TWorkLog& log_;
    TQuantities& quantities_;
    QList<SheetRow> rows_;
    QString language_;
    QSet<QString> made_;  // the quantities this tool made, by NameKey
};

// The tool's widget, as the workbench makes it on first use.
QWidget* MakePowerTool(TWorkLog& log, TQuantities& quantities, const QString& language);

}  // namespace phasorix
