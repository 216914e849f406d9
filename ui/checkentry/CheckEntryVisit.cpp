// SPDX-License-Identifier: GPL-3.0-or-later
#include "CheckEntryVisit.h"

#include "core/NumberedError.h"
#include "core/Regional.h"
#include "core/WholeNumbers.h"
#include "data/CheckRegister.h"
#include "data/DataFiles.h"
#include "data/PrintRunFinish.h"
#include "data/PrintRunRecord.h"
#include "data/SettingsFile.h"

namespace Payquill {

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

CheckEntryVisit::Start CheckEntryVisit::start(
    DataFiles &files, const CheckbookSettings &book, const Regional &regional)
{
    Start found;
    const RegisterCount waiting = countRegisterRecords(files);
    if (waiting.damagedBytes > 0)
        found.notices << damagedTailMessage(files, waiting);
    try {
        start(toInteger(book.checksOnFirstForm), toInteger(book.checkNo), waiting.records);
    } catch (const NumberedError &) {
        found.refusal = QStringLiteral("%1 checks wait to be printed in %2, but from the Next "
                                       "Check # %3 they would need check numbers past 32767.")
                            .arg(waiting.records)
                            .arg(files.fullPath(RegisterFileName), book.checkNo);
        return found;
    }
    const std::optional<PrintRunRecord> run = readPrintRun(files);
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
    after.checkNo = numberText(leadingNumber(before.checkNo) + double(m_entered));
    return after;
}

QString CheckEntryVisit::recordRun(
    DataFiles &files, qint64 printed, const CheckbookSettings &before) const
{
    try {
        recordPrintedRun(files, printed, afterRun(before));
    } catch (const NumberedError &e) {
        // The checks are on paper but nothing says so: the user must know before printing
        // again. The run's beginning stays recorded, so the next visit says it too.
        return QStringLiteral("The checks were printed, but Payquill could not record that they "
                              "were:\r\n%1\r\nThey are still waiting in the register. Do not "
                              "print them again: look at the printed checks first.")
            .arg(e.text());
    }
    try {
        finishPrintedRun(files);
    } catch (const NumberedError &) {
        // Recorded: the main menu finishes it when it opens, and says what failed.
    }
    return {};
}

void CheckEntryVisit::deleteChecks(DataFiles &files)
{
    files.deleteDataFile(RegisterFileName);
    forgetPrintRun(files);
}

} // namespace Payquill
