// SPDX-License-Identifier: GPL-3.0-or-later
// The real program started from a command line with no window system at all: what it prints,
// what it writes, and how it ends.
#include "app/InstanceLock.h"
#include "data/CheckJournal.h"
#include "data/CheckStyle.h"
#include "data/DataFiles.h"
#include "data/SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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
        for (const char *name :
            { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_DATA_HOME" })
            env.remove(QString::fromLatin1(name));
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        env.insert(QStringLiteral("HOME"), home);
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
    QString home = elsewhere.filePath(QStringLiteral("home"));
};

// Root writes through permission bits: a case that needs a folder closed to the program runs it
// as nobody.
void becomeNobody()
{
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
        ::_exit(125);
}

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
            checkStyleName(CheckStyle::Wallet), QStringLiteral("Office"), { a, b } });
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
    const std::function<void()> asNobody = becomeNobody;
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
            [this](const Ended &e) {
                EXPECT_TRUE(e.out.startsWith("Usage: payquill [options]\n")) << e.out.toStdString();
                for (const char *option :
                    { "-h, --help", "-v, --version", "--export-history <FILE>" })
                    EXPECT_TRUE(e.out.contains(option)) << option;
                // Beside the program, which may write there.
                EXPECT_TRUE(e.out.simplified().endsWith(
                    " Payquill keeps its checkbook files in " + QFile::encodeName(folder.path())))
                    << e.out.toStdString();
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

// Run from a folder it cannot write to, as an installed program is, the program looks for its
// files in the user's own data folder, and says so.
TEST_F(CommandLine, FromAReadOnlyFolderTheFilesAreTheUsersOwn)
{
    const QString data = home + QStringLiteral("/.local/share/Payquill");
    ASSERT_TRUE(QDir().mkpath(home));
    for (const QString &path : { elsewhere.path(), home })
        QFile::setPermissions(path,
            QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
                | QFile::WriteOther | QFile::ExeOther);
    QFile::setPermissions(
        folder.path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);

    const Ended help = run({ QStringLiteral("--help") }, becomeNobody);
    EXPECT_EQ(help.status, 0) << help.err.toStdString();
    EXPECT_TRUE(help.out.simplified().endsWith(
        " Payquill keeps its checkbook files in " + QFile::encodeName(data)))
        << help.out.toStdString();
    EXPECT_FALSE(QFileInfo::exists(data)) << "help made the data folder";

    // The journal a window kept there is the one exported.
    ASSERT_TRUE(QDir().mkpath(data));
    {
        const DataFiles there(data);
        CheckJournal journal(there);
        CheckRecord a;
        a.CheckNo = QStringLiteral("7");
        a.CheckDate = QStringLiteral("12/1/2026");
        a.PayTo = QStringLiteral("Ann");
        a.Amount = QStringLiteral("5");
        journal.recordRun({ QStringLiteral("one"), QDateTime(QDate(2026, 12, 1), QTime(9, 30)),
            checkStyleName(CheckStyle::ThreeOnAPage), QStringLiteral("Office"), { a } });
    }
    // The user's own, as the window would have left them.
    const bool root = ::geteuid() == 0;
    for (const QString &path :
        { home + QStringLiteral("/.local"), home + QStringLiteral("/.local/share"), data,
            data + QStringLiteral("/PayquillJournal.db") })
        ASSERT_EQ(::chown(QFile::encodeName(path).constData(), root ? 65534 : ::geteuid(),
                      root ? 65534 : ::getegid()),
            0)
            << path.toStdString();
    const QString csv = home + QStringLiteral("/history.csv");
    const Ended exported = run({ QStringLiteral("--export-history"), csv }, becomeNobody);
    EXPECT_EQ(exported.status, 0) << exported.err.toStdString();
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("\r\n7,12/1/2026,Ann,5.00,"));
    EXPECT_EQ(folderEntries(), QStringList { "payquill" });
}

} // namespace
