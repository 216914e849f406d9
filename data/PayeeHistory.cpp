// SPDX-License-Identifier: GPL-3.0-or-later
#include "PayeeHistory.h"

#include "CheckJournal.h"
#include "CheckRecord.h"
#include "CheckRegister.h"
#include "DataFiles.h"
#include "NumberedError.h"
#include "Windows1252.h"

#include <algorithm>

namespace Payquill {

namespace {

    // The register's fields as they are stored, without the pad.
    QString unpadded(const QString &text)
    {
        qsizetype end = text.size();
        while (end > 0 && text[end - 1] == u' ')
            --end;
        return text.left(end);
    }

    // A text the register keeps as it is in a field of that width.
    bool fits(const QString &text, qsizetype width)
    {
        return !text.isEmpty() && isStorableText(text) && toWindows1252(text).size() <= width;
    }

    QString keyOf(const QString &text)
    {
        return text.normalized(QString::NormalizationForm_C).toCaseFolded();
    }

    constexpr qsizetype PayeeWidth = 25;
    constexpr qsizetype MemoWidth = 35;

} // namespace

void PayeeHistory::addOlder(const QString &payee, const QString &memo)
{
    addOlderPayee(payee, memo);
    addOlderMemo(memo);
}

void PayeeHistory::addOlderPayee(const QString &payee, const QString &memo)
{
    if (!fits(payee, PayeeWidth) || m_payeeKeys.contains(keyOf(payee)))
        return;
    m_payees.push_back({ payee, fits(memo, MemoWidth) ? memo : QString() });
    m_payeeKeys << keyOf(payee);
}

void PayeeHistory::addOlderMemo(const QString &memo)
{
    if (!fits(memo, MemoWidth) || m_memoKeys.contains(keyOf(memo)))
        return;
    m_memos << memo;
    m_memoKeys << keyOf(memo);
}

QStringList PayeeHistory::payeeNames() const
{
    QStringList names;
    for (const RememberedPayee &p : m_payees)
        names << p.payee;
    return names;
}

QString PayeeHistory::lastMemoOf(const QString &payee) const
{
    const qsizetype at = m_payeeKeys.indexOf(keyOf(payee));
    return at < 0 ? QString() : m_payees[size_t(at)].memo;
}

PayeeHistory readPayeeHistory(const DataFiles &files, const QString &accountNo)
{
    PayeeHistory history;
    std::vector<CheckRecord> waiting = readRegisterRecords(files);
    std::reverse(waiting.begin(), waiting.end());
    for (const CheckRecord &r : waiting)
        history.addOlder(unpadded(r.payTo.text()), unpadded(r.memo.text()));
    if (!CheckJournal::exists(files))
        return history;
    try {
        const CheckJournal journal(files);
        // The memos apart, as the journal counts them: a memo is offered by its own latest use,
        // not only by its payee's.
        for (const auto &[payee, memo] : journal.payeesWritten(accountNo))
            history.addOlderPayee(payee, memo);
        for (const QString &memo : journal.memosWritten(accountNo))
            history.addOlderMemo(memo);
    } catch (const NumberedError &) {
        // Damaged or locked: the run says so when it needs the journal.
    }
    return history;
}

} // namespace Payquill
