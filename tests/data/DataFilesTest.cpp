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
    EXPECT_EQ(files.DataFileExists(Name), p.inFolder || p.inBackup);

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
    files.DeleteDataFile(Name);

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
        = errorInChild({ .fileSize = 100 }, [&] { files.DataFileExists(Name); });
    EXPECT_EQ(error, ErrorNumber::DiskFull);
    EXPECT_TRUE(filesInFolder().isEmpty());
    EXPECT_EQ(readBytes(backup(Name)), QByteArray(300, 'b'));
}

TEST_F(DataFilesTest, AFolderOfTheFilesNameIsNoFile)
{
    QDir(dir.path()).mkdir(Name);
    EXPECT_FALSE(files.DataFileExists(Name));
}

TEST_F(DataFilesTest, DeletingAMissingFileStillClosesEveryOpenFile)
{
    files.OpenRandomFile(QStringLiteral("Other.txt"), 10);
    const qint16 open = files.FileNo;

    files.DeleteDataFile(Name);

    char record[10];
    EXPECT_EQ(errorOf([&] { files.getRecord(open, 1, record); }), ErrorNumber::BadFileNumber);
    files.OpenInputFile(QStringLiteral("Other.txt"));
    EXPECT_EQ(files.FileNo, 1);
}

TEST_F(DataFilesTest, FileNumbersAreTheLowestFreeFromOneTo255)
{
    files.OpenRandomFile(Name, 10);
    EXPECT_EQ(files.FileNo, 1);
    files.OpenRandomFile(Name, 10);
    EXPECT_EQ(files.FileNo, 2);
    files.closeAll();
    files.OpenRandomFile(Name, 10);
    EXPECT_EQ(files.FileNo, 1);

    for (int n = 2; n <= 255; ++n)
        files.OpenRandomFile(Name, 10);
    EXPECT_EQ(files.FileNo, 255);
    EXPECT_EQ(errorOf([&] { files.OpenRandomFile(Name, 10); }), ErrorNumber::TooManyFiles);
    files.closeAll();
}

TEST_F(DataFilesTest, RandomFileIsCreatedEmptyForItsOwnerOnly)
{
    files.OpenRandomFile(Name, 115);
    files.closeAll();
    EXPECT_TRUE(QFileInfo(path(Name)).isFile());
    EXPECT_EQ(files.fileLength(Name), 0);
    EXPECT_EQ(permissionBits(path(Name)), 0600u);
}

TEST_F(DataFilesTest, OutputFileReplacesTheOldOneOnlyWhenClosed)
{
    writeBytes(path(Name), "old contents");
    QFile::setPermissions(path(Name),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
            | QFileDevice::ReadOther);

    files.OpenOutputFile(Name);
    EXPECT_EQ(readBytes(path(Name)), "old contents");
    files.closeAll();

    EXPECT_EQ(files.fileLength(Name), 0);
    EXPECT_EQ(permissionBits(path(Name)), 0600u);
    EXPECT_EQ(filesInFolder(), QStringList { Name });
}

TEST_F(DataFilesTest, OpeningAMissingInputFileNamesTheFile)
{
    try {
        files.OpenInputFile(Name);
        FAIL() << "opened a missing file";
    } catch (const NumberedError &error) {
        EXPECT_EQ(error.number(), ErrorNumber::FileNotFound);
        EXPECT_EQ(error.detail(), Name);
    }
}

TEST_F(DataFilesTest, BytesBeyondTheEndReadAsSpaces)
{
    QByteArray contents;
    for (int i = 0; i < 25; ++i)
        contents.append(char('a' + i));
    writeBytes(path(Name), contents); // two records of 10 and a tail of 5
    files.OpenRandomFile(Name, 10);

    const struct
    {
        qint32 recordNo;
        QByteArray bytes;
    } rows[] = {
        { 1, "abcdefghij" },
        { 2, "klmnopqrst" },
        { 3, "uvwxy     " },
        { 4, "          " },
        { 32767, "          " },
        // Back and again: each read starts at its own record, wherever the last one ended.
        { 2, "klmnopqrst" },
        { 1, "abcdefghij" },
        { 1, "abcdefghij" },
        { 3, "uvwxy     " },
    };
    for (const auto &row : rows) {
        char record[10];
        files.getRecord(files.FileNo, row.recordNo, record);
        EXPECT_EQ(QByteArray(record, 10), row.bytes) << "record " << row.recordNo;
    }
    char record[10];
    EXPECT_EQ(
        errorOf([&] { files.getRecord(files.FileNo, 0, record); }), ErrorNumber::BadRecordNumber);
    files.closeAll();
    EXPECT_EQ(readBytes(path(Name)), contents);
}

