// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrintRunFixture.h"

#include <QProcess>
#include <QStandardPaths>

using namespace Payquill;

namespace {

QStringList voidNumbers(const DataFiles &files)
{
    QStringList numbers;
    if (!CheckJournal::exists(files))
        return numbers;
    const CheckJournal journal(files);
    for (const JournalCheck &c : journal.checks()) {
        if (c.isVoid && c.voidReason == SpoiledInPrinting)
            numbers << c.checkNo;
    }
    return numbers;
}

} // namespace

// The end of a printed run killed at every file operation it makes, the way a crash or a power
// cut would stop it: the next start either knows the run was printing or still waits for the
// answer whether its checks came out right (the checkbook and the register as before, the record
// saying so, and nothing in the journal), or finishes it (the run in the journal once, the
// spoiled check void and its copy waiting under the next number), and finishing it once more
// changes nothing. Whatever the moment, every file left is its owner's alone.
TEST_F(PrintRunRecordTest, SurvivesAKillAtEveryFileOperation)
{
    const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
    if (strace.isEmpty())
        GTEST_SKIP() << "strace is not installed (scripts/setup.sh installs it)";
    const auto run = [&](const QStringList &arguments) {
        QProcess process;
        process.start(arguments.front(), arguments.mid(1));
        process.waitForFinished(30000);
        return process.exitStatus() == QProcess::CrashExit || process.exitCode() == 137;
    };
    const QString probe = QStringLiteral(PRINT_RUN_PROBE);
    int kills = 0;
    // The journal's SQLite writes with pwrite64 and syncs with fdatasync.
    for (const char *call : { "openat", "write", "pwrite64", "fsync", "fdatasync", "ftruncate",
             "rename", "renameat2", "unlink", "unlinkat", "close" }) {
        for (int n = 1; n < 200; ++n) {
            const QString inject = QStringLiteral("%1:signal=SIGKILL:when=%2").arg(call).arg(n);
            const bool killed = run({ strace, "-qq", "-f", "-o", "/dev/null", "-e",
                QStringLiteral("trace=%1").arg(call), "-e", "inject=" + inject, probe, "finish",
                dir.path() });
            run({ probe, "recover", dir.path() });
            run({ probe, "recover", dir.path() });

            for (const QString &name : filesInFolder())
                EXPECT_EQ(permissionBits(path(name)), 0600u) << name.toStdString();
            const std::optional<PrintRunRecord> left = readPrintRun(files);
            const QStringList journaled = journaledCheckNumbers(files);
            const bool asBefore = settings() == Before
                && registerBytes() == check(1) + check(2) + check(3) + check(4) + check(5) && left
                && left->state != PrintRunRecord::State::Printed && journaled.isEmpty();
            const bool finished = settings() == After
                && registerBytes() == check(5) + copyOf(2, 106) && !left
                && journaled == QStringList { "101", "102", "103", "104" }
                && voidNumbers(files) == QStringList { "102" };
            EXPECT_TRUE(asBefore || finished)
                << call << " #" << n << ": journal " << journaled.join(u' ').toStdString();
            if (!killed)
                break;
            ++kills;
            for (const QString &name : filesInFolder())
                QFile::remove(path(name));
            begin();
        }
        for (const QString &name : filesInFolder())
            QFile::remove(path(name));
        begin();
    }
    EXPECT_GT(kills, 100);
}
