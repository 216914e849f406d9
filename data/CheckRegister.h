// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CheckRecord.h"
#include "DataFileNames.h"

#include <QByteArrayView>
#include <QString>

#include <limits>
#include <optional>
#include <vector>

namespace Payquill {

class DataFiles;

// The check register (RegisterFileName): the checks entered and not yet printed, one 115-byte
// record each, in the order they were accepted. Beside it live the files that keep what must not
// be lost but cannot print: the bytes of an unfinished record (DamagedTailFileName), and checks
// the user set aside (SetAsideFileName).

struct RegisterCount
{
    qint64 records = 0; // whole records: the checks waiting to print
    qint64 damagedBytes = 0; // an unfinished record found at the end and moved aside
};

// The one rule for how many checks the register holds: its whole records. Bytes of an
// unfinished record at the end (a write that was cut short) are added to DamagedTailFileName
// and cut off, so they neither print as a check nor get lost; a register left with no whole
// record is removed, since an empty register holds no check. Restores the register from Backup
// when only a copy there exists.
RegisterCount countRegisterRecords(DataFiles &files);
// What to tell the user when counting moved an unfinished record aside.
QString damagedTailMessage(const DataFiles &files, const RegisterCount &count);

// Appends the record after the register's last whole one (record 1 when there is none), and
// gives back what counting the register found first. Throws a NumberedError, overwriting
// nothing, when the record cannot be written or would be the 32,768th; a register the failed
// append created is removed again.
RegisterCount appendRegisterRecord(DataFiles &files, const CheckRecord &record);
// The same for several records, in their order, in one step: all of them or, when the register
// cannot take them all, none.
RegisterCount appendRegisterRecords(DataFiles &files, const std::vector<CheckRecord> &records);
// The checks of the register, its whole records in order: all of them, or the first ones up to
// most. An unfinished record at the end is no check. A missing register holds none; the register
// is only read, and Backup is not looked at.
std::vector<CheckRecord> readRegisterRecords(
    const DataFiles &files, qint64 most = std::numeric_limits<qint64>::max());
// The same from the register's bytes.
std::vector<CheckRecord> registerRecordsOf(
    QByteArrayView bytes, qint64 most = std::numeric_limits<qint64>::max());
// Moves record n out of the register, adding it to SetAsideFileName first with its status
// SetAsideStatus: a check that cannot print no longer stops the others, and is kept. The forms
// are numbered, so each check after it takes the number of the check before it.
void setAsideRegisterRecord(DataFiles &files, qint64 recordNo);
// The status of a check in SetAsideFileName: it did not print, and its number went to the next.
inline const QString SetAsideStatus = QStringLiteral("Set aside");

// A check of the register that replaces a voided one (spoiled in printing, or reissued) carries
// the voided check's number in its status, "Re #1002", so the journal links the two whatever
// number the copy prints under. The status field holds ten characters: a number of more than six
// digits goes after "#" alone ("#100234567"), which still has room for the last check number.
QString replacementStatus(const QString &replacedCheckNo);
// The number of the check a register record replaces; nothing for any other check.
std::optional<QString> replacedCheckNo(const CheckRecord &record);
// The check a copy is: the same payee, amount, memo and written date under a new number,
// carrying the number of the check it replaces.
CheckRecord replacementOf(const CheckRecord &voided, qint32 checkNo);

// Gives the register's checks the numbers from first on, in their order: the checks waiting to
// print move past numbers already used. Throws NumberedError Overflow, changing nothing, when
// the last would pass LastCheckNo.
void renumberRegisterRecords(DataFiles &files, qint32 first);

} // namespace Payquill
