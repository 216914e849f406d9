// SPDX-License-Identifier: GPL-3.0-or-later
#include "DataTestSupport.h"
#include "TableRows.h"

#include <QTemporaryFile>

#include <vector>

using namespace Payquill;

namespace {

const QString Name = QStringLiteral("Data.txt");

struct Place
{
    const char *name;
    std::optional<QByteArray> inFolder;
    std::optional<QByteArray> inBackup;
};

class DataFilesTest : public DataFolderTest
{
};

class BackupRestore : public DataFolderTest, public ::testing::WithParamInterface<Place>
{
protected:
    void SetUp() override
    {
        if (GetParam().inFolder)
            writeBytes(path(Name), *GetParam().inFolder);
        if (GetParam().inBackup)
            putInBackup(Name, *GetParam().inBackup);
    }
    // Backup is only ever read: its copy is the same bytes as before, or still absent.
    void expectBackupUntouched()
    {
        EXPECT_EQ(QFileInfo::exists(backup(Name)), GetParam().inBackup.has_value());
        if (GetParam().inBackup) {
            EXPECT_EQ(readBytes(backup(Name)), *GetParam().inBackup);
        }
    }
};

} // namespace

TEST_P(BackupRestore, FindingAFileRestoresItFromBackupOnlyWhenTheFolderLacksIt)
{
    const Place &p = GetParam();
    EXPECT_EQ(files.dataFileExists(Name), p.inFolder || p.inBackup);

    const std::optional<QByteArray> expected = p.inFolder ? p.inFolder : p.inBackup;
    EXPECT_EQ(QFileInfo::exists(path(Name)), expected.has_value());
    if (expected) {
        EXPECT_EQ(readBytes(path(Name)), *expected);
    }
    if (!p.inFolder && p.inBackup) {
        EXPECT_EQ(permissionBits(path(Name)), 0600u);
    }
    expectBackupUntouched();
}

TEST_P(BackupRestore, DeletingLeavesNoFileInTheFolderAndBackupAsItWas)
{
    files.deleteDataFile(Name);

    EXPECT_FALSE(QFileInfo::exists(path(Name)));
    expectBackupUntouched();
}

INSTANTIATE_TEST_SUITE_P(Places, BackupRestore,
    ::testing::Values(Place { "FolderOnly", "folder", std::nullopt },
        Place { "BackupOnly", std::nullopt, "backup" }, Place { "Both", "folder", "backup" },
        Place { "Neither", std::nullopt, std::nullopt }),
    RowName());

TEST_F(DataFilesTest, ARestoreThatDoesNotFitLeavesNoFileBehind)
{
    putInBackup(Name, QByteArray(300, 'b'));
    const std::optional<ErrorNumber> error
        = errorInChild({ .fileSize = 100 }, [&] { files.dataFileExists(Name); });
    EXPECT_EQ(error, ErrorNumber::DiskFull);
    EXPECT_TRUE(filesInFolder().isEmpty());
    EXPECT_EQ(readBytes(backup(Name)), QByteArray(300, 'b'));
}

TEST_F(DataFilesTest, AFolderOfTheFilesNameIsNoFile)
{
    QDir(dir.path()).mkdir(Name);
    EXPECT_FALSE(files.dataFileExists(Name));
}

// What the program writes is its owner's alone, whether it makes the file or writes to one that
// is there; reading leaves a file as it is, and finds nothing where there is nothing.
TEST_F(DataFilesTest, AFileWrittenToBecomesItsOwnersAlone)
{
    const auto shared = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
        | QFileDevice::ReadOther;
    const struct
    {
        const char *name;
        bool there; // the file is there before, readable by all
        std::function<void(DataFiles &)> use;
        QByteArray after;
        unsigned mode; // none: no file
    } cases[] = {
        { "read", true, [](DataFiles &f) { f.readFile(Name); }, "old", 0644 },
        { "read, missing", false, [](DataFiles &f) { EXPECT_FALSE(f.readFile(Name)); }, {}, 0 },
        { "replaced", true, [](DataFiles &f) { f.replaceFile(Name, "new"); }, "new", 0600 },
        { "made whole", false, [](DataFiles &f) { f.replaceFile(Name, "new"); }, "new", 0600 },
        { "added to", true, [](DataFiles &f) { f.appendToFile(Name, "new"); }, "oldnew", 0600 },
        { "made by adding", false, [](DataFiles &f) { f.appendToFile(Name, "new"); }, "new", 0600 },
        { "cut", true, [](DataFiles &f) { f.resizeFile(Name, 1); }, "o", 0644 },
    };
    for (const auto &c : cases) {
        QFile::remove(path(Name));
        if (c.there) {
            writeBytes(path(Name), "old");
            QFile::setPermissions(path(Name), shared);
        }

        c.use(files);

        EXPECT_EQ(permissionBits(path(Name)), c.mode) << c.name;
        EXPECT_EQ(readBytes(path(Name)), c.after) << c.name;
        // A replacement leaves nothing of its own beside the file.
        EXPECT_EQ(filesInFolder(), c.mode ? QStringList { Name } : QStringList {}) << c.name;
    }
}

