// SPDX-License-Identifier: GPL-3.0-or-later
// The real program started from a command line with no window system at all: what it prints,
// what it writes, and how it ends.
#include "CheckJournal.h"
#include "CheckRegister.h"
#include "CheckStyle.h"
#include "DataFiles.h"
#include "FileTree.h"
#include "InstanceLock.h"
#include "PrintRunRecord.h"
#include "SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <pwd.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace Payquill;

namespace {

// Creates or truncates the file and writes the bytes. The ASSERTs return only from this helper, so
// the calling test goes on after a failure here.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// How one run of the program ended. status stays -1 when it did not end normally within the wait.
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
    // The built program is copied into the temporary folder, so that folder is where it finds and
    // keeps its data files.
    void SetUp() override
    {
        ASSERT_TRUE(QFile::copy(QStringLiteral(PAYQUILL_EXE), program()));
        // Any user may run it (see the read-only folder case).
        QFile::setPermissions(folder.path(),
            QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
                | QFile::ExeOther);
    }
    QString program() const { return folder.filePath(QStringLiteral("payquill")); }

    // Runs the copy with the arguments and waits up to a minute. inChild runs in the child before
    // the program starts, and is used to drop privileges. changeEnvironment runs after the
    // defaults are set, so it can undo any of them.
    Ended run(const QStringList &arguments, const std::function<void()> &inChild = {},
        const std::function<void(QProcessEnvironment &)> &changeEnvironment = {}) const
    {
        QProcess p;
        // No display of any kind, and no way to reach one.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // XDG_DATA_HOME goes too, so any data folder the program derives from the user comes from
        // the HOME set below, inside the test's second folder.
        for (const char *name :
            { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_DATA_HOME" })
            env.remove(QString::fromLatin1(name));
        // A fixed UTF-8 locale keeps the program's output and its encoding of file names the same
        // on every machine the tests run on.
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        env.insert(QStringLiteral("HOME"), home);
        if (changeEnvironment)
            changeEnvironment(env);
        p.setProcessEnvironment(env);
        if (inChild)
            p.setChildProcessModifier(inChild);
        // An empty workingDirectory leaves the child in the test's own, which is where relative
        // names then resolve.
        if (!workingDirectory.isEmpty())
            p.setWorkingDirectory(workingDirectory);
        // With standardOutput set, the output goes to that file, and out comes back empty.
        if (!standardOutput.isEmpty())
            p.setStandardOutputFile(standardOutput);
        p.start(program(), arguments);
        // A program that crashed or ran past the minute fails the test and yields the default
        // Ended: status -1 and no output.
        if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit) {
            ADD_FAILURE() << "the program did not end by itself";
            return {};
        }
        return { p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError() };
    }

    // Names directly in the program's folder, hidden ones included, without descending. Tests
    // compare this with the copy of the program alone to show nothing was left beside it.
    QStringList folderEntries() const
    {
        return QDir(folder.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    // A journal of two checks, the second one void.
    void journalTwoChecks()
    {
        // Checks 101 and 102 are recorded as one run of a wallet-style checkbook. The quoted memo,
        // the accented payee, and the texts that start with @ and = give TwoChecksCsv its quoting
        // and its apostrophes.
        CheckJournal journal(files);
        CheckRecord a;
        a.checkNo = QStringLiteral("101");
        a.checkDate = QStringLiteral("12/1/2026");
        a.payTo = QStringLiteral("Smith, John");
        a.amount = QStringLiteral("1234.5");
        a.memo = QStringLiteral("Rent \"May\"");
        // b starts as a copy of a, so it shares the date; only number, payee, amount and memo
        // differ.
        CheckRecord b = a;
        b.checkNo = QStringLiteral("102");
        b.payTo = QStringLiteral("Crème Café");
        b.amount = QStringLiteral("7");
        b.memo = QStringLiteral("@Lunch");
        journal.recordRun({ QStringLiteral("one"), QDateTime(QDate(2026, 12, 1), QTime(9, 30)),
            checkStyleName(CheckStyle::Wallet), QStringLiteral("Office"), { a, b },
            QStringLiteral("Hometown Bank"), QStringLiteral("0042-7731") });
        // The last check in the journal is 102, as TwoChecksCsv shows; it is voided a day later
        // with a reason that starts with =.
        journal.voidCheck(
            journal.checks().back().id, QStringLiteral("=Torn()"), QDate(2026, 12, 2));
    }

    // A checkbook set up in the window: the next check is 1001, two blank checks on the form.
    void setUpCheckbook(const QString &nextCheckNo = QStringLiteral("1001"))
    {
        // Fields in order: bank, account number, next check number, checks on the first form, and
        // style. This is the order checkbookFor passes to Checkbook::fromSettings.
        writeSettingsFile(files,
            { QStringLiteral("First Bank"), QStringLiteral("00012345"), nextCheckNo,
                QStringLiteral("2"), checkStyleName(CheckStyle::ThreeOnAPage) });
    }
    // Checks waiting to print, numbered from 1001.
    void waitingChecks(int count)
    {
        // Appends count records to the register, numbered from 1001 and paid to Typed 1, Typed 2
        // and so on. The import tests expect their own checks to be numbered after these.
        for (int n = 0; n < count; ++n) {
            CheckRecord r;
            r.checkNo = QString::number(1001 + n);
            r.checkDate = QStringLiteral("5/1/2026");
            r.payTo = QStringLiteral("Typed %1").arg(n + 1);
            r.amount = QStringLiteral("1");
            r.memo = QStringLiteral("typed");
            r.status = QStringLiteral("Printed");
            appendRegisterRecord(files, r);
        }
    }
    // A run printed the one waiting check; its end was not recorded.
    void printedRun(bool answered)
    {
        setUpCheckbook();
        waitingChecks(1);
        // The begun run holds one check and carries the print time that the refusals later quote.
        beginPrintRun(files, 1, QDateTime(QDate(2026, 5, 1), QTime(9, 30)));
        // What is recorded is the settings' checkbook moved on past the one check printed. In
        // neither case is the run's end recorded, and the import must refuse that state.
        recordPrintedRun(
            files, 1, Checkbook::fromSettings(*readSettingsFile(files))->afterChecks(1));
        if (answered) {
            ASSERT_TRUE(answerPrintedRun(files, {}));
        }
    }

    // files is built from folder's path, and members are initialised in declaration order, so
    // folder must stay declared before files.
    QTemporaryDir folder;
    QTemporaryDir elsewhere;
    DataFiles files { folder.path() };
    // home lies under elsewhere and is not made here; only the read-only folder case creates it.
    QString home = elsewhere.filePath(QStringLiteral("home"));
    QString workingDirectory; // the program's, when not the test's
    QString standardOutput; // a file the program's standard output goes to
};

// UTF-8 after its byte order mark; the texts a spreadsheet would run start with an apostrophe.
const QByteArray TwoChecksCsv = "\xEF\xBB\xBF"
                                "Check No,Date,Payee,Amount,Memo,Printed,Status,Void Reason,"
                                "Voided,Check Style,Printer,Replaces No.,Checkbook\r\n"
                                "101,12/1/2026,\"Smith, John\",1234.50,\"Rent \"\"May\"\"\","
                                "2026-12-01T09:30:00,Printed,,,Deluxe Wallet-Size,Office,,"
                                "Hometown Bank ...7731\r\n"
                                "102,12/1/2026,Crème Café,7.00,\"'@Lunch\",2026-12-01T09:30:00,"
                                "Void,\"'=Torn()\",2026-12-02,Deluxe Wallet-Size,Office,,"
                                "Hometown Bank ...7731\r\n";

// Root writes through permission bits: a case that needs a folder closed to the program runs it
// as nobody.
void becomeNobody()
{
    // Only as root does the child switch, group first and then user, to 65534; after the user is
    // dropped, the group could no longer be changed. A failed switch ends the child with 125,
    // which the cases tell apart from the program's own failures.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
        ::_exit(125);
}

// The test holds the instance lock itself, standing for a copy of the program running on the
// folder. The export must still succeed and leave the folder as it was.
TEST_F(CommandLine, ExportHistoryWritesTheWholeJournalWithoutAWindowOrTheLock)
{
    journalTwoChecks();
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
    EXPECT_EQ(file.readAll(), TwoChecksCsv);
    struct stat info
    {
    };
    ASSERT_EQ(::stat(QFile::encodeName(csv).constData(), &info), 0);
    // The exported file is readable and writable by its owner only.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // The folder holds the same names as before, so the export left no lock or temporary file
    // behind.
    EXPECT_EQ(folderEntries(), before);
}

// Without a journal, the --export-history= form writes only the byte order mark and the header.
// The folder still holds only the program afterwards, so no journal was made.
TEST_F(CommandLine, ExportHistoryWithoutAJournalWritesTheHeaderAndMakesNone)
{
    const QString csv = elsewhere.filePath(QStringLiteral("history.csv"));
    const Ended ended = run({ QStringLiteral("--export-history=") + csv });
    EXPECT_EQ(ended.status, 0) << ended.err.toStdString();
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(),
        "\xEF\xBB\xBF"
        "Check No,Date,Payee,Amount,Memo,Printed,Status,Void Reason,Voided,Check Style,"
        "Printer,Replaces No.,Checkbook\r\n");
    EXPECT_EQ(folderEntries(), QStringList { "payquill" });
}

// A file that cannot be written: one line on the standard error saying which, a failing exit
// status, and nothing written anywhere.
TEST_F(CommandLine, ExportHistoryToABadFileSaysSoInOneLine)
{
    // read-only can be listed but not written. elsewhere is opened to others, so the program run
    // as nobody can reach read-only at all.
    const QString readOnly = elsewhere.filePath(QStringLiteral("read-only"));
    QDir().mkpath(readOnly);
    QFile::setPermissions(
        readOnly, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    QFile::setPermissions(elsewhere.path(),
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
            | QFile::ExeOther);
    // The plain function, wrapped once for the cases' std::function field.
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
    // Each case must fail, though not with 125, print nothing on standard output, and give exactly
    // one error line that starts with "payquill: " and names the file.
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
    // Nothing was made in read-only, and the program's folder still holds only the program.
    EXPECT_EQ(QDir(readOnly).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    EXPECT_EQ(folderEntries(), QStringList { "payquill" });
}

// Nothing but a regular file of the user's, or a new name, is replaced: what the program keeps,
// and what is no file, are refused in one line and left as they were.
TEST_F(CommandLine, ExportHistoryRefusesWhatIsNoFileOfTheUsers)
{
    // The targets are set up beside a real journal and settings file. own.csv is a relative link
    // to the settings file's name, so it resolves inside the folder. hard.csv is a second name for
    // the settings file itself.
    journalTwoChecks();
    writeBytes(folder.filePath(SettingsFileName), "\"settings\"\r\n");
    QDir(folder.path()).mkdir(QStringLiteral("Backup"));
    writeBytes(folder.filePath(QStringLiteral("Backup/") + SettingsFileName), "\"old\"\r\n");
    writeBytes(elsewhere.filePath(QStringLiteral("kept.txt")), "the user's");
    ASSERT_TRUE(QFile::link(SettingsFileName, folder.filePath(QStringLiteral("own.csv"))));
    ASSERT_TRUE(QFile::link(elsewhere.filePath(QStringLiteral("kept.txt")),
        elsewhere.filePath(QStringLiteral("link.csv"))));
    ASSERT_EQ(::mkfifo(QFile::encodeName(elsewhere.filePath(QStringLiteral("pipe.csv"))), 0644), 0);
    ASSERT_TRUE(QDir(elsewhere.path()).mkdir(QStringLiteral("folder.csv")));
    ASSERT_EQ(::link(QFile::encodeName(folder.filePath(SettingsFileName)).constData(),
                  QFile::encodeName(elsewhere.filePath(QStringLiteral("hard.csv"))).constData()),
        0);
    // The relative names are the folder's, as when run there.
    workingDirectory = folder.path();
    // The system's devices are tried as nobody, who could not replace them whatever happened:
    // only the reason given tells the refusal.
    const std::function<void()> asNobody = becomeNobody;
    // Each case gives a target, a reason the one error line must contain, and, for the devices,
    // the drop to nobody.
    const struct
    {
        const char *name;
        QString target;
        const char *why;
        std::function<void()> inChild;
    } cases[] = {
        { "a link to the settings file", QStringLiteral("own.csv"), "symbolic link", {} },
        { "a link to a file elsewhere", elsewhere.filePath(QStringLiteral("link.csv")),
            "symbolic link", {} },
        { "the settings file in Backup", QStringLiteral("Backup/Payquill.txt"), "Backup", {} },
        { "the null device", QStringLiteral("/dev/null"), "not a regular file", asNobody },
        { "the full device", QStringLiteral("/dev/full"), "not a regular file", asNobody },
        { "a pipe", elsewhere.filePath(QStringLiteral("pipe.csv")), "not a regular file", {} },
        { "a folder", elsewhere.filePath(QStringLiteral("folder.csv")), "folder", {} },
        { "a hard link to the settings file", elsewhere.filePath(QStringLiteral("hard.csv")),
            "Payquill's own", {} },
    };
    // The major and minor numbers of a character device as text, or a note that the path is none.
    const auto device = [](const char *path) {
        struct stat info
        {
        };
        if (::lstat(path, &info) != 0 || !S_ISCHR(info.st_mode))
            return std::string("no character device");
        return std::to_string(major(info.st_rdev)) + ',' + std::to_string(minor(info.st_rdev));
    };
    // fileTree is taken over both folders before and after each case, so any entry made, removed,
    // replaced or changed shows as a difference.
    for (const auto &c : cases) {
        const QStringList before = fileTree({ folder.path(), elsewhere.path() });
        const Ended ended = run({ QStringLiteral("--export-history"), c.target }, c.inChild);
        // A refusal exits with exactly 1. Its line holds the target as given, followed by a colon,
        // and the case's reason.
        EXPECT_EQ(ended.status, 1) << c.name;
        EXPECT_EQ(ended.out, "") << c.name;
        EXPECT_EQ(ended.err.count('\n'), 1) << c.name << ": " << ended.err.toStdString();
        EXPECT_TRUE(ended.err.startsWith("payquill: "))
            << c.name << ": " << ended.err.toStdString();
        EXPECT_TRUE(ended.err.contains(QFile::encodeName(c.target) + ": "))
            << c.name << ": " << ended.err.toStdString();
        EXPECT_TRUE(ended.err.contains(c.why)) << c.name << ": " << ended.err.toStdString();
        EXPECT_EQ(fileTree({ folder.path(), elsewhere.path() }), before) << c.name;
    }
    // Checked after all cases: the system's devices are still the character devices they were.
    EXPECT_EQ(device("/dev/null"), "1,3");
    EXPECT_EQ(device("/dev/full"), "1,7");
}

// A dash sends the CSV to standard output. Run from elsewhere, the program leaves nothing there,
// so no file named "-" appears.
TEST_F(CommandLine, ExportHistoryToADashWritesTheStandardOutput)
{
    journalTwoChecks();
    workingDirectory = elsewhere.path();
    const Ended ended = run({ QStringLiteral("--export-history"), QStringLiteral("-") });
    EXPECT_EQ(ended.status, 0) << ended.err.toStdString();
    EXPECT_EQ(ended.out, TwoChecksCsv);
    EXPECT_EQ(ended.err, "");
    EXPECT_EQ(
        QDir(elsewhere.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());

    // An output that takes nothing is a failure, said in one line.
    standardOutput = QStringLiteral("/dev/full");
    // /dev/full as standard output takes no bytes, so the write fails; the program exits with 1
    // and one line naming the standard output.
    const Ended full = run({ QStringLiteral("--export-history"), QStringLiteral("-") });
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(full.err.count('\n'), 1) << full.err.toStdString();
    EXPECT_TRUE(full.err.contains("the standard output")) << full.err.toStdString();
}

// Rows as a spreadsheet saves them: some quoted, thousands separators, a column not imported.
QByteArray checksFile(int rows)
{
    // Row n is paid to "Smith; John n", with the amount "1,(100+n).5" and memo "Invoice n". Fields
    // are split by semicolons, and the payee and amount are quoted. Row 1 is 1,101.5.
    QByteArray file = "Date;Payee;Amount;Memo\r\n";
    for (int n = 1; n <= rows; ++n)
        file += "2026-05-01;\"Smith; John " + QByteArray::number(n) + "\";\"1,"
            + QByteArray::number(100 + n) + ".5\";Invoice " + QByteArray::number(n) + "\r\n";
    return file;
}

// A file of 300 checks joins the checks waiting to print, numbered on after them, as if typed.
TEST_F(CommandLine, ImportChecksAddsEveryRowNumberedOnAfterTheChecksWaiting)
{
    // Two checks already wait, so row n becomes check 1002 + n: 1003 to 1302 for the 300 rows.
    setUpCheckbook();
    waitingChecks(2);
    const QString csv = elsewhere.filePath(QStringLiteral("checks.csv"));
    writeBytes(csv, checksFile(300));
    // The day is read before and after the run, so a run across midnight still matches one of the
    // two.
    const QString before = QDate::currentDate().toString(QStringLiteral("M/d/yyyy"));

    const Ended ended = run({ QStringLiteral("--import-checks"), csv });

    EXPECT_EQ(ended.status, 0) << ended.err.toStdString();
    EXPECT_EQ(ended.err, "");
    // 300 times 1,100.50 and the cents of 1 to 300 in dollars: 330,150.00 + 45,150.00.
    EXPECT_EQ(ended.out, "Imported 300 checks, total 375300.00, check numbers 1003 to 1302.\n");
    const QString after = QDate::currentDate().toString(QStringLiteral("M/d/yyyy"));
    const std::vector<CheckRecord> records = readRegisterRecords(files);
    // 302 records: the two waiting checks first, then the 300 imported rows in file order, so
    // records[n + 1] holds row n.
    ASSERT_EQ(records.size(), 302u);
    EXPECT_EQ(records[1].payTo.text().trimmed(), u"Typed 2");
    for (int n = 1; n <= 300; ++n) {
        const CheckRecord &r = records[std::size_t(n + 1)];
        // Fields are compared trimmed. The amount keeps the file's digits without the thousands
        // separator: 1101.5 for row 1.
        EXPECT_EQ(r.checkNo.text().trimmed(), QString::number(1002 + n)) << n;
        EXPECT_EQ(r.payTo.text().trimmed(), QStringLiteral("Smith; John %1").arg(n)) << n;
        EXPECT_EQ(r.amount.text().trimmed(), QStringLiteral("1%1.5").arg(100 + n)) << n;
        EXPECT_EQ(r.memo.text().trimmed(), QStringLiteral("Invoice %1").arg(n)) << n;
        EXPECT_TRUE(r.checkDate.text().trimmed() == before || r.checkDate.text().trimmed() == after)
            << r.checkDate.text().toStdString();
        EXPECT_EQ(r.status.text().trimmed(), u"Printed") << n;
    }
    // The checkbook moves on only when the checks print.
    EXPECT_EQ(readSettingsFile(files)->checkNo, u"1001");
}

// With several checkbooks the command line acts on the one used last, as the window opens on it.
TEST_F(CommandLine, ImportChecksGoesToTheCheckbookUsedLast)
{
    // The checkbooks file names Checkbook 2 as last used, so the import numbers from its next
    // check, 100234. The total is 1101.50 + 1102.50 = 2204.00, and the first checkbook's register
    // is never made.
    setUpCheckbook();
    QDir(folder.path()).mkdir(QStringLiteral("Checkbook 2"));
    DataFiles second = files.forCheckbook(QStringLiteral("Checkbook 2"));
    writeSettingsFile(second,
        { QStringLiteral("Hometown Bank"), QStringLiteral("0042-7731"), QStringLiteral("100234"),
            QStringLiteral("3"), checkStyleName(CheckStyle::Wallet) });
    writeBytes(folder.filePath(QStringLiteral("PayquillCheckbooks.txt")),
        "Payquill checkbooks\r\nLast used: Checkbook 2\r\n.\t\r\nCheckbook 2\t\r\n");
    const QString csv = elsewhere.filePath(QStringLiteral("checks.csv"));
    writeBytes(csv, checksFile(2));

    const Ended ended = run({ QStringLiteral("--import-checks"), csv });

    EXPECT_EQ(ended.status, 0) << ended.err.toStdString();
    EXPECT_EQ(ended.out, "Imported 2 checks, total 2204.00, check numbers 100234 to 100235.\n");
    EXPECT_EQ(readRegisterRecords(second).size(), 2u);
    EXPECT_FALSE(QFile::exists(files.fullPath(RegisterFileName)));
}

// A file with two wrong rows adds nothing, and the standard error names both lines.
TEST_F(CommandLine, ImportChecksWithTwoWrongRowsAddsNothingAndNamesBoth)
{
    setUpCheckbook();
    waitingChecks(1);
    const QString csv = elsewhere.filePath(QStringLiteral("checks.csv"));
    writeBytes(
        csv, "Payee,Amount,Memo\r\nAcme,12.50,Rent\r\nBolt,12.345,Nuts\r\nCy,1,Oil\r\n,5,Gas\r\n");
    const QStringList before = fileTree({ folder.path() });

    const Ended ended = run({ QStringLiteral("--import-checks"), csv });

    EXPECT_EQ(ended.status, 1);
    EXPECT_EQ(ended.out, "");
    EXPECT_EQ(ended.err,
        "payquill: no check was imported: " + QFile::encodeName(csv)
            + " has 2 wrong rows:\n"
              "Line 3: The amount has more than two decimals.\n"
              "Line 5: The payee is empty.\n");
    EXPECT_EQ(fileTree({ folder.path() }), before);
}

// The checks waiting to print are the window's while it is open on the folder.
TEST_F(CommandLine, ImportChecksChangesNothingWhileAWindowHasTheFolder)
{
    setUpCheckbook();
    waitingChecks(1);
    const QString csv = elsewhere.filePath(QStringLiteral("checks.csv"));
    writeBytes(csv, checksFile(3));
    // The test holds the folder's instance lock as an open window would, so the import must refuse
    // and change nothing in the folder.
    InstanceLock window(folder.path());
    ASSERT_EQ(window.acquire(), InstanceLock::Outcome::Acquired);
    const QStringList before = fileTree({ folder.path() });

    const Ended ended = run({ QStringLiteral("--import-checks"), csv });

    EXPECT_EQ(ended.status, 1);
    EXPECT_EQ(ended.out, "");
    EXPECT_EQ(ended.err,
        "payquill: no check was imported: Payquill is open on its files in "
            + QFile::encodeName(folder.path())
            + ", and the checks waiting to print there are its own. Import them from its check "
              "entry screen, or close it and import them again.\n");
    EXPECT_EQ(fileTree({ folder.path() }), before);
}

TEST_F(CommandLine, ImportChecksRefusesInOneLineWhatItCannotDo)
{
    const QString csv = elsewhere.filePath(QStringLiteral("checks.csv"));
    writeBytes(csv, checksFile(2));
    // Each case arranges the folder, names the file to import and gives a piece of the one error
    // line. In every case the import must exit with 1 and leave the folder unchanged.
    const struct
    {
        const char *name;
        std::function<void()> arrange;
        QString file;
        const char *why;
    } cases[] = {
        { "no checkbook", [] {}, csv,
            "the checkbook is not ready to write checks with. Please fill in: Bank Name, " },
        { "no such file", [this] { setUpCheckbook(); },
            elsewhere.filePath(QStringLiteral("missing.csv")), "missing.csv" },
        { "numbers past the last", [this] { setUpCheckbook(QStringLiteral("999999998")); }, csv,
            "2 checks from Check No. 999999998 on would take the check numbers past "
            "999,999,999." },
        { "a printed run waiting for its answer", [this] { printedRun(false); }, csv,
            "the checks printed on 2026-05-01T09:30:00 are not yet recorded. Open Payquill to "
            "record them, and import again." },
        { "a printed run answered, not yet recorded", [this] { printedRun(true); }, csv,
            "the checks printed on 2026-05-01T09:30:00 are not yet recorded." },
    };
    // Before each case every file but the program is removed, so each arrange starts from a folder
    // with no checkbook.
    for (const auto &c : cases) {
        for (const QString &name : folderEntries())
            if (name != u"payquill")
                QFile::remove(folder.filePath(name));
        c.arrange();
        const QStringList before = fileTree({ folder.path() });
        const Ended ended = run({ QStringLiteral("--import-checks"), c.file });
        EXPECT_EQ(ended.status, 1) << c.name;
        EXPECT_EQ(ended.out, "") << c.name;
        EXPECT_EQ(ended.err.count('\n'), 1) << c.name << ": " << ended.err.toStdString();
        EXPECT_TRUE(ended.err.startsWith("payquill: no check was imported: "))
            << c.name << ": " << ended.err.toStdString();
        EXPECT_TRUE(ended.err.contains(c.why)) << c.name << ": " << ended.err.toStdString();
        EXPECT_EQ(fileTree({ folder.path() }), before) << c.name;
    }
}

// The checks of the checkbook's account printed or voided in the days asked for, for the bank.
TEST_F(CommandLine, PositivePayTellsTheChecksOfTheCheckbookWithoutAWindowOrTheLock)
{
    // Four checks in runs of their own. One is before the days asked for, two are in them for the
    // checkbook's account, and one is in them for another account. The first check in the days is
    // then voided.
    setUpCheckbook();
    {
        CheckJournal journal(files);
        const struct
        {
            const char *account;
            QDate day;
            const char *checkNo;
            const char *payee;
            const char *amount;
        } printed[] = {
            { "00012345", QDate(2026, 4, 30), "998", "Before", "1" },
            { "00012345", QDate(2026, 5, 1), "999", "Smith, John", "1234.5" },
            { "00012345", QDate(2026, 5, 2), "1000", "Zo\u00eb \"Caf\u00e9\"", "7" },
            { "777", QDate(2026, 5, 2), "5", "Another Account", "3" },
        };
        // The counter gives each run its own id, 1 to 4.
        int run = 0;
        for (const auto &p : printed) {
            CheckRecord r;
            r.checkNo = QString::fromUtf8(p.checkNo);
            r.checkDate = p.day.toString(QStringLiteral("M/d/yyyy"));
            r.payTo = QString::fromUtf8(p.payee);
            r.amount = QString::fromUtf8(p.amount);
            // The last two fields are the bank and the account the run was printed for; only the
            // checkbook's account is wanted in the file.
            ASSERT_TRUE(journal.recordRun({ QString::number(++run), QDateTime(p.day, QTime(9, 0)),
                checkStyleName(CheckStyle::ThreeOnAPage), QStringLiteral("Office"), { r },
                QStringLiteral("First Bank"), QString::fromLatin1(p.account) }));
        }
        const std::vector<JournalCheck> checks = journal.checks();
        // checks[1] is check 999, which the file then shows with status V and its void day.
        ASSERT_TRUE(journal.voidCheck(checks[1].id, QStringLiteral("Torn"), QDate(2026, 5, 3)));
    }
    // The lock is held as by an open window, and positive pay must still be written.
    InstanceLock window(folder.path());
    ASSERT_EQ(window.acquire(), InstanceLock::Outcome::Acquired);
    const QString csv = elsewhere.filePath(QStringLiteral("positive-pay.csv"));
    // Only the account's two checks in the days are kept: "Before" is too early, and the other
    // account is left out. The payee's quotes are doubled, and its text is written as UTF-8.
    const QByteArray want
        = "Account,CheckNumber,Amount,IssueDate,Payee,Status,VoidDate\r\n"
          "00012345,999,1234.50,2026-05-01,\"Smith, John\",V,2026-05-03\r\n"
          "00012345,1000,7.00,2026-05-02,\"Zo\xC3\xAB \"\"Caf\xC3\xA9\"\"\",I,\r\n";

    const Ended ended = run({ QStringLiteral("--positive-pay"), csv, QStringLiteral("--from"),
        QStringLiteral("2026-05-01"), QStringLiteral("--to=2026-05-31") });
    EXPECT_EQ(ended.status, 0) << ended.err.toStdString();
    EXPECT_EQ(ended.out, "");
    EXPECT_EQ(ended.err, "");
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), want);

    // With no --to, the same two rows come out, here on standard output.
    const Ended toOutput = run({ QStringLiteral("--positive-pay"), QStringLiteral("-"),
        QStringLiteral("--from"), QStringLiteral("2026-05-01") });
    EXPECT_EQ(toOutput.status, 0) << toOutput.err.toStdString();
    EXPECT_EQ(toOutput.out, want);

    // A checkbook with no account number has nothing to tell.
    writeSettingsFile(files, {});
    // Empty settings leave no account number, so the run exits with 1 and this exact line,
    // printing nothing.
    const Ended noAccount = run({ QStringLiteral("--positive-pay"), QStringLiteral("-") });
    EXPECT_EQ(noAccount.status, 1);
    EXPECT_EQ(noAccount.out, "");
    EXPECT_EQ(noAccount.err,
        "payquill: the positive pay file was not written: the checkbook has no account number "
        "to tell the bank; set it up in Payquill's window first.\n");
}

TEST_F(CommandLine, HelpAndVersionAsDesktopProgramsGiveThem)
{
    // Each case gives its arguments, the exit status wanted, and its own checks of the output.
    // Usage mistakes end with 2, help and version with 0.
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
                // Each option is listed with the placeholder for its value.
                for (const char *option : { "-h, --help", "-v, --version",
                         "--export-history <FILE>", "--import-checks <FILE>",
                         "--positive-pay <FILE>", "--from <YYYY-MM-DD>", "--to <YYYY-MM-DD>" })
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
        { "two things at once", { "--import-checks", "a.csv", "--positive-pay", "b.csv" }, 2,
            [](const Ended &e) {
                EXPECT_TRUE(e.err.contains("one option at a time")) << e.err.toStdString();
            } },
        { "a day without positive pay", { "--import-checks", "a.csv", "--from", "2026-05-01" }, 2,
            [](const Ended &e) {
                EXPECT_TRUE(e.err.contains("--from and --to go with --positive-pay"))
                    << e.err.toStdString();
            } },
        { "a day written otherwise", { "--positive-pay", "b.csv", "--to", "5/31/2026" }, 2,
            [](const Ended &e) {
                EXPECT_TRUE(e.err.contains("--to needs a day written as YYYY-MM-DD, not "
                                           "\"5/31/2026\""))
                    << e.err.toStdString();
            } },
        { "a day that is none", { "--positive-pay", "b.csv", "--from", "2026-02-30" }, 2,
            [](const Ended &e) {
                EXPECT_TRUE(e.err.contains("--from needs a day")) << e.err.toStdString();
            } },
        { "the days the wrong way round",
            { "--positive-pay", "b.csv", "--from", "2026-05-02", "--to", "2026-05-01" }, 2,
            [](const Ended &e) {
                EXPECT_TRUE(e.err.contains("--from is a day after --to")) << e.err.toStdString();
            } },
    };
    for (const auto &c : cases) {
        const Ended ended = run(c.arguments);
        EXPECT_EQ(ended.status, c.status) << c.name;
        c.check(ended);
    }
    // No case, not even a usage error, leaves anything beside the program.
    EXPECT_EQ(folderEntries(), QStringList { "payquill" });
}

// Run from a folder it cannot write to, as an installed program is, the program looks for its
// files in the user's own data folder, and says so.
TEST_F(CommandLine, FromAReadOnlyFolderTheFilesAreTheUsersOwn)
{
    // data is where the program should look once its own folder is closed to it:
    // .local/share/Payquill under HOME.
    const QString data = home + QStringLiteral("/.local/share/Payquill");
    ASSERT_TRUE(QDir().mkpath(home));
    // elsewhere and home are opened to everyone, and folder loses its write bits. The program, run
    // as nobody when the test is root and as the test user otherwise, then cannot write beside
    // itself.
    for (const QString &path : { elsewhere.path(), home })
        QFile::setPermissions(path,
            QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
                | QFile::WriteOther | QFile::ExeOther);
    QFile::setPermissions(
        folder.path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);

    // Help names the data folder but must not create it.
    const Ended help = run({ QStringLiteral("--help") }, becomeNobody);
    EXPECT_EQ(help.status, 0) << help.err.toStdString();
    EXPECT_TRUE(help.out.simplified().endsWith(
        " Payquill keeps its checkbook files in " + QFile::encodeName(data)))
        << help.out.toStdString();
    EXPECT_FALSE(QFileInfo::exists(data)) << "help made the data folder";

    // The journal a window kept there is the one exported.
    ASSERT_TRUE(QDir().mkpath(data));
    {
        // A journal of one check, number 7 to Ann, is written there by the test, as a window would
        // have left it.
        const DataFiles there(data);
        CheckJournal journal(there);
        CheckRecord a;
        a.checkNo = QStringLiteral("7");
        a.checkDate = QStringLiteral("12/1/2026");
        a.payTo = QStringLiteral("Ann");
        a.amount = QStringLiteral("5");
        journal.recordRun({ QStringLiteral("one"), QDateTime(QDate(2026, 12, 1), QTime(9, 30)),
            checkStyleName(CheckStyle::ThreeOnAPage), QStringLiteral("Office"), { a } });
    }
    // The user's own, as the window would have left them.
    const bool root = ::geteuid() == 0;
    // As root, the chain from .local down to the journal is given to 65534, the user becomeNobody
    // switches to, so the export runs as their owner. Otherwise they stay the test user's own.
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
    // The amount 5 appears as 5.00 in the history.
    EXPECT_TRUE(file.readAll().contains("\r\n7,12/1/2026,Ann,5.00,"));
    EXPECT_EQ(folderEntries(), QStringList { "payquill" });
}

// With no home to be found, from a folder the program may not write to, the command line says
// so in words rather than naming a folder made up from nothing.
TEST_F(CommandLine, WithoutAHomeItSaysThereIsNoFolderForTheFiles)
{
    // A user id with no entry in the password database is found by counting up from 54321. With
    // HOME removed as well, the program has nothing to find a home from.
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can become a user the password database does not know";
    uid_t unknown = 54321;
    while (::getpwuid(unknown))
        ++unknown;
    const auto asUnknown = [unknown] {
        if (::setgid(unknown) != 0 || ::setuid(unknown) != 0)
            ::_exit(125);
    };
    const auto withoutHome = [](QProcessEnvironment &env) { env.remove(QStringLiteral("HOME")); };
    const QByteArray noHome
        = "Payquill cannot tell where to keep your checkbook files: HOME does not name your home "
          "folder by its full path, and the system's list of users gives none for you.";

    // Help still succeeds with 0, and ends with the sentence that there is no folder instead of
    // naming one.
    const Ended help = run({ QStringLiteral("--help") }, asUnknown, withoutHome);
    EXPECT_EQ(help.status, 0) << help.err.toStdString();
    EXPECT_TRUE(help.out.simplified().endsWith(" " + noHome)) << help.out.toStdString();
    EXPECT_FALSE(help.out.contains("keeps its checkbook files in")) << help.out.toStdString();

    // The export fails with 1, and its one line carries the same sentence. The program's folder
    // still holds only the program.
    const Ended exported = run(
        { QStringLiteral("--export-history"), elsewhere.filePath(QStringLiteral("history.csv")) },
        asUnknown, withoutHome);
    EXPECT_EQ(exported.status, 1);
    EXPECT_EQ(exported.out, "");
    EXPECT_EQ(exported.err, "payquill: the check history could not be exported: " + noHome + "\n");
    EXPECT_EQ(folderEntries(), QStringList { "payquill" });
}

} // namespace
