// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

struct CheckbookSettings;

// The counters of one visit to the check entry screen and the rules they follow. They are
// 16-bit, as everything the checkbook counts: a visit never counts a check it cannot number.
class CheckEntryVisit
{
public:
    // A visit starts from the checkbook's blank checks on the first form and its next check
    // number, and takes over the checks already waiting in the register: those print first, so
    // the numbers and form places of new checks follow theirs. Throws NumberedError Overflow,
    // changing nothing, when the waiting checks cannot be counted.
    void start(qint16 checksOnFirstForm, qint16 nextCheckNo, qint64 waiting);

    // Whether that many more checks can be counted.
    bool canCount(qint64 checks) const;
    // Checks accepted: each takes the next check number and the next place on the form sheet.
    // Throws Overflow, changing nothing, when they cannot be counted.
    void count(qint64 checks);
    // Checks that left the visit unprinted (set aside): their numbers and form places go to the
    // checks after them.
    void uncount(qint64 checks);

    qint16 ChecksLeftOnForm() const;
    qint16 NextCheckNo() const { return qint16(m_nextCheckNo + m_entered); }
    qint16 ChecksEntered() const { return qint16(m_entered); }

    // The checkbook after a run that printed this visit's checks: the next form sheet starts
    // where the last check left it, and the check number moves past them.
    CheckbookSettings afterRun(const CheckbookSettings &before) const;

private:
    qint16 m_checksOnFirstForm = 0;
    qint16 m_nextCheckNo = 0;
    qint64 m_entered = 0;
};
