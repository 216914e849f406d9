// SPDX-License-Identifier: GPL-3.0-or-later
#include "HistoryState.h"

#include "Regional.h"

namespace Payquill {

// The search and the order go back to their defaults, but the checkbook selection stays. The day
// range is set to cover the whole journal, and the totals are counted for it.
void HistoryState::start(const CheckJournal &journal, QDate today)
{
    m_search.clear();
    m_order = {};
    m_journalDays = journal.printedDays();
    m_from = m_journalDays ? m_journalDays->first : today;
    // qMax keeps today inside the range even when the last check printed earlier. An empty journal
    // gives a range of just today.
    m_to = m_journalDays ? qMax(m_journalDays->second, today) : today;
    count(journal);
}

bool HistoryState::setSearch(const QString &text)
{
    // Each setter compares the filter before and after the change. It returns true only when the
    // query would differ, so the caller reruns the query only then.
    const JournalFilter before = filter();
    m_search = text;
    return filter() != before;
}

bool HistoryState::setFrom(QDate day)
{
    const JournalFilter before = filter();
    m_from = day;
    // Moving the start past the end drags the end along, so from never passes to.
    if (m_to < m_from)
        m_to = m_from;
    return filter() != before;
}

bool HistoryState::setTo(QDate day)
{
    const JournalFilter before = filter();
    m_to = day;
    // This mirrors setFrom: an end before the start pulls the start back to it.
    if (m_from > m_to)
        m_from = m_to;
    return filter() != before;
}

bool HistoryState::setOrder(JournalColumn column, Qt::SortOrder order)
{
    const JournalOrder wanted { column, order };
    // The order is not part of the filter, so it is compared directly.
    if (wanted == m_order)
        return false;
    m_order = wanted;
    return true;
}

bool HistoryState::setCheckbook(const std::optional<QString> &accountNo, bool withUnmarked)
{
    const JournalFilter before = filter();
    m_accountNo = accountNo;
    // Unmarked checks are included only together with an account; clearing the account clears this
    // flag too.
    m_withUnmarked = accountNo && withUnmarked;
    return filter() != before;
}

JournalFilter HistoryState::filter() const
{
    JournalFilter f { m_search, {}, {}, m_accountNo, m_withUnmarked };
    // An empty journal shows nothing whatever the days.
    if (!m_journalDays)
        return f;
    // A bound at or beyond the journal's own first or last printed day is left unset. So the full
    // range from start() sets no day condition, and moving the end from today to a later day
    // leaves the filter unchanged and returns false.
    if (m_from > m_journalDays->first)
        f.from = m_from;
    if (m_to < m_journalDays->second)
        f.to = m_to;
    return f;
}

void HistoryState::count(const CheckJournal &journal)
{
    // The totals are kept in m_totals, and the setters do not recount them. They follow a changed
    // filter only after this is called again.
    m_totals = journal.totals(filter());
}

QString HistoryState::totalsText(const JournalTotals &totals, const Regional &regional)
{
    // Exactly one check reads "1 check"; zero reads "0 checks".
    QString text = totals.checks == 1 ? QStringLiteral("1 check")
                                      : QStringLiteral("%1 checks").arg(totals.checks);
    text += QStringLiteral(", total ") + amountText(totals.cents, {}, regional);
    // The void count is added only when there are void checks.
    if (totals.voids == 1)
        text += QStringLiteral("; 1 void check not counted");
    else if (totals.voids > 1)
        text += QStringLiteral("; %1 void checks not counted").arg(totals.voids);
    return text;
}

QString HistoryState::voidRefusal(const std::optional<JournalCheck> &check)
{
    // An empty string means the check may be voided; any other text is the message to show
    // instead.
    if (!check)
        return QStringLiteral("Select the check to void in the list first.");
    if (check->isVoid)
        return QStringLiteral("Check No. %1 to %2 is void already.")
            .arg(check->checkNo, check->payee);
    return {};
}

QString HistoryState::voidQuestion(const JournalCheck &check, const Regional &regional)
{
    return QStringLiteral("Why is Check No. %1 to %2 for %3 void?\r\nIt stays in the history, "
                          "marked Void, and no longer counts in the total.")
        .arg(check.checkNo, check.payee, amountText(check.cents, check.amount, regional));
}

QString HistoryState::reissueRefusal(
    const std::optional<JournalCheck> &check, const std::optional<Checkbook> &book)
{
    if (!check)
        return QStringLiteral("Select the check to reissue in the list first.");
    if (check->isVoid)
        return QStringLiteral("Check No. %1 to %2 is void already.")
            .arg(check->checkNo, check->payee);
    if (!book)
        return QStringLiteral("Set up the checkbook under Create Checkbook first: the copy is "
                              "written with it.");
    // The copy prints on the checkbook's forms, with its account number.
    if (!check->accountNo.isEmpty() && check->accountNo != book->accountNo())
        return QStringLiteral("Check No. %1 to %2 was written on another account than the "
                              "checkbook's, so it cannot be reissued from it.")
            .arg(check->checkNo, check->payee);
    return {};
}

QString HistoryState::reissueQuestion(const JournalCheck &check, const Regional &regional)
{
    return QStringLiteral("Why is Check No. %1 to %2 for %3 reissued?\r\nIt becomes void, and a "
                          "copy of it waits to print under the next check number.")
        .arg(check.checkNo, check.payee, amountText(check.cents, check.amount, regional));
}

QString HistoryState::reasonRefusal(const QString &reason)
{
    // A reason of only spaces counts as empty.
    if (reason.trimmed().isEmpty())
        return QStringLiteral("A check is voided with its reason. Nothing was changed.");
    return {};
}

QString HistoryState::amountText(
    std::optional<qint64> cents, const QString &stored, const Regional &regional)
{
    if (!cents)
        return stored;
    // Cents become currency units here, for example 123456 becomes 1234.56, before the regional
    // formatting.
    return regional.currency(double(*cents) / 100);
}

QString HistoryState::printedText(const QDateTime &printed, const Regional &regional)
{
    return printed.isValid() ? regional.shortDate(printed.date()) : QString();
}

QString HistoryState::statusText(bool isVoid, const QString &reason, QDate voidedOn,
    const Regional &regional, const QString &replacesNo)
{
    QString text = isVoid ? QStringLiteral("Void") : QStringLiteral("Printed");
    // The void day and the reason appear only on void checks, but the replaces note appears on any
    // check. For example, a void check with reason "Lost" that replaces 1042 reads "Void <short
    // date>: Lost (Replaces No. 1042)".
    if (isVoid && voidedOn.isValid())
        text += u' ' + regional.shortDate(voidedOn);
    if (isVoid && !reason.isEmpty())
        text += QStringLiteral(": ") + reason;
    if (!replacesNo.isEmpty())
        text += QStringLiteral(" (Replaces No. %1)").arg(replacesNo);
    return text;
}

QString HistoryState::columnTitle(JournalColumn column)
{
    switch (column) {
    case JournalColumn::CheckNo:
        return QStringLiteral("Check No");
    case JournalColumn::Date:
        return QStringLiteral("Date");
    case JournalColumn::Payee:
        return QStringLiteral("Payee");
    case JournalColumn::Amount:
        return QStringLiteral("Amount");
    case JournalColumn::Memo:
        return QStringLiteral("Memo");
    case JournalColumn::Printed:
        return QStringLiteral("Printed");
    case JournalColumn::Status:
        return QStringLiteral("Status");
    }
    // A value outside the listed columns gets an empty title.
    return {};
}

QString HistoryState::exportName(QDate today) const
{
    return QStringLiteral("Payquill checks %1.csv").arg(today.toString(Qt::ISODate));
}

QString HistoryState::positivePayName() const
{
    // The name uses the chosen range itself, not the filter, which drops bounds that reach the
    // journal's edges.
    return QStringLiteral("Positive pay %1 to %2.csv")
        .arg(m_from.toString(Qt::ISODate), m_to.toString(Qt::ISODate));
}

} // namespace Payquill
