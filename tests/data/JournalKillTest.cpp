// SPDX-License-Identifier: GPL-3.0-or-later
#include "CheckJournal.h"
#include "DataTestSupport.h"

#include <QProcess>
#include <QSqlQuery>
#include <QThread>

#include <csignal>

using namespace Payquill;

namespace {

class JournalKill : public DataFolderTest
{
};

// A program adding runs to the journal, killed again and again at varied moments, most of them
// inside a transaction: each time the journal opens, SQLite finds it whole, and it holds whole
// runs only, every run the program had reported done among them.
TEST_F(JournalKill, AKilledWriterLeavesWholeRunsOnly)
{
    int inTransaction = 0;
    for (int round = 0; round < 20; ++round) {
        for (const QString &name : filesInFolder())
            QFile::remove(path(name));
        QProcess writer;
        writer.start(QStringLiteral(PRINT_RUN_PROBE), { QStringLiteral("journal"), dir.path() });
        ASSERT_TRUE(writer.waitForStarted(30000));
        // Let it commit a run or a few, then a while longer each round, and kill it.
        int committed = 0;
        QByteArray said;
        while (committed < 1 + round % 4) {
            ASSERT_TRUE(writer.waitForReadyRead(30000)) << "round " << round;
            said += writer.readAllStandardOutput();
            committed = int(said.count("committed "));
        }
        QThread::usleep(unsigned(round * 2713 % 20000));
        ::kill(pid_t(writer.processId()), SIGKILL);
        writer.waitForFinished(30000);
        said += writer.readAllStandardOutput();
        committed = int(said.count("committed "));

        // A rollback journal left behind: the kill came inside a transaction.
        inTransaction += QFile::exists(path(JournalFileName + QStringLiteral("-journal")));
        for (const QString &name : filesInFolder())
            EXPECT_EQ(permissionBits(path(name)), 0600u) << name.toStdString();
        const CheckJournal journal(files);
        QSqlQuery q(journal.database());
        ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA integrity_check")) && q.next());
        EXPECT_EQ(q.value(0).toString(), u"ok") << "round " << round;
        ASSERT_TRUE(q.exec(
            QStringLiteral("SELECT runs.run_id, runs.checks, (SELECT count(*) FROM checks WHERE "
                           "checks.run_id = runs.run_id) FROM runs")));
        int runs = 0;
        while (q.next()) {
            ++runs;
            EXPECT_EQ(q.value(1).toInt(), 25) << q.value(0).toString().toStdString();
            EXPECT_EQ(q.value(2).toInt(), 25) << q.value(0).toString().toStdString();
        }
        ASSERT_TRUE(q.exec(QStringLiteral(
            "SELECT count(*) FROM checks WHERE run_id NOT IN (SELECT run_id FROM runs)")));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 0);
        // A run reported done is there; one more may have been committed unreported.
        EXPECT_GE(runs, committed) << "round " << round;
        EXPECT_LE(runs, committed + 1) << "round " << round;
        EXPECT_EQ(journal.totals(), journal.totals({ QString(), QDate(1900, 1, 1), std::nullopt }));
    }
    // Most kills come while a run is written, which takes the most time; some surely do.
    EXPECT_GT(inTransaction, 0);
}

} // namespace
