// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace Payquill {

class DataFiles;

// A payee written to before, with the memo of the latest check to it.
struct RememberedPayee
{
    QString payee;
    QString memo;

    friend bool operator==(const RememberedPayee &, const RememberedPayee &) = default;
};

// The payees and memos of one checkbook's checks, for the check entry screen to offer as the user
// types them again: the latest first, each once whatever its letter case, spelt as last written.
// Only texts the register can hold in its field are kept, so taking one never stores a character
// the register cannot hold, nor a text it would cut.
class PayeeHistory
{
public:
    // Adds a check older than every check added before; or only its payee, with its memo, or
    // only a memo, where those are counted apart.
    void addOlder(const QString &payee, const QString &memo);
    void addOlderPayee(const QString &payee, const QString &memo);
    void addOlderMemo(const QString &memo);

    const std::vector<RememberedPayee> &payees() const { return m_payees; }
    QStringList payeeNames() const;
    const QStringList &memos() const { return m_memos; }
    // The memo of the latest check to the payee, letter case aside; empty when there is none.
    QString lastMemoOf(const QString &payee) const;

private:
    std::vector<RememberedPayee> m_payees;
    QStringList m_memos;
    QStringList m_payeeKeys; // folded, beside m_payees
    QStringList m_memoKeys;
};

// The checks of the account: those waiting in the register, the latest accepted first, then the
// journal's printed checks, the latest first. A journal that cannot be read now (damaged, locked)
// leaves its checks out: offering payees is a help, and the print run tells of the journal. No
// journal is made where there is none.
PayeeHistory readPayeeHistory(const DataFiles &files, const QString &accountNo);

} // namespace Payquill
