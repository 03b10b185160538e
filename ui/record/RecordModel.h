// The record's entries as a list model: each step the record of the work
// kept, written in the record's words the first time a row is shown.
#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>

#include "Record.h"

namespace phasorix {

class TWorkLog;

// The record's steps as the list's rows, each written the first time it is
// shown and kept until the separators its numbers are read with change, or
// a name is given to the number its step wrote.
class TRecordModel : public QAbstractListModel {
    Q_OBJECT

public:
    TRecordModel(TWorkLog& log, const QString& language, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    RecordStyle Style(Notation notation = Notation::Unicode) const;

private:
    void Recorded();
    void Cleared();

    TWorkLog& log_;
    QString language_;
    int rows_ = 0;
    mutable QList<QString> shown_;  // each row's text as the list shows it; null until shown
};

}  // namespace phasorix
