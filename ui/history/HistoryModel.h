// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CheckJournal.h"

#include <QSqlQueryModel>

#include <optional>

namespace Payquill {

class Regional;

// The shown checks for the table, straight from the journal's query: Qt fetches the rows as the
// table scrolls to them, so a journal of any size opens as fast as a small one. The cells say
// what HistoryState says they say.
class HistoryModel final : public QSqlQueryModel
{
public:
    explicit HistoryModel(const Regional &regional, QObject *parent = nullptr);

    // Shows the checks of an executed query from CheckJournal::select.
    void show(QSqlQuery &&query);
    // The journal's id of the check in the row; nothing when there is no such row.
    std::optional<qint64> idAt(int row) const;

    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &item, int role = Qt::DisplayRole) const override;
    QVariant headerData(
        int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QString text(const QModelIndex &item) const;
    QVariant field(int row, int field) const;

    const Regional &m_regional;
};

} // namespace Payquill
