// SPDX-License-Identifier: GPL-3.0-or-later
// The real program started from a command line with no window system at all: what it prints,
// what it writes, and how it ends.
#include "app/InstanceLock.h"
#include "data/CheckJournal.h"
#include "data/DataFiles.h"
#include "data/SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

using namespace Payquill;

namespace {

struct Ended
{
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// The program, copied into a folder of its own: its data live beside it.
class CommandLine : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFile::copy(QStringLiteral(PAYQUILL_EXE), program()));
        // Any user may run it (see the read-only folder case).
        QFile::setPermissions(folder.path(),
            QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
                | QFile::ExeOther);
    }
    QString program() const { return folder.filePath(QStringLiteral("payquill")); }

    Ended run(const QStringList &arguments, const std::function<void()> &inChild = {}) const
    {
        QProcess p;
        // No display of any kind, and no way to reach one.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *name : { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM" })
            env.remove(QString::fromLatin1(name));
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        p.setProcessEnvironment(env);
        if (inChild)
            p.setChildProcessModifier(inChild);
        p.start(program(), arguments);
        if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit) {
            ADD_FAILURE() << "the program did not end by itself";
            return {};
        }
        return { p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError() };
    }

    QStringList folderEntries() const
    {
        return QDir(folder.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QTemporaryDir folder;
    QTemporaryDir elsewhere;
    DataFiles files { folder.path() };
};

TEST_F(CommandLine, ExportHistoryWritesTheWholeJournalWithoutAWindowOrTheLock)
{
    {
        CheckJournal journal(files);
        CheckRecord a;
        a.CheckNo = QStringLiteral("101");
        a.CheckDate = QStringLiteral("12/1/2026");
        a.PayTo = QStringLiteral("Smith, John");
        a.Amount = QStringLiteral("1234.5");
        a.Memo = QStringLiteral("Rent \"May\"");
        CheckRecord b = a;
        b.CheckNo = QStringLiteral("102");
        b.PayTo = QStringLiteral("Crème Café");
        b.Amount = QStringLiteral("7");
        b.Memo = QStringLiteral("Lunch");
        journal.recordRun({ QStringLiteral("one"), QDateTime(QDate(2026, 12, 1), QTime(9, 30)),
            CheckStyle::Wallet, QStringLiteral("Office"), { a, b } });
        journal.voidCheck(journal.checks().back().id, QStringLiteral("Torn"), QDate(2026, 12, 2));
    }
    const QStringList before = folderEntries();
    // A copy of the program running on the folder does not stop a script.
    InstanceLock lock(folder.path());
    ASSERT_EQ(lock.acquire(), InstanceLock::Outcome::Acquired);

    const QString csv = elsewhere.filePath(QStringLiteral("history.csv"));
    const Ended ended = run({ QStringLiteral("--export-history"), csv });
    EXPECT_EQ(ended.status, 0) << ended.err.toStdString();
    EXPECT_EQ(ended.out, "");
    EXPECT_EQ(ended.err, "");
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(),
        "Check No,Date,Payee,Amount,Memo,Printed,Status,Void Reason,Voided,Check Style,Printer\r\n"
        "101,12/1/2026,\"Smith, John\",1234.50,\"Rent \"\"May\"\"\",2026-12-01T09:30:00,Printed,,,"
        "Deluxe Wallet-Size,Office\r\n"
        "102,12/1/2026,Crème Café,7.00,Lunch,2026-12-01T09:30:00,Void,Torn,2026-12-02,"
        "Deluxe Wallet-Size,Office\r\n");
    struct stat info
    {
    };
    ASSERT_EQ(::stat(QFile::encodeName(csv).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(folderEntries(), before);
}

TEST_F(CommandLine, ExportHistoryWithoutAJournalWritesTheHeaderAndMakesNone)
{
    const QString csv = elsewhere.filePath(QStringLiteral("history.csv"));
    const Ended ended = run({ QStringLiteral("--export-history=") + csv });
    EXPECT_EQ(ended.status, 0) << ended.err.toStdString();
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(),
        "Check No,Date,Payee,Amount,Memo,Printed,Status,Void Reason,Voided,Check Style,"
        "Printer\r\n");
    EXPECT_EQ(folderEntries(), QStringList { "payquill" });
}

// A file that cannot be written: one line on the standard error saying which, a failing exit
// status, and nothing written anywhere.
TEST_F(CommandLine, ExportHistoryToABadFileSaysSoInOneLine)
{
    const QString readOnly = elsewhere.filePath(QStringLiteral("read-only"));
    QDir().mkpath(readOnly);
    QFile::setPermissions(
        readOnly, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    QFile::setPermissions(elsewhere.path(),
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
            | QFile::ExeOther);
    // Root writes through permission bits: the program then runs as nobody.
    const std::function<void()> asNobody = [] {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(125);
    };
    const struct
    {
        const char *name;
        QString file;
        std::function<void()> inChild;
    } cases[] = {
        { "a folder that is not there", elsewhere.filePath(QStringLiteral("missing/h.csv")), {} },
        { "a folder not writable", readOnly + QStringLiteral("/h.csv"), asNobody },
        { "a folder as the file", elsewhere.path(), {} },
        { "the program itself", program(), {} },
    };
    for (const auto &c : cases) {
        const Ended ended = run({ QStringLiteral("--export-history"), c.file }, c.inChild);
        EXPECT_NE(ended.status, 0) << c.name;
        EXPECT_NE(ended.status, 125) << c.name << ": could not become nobody";
        EXPECT_EQ(ended.out, "") << c.name;
        EXPECT_EQ(ended.err.count('\n'), 1) << c.name << ": " << ended.err.toStdString();
        EXPECT_TRUE(ended.err.startsWith("payquill: "))
            << c.name << ": " << ended.err.toStdString();
        EXPECT_TRUE(ended.err.contains(QFile::encodeName(c.file)))
            << c.name << ": " << ended.err.toStdString();
    }
    EXPECT_EQ(QDir(readOnly).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    EXPECT_EQ(folderEntries(), QStringList { "payquill" });
}

TEST_F(CommandLine, HelpAndVersionAsDesktopProgramsGiveThem)
{
    const struct
    {
        const char *name;
        QStringList arguments;
        int status;
        std::function<void(const Ended &)> check;
    } cases[] = {
        { "--help", { "--help" }, 0,
            [](const Ended &e) {
                EXPECT_TRUE(e.out.startsWith("Usage: payquill [options]\n")) << e.out.toStdString();
                for (const char *option :
                    { "-h, --help", "-v, --version", "--export-history <FILE>" })
                    EXPECT_TRUE(e.out.contains(option)) << option;
                // Lines a terminal shows whole.
                for (const QByteArray &line : e.out.split('\n'))
                    EXPECT_LE(line.size(), 80) << line.toStdString();
                EXPECT_EQ(e.err, "");
            } },
        { "-h", { "-h" }, 0,
            [](const Ended &e) { EXPECT_TRUE(e.out.contains("--export-history")); } },
        { "--version", { "--version" }, 0,
            [](const Ended &e) {
                EXPECT_EQ(e.out, "Payquill 1.0.6\n");
                EXPECT_EQ(e.err, "");
            } },
        { "an unknown option", { "--colour" }, 2,
            [](const Ended &e) {
                EXPECT_EQ(e.out, "");
                EXPECT_EQ(e.err.count('\n'), 1) << e.err.toStdString();
                EXPECT_TRUE(e.err.contains("colour")) << e.err.toStdString();
            } },
        { "an argument", { "checks.csv" }, 2,
            [](const Ended &e) {
                EXPECT_TRUE(e.err.contains("checks.csv")) << e.err.toStdString();
            } },
        { "no file", { "--export-history" }, 2,
            [](const Ended &e) { EXPECT_EQ(e.err.count('\n'), 1) << e.err.toStdString(); } },
    };
    for (const auto &c : cases) {
        const Ended ended = run(c.arguments);
        EXPECT_EQ(ended.status, c.status) << c.name;
        c.check(ended);
    }
    EXPECT_EQ(folderEntries(), QStringList { "payquill" });
}

} // namespace
