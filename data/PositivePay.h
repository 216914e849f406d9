// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "SettingsFile.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <optional>
#include <vector>

class QIODevice;

namespace Payquill {

// The positive pay file tells the bank which checks were issued, so that it can refuse any
// other: CSV for the bank's machine (RFC 4180), read by nobody's spreadsheet rules. A header
// row, then one line per check:
//   Account,CheckNumber,Amount,IssueDate,Payee,Status,VoidDate
// Quotes only where RFC 4180 needs them (a comma, a double quote or a line break), no byte
// order mark, UTF-8, CR LF after every line. Amounts with two decimals and a point, without
// separators; dates as YYYY-MM-DD; the payee exactly as printed, since a bank matching payees
// compares it with the check. Status is I for issued, V for void, with the day it was voided.

// One check as issued, and the day it was voided if it was.
struct PositivePayCheck
{
    QString account;
    QString checkNo;
    qint64 cents = 0;
    QDate issued;
    QString payee;
    std::optional<QDate> voided;
};

// A check given both as issued and as void (same account and number) is written once, as void;
// a void check given twice, once. Otherwise the checks are written in the order given.
QByteArray positivePayCsv(const std::vector<PositivePayCheck> &checks);
// The same into a device; gives back how many checks it wrote.
qint64 writePositivePay(QIODevice &out, const std::vector<PositivePayCheck> &checks);

class CheckJournal;
class DataFiles;

// Which checks the bank is told of: those of the checkbook's account printed or voided on a day
// of the range, each end included; a missing end limits nothing.
struct PositivePayRange
{
    QString accountNo;
    std::optional<QDate> from;
    std::optional<QDate> to;
};

// The account number the bank is told the checks of: the checkbook's, nothing when it has none.
std::optional<QString> positivePayAccount(const std::optional<CheckbookSettings> &book);

// The checks of the range as the journal keeps them, each with the account number of the range
// and the day it printed. Throws NumberedError TypeMismatch, naming the check, for a check whose
// amount text is no amount: the bank must never be told a wrong one.
std::vector<PositivePayCheck> positivePayChecks(
    const CheckJournal &journal, const PositivePayRange &range);
// Writes the positive pay file of the data folder's journal to a file only where
// writeExportFile allows it, or into a device; a folder without a journal gives the header row
// alone, and no journal is made. Gives back how many checks.
qint64 exportPositivePay(
    const DataFiles &files, const PositivePayRange &range, const QString &path);
qint64 exportPositivePay(const DataFiles &files, const PositivePayRange &range, QIODevice &out);
// The same from an open journal.
qint64 exportPositivePay(
    const CheckJournal &journal, const PositivePayRange &range, const QString &path);

} // namespace Payquill
