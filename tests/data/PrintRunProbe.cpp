// SPDX-License-Identifier: GPL-3.0-or-later
// Ends a print run as the program does, so that a test can kill it at any system call:
//   print_run_probe finish <folder>   records that the register's first four checks printed,
//                                     that the second came out spoiled, and finishes the run, as
//                                     the check entry screen does once the user has answered;
//   print_run_probe recover <folder>  finishes what a stopped run left, as the next start does;
//   print_run_probe journal <folder>  adds runs of 25 checks to the journal one after another,
//                                     until it is killed, saying "committed N" after each.
#include "CheckJournal.h"
#include "CheckStyle.h"
#include "DataFiles.h"
#include "PrintRunFinish.h"
#include "PrintRunRecord.h"

#include <QCoreApplication>
#include <QString>

#include <cstdio>
#include <cstring>

using namespace Payquill;

namespace {

void journalRuns(const DataFiles &files)
{
    CheckJournal journal(files);
    for (int n = 1;; ++n) {
        JournalRun run { QStringLiteral("run-%1").arg(n),
            QDateTime(QDate(2026, 12, 17), QTime(9, 30)), checkStyleName(CheckStyle::ThreeOnAPage),
            QStringLiteral("Office Printer"), {} };
        for (int i = 0; i < 25; ++i) {
            CheckRecord r;
            r.checkNo = QString::number(n * 100 + i);
            r.checkDate = QStringLiteral("12/17/2026");
            r.payTo = QStringLiteral("Payee %1").arg(i);
            r.amount = QStringLiteral("%1.25").arg(i);
            r.memo = QStringLiteral("Run %1").arg(n);
            run.checks.push_back(r);
        }
        journal.recordRun(run);
        std::printf("committed %d\n", n);
        std::fflush(stdout);
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3)
        return 2;
    // Qt's SQLite driver is a plugin, which takes an application object to load.
    QCoreApplication app(argc, argv);
    DataFiles files(QString::fromLocal8Bit(argv[2]));
    try {
        if (std::strcmp(argv[1], "journal") == 0) {
            journalRuns(files);
            return 0;
        }
        if (std::strcmp(argv[1], "finish") == 0) {
            const CheckbookSettings after { QStringLiteral("First Federal"),
                QStringLiteral("12345678"), QStringLiteral("105"), QStringLiteral("2"),
                checkStyleName(CheckStyle::ThreeOnAPage) };
            recordPrintedRun(files, 4, Checkbook::fromSettings(after).value());
            answerPrintedRun(files, { 2 });
        }
        finishPrintedRun(files);
    } catch (const NumberedError &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
