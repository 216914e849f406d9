// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExportFile.h"
#include "CheckJournal.h"
#include "DataFileNames.h"
#include "DataTestSupport.h"
#include "FileTree.h"
#include "JournalRows.h"
#include "SettingsFile.h"

#include <cstring>
#include <functional>

#include <sys/stat.h>
#include <sys/sysmacros.h>

using namespace Payquill;

namespace {

// The bytes every export is expected to begin with. The tests check that a written file starts
// with them, so they must match what exportJournal writes: three leading bytes, then the column
// names, ending in CRLF.
const QByteArray Header = "\xEF\xBB\xBF"
                          "Check No,Date,Payee,Amount,Memo,Printed,Status,Void Reason,Voided,"
                          "Check Style,Printer,Replaces No.,Checkbook\r\n";

// Writes the header and nothing else, then returns zero. This lets a test hand writeExportFile a
// body that produces a real, if short, file without reading the journal.
qint64 writeHeader(QIODevice &out)
{
    out.write(Header);
    return 0;
}

// A data folder with its settings, a journal and a Backup, and a folder of the user's beside it.
class ExportTargetTest : public DataFolderTest
{
protected:
    // Builds the state that each refused export must leave untouched: a settings file, a file
    // named as the program, a one-row journal, and a Backup holding a nested year folder, all in
    // the data folder. A mode-0644 file of the user's sits in the other folder.
    void SetUp() override
    {
        writeBytes(path(SettingsFileName), "\"settings\"\r\n");
        writeBytes(path(QStringLiteral("payquill")), "the program");
        {
            // The inner scope closes the journal before the test runs, so the journal file exists
            // under JournalFileName for the hard-link case.
            CheckJournal journal(files);
            // One row, so a successful export of the journal reports 1.
            const JournalRow row { "101", "Alpha", "Pipes", "120", QDate(2026, 12, 1) };
            ASSERT_TRUE(journalRows(journal, std::span(&row, 1), QTime(9, 30)));
        }
        putInBackup(SettingsFileName, "\"old settings\"\r\n");
        // The nested folder gives the cases a file deeper in Backup, both to aim at and to
        // hard-link.
        QDir(dir.path()).mkpath(QStringLiteral("Backup/2019"));
        writeBytes(backup(QStringLiteral("2019/checks.csv")), "old checks");
        writeBytes(user(QStringLiteral("kept.txt")), "the user's");
        // Mode 0644 is what the replacing test expects to find again after kept.txt is
        // overwritten.
        QFile::setPermissions(user(QStringLiteral("kept.txt")),
            QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    QString user(const QString &name) const { return elsewhere.filePath(name); }
    // Lists both trees together, so any entry made, removed or swapped by an export, anywhere,
    // shows as a difference between two calls.
    QStringList everything() const { return fileTree({ dir.path(), elsewhere.path() }); }

    // A second temporary folder, outside the data folder, that stands for the place where the user
    // keeps files.
    QTemporaryDir elsewhere;
};

// Each case plants something at or behind the target path. The export must then throw
// PathFileAccess with a one-line text naming the target and the reason, and change nothing in
// either tree.
TEST_F(ExportTargetTest, AnExportReplacesNothingButARegularFileOfTheUsersOrANewName)
{
    const auto link = [](const QString &to, const QString &at) {
        ASSERT_TRUE(QFile::link(to, at)) << at.toStdString();
    };
    // POSIX link makes a second name for the same file. The target then looks like a new file of
    // the user's, but it is the protected file itself.
    const auto hardLink = [](const QString &to, const QString &at) {
        ASSERT_EQ(::link(QFile::encodeName(to).constData(), QFile::encodeName(at).constData()), 0)
            << at.toStdString();
    };
    // The planting lambdas return the target path. They therefore use EXPECT rather than ASSERT,
    // since an ASSERT cannot return from a function that yields a value.
    const struct
    {
        const char *name;
        std::function<QString()> plant; // gives the target
        const char *why; // what the refusal says
    } cases[] = {
        { "a link beside the settings file to it",
            [&] {
                link(path(SettingsFileName), path(QStringLiteral("own.csv")));
                return path(QStringLiteral("own.csv"));
            },
            "symbolic link" },
        { "a link elsewhere to the settings file",
            [&] {
                link(path(SettingsFileName), user(QStringLiteral("own.csv")));
                return user(QStringLiteral("own.csv"));
            },
            "symbolic link" },
        { "a link to a file of the user's",
            [&] {
                link(user(QStringLiteral("kept.txt")), user(QStringLiteral("link.csv")));
                return user(QStringLiteral("link.csv"));
            },
            "symbolic link" },
        { "a link to nothing",
            [&] {
                // The link points at a file that does not exist. It is still refused as a link
                // rather than treated as a free new name.
                link(user(QStringLiteral("none.csv")), user(QStringLiteral("dangling.csv")));
                return user(QStringLiteral("dangling.csv"));
            },
            "symbolic link" },
        { "the settings file in Backup", [&] { return backup(SettingsFileName); }, "Backup" },
        { "a new name in Backup", [&] { return backup(QStringLiteral("new.csv")); }, "Backup" },
        { "a new name deeper in Backup", [&] { return backup(QStringLiteral("2019/new.csv")); },
            "Backup" },
        { "Backup through a linked folder",
            [&] {
                // The path starts in the user's folder, but through the linked folder it ends
                // inside Backup. The guard must look at where the path leads, not only at how it
                // is spelt.
                link(dir.filePath(QStringLiteral("Backup")), user(QStringLiteral("backup")));
                return user(QStringLiteral("backup/new.csv"));
            },
            "Backup" },
        { "the settings file through a linked folder",
            [&] {
                link(dir.path(), user(QStringLiteral("data")));
                return user(QStringLiteral("data/") + SettingsFileName);
            },
            "Payquill's own" },
        { "the settings file's name in capitals, beside it",
            [&] { return path(QStringLiteral("PAYQUILL.TXT")); }, "Payquill's own" },
        { "the register, not there yet", [&] { return path(QStringLiteral("TempRegister.txt")); },
            "Payquill's own" },
        { "the program beside its data", [&] { return path(QStringLiteral("payquill")); },
            "Payquill's own" },
        { "a hard link to the settings file",
            [&] {
                // The hard link is refused as Payquill's own file, because it is the settings file
                // under another name.
                hardLink(path(SettingsFileName), user(QStringLiteral("hard.csv")));
                return user(QStringLiteral("hard.csv"));
            },
            "Payquill's own" },
        { "a hard link to the journal",
            [&] {
                hardLink(path(JournalFileName), user(QStringLiteral("journal.csv")));
                return user(QStringLiteral("journal.csv"));
            },
            "Payquill's own" },
        { "a hard link to a file in Backup",
            [&] {
                hardLink(
                    backup(QStringLiteral("2019/checks.csv")), user(QStringLiteral("old.csv")));
                return user(QStringLiteral("old.csv"));
            },
            "Backup" },
        { "a pipe",
            [&] {
                // mkfifo makes a named pipe. Opening it for writing could block, so it has to be
                // refused before it is opened.
                EXPECT_EQ(::mkfifo(QFile::encodeName(user(QStringLiteral("pipe.csv"))), 0644), 0);
                return user(QStringLiteral("pipe.csv"));
            },
            "not a regular file" },
        { "a folder",
            [&] {
                QDir(elsewhere.path()).mkdir(QStringLiteral("folder.csv"));
                return user(QStringLiteral("folder.csv"));
            },
            "folder" },
        { "a folder named with a slash",
            [&] {
                QDir(elsewhere.path()).mkdir(QStringLiteral("slash"));
                // The trailing slash names the folder itself, so the target is a folder even
                // though the name carries no extension.
                return user(QStringLiteral("slash/"));
            },
            "folder" },
    };
    for (const auto &c : cases) {
        const QString target = c.plant();
        const QStringList before = everything();
        try {
            exportJournal(files, target);
            ADD_FAILURE() << c.name << ": written";
        } catch (const NumberedError &e) {
            EXPECT_EQ(e.number(), ErrorNumber::PathFileAccess) << c.name;
            EXPECT_TRUE(e.text().contains(target)) << c.name << ": " << e.text().toStdString();
            EXPECT_TRUE(e.text().contains(QString::fromUtf8(c.why)))
                << c.name << ": " << e.text().toStdString();
            // The refusal text must fit on one line.
            EXPECT_FALSE(e.text().contains(u'\n')) << c.name;
        }
        // Compared even after the throw, which shows that a refusal creates no stray or temporary
        // file.
        EXPECT_EQ(everything(), before) << c.name;
    }
}

// A further checkbook's folder holds Payquill's own files as the data folder does, with a Backup
// of its own: whether Payquill made it or the list of checkbooks names it.
TEST_F(ExportTargetTest, AFurtherCheckbooksFolderIsGuardedAsTheDataFolderIs)
{
    // The same name the program gives a second checkbook. The second folder gets a settings file,
    // a register, a Backup and a notes file.
    const QString second = QStringLiteral("Checkbook 2/");
    const QString named = QStringLiteral("Old Books/");
    QDir(dir.path()).mkpath(second + QStringLiteral("Backup"));
    QDir(dir.path()).mkpath(named);
    writeBytes(path(second + SettingsFileName), "\"settings\"\r\n");
    writeBytes(path(second + RegisterFileName), QByteArray(115, 'r'));
    writeBytes(path(second + QStringLiteral("notes.txt")), "the user's notes");
    writeBytes(path(named + SettingsFileName), "\"settings\"\r\n");
    // The list of checkbooks names "Old Books", so that folder is guarded even though it holds
    // only a settings file and Payquill did not make it.
    writeBytes(
        path(CheckbooksFileName), "Payquill checkbooks\r\nLast used: .\r\n.\t\r\nOld Books\t\r\n");
    // The hard link is made elsewhere, so the refusal can only come from recognising the
    // register's file, not from the folder.
    ASSERT_EQ(::link(QFile::encodeName(path(second + RegisterFileName)).constData(),
                  QFile::encodeName(user(QStringLiteral("register.csv"))).constData()),
        0);
    // notes.txt is refused even though it is the user's, while a new CSV name beside the
    // checkbook's files is written at the end of the test.
    const struct
    {
        const char *name;
        QString target;
        const char *why;
    } cases[] = {
        { "its settings file", path(second + SettingsFileName), "Payquill's own" },
        { "its options, not there yet", path(second + CheckbookOptionsFileName), "Payquill's own" },
        { "a file beside them", path(second + QStringLiteral("notes.txt")), "Payquill's own" },
        { "a new name in its Backup", path(second + QStringLiteral("Backup/new.csv")), "Backup" },
        { "a hard link to its register", user(QStringLiteral("register.csv")), "Payquill's own" },
        { "the settings file of a folder the list names", path(named + SettingsFileName),
            "Payquill's own" },
        { "the list of checkbooks, beside the data", path(CheckbooksFileName), "Payquill's own" },
    };
    // Only the reason is checked here, and the trees must again be unchanged.
    for (const auto &c : cases) {
        const QStringList before = everything();
        try {
            exportJournal(files, c.target);
            ADD_FAILURE() << c.name << ": written";
        } catch (const NumberedError &e) {
            EXPECT_TRUE(e.text().contains(QString::fromUtf8(c.why)))
                << c.name << ": " << e.text().toStdString();
        }
        EXPECT_EQ(everything(), before) << c.name;
    }
    // A CSV file of the user's beside a checkbook's files is written.
    EXPECT_EQ(exportJournal(files, path(second + QStringLiteral("history.csv"))), 1);
}

// Only root may make a device node; one of its own stands for /dev/null, which a test never
// puts at stake.
TEST_F(ExportTargetTest, ADeviceIsNoFileToReplace)
{
    const QString device = user(QStringLiteral("null.csv"));
    // mknod makes a character device node. Without the privilege to do so, the test is skipped
    // rather than failed.
    if (::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        GTEST_SKIP() << "no device node can be made here: " << std::strerror(errno);
    const QStringList before = everything();
    try {
        exportJournal(files, device);
        ADD_FAILURE() << "written";
    } catch (const NumberedError &e) {
        EXPECT_TRUE(e.text().contains(device + QStringLiteral(": not a regular file")))
            << e.text().toStdString();
    }
    EXPECT_EQ(everything(), before);
    // The node is still a character device with the same numbers, so the export did not put a
    // regular file in its place.
    struct stat info
    {
    };
    ASSERT_EQ(::lstat(QFile::encodeName(device).constData(), &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode));
    EXPECT_EQ(info.st_rdev, makedev(1, 3));
}

TEST_F(ExportTargetTest, AFileOfTheUsersIsReplacedWholeKeepingItsModeAndANewOneIsTheirsAlone)
{
    QDir(elsewhere.path()).mkdir(QStringLiteral("reports"));
    // A link in the folder part of a path is followed. Only what stands at the final name is
    // judged, so via/checks.csv lands in reports.
    ASSERT_TRUE(QFile::link(user(QStringLiteral("reports")), user(QStringLiteral("via"))));
    writeBytes(path(QStringLiteral("last.csv")), "last time");
    // A CSV file in the data folder itself may be replaced, and its 0640 mode must survive.
    QFile::setPermissions(
        path(QStringLiteral("last.csv")), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    const struct
    {
        const char *name;
        QString target;
        QString written; // where the file is found afterwards
        // The expected mode after the export: a replaced file keeps its mode, while a new file
        // gets 0600.
        unsigned mode;
    } cases[] = {
        { "a new file", user(QStringLiteral("new.csv")), user(QStringLiteral("new.csv")), 0600 },
        { "a file of the user's", user(QStringLiteral("kept.txt")),
            user(QStringLiteral("kept.txt")), 0644 },
        { "in a folder reached through a link", user(QStringLiteral("via/checks.csv")),
            user(QStringLiteral("reports/checks.csv")), 0600 },
        { "a CSV file beside the data", path(QStringLiteral("last.csv")),
            path(QStringLiteral("last.csv")), 0640 },
        { "a relative name", QStringLiteral("relative.csv"), QStringLiteral("relative.csv"), 0600 },
    };
    const QString working = QDir::currentPath();
    // The working folder is changed so that the relative name resolves into elsewhere. It is
    // restored after the loop, which EXPECT failures do not cut short.
    QDir::setCurrent(elsewhere.path());
    for (const auto &c : cases) {
        EXPECT_EQ(exportJournal(files, c.target), 1) << c.name;
        EXPECT_TRUE(readBytes(c.written).startsWith(Header)) << c.name;
        EXPECT_EQ(permissionBits(c.written), c.mode) << c.name;
    }
    QDir::setCurrent(working);
    // The export went through the link but did not replace it.
    EXPECT_TRUE(QFileInfo(user(QStringLiteral("via"))).isSymLink());
    // Nothing but the files named.
    EXPECT_EQ(
        QDir(elsewhere.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        (QStringList { "kept.txt", "new.csv", "relative.csv", "reports", "via" }));
}

// What stands under the name is looked at again just before the new file takes it: a link or
// another file put there while the export was written is left alone.
TEST_F(ExportTargetTest, ANameChangedWhileTheExportIsWrittenIsLeftAlone)
{
    // An existing file, so one case can swap it for a link while the export is being written.
    writeBytes(user(QStringLiteral("report.csv")), "last time");
    const struct
    {
        const char *name;
        QString target;
        std::function<void()> meanwhile;
        const char *why;
    } cases[] = {
        { "a link put at a new name", user(QStringLiteral("new.csv")),
            [&] { QFile::link(path(SettingsFileName), user(QStringLiteral("new.csv"))); },
            "appeared" },
        { "a file put at a new name", user(QStringLiteral("other.csv")),
            [&] { writeBytes(user(QStringLiteral("other.csv")), "someone else's"); }, "appeared" },
        { "a link put in place of the file", user(QStringLiteral("report.csv")),
            [&] {
                QFile::remove(user(QStringLiteral("report.csv")));
                QFile::link(path(SettingsFileName), user(QStringLiteral("report.csv")));
            },
            "changed" },
    };
    for (const auto &c : cases) {
        QStringList planted;
        try {
            // The body writes the header, then changes what stands at the target, then records the
            // trees. The snapshot therefore includes both the intruder and the export's unfinished
            // temporary file.
            writeExportFile(dir.path(), c.target, [&](QIODevice &out) {
                writeHeader(out);
                c.meanwhile();
                planted = everything();
                return qint64(0);
            });
            ADD_FAILURE() << c.name << ": written";
        } catch (const NumberedError &e) {
            EXPECT_TRUE(e.text().contains(QString::fromUtf8(c.why)))
                << c.name << ": " << e.text().toStdString();
        }
        // As it was planted, but for the export's own file, which is gone.
        QStringList after = everything();
        QStringList expected;
        // The export's temporary file sits beside the target under a name containing this marker.
        // After the refusal it must be gone, while everything else stays as planted.
        for (const QString &entry : planted)
            if (!entry.contains(QStringLiteral("/.payquill-export-")))
                expected << entry;
        EXPECT_EQ(after, expected) << c.name;
    }
    // The settings file still holds its bytes, so the planted link was never written through.
    EXPECT_EQ(readBytes(path(SettingsFileName)), "\"settings\"\r\n");
}

// Whole or nothing: a failure part way leaves the old file, and nothing beside it.
TEST_F(ExportTargetTest, AnExportThatFailsPartWayLeavesTheOldFileAlone)
{
    const QString target = user(QStringLiteral("kept.txt"));
    const QStringList before = everything();
    const struct
    {
        const char *name;
        std::function<void()> call;
    } cases[] = {
        { "the rows fail",
            [&] {
                // The body fails after writing some bytes, as rows that fail part way would.
                writeExportFile(dir.path(), target, [](QIODevice &out) -> qint64 {
                    writeHeader(out);
                    throw NumberedError(ErrorNumber::DeviceIO, QStringLiteral("journal"));
                });
            } },
        { "the file cannot grow",
            [&] {
                // The limit of 16 bytes is below the header's length, so the write fails. The
                // limit is applied in a forked child so that it does not bind the test process.
                const std::optional<ErrorNumber> error
                    = errorInChild({ .fileSize = 16 }, [&] { exportJournal(files, target); });
                EXPECT_TRUE(error) << "written";
                if (error)
                    throw NumberedError(*error);
            } },
    };
    for (const auto &c : cases) {
        // Each case must raise an error, and both trees must end exactly as before: the old
        // kept.txt remains, and no partial file is left beside it.
        EXPECT_TRUE(errorOrNothing(c.call)) << c.name;
        EXPECT_EQ(everything(), before) << c.name;
    }
}

} // namespace
