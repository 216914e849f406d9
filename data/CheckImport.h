// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CheckRecord.h"

#include <QByteArrayView>
#include <QString>

#include <vector>

namespace Payquill {

// Checks read from a spreadsheet saved as CSV (RFC 4180): UTF-8 with or without a byte order
// mark, else Windows-1252; fields separated by commas or by semicolons, whichever the header
// row uses; a header row naming the columns Payee, Amount and Memo in any order and letter case,
// other columns ignored; blank lines at the end ignored.
//
// Every row is held to the rules of a check typed on the screen, and nothing is taken unless
// every row keeps them: the payee and the memo are not empty, hold only what the register can
// keep and fit its fields whole (a longer text is refused, never cut); the amount is one a check
// can carry, not zero, with at most two decimals, written with or without a "$" and with or
// without commas between groups of three digits.

// One check as it goes into the register: the amount as it would have been typed (no "$", no
// commas), and its value in cents.
struct ImportedCheck
{
    QString payTo;
    QString amount;
    QString memo;
    qint64 cents = 0;

    friend bool operator==(const ImportedCheck &, const ImportedCheck &) = default;
};

// What is wrong, and where: the line of the file where the row starts (the header row is line
// 1, and a quoted line break makes a row take more than one line); 0 for the file as a whole.
struct ImportProblem
{
    int line = 0;
    QString reason;

    friend bool operator==(const ImportProblem &, const ImportProblem &) = default;
};

// Either every row as a check, with their total, or every problem found, in the order of the
// file, and no check.
struct CheckImport
{
    std::vector<ImportedCheck> checks;
    qint64 totalCents = 0;
    std::vector<ImportProblem> problems;

    bool ok() const { return problems.empty(); }
};

CheckImport readCheckImport(QByteArrayView bytes);
// The same from a file, read whole. Throws NumberedError, naming the file, when it cannot be
// read.
CheckImport readCheckImportFile(const QString &path);

// "Line 4: The payee is empty.", or the reason alone for the file as a whole.
QString describeProblem(const ImportProblem &problem);

// The checks as the register keeps a check accepted on the screen: numbered on from
// firstCheckNo in the order of the file, dated with the date's text, each "Printed".
std::vector<CheckRecord> checkRecordsOf(
    const std::vector<ImportedCheck> &checks, qint64 firstCheckNo, const QString &date);

} // namespace Payquill
