// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CheckJournal.h"
#include "Checkbook.h"

#include <QDate>
#include <QString>

#include <optional>

namespace Payquill {

class Regional;

// What the Check History screen shows, without widgets: the search text, the days printed, the
// order, and the count and total of the shown checks; and what the table's cells and the Void
// button say. The screen wires its controls to it and shows what it says.
class HistoryState
{
public:
    // Starts on the whole journal: no search, the days from the first check printed up to today
    // (or the last day a check was printed, should that be later), newest first.
    void start(const CheckJournal &journal, QDate today);

    // Each gives back whether the shown checks change. A first day after the last one brings
    // the last day along, and the other way round: the range is never empty.
    bool setSearch(const QString &text);
    bool setFrom(QDate day);
    bool setTo(QDate day);
    bool setOrder(JournalColumn column, Qt::SortOrder order);
    // Whose checks show: one checkbook's, by its account number (with the checks journaled
    // without an account, for the data folder's own checkbook), or every checkbook's for none.
    // Kept when the state starts again.
    bool setCheckbook(const std::optional<QString> &accountNo, bool withUnmarked = false);

    const QString &search() const { return m_search; }
    QDate from() const { return m_from; }
    QDate to() const { return m_to; }
    const JournalOrder &order() const { return m_order; }
    const std::optional<QString> &checkbook() const { return m_accountNo; }

    // The shown checks as the journal selects them. A day at or past the journal's own first or
    // last day limits nothing, so the whole journal is counted from its running sums.
    JournalFilter filter() const;

    // Counts the shown checks again (after a change of the filter, or a void).
    void count(const CheckJournal &journal);
    const JournalTotals &totals() const { return m_totals; }
    // "3 checks, total $1,234.56", with the void ones said apart.
    QString totalsText(const Regional &regional) const { return totalsText(m_totals, regional); }
    static QString totalsText(const JournalTotals &totals, const Regional &regional);

    // Why the chosen check cannot be voided; empty when it can.
    static QString voidRefusal(const std::optional<JournalCheck> &check);
    // The question that asks for the reason.
    static QString voidQuestion(const JournalCheck &check, const Regional &regional);
    // Why a reason is refused; empty when it is taken.
    static QString reasonRefusal(const QString &reason);
    // Why the chosen check cannot be reissued with the checkbook (nothing when there is none to
    // write checks with); empty when it can.
    static QString reissueRefusal(
        const std::optional<JournalCheck> &check, const std::optional<Checkbook> &book);
    // The question that asks why it is reissued.
    static QString reissueQuestion(const JournalCheck &check, const Regional &regional);

    // The cells' texts.
    static QString amountText(
        std::optional<qint64> cents, const QString &stored, const Regional &regional);
    static QString printedText(const QDateTime &printed, const Regional &regional);
    // A check that replaces a void one says which: "Printed (Replaces No. 1002)".
    static QString statusText(bool isVoid, const QString &reason, QDate voidedOn,
        const Regional &regional, const QString &replacesNo = {});
    // The columns' titles, in JournalColumn order.
    static QString columnTitle(JournalColumn column);

    // The file name an export suggests.
    QString exportName(QDate today) const;
    // The file name the positive pay file suggests, for the days shown.
    QString positivePayName() const;

private:
    QString m_search;
    QDate m_from;
    QDate m_to;
    JournalOrder m_order;
    std::optional<QString> m_accountNo;
    bool m_withUnmarked = false;
    // The journal's own first and last days printed, when it was opened.
    std::optional<std::pair<QDate, QDate>> m_journalDays;
    JournalTotals m_totals;
};

} // namespace Payquill
