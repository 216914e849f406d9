// SPDX-License-Identifier: GPL-3.0-or-later
#include "HistoryModel.h"

#include "HistoryState.h"

namespace Payquill {

HistoryModel::HistoryModel(const Regional &regional, QObject *parent)
    : QSqlQueryModel(parent)
    , m_regional(regional)
{ }

void HistoryModel::show(QSqlQuery &&query)
{
    // Hands the executed query to the base model, which resets it. Rows are then fetched as the
    // view needs them, not all at once.
    setQuery(std::move(query));
}

std::optional<qint64> HistoryModel::idAt(int row) const
{
    // Any row outside the model gives nothing, including negative rows. With no query set,
    // rowCount() is zero, so every row falls here.
    if (row < 0 || row >= rowCount())
        return std::nullopt;
    // The id is read through field(), which reaches any field of the query's row, whether or not
    // it is one of the shown columns.
    return field(row, CheckJournal::Id).toLongLong();
}

QVariant HistoryModel::field(int row, int field) const
{
    // Past the seven columns, so not through index(): straight from the query's row.
    return QSqlQueryModel::data(createIndex(row, field));
}

// A child index gets no columns because the model is a flat table. A model with no query also
// reports none, so a view shows no empty headers before show() is called.
int HistoryModel::columnCount(const QModelIndex &parent) const
{
    // The fields after the seven columns are for the cells' texts, not columns of their own.
    return parent.isValid() || QSqlQueryModel::columnCount(parent) == 0 ? 0 : JournalColumns;
}

QString HistoryModel::text(const QModelIndex &item) const
{
    // This is the raw value of the cell; each case below turns it into what the table shows.
    const QVariant value = QSqlQueryModel::data(item);
    switch (JournalColumn(item.column())) {
    case JournalColumn::Amount:
        // A null amount falls back to the text stored with the check, which amountText returns
        // unchanged.
        return HistoryState::amountText(
            value.isNull() ? std::nullopt : std::optional(value.toLongLong()),
            field(item.row(), CheckJournal::AmountText).toString(), m_regional);
    case JournalColumn::Printed:
        // An empty or unparsable date gives an invalid QDateTime, which printedText shows as an
        // empty cell.
        return HistoryState::printedText(
            QDateTime::fromString(value.toString(), Qt::ISODate), m_regional);
    case JournalColumn::Status:
        // Only the exact value "Void" counts as void; any other status reads as Printed.
        return HistoryState::statusText(value.toString() == u"Void",
            field(item.row(), CheckJournal::VoidReason).toString(),
            QDate::fromString(field(item.row(), CheckJournal::VoidedOn).toString(), Qt::ISODate),
            m_regional, field(item.row(), CheckJournal::ReplacesField).toString());
    default:
        return value.toString();
    }
}

QVariant HistoryModel::data(const QModelIndex &item, int role) const
{
    if (!item.isValid())
        return {};
    // EditRole keeps the raw query value. Display, tooltip and accessible text share one string,
    // so a screen reader hears what is shown. Every other role is empty, so the base model adds no
    // fonts or colours.
    switch (role) {
    case Qt::EditRole:
        return QSqlQueryModel::data(item, role);
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
    case Qt::AccessibleTextRole:
        return text(item);
    case Qt::TextAlignmentRole: {
        const auto column = JournalColumn(item.column());
        if (column == JournalColumn::CheckNo || column == JournalColumn::Amount)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    }
    default:
        return {};
    }
}

QVariant HistoryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and sections past the seven columns are left to the base model.
    if (orientation != Qt::Horizontal || section < 0 || section >= JournalColumns)
        return QSqlQueryModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return HistoryState::columnTitle(JournalColumn(section));
    return QSqlQueryModel::headerData(section, orientation, role);
}

} // namespace Payquill
