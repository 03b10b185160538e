#include "RecordModel.h"

#include "Application.h"
#include "WorkLog.h"

namespace phasorix {

namespace {

// A list row shows at most this much of an entry: a pasted text of 100 kB
// would take the list's text layout seconds. Copies and files get it whole.
constexpr qsizetype kShownLength = 2000;

}  // namespace

TRecordModel::TRecordModel(TWorkLog& log, const QString& language, QObject* parent)
    : QAbstractListModel(parent), log_(log), language_(language), rows_(int(log.Steps().size()))
{
    connect(&log_, &TWorkLog::StepRecorded, this, &TRecordModel::Recorded);
    connect(&log_, &TWorkLog::StepsCleared, this, &TRecordModel::Cleared);
    // A name given to the number a step wrote shows in that step's entry.
    connect(&log_, &TWorkLog::StepChanged, this, [this](qsizetype step) {
        if (step >= rows_) return;
        if (step < shown_.size()) shown_[step] = QString();
        emit dataChanged(index(int(step)), index(int(step)));
    });
    // Whether a text is a number, and so how it is written, depends on them.
    connect(Application(), &TApplication::LocaleSeparatorsRead, this, [this] {
        shown_.clear();
        if (rows_ > 0) emit dataChanged(index(0), index(rows_ - 1));
    });
}

int TRecordModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows_;
}

QVariant TRecordModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows_) return {};
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole && role != Qt::ToolTipRole) return {};
    if (shown_.size() < rows_) shown_.resize(rows_);
    QString& text = shown_[index.row()];
    if (text.isNull()) {
        text = EntryText(log_.Steps(), index.row(), Style());
        if (text.size() > kShownLength) text = text.left(kShownLength) + QStringLiteral("…");
    }
    return text;
}

RecordStyle TRecordModel::Style(Notation notation) const
{
    return {language_, notation, log_.Format().LocaleSeparators()};
}

void TRecordModel::Recorded()
{
    beginInsertRows({}, rows_, rows_);
    rows_ = int(log_.Steps().size());
    endInsertRows();
}

void TRecordModel::Cleared()
{
    beginResetModel();
    rows_ = 0;
    shown_.clear();
    endResetModel();
}

}  // namespace phasorix
