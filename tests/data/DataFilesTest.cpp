// SPDX-License-Identifier: GPL-3.0-or-later
#include "DataTestSupport.h"

namespace {

const QString Name = QStringLiteral("Data.txt");

struct Place
{
    const char *name;
    std::optional<QByteArray> inFolder;
    std::optional<QByteArray> inBackup;
};

void PrintTo(const Place &row, std::ostream *out)
{
    *out << row.name;
}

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
    [](const auto &row) { return std::string(row.param.name); });

TEST_F(DataFilesTest, ARestoreThatDoesNotFitLeavesNoFileBehind)
{
    putInBackup(Name, QByteArray(300, 'b'));
    const int code = errorCodeInChild({ .fileSize = 100 }, [&] { files.DataFileExists(Name); });
    EXPECT_EQ(code, int(ErrorNumber::DiskFull));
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
    EXPECT_EQ(
        errorCodeOf([&] { files.GetRecord(open, 1, record); }), int(ErrorNumber::BadFileNumber));
    files.OpenInputFile(QStringLiteral("Other.txt"));
    EXPECT_EQ(files.FileNo, 1);
}

TEST_F(DataFilesTest, FileNumbersAreTheLowestFreeFromOneTo255)
{
    files.OpenRandomFile(Name, 10);
    EXPECT_EQ(files.FileNo, 1);
    files.OpenRandomFile(Name, 10);
    EXPECT_EQ(files.FileNo, 2);
    files.CloseAll();
    files.OpenRandomFile(Name, 10);
    EXPECT_EQ(files.FileNo, 1);

    for (int n = 2; n <= 255; ++n)
        files.OpenRandomFile(Name, 10);
    EXPECT_EQ(files.FileNo, 255);
    EXPECT_EQ(errorCodeOf([&] { files.OpenRandomFile(Name, 10); }), int(ErrorNumber::TooManyFiles));
    files.CloseAll();
}

TEST_F(DataFilesTest, RandomFileIsCreatedEmptyForItsOwnerOnly)
{
    files.OpenRandomFile(Name, 115);
    files.CloseAll();
    EXPECT_TRUE(QFileInfo(path(Name)).isFile());
    EXPECT_EQ(files.FileLen(Name), 0);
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
    files.CloseAll();

    EXPECT_EQ(files.FileLen(Name), 0);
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
    };
    for (const auto &row : rows) {
        char record[10];
        files.GetRecord(files.FileNo, row.recordNo, record);
        EXPECT_EQ(QByteArray(record, 10), row.bytes) << "record " << row.recordNo;
    }
    char record[10];
    EXPECT_EQ(errorCodeOf([&] { files.GetRecord(files.FileNo, 0, record); }),
        int(ErrorNumber::BadRecordNumber));
    files.CloseAll();
    EXPECT_EQ(readBytes(path(Name)), contents);
}

TEST_F(DataFilesTest, LinesEndWithCarriageReturnAndLineFeed)
{
    files.OpenOutputFile(Name);
    files.PrintLine(files.FileNo, "one");
    files.PrintLine(files.FileNo, "");
    files.CloseAll();
    EXPECT_EQ(readBytes(path(Name)), "one\r\n\r\n");

    writeBytes(path(Name), "crlf\r\nlf\nlast");
    files.OpenInputFile(Name);
    QList<QByteArray> lines;
    while (!files.AtEnd(files.FileNo))
        lines.append(files.LineInput(files.FileNo));
    files.CloseAll();
    EXPECT_EQ(lines, (QList<QByteArray> { "crlf", "lf", "last" }));
}

TEST_F(DataFilesTest, AFileNumberServesOnlyItsOwnMode)
{
    files.OpenRandomFile(Name, 10);
    EXPECT_EQ(
        errorCodeOf([&] { files.PrintLine(files.FileNo, "x"); }), int(ErrorNumber::BadFileNumber));
    EXPECT_EQ(errorCodeOf([&] { files.LineInput(files.FileNo); }), int(ErrorNumber::BadFileNumber));
    EXPECT_EQ(errorCodeOf([&] { files.LineInput(0); }), int(ErrorNumber::BadFileNumber));
    files.CloseAll();
}
