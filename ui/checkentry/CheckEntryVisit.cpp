// SPDX-License-Identifier: GPL-3.0-or-later
#include "CheckEntryVisit.h"

#include "core/NumberedError.h"
#include "core/WholeNumbers.h"
#include "data/SettingsFile.h"

namespace {

constexpr qint64 Largest = 32767;
constexpr qint64 Smallest = -32768;

// The blank checks left on the sheet after counting checks from the first form's count: one
// place fewer for each, and a fresh sheet of three when the last place is used. A count of
// zero or less never reaches a fresh sheet.
qint64 leftOnForm(qint64 firstForm, qint64 checks)
{
    if (firstForm <= 0 || checks < firstForm)
        return firstForm - checks;
    return 3 - (checks - firstForm) % 3;
}

bool countable(qint16 firstForm, qint16 nextCheckNo, qint64 entered)
{
    return entered >= 0 && entered <= Largest && nextCheckNo + entered <= Largest
        && leftOnForm(firstForm, entered) >= Smallest;
}

} // namespace

void CheckEntryVisit::start(qint16 checksOnFirstForm, qint16 nextCheckNo, qint64 waiting)
{
    if (!countable(checksOnFirstForm, nextCheckNo, waiting))
        throw NumberedError(ErrorNumber::Overflow);
    m_checksOnFirstForm = checksOnFirstForm;
    m_nextCheckNo = nextCheckNo;
    m_entered = waiting;
}

bool CheckEntryVisit::canCount(qint64 checks) const
{
    return countable(m_checksOnFirstForm, m_nextCheckNo, m_entered + checks);
}

void CheckEntryVisit::count(qint64 checks)
{
    if (!canCount(checks))
        throw NumberedError(ErrorNumber::Overflow);
    m_entered += checks;
}

void CheckEntryVisit::uncount(qint64 checks)
{
    m_entered = qMax<qint64>(0, m_entered - checks);
}

qint16 CheckEntryVisit::ChecksLeftOnForm() const
{
    return qint16(leftOnForm(m_checksOnFirstForm, m_entered));
}

CheckbookSettings CheckEntryVisit::afterRun(const CheckbookSettings &before) const
{
    CheckbookSettings after = before;
    after.checksOnFirstForm = QString::number(ChecksLeftOnForm());
    after.checkNo = NumberText(Val(before.checkNo) + double(m_entered));
    return after;
}
