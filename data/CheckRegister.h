// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CheckRecord.h"

#include <QString>

namespace Payquill {

class DataFiles;

// The check register: the checks entered and not yet printed, one 115-byte record each, in the
// order they were accepted. Beside it live the files that keep what must not be lost but
// cannot print: the bytes of an unfinished record, and checks the user set aside.
inline const QString RegisterFileName = QStringLiteral("TempRegister.txt");
inline const QString DamagedTailFileName = QStringLiteral("TempRegister.damaged");
inline const QString SetAsideFileName = QStringLiteral("TempRegister.setaside");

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
// Reads record n of the register open under fileNo; bytes beyond the end read as spaces.
void readRegisterRecord(DataFiles &files, qint16 fileNo, qint32 recordNo, CheckRecord &record);
// Moves record n out of the register, adding it to SetAsideFileName first with its Status
// SetAsideStatus: a check that cannot print no longer stops the others, and is kept. The forms
// are numbered, so each check after it takes the number of the check before it.
void setAsideRegisterRecord(DataFiles &files, qint64 recordNo);
// The Status of a check in SetAsideFileName: it did not print, and its number went to the next.
inline const QString SetAsideStatus = QStringLiteral("Set aside");

} // namespace Payquill
