// SPDX-License-Identifier: GPL-3.0-or-later
#include "CheckEntryVisit.h"

#include "CheckRegister.h"
#include "DataFiles.h"
#include "NumberedError.h"
#include "PrintRunRecord.h"
#include "Regional.h"

namespace Payquill {

namespace {

    // The bounds of qint16, which checksEntered and checksLeftOnForm are cast to.
    constexpr qint64 Largest = 32767;
    constexpr qint64 Smallest = -32768;

    // The checks entered and the blank checks left are counters; the check numbers go on to
    // the last one the settings can hold as the next.
    bool countable(qint16 firstForm, qint32 nextCheckNo, qint64 entered)
    {
        // Keeps every counter in range. The entered count must fit in 16 bits, so 32768 is refused
        // even when the numbers allow it. The last check's number must not pass LastCheckNo, and
        // the blank checks left on the form must not fall below −32768.
        return entered >= 0 && entered <= Largest && nextCheckNo + entered <= LastCheckNo
            && checksLeftOnForm(firstForm, entered) >= Smallest;
    }

} // namespace

CheckEntryVisit::Start CheckEntryVisit::start(
    DataFiles &files, const Checkbook &book, const Regional &regional)
{
    Start found;
    const RegisterCount waiting = countRegisterRecords(files);
    // The notice about a damaged register is kept even when the visit is then refused.
    if (waiting.damagedBytes > 0)
        found.notices << damagedTailMessage(files, waiting);
    try {
        start(book, waiting.records);
    } catch (const NumberedError &) {
        // The Overflow error is turned into text for the user, and the visit is left as it was.
        found.refusal = QStringLiteral("%1 checks wait to be printed in %2, but from the Next "
                                       "Check # %3 they would need check numbers past %4.")
                            .arg(waiting.records)
                            .arg(files.fullPath(RegisterFileName))
                            .arg(book.nextCheckNo())
                            .arg(lastCheckNoText());
        return found;
    }
    const std::optional<PrintRunRecord> run = readPrintRun(files);
    // The unfinished run is mentioned only when checks still wait. A run record with an empty
    // register adds nothing.
    if (waiting.records > 0 && run && run->state == PrintRunRecord::State::Printing)
        found.notices << QStringLiteral("A print run of the checks waiting here began on %1 at %2 "
                                        "and did not finish. Some of them may have printed.\r\n"
                                        "Look at the printer and at your check forms before you "
                                        "print them again.")
                             .arg(regional.shortDate(run->began.date()),
                                 regional.locale().toString(
                                     run->began.time(), QLocale::ShortFormat));
    return found;
}

void CheckEntryVisit::start(const Checkbook &book, qint64 waiting)
{
    if (!countable(book.checksOnFirstForm(), book.nextCheckNo(), waiting))
        throw NumberedError(ErrorNumber::Overflow);
    // Book and count are set together and only after the check, so a failed start leaves the
    // previous visit, or an unstarted one, unchanged.
    m_book = book;
    m_entered = waiting;
}

bool CheckEntryVisit::canCount(qint64 checks) const
{
    // False before any start. The check is on the total after adding: with 3 entered, canCount(2)
    // checks 5.
    return m_book
        && countable(m_book->checksOnFirstForm(), m_book->nextCheckNo(), m_entered + checks);
}

void CheckEntryVisit::count(qint64 checks)
{
    if (!canCount(checks))
        throw NumberedError(ErrorNumber::Overflow);
    m_entered += checks;
}

void CheckEntryVisit::uncount(qint64 checks)
{
    // Never goes below zero: uncounting 5 of 2 entered leaves 0.
    m_entered = qMax<qint64>(0, m_entered - checks);
}

qint16 CheckEntryVisit::checksLeftOnForm() const
{
    // Zero before the visit starts.
    return m_book ? qint16(Payquill::checksLeftOnForm(m_book->checksOnFirstForm(), m_entered)) : 0;
}

qint32 CheckEntryVisit::nextCheckNo() const
{
    // For example, a next check number of 100 with 3 checks entered gives 104.
    return m_book ? qint32(m_book->nextCheckNo() + m_entered) : 0;
}

Checkbook CheckEntryVisit::afterRun() const
{
    // Before a start, checkbook() finds no checkbook and std::optional::value throws
    // std::bad_optional_access.
    return checkbook().afterChecks(m_entered);
}

void CheckEntryVisit::deleteChecks(DataFiles &files)
{
    // The register goes first, then the note of a print run that began, so no run is later
    // reported for checks that are gone.
    files.deleteDataFile(RegisterFileName);
    forgetPrintRun(files);
}

} // namespace Payquill
