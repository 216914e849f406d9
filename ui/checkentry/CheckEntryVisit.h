// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Checkbook.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace Payquill {

class DataFiles;
class Regional;

// One visit to the check entry screen: its counters and the rules they follow, taking over the
// checks already waiting in the register, and what becomes of them when the visit ends. The
// counters are 16-bit, as everything the checkbook counts, and the check numbers go up to
// LastCheckNo: a visit never counts a check it cannot number.
class CheckEntryVisit
{
public:
    // What starting a visit found: things to tell the user, and, when the visit cannot start,
    // what is wrong with the checkbook.
    struct Start
    {
        QStringList notices;
        QString refusal;
    };

    // Starts from the checkbook's blank checks on the first form and its next check number, and
    // takes over the checks already waiting in the register (after Cancel Print, or when the
    // program was closed): those print first, so the numbers and form places of new checks
    // follow theirs, and none is lost when the register goes.
    Start start(DataFiles &files, const Checkbook &book, const Regional &regional);
    // The same from the checkbook and the waiting checks. Throws NumberedError Overflow,
    // changing nothing, when the waiting checks cannot be counted.
    void start(const Checkbook &book, qint64 waiting);
    // The checkbook the visit started from, which its checks are printed with; only once started.
    const Checkbook &checkbook() const { return m_book.value(); }

    // Whether that many more checks can be counted.
    bool canCount(qint64 checks) const;
    // Checks accepted: each takes the next check number and the next place on the form sheet.
    // Throws Overflow, changing nothing, when they cannot be counted.
    void count(qint64 checks);
    // Checks that left the visit unprinted (set aside): their numbers and form places go to the
    // checks after them.
    void uncount(qint64 checks);

    qint16 checksLeftOnForm() const;
    qint32 nextCheckNo() const;
    qint16 checksEntered() const { return qint16(m_entered); }

    // The checkbook after a run that printed this visit's checks: the next form sheet starts
    // where the last check left it, and the check number moves past them.
    Checkbook afterRun() const;
    // The user leaves without printing: the waiting checks are deleted, and so is the note of a
    // run that began to print them.
    static void deleteChecks(DataFiles &files);

private:
    std::optional<Checkbook> m_book;
    qint64 m_entered = 0;
};

} // namespace Payquill