// An append that does not fit leaves the file as it was, and one that made the file leaves it
// empty: nothing is ever half-added.
TEST_F(DataFilesTest, AnAppendThatDoesNotFitAddsNothing)
{
    const struct
    {
        const char *name;
        std::optional<QByteArray> before;
        ChildLimits limits;
        ErrorNumber error;
    } cases[] = {
        { "half-way", QByteArray(10, 'a'), { .fileSize = 15 }, ErrorNumber::DiskFull },
        { "at once", QByteArray(10, 'a'), { .fileSize = 10 }, ErrorNumber::DiskFull },
        { "into a new file", std::nullopt, { .fileSize = 5 }, ErrorNumber::DiskFull },
        { "read-only", QByteArray(10, 'a'), { .readOnlyFolder = true },
            ErrorNumber::PermissionDenied },
    };
    for (const auto &c : cases) {
        QFile::setPermissions(
            dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QFile::remove(path(Name));
        if (c.before)
            writeBytes(path(Name), *c.before);
        if (c.limits.readOnlyFolder)
            makeReadOnly({ Name });

        const std::optional<ErrorNumber> error
            = errorInChild(c.limits, [&] { files.appendToFile(Name, QByteArray(10, 'b')); });

        EXPECT_EQ(error, c.error) << c.name;
        EXPECT_EQ(readBytes(path(Name)), c.before.value_or(QByteArray())) << c.name;
    }
}

// A folder under a data file's name is no data file: reading, writing or deleting it is refused,
// naming the file, and the folder stays.
TEST_F(DataFilesTest, AFolderUnderTheNameIsRefusedNamingTheFile)
{
    QDir(dir.path()).mkdir(Name);
    const struct
    {
        const char *name;
        std::function<void()> use;
    } cases[] = {
        { "read", [&] { files.readFile(Name); } },
        { "replaced", [&] { files.replaceFile(Name, "new"); } },
        { "added to", [&] { files.appendToFile(Name, "new"); } },
        { "deleted", [&] { files.deleteDataFile(Name); } },
    };
    for (const auto &c : cases) {
        try {
            c.use();
            ADD_FAILURE() << c.name << ": the folder was taken for a file";
        } catch (const NumberedError &error) {
            EXPECT_EQ(error.number(), ErrorNumber::PathFileAccess) << c.name;
            EXPECT_TRUE(error.detail().startsWith(Name)) << c.name;
        }
        EXPECT_TRUE(QFileInfo(path(Name)).isDir()) << c.name;
    }
}

namespace {

struct LinkCase
{
    const char *name;
    bool dangling; // the link points at a file that is not there
    std::function<void(DataFiles &)> use;
};

class DataFileLink : public DataFolderTest, public ::testing::WithParamInterface<LinkCase>
{
protected:
    QTemporaryDir elsewhere;
    QString target() const { return elsewhere.filePath(QStringLiteral("target")); }
};

const auto readIt = [](DataFiles &f) { f.readFile(Name); };
const auto replaceIt = [](DataFiles &f) { f.replaceFile(Name, "new"); };
const auto appendToIt = [](DataFiles &f) { f.appendToFile(Name, "new"); };

} // namespace

// A data file that is a symbolic link is refused, naming the file: nothing is read or written
// outside the folder through it, and a dangling link creates no file where it points.
TEST_P(DataFileLink, IsRefusedAndNothingGoesThroughIt)
{
    if (!GetParam().dangling)
        writeBytes(target(), "outside");
    ASSERT_TRUE(QFile::link(target(), path(Name)));
    putInBackup(Name, "backup copy");

    try {
        GetParam().use(files);
        ADD_FAILURE() << "the link was used";
    } catch (const NumberedError &e) {
        EXPECT_EQ(e.number(), ErrorNumber::PathFileAccess);
        EXPECT_TRUE(e.text().contains(Name)) << e.text().toStdString();
    }
    EXPECT_TRUE(QFileInfo(path(Name)).isSymLink());
    if (GetParam().dangling)
        EXPECT_FALSE(QFileInfo::exists(target()));
    else
        EXPECT_EQ(readBytes(target()), "outside");
}

INSTANTIATE_TEST_SUITE_P(Uses, DataFileLink,
    ::testing::Values(LinkCase { "Find", false, [](DataFiles &f) { f.dataFileExists(Name); } },
        LinkCase {
            "FindDanglingWithABackupCopy", true, [](DataFiles &f) { f.dataFileExists(Name); } },
        LinkCase { "Read", false, readIt }, LinkCase { "ReadDangling", true, readIt },
        LinkCase { "Replace", false, replaceIt }, LinkCase { "ReplaceDangling", true, replaceIt },
        LinkCase { "Append", false, appendToIt }, LinkCase { "AppendDangling", true, appendToIt },
        LinkCase { "Delete", false, [](DataFiles &f) { f.deleteDataFile(Name); } },
        LinkCase { "Cut", false, [](DataFiles &f) { f.resizeFile(Name, 1); } },
        LinkCase { "Remove", false, [](DataFiles &f) { f.removeFile(Name); } }),
    RowName());

TEST_F(DataFilesTest, ABackupCopyThatIsALinkIsNotRestored)
{
    QTemporaryDir elsewhere;
    writeBytes(elsewhere.filePath(QStringLiteral("secret")), "not a checkbook");
    QDir(dir.path()).mkpath(QStringLiteral("Backup"));
    ASSERT_TRUE(QFile::link(elsewhere.filePath(QStringLiteral("secret")), backup(Name)));

    EXPECT_EQ(errorOf([&] { files.dataFileExists(Name); }), ErrorNumber::PathFileAccess);
    EXPECT_TRUE(filesInFolder().isEmpty());
}

// A copy ended between writing a replacement and renaming it leaves the replacement beside the
// file under Qt's temporary name. The next start removes exactly those: the regular files named
// after one of the files asked about, a dot and the six letters Qt puts in place of "XXXXXX",
// and nothing else, however like them.
TEST_F(DataFilesTest, LeftoverReplacementsOfTheNamedFilesAreRemovedAndNothingElse)
{
    const QString other = QStringLiteral("Other.txt");
    const auto file = [this](const QString &name) {
        writeBytes(path(name), "left");
        return path(name);
    };
    QTemporaryDir elsewhere;
    const struct
    {
        const char *name;
        std::function<QString()> make; // makes the entry and gives back its path
        bool removed;
    } cases[] = {
        { "left by Qt's own temporary file",
            [&] {
                QTemporaryFile temporary(path(Name));
                temporary.setAutoRemove(false);
                return temporary.open() ? temporary.fileName() : QString();
            },
            true },
        { "lower and upper case letters", [&] { return file(Name + ".aBcDeZ"); }, true },
        { "of the other file named", [&] { return file(other + ".QwErTy"); }, true },
        { "the file itself", [&] { return file(Name); }, false },
        { "five letters", [&] { return file(Name + ".AbCdE"); }, false },
        { "seven letters", [&] { return file(Name + ".AbCdEfG"); }, false },
        { "a digit among them", [&] { return file(Name + ".AbC1Ef"); }, false },
        { "no dot", [&] { return file(Name + "xAbCdEf"); }, false },
        { "another file's", [&] { return file(QStringLiteral("Notes.txt.AbCdEf")); }, false },
        { "the name in another case", [&] { return file(QStringLiteral("data.txt.AbCdEf")); },
            false },
        { "in Backup",
            [&] {
                putInBackup(Name + ".AbCdEf", "left");
                return backup(Name + ".AbCdEf");
            },
            false },
        { "a folder",
            [&] {
                QDir(dir.path()).mkdir(Name + ".FoLdEr");
                return path(Name + ".FoLdEr");
            },
            false },
        { "a link to a file elsewhere",
            [&] {
                const QString target = elsewhere.filePath(QStringLiteral("target"));
                writeBytes(target, "theirs");
                QFile::link(target, path(Name + ".LiNkEd"));
                return path(Name + ".LiNkEd");
            },
            false },
        { "a named pipe",
            [&] {
                ::mkfifo(QFile::encodeName(path(other + ".PiPeAb")).constData(), 0600);
                return path(other + ".PiPeAb");
            },
            false },
    };
    std::vector<QString> made;
    for (const auto &c : cases) {
        made.push_back(c.make());
        ASSERT_TRUE(QFileInfo(made.back()).isSymLink() || QFileInfo::exists(made.back())) << c.name;
    }

    files.removeLeftoverTemporaries({ Name, other });

    for (std::size_t i = 0; i < made.size(); ++i) {
        const QFileInfo entry(made[i]);
        EXPECT_EQ(!entry.exists() && !entry.isSymLink(), cases[i].removed) << cases[i].name;
    }
    EXPECT_EQ(readBytes(elsewhere.filePath(QStringLiteral("target"))), "theirs");
}
