// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DataFileNames.h"

#include <QByteArray>
#include <QByteArrayView>

namespace Payquill {

class DataFiles;

// What the user chose for the checkbook beyond its five settings, kept beside the settings file
// in a file of its own (CheckbookOptionsFileName), so that file keeps the five lines every reader
// of it knows. One "Name: value" line a choice, CR LF. A missing file or line is the choice as it
// was before it could be made: off.

// The name of the line that says whether amounts print protected ("Yes" or "No").
inline constexpr char AmountProtectionLine[] = "Protect amounts with asterisks";

// Whether the bytes say amounts print protected: only a line of exactly "Yes" does.
bool amountProtectionOf(QByteArrayView bytes);
// The bytes with the choice written in: its line replaced, or added at the end; every other line
// is kept as it was, for a later Payquill's choices.
QByteArray withAmountProtection(QByteArrayView bytes, bool on);

// The file's choice; off when there is no file (a copy in Backup is restored first, as for the
// settings file). Throws NumberedError when the file is there and cannot be read.
bool readAmountProtection(DataFiles &files);
// Writes the choice, replacing the file whole; on failure the old file stays and a NumberedError
// naming it is thrown.
void writeAmountProtection(DataFiles &files, bool on);

} // namespace Payquill
