// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrintRunFixture.h"

#include <QProcess>
#include <QStandardPaths>

using namespace Payquill;

// The end of a printed run killed at every file operation it makes, the way a crash or a power
// cut would stop it: the next start either knows the run was printing (the checkbook and the
// register as before, and the record saying so) or finishes it, and finishing it once more
// changes nothing.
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
    for (const char *call : { "openat", "write", "fsync", "ftruncate", "rename", "renameat2",
             "unlink", "unlinkat", "close" }) {
        for (int n = 1; n < 200; ++n) {
            const QString inject = QStringLiteral("%1:signal=SIGKILL:when=%2").arg(call).arg(n);
            const bool killed = run({ strace, "-qq", "-f", "-o", "/dev/null", "-e",
                QStringLiteral("trace=%1").arg(call), "-e", "inject=" + inject, probe, "finish",
                dir.path() });
            run({ probe, "recover", dir.path() });
            run({ probe, "recover", dir.path() });

            const std::optional<PrintRunRecord> left = readPrintRun(files);
            const bool asBefore = settings() == Before
                && registerBytes() == check(1) + check(2) + check(3) + check(4) + check(5) && left
                && left->state == PrintRunRecord::State::Printing;
            const bool finished = settings() == After && registerBytes() == check(5) && !left;
            EXPECT_TRUE(asBefore || finished) << call << " #" << n;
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
    EXPECT_GT(kills, 10);
}
