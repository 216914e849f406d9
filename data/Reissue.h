// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CheckJournal.h"
#include "Checkbook.h"

#include <QDate>
#include <QString>

namespace Payquill {

class DataFiles;

// Reissues a printed check of the journal: it becomes Void with the reason, and a copy (same
// payee, amount, memo and written date, carrying its number as the check it replaces) waits in
// the register under the next number, the one after the checkbook's next number and the checks
// already waiting. Gives back that number. The check is voided first: a stop in between leaves
// it void without a copy, never a copy of a check still good. Throws NumberedError, changing
// nothing, when the check is void already or the copy would be numbered past LastCheckNo; when
// the copy cannot be added the check stays void and the error says so.
qint32 reissueCheck(DataFiles &files, CheckJournal &journal, const JournalCheck &check,
    const QString &reason, QDate today, const Checkbook &book);

} // namespace Payquill