TEST_F(DataFilesTest, ARecordReadAfterAWriteIsTheOneAsked)
{
    writeBytes(path(Name), "abcdefghijklmnopqrst");
    files.OpenRandomFile(Name, 10);
    char record[10];
    files.getRecord(files.FileNo, 1, record);
    files.putRecord(files.FileNo, 1, "ABCDEFGHIJ");
    // The write left the file where record 2 starts.
    files.getRecord(files.FileNo, 2, record);
    EXPECT_EQ(QByteArray(record, 10), "klmnopqrst");
    files.putRecord(files.FileNo, 3, "0123456789");
    files.getRecord(files.FileNo, 1, record);
    EXPECT_EQ(QByteArray(record, 10), "ABCDEFGHIJ");
    files.getRecord(files.FileNo, 3, record);
    EXPECT_EQ(QByteArray(record, 10), "0123456789");
    files.closeAll();
    EXPECT_EQ(readBytes(path(Name)), "ABCDEFGHIJklmnopqrst0123456789");
}

TEST_F(DataFilesTest, LinesEndWithCarriageReturnAndLineFeed)
{
    files.OpenOutputFile(Name);
    files.printLine(files.FileNo, "one");
    files.printLine(files.FileNo, "");
    files.closeAll();
    EXPECT_EQ(readBytes(path(Name)), "one\r\n\r\n");

    writeBytes(path(Name), "crlf\r\nlf\nlast");
    files.OpenInputFile(Name);
    QList<QByteArray> lines;
    while (!files.atEnd(files.FileNo))
        lines.append(files.lineInput(files.FileNo));
    files.closeAll();
    EXPECT_EQ(lines, (QList<QByteArray> { "crlf", "lf", "last" }));
}

TEST_F(DataFilesTest, AFileNumberServesOnlyItsOwnMode)
{
    files.OpenRandomFile(Name, 10);
    EXPECT_EQ(errorOf([&] { files.printLine(files.FileNo, "x"); }), ErrorNumber::BadFileNumber);
    EXPECT_EQ(errorOf([&] { files.lineInput(files.FileNo); }), ErrorNumber::BadFileNumber);
    EXPECT_EQ(errorOf([&] { files.lineInput(0); }), ErrorNumber::BadFileNumber);
    files.closeAll();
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

const auto openedRandom = [](DataFiles &f) { f.OpenRandomFile(Name, 10); };
const auto savedOutput = [](DataFiles &f) {
    f.OpenOutputFile(Name);
    f.printLine(f.FileNo, "new");
    f.closeAll();
};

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
    files.closeAll();
    EXPECT_TRUE(QFileInfo(path(Name)).isSymLink());
    if (GetParam().dangling)
        EXPECT_FALSE(QFileInfo::exists(target()));
    else
        EXPECT_EQ(readBytes(target()), "outside");
}

INSTANTIATE_TEST_SUITE_P(Uses, DataFileLink,
    ::testing::Values(LinkCase { "Find", false, [](DataFiles &f) { f.DataFileExists(Name); } },
        LinkCase {
            "FindDanglingWithABackupCopy", true, [](DataFiles &f) { f.DataFileExists(Name); } },
        LinkCase { "OpenRandom", false, openedRandom },
        LinkCase { "OpenRandomDangling", true, openedRandom },
        LinkCase { "OpenInput", false, [](DataFiles &f) { f.OpenInputFile(Name); } },
        LinkCase { "SaveOutput", false, savedOutput },
        LinkCase { "SaveOutputDangling", true, savedOutput },
        LinkCase { "Delete", false, [](DataFiles &f) { f.DeleteDataFile(Name); } },
        LinkCase { "Replace", true, [](DataFiles &f) { f.replaceFile(Name, "new"); } },
        LinkCase { "Append", false, [](DataFiles &f) { f.appendToFile(Name, "new"); } },
        LinkCase { "Read", false, [](DataFiles &f) { f.readFile(Name); } }),
    RowName());

TEST_F(DataFilesTest, ABackupCopyThatIsALinkIsNotRestored)
{
    QTemporaryDir elsewhere;
    writeBytes(elsewhere.filePath(QStringLiteral("secret")), "not a checkbook");
    QDir(dir.path()).mkpath(QStringLiteral("Backup"));
    ASSERT_TRUE(QFile::link(elsewhere.filePath(QStringLiteral("secret")), backup(Name)));

    EXPECT_EQ(errorOf([&] { files.DataFileExists(Name); }), ErrorNumber::PathFileAccess);
    EXPECT_TRUE(filesInFolder().isEmpty());
}

// One rule for every data file: the program's files are its owner's alone, whether it makes
// them or writes to them. Reading leaves a file as it is.
TEST_F(DataFilesTest, AFileWrittenToBecomesItsOwnersAlone)
{
    const auto shared = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
        | QFileDevice::ReadOther;
    writeBytes(path(Name), QByteArray(115, ' '));
    QFile::setPermissions(path(Name), shared);

    files.OpenRandomFile(Name, 115, DataFiles::Access::ReadOnly);
    files.closeAll();
    EXPECT_EQ(permissionBits(path(Name)), 0644u);

    files.OpenRandomFile(Name, 115);
    files.closeAll();
    EXPECT_EQ(permissionBits(path(Name)), 0600u);
}

TEST_F(DataFilesTest, ReadOnlyAccessNeedsTheFileAndNeverCreatesIt)
{
    EXPECT_EQ(errorOf([&] { files.OpenRandomFile(Name, 115, DataFiles::Access::ReadOnly); }),
        ErrorNumber::FileNotFound);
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
