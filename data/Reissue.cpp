// SPDX-License-Identifier: GPL-3.0-or-later
#include "Reissue.h"

#include "CheckRegister.h"
#include "DataFiles.h"
#include "NumberedError.h"

namespace Payquill {

qint32 reissueCheck(DataFiles &files, CheckJournal &journal, const JournalCheck &check,
    const QString &reason, QDate today, const Checkbook &book)
{
    // The waiting checks hold the numbers from the checkbook's next one on: with next number 1001
    // and three records waiting (1001 to 1003), the copy gets 1004.
    const qint64 number = book.nextCheckNo() + countRegisterRecords(files).records;
    // Tested before anything is voided, so an overflow leaves the journal and the register
    // untouched.
    if (number > LastCheckNo)
        throw NumberedError(ErrorNumber::Overflow, RegisterFileName);
    // False means the check was void already; nothing has been written yet.
    if (!journal.voidCheck(check.id, reason, today))
        throw NumberedError(ErrorNumber::InvalidCall,
            QStringLiteral("Check No. %1 is void already").arg(check.checkNo));
    CheckRecord original;
    original.checkNo = check.checkNo;
    original.checkDate = check.written;
    original.payTo = check.payee;
    original.amount = check.amount;
    original.memo = check.memo;
    try {
        appendRegisterRecord(files, replacementOf(original, qint32(number)));
    } catch (const NumberedError &e) {
        // Keeps the error's number but adds to its detail that the void stands.
        throw NumberedError(e.number(),
            QStringLiteral("Check No. %1 is void, but its copy could not be put in the "
                           "register: %2")
                .arg(check.checkNo, e.detail()));
    }
    return qint32(number);
}

} // namespace Payquill
