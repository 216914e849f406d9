// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CheckJournal.h"
#include "CheckStyle.h"
#include "SettingsFile.h"

#include <QDate>
#include <QTime>

#include <map>
#include <span>

namespace Payquill {

// One check of a test journal, as a plain row: printed on its day, dated that day.
struct JournalRow
{
    const char *checkNo;
    const char *payee;
    const char *memo;
    const char *amount;
    QDate printed;
    bool isVoid = false; // for the test to void afterwards
};

inline CheckRecord recordOf(const JournalRow &row)
{
    CheckRecord r;
    r.checkNo = QString::fromUtf8(row.checkNo);
    r.checkDate = row.printed.toString(QStringLiteral("M/d/yyyy"));
    r.payTo = QString::fromUtf8(row.payee);
    r.amount = QString::fromUtf8(row.amount);
    r.memo = QString::fromUtf8(row.memo);
    r.status = QStringLiteral("Printed");
    return r;
}

// Puts the rows in the journal, each day's checks as one run printed at that time of the day
// on "Office Printer". False when the journal takes a run as one it has already.
inline bool journalRows(CheckJournal &journal, std::span<const JournalRow> rows, QTime at)
{
    std::map<QDate, JournalRun> runs;
    for (const JournalRow &row : rows) {
        JournalRun &run = runs[row.printed];
        run.runId = row.printed.toString(Qt::ISODate);
        run.printed = QDateTime(row.printed, at);
        run.checkStyle = checkStyleName(CheckStyle::ThreeOnAPage);
        run.printerName = QStringLiteral("Office Printer");
        run.checks.push_back(recordOf(row));
    }
    bool all = true;
    for (const auto &[day, run] : runs)
        all = journal.recordRun(run) && all;
    return all;
}

} // namespace Payquill
