// SPDX-License-Identifier: GPL-3.0-or-later
#include "CheckbookList.h"
#include "DataTestSupport.h"
#include "FileTree.h"
#include "TableRows.h"

#include <vector>

using namespace Payquill;

namespace {

// Whole settings files for two different banks. Tests compare a restored file with these bytes
// byte for byte to tell which copy it came from.
const QByteArray FirstSettings
    = "\"First Prairie Bank\"\r\n\"123456789\"\r\n\"100234\"\r\n\"3\"\r\n\"Deluxe "
      "3-On-A-Page\"\r\n";
const QByteArray SecondSettings
    = "\"Hometown Bank\"\r\n\"0042-7731\"\r\n\"2001\"\r\n\"1\"\r\n\"Deluxe Wallet-Size\"\r\n";

// A data folder with checkbooks in it, made file by file as the program or the user leaves them.
class CheckbookFolderTest : public DataFolderTest
{
protected:
    // mkpath makes every missing folder on the way first, so one call can write a path several
    // folders deep, such as a file in a checkbook's Backup.
    void put(const QString &relative, const QByteArray &bytes)
    {
        QDir(dir.path()).mkpath(QFileInfo(relative).path());
        writeBytes(path(relative), bytes);
    }
    // Gives the relative path of a file inside a checkbook folder; path() then places it under the
    // data folder.
    QString in(const QString &folder, const QString &name) const { return folder + u'/' + name; }
    QStringList everything() const { return fileTree({ dir.path() }); }
};

// The files of a checkbook go to its folder, each with its Backup beside it; the files the
// checkbooks share stay in the data folder.
TEST_F(CheckbookFolderTest, ACheckbooksFilesLiveInItsFolderAndTheSharedOnesInTheDataFolder)
{
    // files stays on the data folder; second is the same data folder seen from the Second
    // checkbook.
    const DataFiles second = files.forCheckbook(Second);
    // Files that stay in the data folder, with their Backup there, whichever checkbook is chosen.
    const QStringList shared { JournalFileName, PrinterOffsetsFileName, CheckbooksFileName,
        ShortcutFileName };
    for (const QString &name : CheckbookFileNames) {
        EXPECT_EQ(files.fullPath(name), path(name)) << name.toStdString();
        EXPECT_EQ(second.fullPath(name), path(in(Second, name))) << name.toStdString();
        EXPECT_EQ(second.backupPath(name), path(in(Second, QStringLiteral("Backup/") + name)))
            << name.toStdString();
    }
    for (const QString &name : shared) {
        EXPECT_EQ(second.fullPath(name), path(name)) << name.toStdString();
        EXPECT_EQ(second.backupPath(name), backup(name)) << name.toStdString();
    }
    EXPECT_EQ(second.folder(), dir.path());
    EXPECT_EQ(second.checkbookFolder(), Second);
    // An empty folder goes back to the data folder even when asked of a DataFiles already moved to
    // another checkbook.
    EXPECT_EQ(second.forCheckbook({}).fullPath(SettingsFileName), path(SettingsFileName));

    // A missing file comes back from the checkbook's own Backup, not the data folder's.
    put(in(Second, QStringLiteral("Backup/") + SettingsFileName), SecondSettings);
    // Both Backups hold a settings file, each with different bytes. Finding SecondSettings in
    // Checkbook 2 afterwards shows the checkbook's own Backup was used.
    putInBackup(SettingsFileName, FirstSettings);
    // dataFileExists restores the missing file as it answers, so the file is in the checkbook
    // folder afterwards.
    EXPECT_TRUE(second.dataFileExists(SettingsFileName));
    EXPECT_EQ(readBytes(path(in(Second, SettingsFileName))), SecondSettings);
    // Asking the second checkbook restores nothing into the data folder.
    EXPECT_FALSE(QFileInfo::exists(path(SettingsFileName)));
}

// A leftover is a file name with a suffix after a dot. Only the leftovers of the names asked about
// are removed, and each only from the folder where that name lives for this checkbook.
TEST_F(CheckbookFolderTest, LeftoverReplacementsAreRemovedBesideTheFileTheyWereFor)
{
    // The settings file belongs to the checkbook, so its leftover lies in Checkbook 2.
    put(in(Second, SettingsFileName + ".AbCdEf"), "left");
    // The printer offsets are shared, so their leftover lies in the data folder.
    put(PrinterOffsetsFileName + ".AbCdEf", "left");
    // This leftover belongs to the data folder's own checkbook, not to the one asked.
    put(SettingsFileName + ".AbCdEf", "the first checkbook's, not asked about");
    // No shared file lives in a checkbook folder, so this file is not a leftover of one.
    put(in(Second, PrinterOffsetsFileName + ".AbCdEf"), "not a leftover of the folder's files");

    files.forCheckbook(Second).removeLeftoverTemporaries(
        { SettingsFileName, PrinterOffsetsFileName });

    EXPECT_FALSE(QFileInfo::exists(path(in(Second, SettingsFileName + ".AbCdEf"))));
    EXPECT_FALSE(QFileInfo::exists(path(PrinterOffsetsFileName + ".AbCdEf")));
    EXPECT_TRUE(QFileInfo::exists(path(SettingsFileName + ".AbCdEf")));
    EXPECT_TRUE(QFileInfo::exists(path(in(Second, PrinterOffsetsFileName + ".AbCdEf"))));
}

TEST(CheckbookListFile, IsReadableTextThatReadsBackAsWritten)
{
    // The data folder's checkbook has an empty folder and an empty name. The second checkbook's
    // name holds non-ASCII letters, so the test covers UTF-8.
    const CheckbookList list {
        { { {}, {} }, { QStringLiteral("Checkbook 2"), QStringLiteral("Household – Zoë") } },
        QStringLiteral("Checkbook 2")
    };
    // A heading line comes first, then "Last used: " with a folder, then one line per checkbook:
    // its folder, a tab and its name. The data folder is written as ".", the name as UTF-8, and
    // every line ends in CRLF.
    const QByteArray bytes = "Payquill checkbooks\r\nLast used: Checkbook 2\r\n.\t\r\n"
                             "Checkbook 2\tHousehold \xE2\x80\x93 Zo\xC3\xAB\r\n";
    EXPECT_EQ(checkbookListBytes(list), bytes);
    EXPECT_EQ(parseCheckbookList(bytes), list);
    // As an editor may save it: line feeds alone, no line end after the last line.
    EXPECT_EQ(parseCheckbookList("Payquill checkbooks\nLast used: .\n.\tBusiness"),
        (CheckbookList { { { {}, QStringLiteral("Business") } }, {} }));
    // "." on the Last used line reads back as an empty lastUsed. A list with no checkbook lines is
    // the empty list.
    EXPECT_EQ(parseCheckbookList("Payquill checkbooks\r\nLast used: .\r\n"), CheckbookList {});
}

// One damaged list: a row name, its bytes, the line the damage must be reported at (counting from
// 1), and the checkbooks read before that line.
struct DamageCase
{
    const char *name;
    QByteArray bytes;
    int line;
    std::vector<CheckbookEntry> readable;
};

class CheckbookListDamage : public ::testing::TestWithParam<DamageCase>
{
};

// Parsing fails. It reports the first bad line and still hands back the entries read before it.
TEST_P(CheckbookListDamage, IsFoundAtItsLineWithTheLinesBeforeItRead)
{
    const DamageCase &c = GetParam();
    int line = 0;
    CheckbookList readable;
    EXPECT_FALSE(parseCheckbookList(c.bytes, &line, &readable));
    EXPECT_EQ(line, c.line);
    EXPECT_EQ(readable.checkbooks, QList<CheckbookEntry>(c.readable.begin(), c.readable.end()));
}

const QByteArray Top = "Payquill checkbooks\r\nLast used: .\r\n.\tBusiness\r\n";

INSTANTIATE_TEST_SUITE_P(Cases, CheckbookListDamage,
    ::testing::Values(DamageCase { "Empty", "", 1, {} },
        DamageCase { "AnotherFile", "\"First Federal\"\r\n\"1\"\r\n", 1, {} },
        DamageCase { "HeadingAlone", "Payquill checkbooks\r\n", 1, {} },
        DamageCase { "NoLastUsed", "Payquill checkbooks\r\n.\tBusiness\r\n", 2, {} },
        DamageCase { "LastUsedAbove", "Payquill checkbooks\r\nLast used: ../x\r\n", 2, {} },
        DamageCase { "NoTab", Top + "Checkbook 2 Household\r\n", 4, { { {}, "Business" } } },
        DamageCase { "AboveTheDataFolder", Top + "..\t\r\n", 4, { { {}, "Business" } } },
        DamageCase { "Deeper", Top + "Checkbook 2/Old\t\r\n", 4, { { {}, "Business" } } },
        DamageCase { "Backup", Top + "backup\t\r\n", 4, { { {}, "Business" } } },
        DamageCase { "NoFolder", Top + "\tHousehold\r\n", 4, { { {}, "Business" } } },
        DamageCase { "TwiceTheSameFolder", Top + ".\tAgain\r\n", 4, { { {}, "Business" } } },
        DamageCase { "NotUtf8", Top + "Checkbook 2\tZo\xEB\r\n", 4, { { {}, "Business" } } },
        DamageCase {
            "ControlCharacter", Top + "Checkbook 2\tA\x01z\r\n", 4, { { {}, "Business" } } },
        DamageCase { "ALaterLineDamaged", Top + "Checkbook 2\t\r\nCheckbook 3\r\n", 5,
            { { {}, "Business" }, { "Checkbook 2", {} } } }),
    RowName());

// The main menu names a checkbook by what tells it apart: the name the user gave it, else its
// bank and the last four digits of its account.
TEST(CheckbookName, IsTheGivenNameOrTheBankAndTheAccountsLastFourDigits)
{
    // Only the bank and account vary, since the name is built from those alone.
    const auto settings = [](const char *bank, const char *account) {
        return CheckbookSettings { QString::fromUtf8(bank), QString::fromUtf8(account),
            QStringLiteral("101"), QStringLiteral("3"), {} };
    };
    const struct
    {
        const char *name;
        CheckbookEntry entry;
        std::optional<CheckbookSettings> settings;
        const char *shown;
    } cases[] = {
        { "bank and account", {}, settings("First Prairie Bank", "123456789"),
            "First Prairie Bank ...6789" },
        { "digits only", {}, settings("Hometown Bank", "0042-7731"), "Hometown Bank ...7731" },
        { "a short account", {}, settings("Hometown Bank", "12"), "Hometown Bank ...12" },
        { "no digits", {}, settings("Hometown Bank", "SAVINGS"), "Hometown Bank" },
        { "no bank", {}, settings(" ", "123456789"), "...6789" },
        { "a name of its own", { {}, "Household" }, settings("Hometown Bank", "12"), "Household" },
        { "the data folder's, not set up", {}, std::nullopt, "Checkbook 1" },
        { "a further one, not set up", { "Checkbook 3", {} }, std::nullopt, "Checkbook 3" },
        { "nothing to tell it by", { "Checkbook 3", {} }, settings("", ""), "Checkbook 3" },
    };
    // "0042-7731" shows that non-digits are skipped before the last four are taken. "12" is shown
    // whole. A blank bank leaves only "...6789". A given name wins over the bank. With no
    // settings, or empty ones, the data folder's checkbook is "Checkbook 1" and any other goes by
    // its folder.
    for (const auto &c : cases)
        EXPECT_EQ(checkbookName(c.entry, c.settings), QString::fromUtf8(c.shown)) << c.name;
}

// What the data folder holds, and which checkbooks are found in it; the list is never written
// while finding them.
struct FindCase
{
    const char *name;
    std::vector<std::pair<QString, QByteArray>> files;
    std::vector<CheckbookEntry> found;
    QString lastUsed;
    // Whether findCheckbooks reports the found list as differing from the file on disk.
    bool changed;
    std::vector<const char *> notice; // what the notice says, in parts; none: no notice
};

class FindingCheckbooks : public CheckbookFolderTest, public ::testing::WithParamInterface<FindCase>
{
};

TEST_P(FindingCheckbooks, FindsEveryCheckbookTheFoldersHold)
{
    const FindCase &c = GetParam();
    for (const auto &[name, bytes] : c.files)
        put(name, bytes);
    // Made in every case, and no case expects it among those found.
    QDir(dir.path()).mkdir(QStringLiteral("Checkbook 8")); // an empty folder holds no checkbook
    // Kept to show at the end that finding never wrote the list.
    const QByteArray list = readBytes(path(CheckbooksFileName));

    const FoundCheckbooks found = findCheckbooks(files);

    EXPECT_EQ(found.list.checkbooks, QList<CheckbookEntry>(c.found.begin(), c.found.end()));
    EXPECT_EQ(found.list.lastUsed, c.lastUsed);
    EXPECT_EQ(found.changed, c.changed);
    // A notice appears exactly when the case expects parts of one; each part must appear somewhere
    // in it.
    EXPECT_EQ(found.notice.isEmpty(), c.notice.empty()) << found.notice.toStdString();
    for (const char *part : c.notice)
        EXPECT_TRUE(found.notice.contains(QString::fromUtf8(part))) << found.notice.toStdString();
    EXPECT_EQ(readBytes(path(CheckbooksFileName)), list);
}

using F = std::pair<QString, QByteArray>;
const QString List = CheckbooksFileName;
const QString SecondSettingsFile = QStringLiteral("Checkbook 2/Payquill.txt");
// A register alone is enough to make a folder a checkbook.
const QString ThirdRegister = QStringLiteral("Checkbook 3/TempRegister.txt");
// The data folder's checkbook is named Business and Checkbook 2 has no name; the last used is
// Checkbook 2.
const QByteArray ListOfTwo
    = "Payquill checkbooks\r\nLast used: Checkbook 2\r\n.\tBusiness\r\nCheckbook 2\t\r\n";

// With no list, every checkbook folder is found and the notice names each by checkbookName. A
// damaged list keeps the entries before the damage and adds the rest from the folders, unnamed. A
// list naming a missing folder drops it, and clears lastUsed that pointed at it. When the data
// folder holds no settings or register, its checkbook is not listed. Only exact "Checkbook N"
// folders count: not copies, other names, a leading zero, or a folder without a checkbook file.
INSTANTIATE_TEST_SUITE_P(Cases, FindingCheckbooks,
    ::testing::Values(FindCase { "AnEmptyFolder", {}, {}, {}, false, {} },
        // A data folder of today: one checkbook, and no list needed for it.
        FindCase { "TodaysFolder",
            { F { SettingsFileName, FirstSettings }, F { RegisterFileName, QByteArray(115, 'r') } },
            { { {}, {} } }, {}, false, {} },
        FindCase { "TodaysFolderWithWaitingChecksOnly",
            { F { RegisterFileName, QByteArray(115, 'r') } }, { { {}, {} } }, {}, false, {} },
        FindCase { "TodaysSettingsInBackupOnly",
            { F { QStringLiteral("Backup/Payquill.txt"), FirstSettings } }, { { {}, {} } }, {},
            false, {} },
        FindCase { "AListAsItIs",
            { F { SettingsFileName, FirstSettings }, F { SecondSettingsFile, SecondSettings },
                F { List, ListOfTwo } },
            { { {}, "Business" }, { "Checkbook 2", {} } }, "Checkbook 2", false, {} },
        FindCase { "AListMissingBesideFurtherCheckbooks",
            { F { SettingsFileName, FirstSettings }, F { SecondSettingsFile, SecondSettings },
                F { ThirdRegister, QByteArray(115, 'r') } },
            { { {}, {} }, { "Checkbook 2", {} }, { "Checkbook 3", {} } }, {}, true,
            { "PayquillCheckbooks.txt is missing", "made it again from the checkbooks' folders",
                "First Prairie Bank ...6789, in ", "Hometown Bank ...7731, in ",
                "Checkbook 3, in " } },
        FindCase { "ADamagedList",
            { F { SettingsFileName, FirstSettings }, F { SecondSettingsFile, SecondSettings },
                F { List,
                    "Payquill checkbooks\r\nLast used: Checkbook 2\r\n.\tBusiness\r\n"
                    "Checkbook 2\tHouse\x01hold\r\n" } },
            { { {}, "Business" }, { "Checkbook 2", {} } }, "Checkbook 2", true,
            { "is damaged at line 4", "Business, in ", "Hometown Bank ...7731, in ",
                "goes by its bank and account again" } },
        FindCase { "AListThatIsNoList",
            { F { SecondSettingsFile, SecondSettings }, F { List, "\x89PNG\r\n" } },
            { { "Checkbook 2", {} } }, "Checkbook 2", true,
            { "is damaged at line 1", "Hometown Bank ...7731" } },
        FindCase { "AFolderTheListDoesNotName",
            { F { SettingsFileName, FirstSettings }, F { SecondSettingsFile, SecondSettings },
                F { ThirdRegister, QByteArray(115, 'r') }, F { List, ListOfTwo } },
            { { {}, "Business" }, { "Checkbook 2", {} }, { "Checkbook 3", {} } }, "Checkbook 2",
            true, { "The checkbook Checkbook 3 in ", "was not on the list; it is on it now." } },
        FindCase { "AFolderThatIsGone",
            { F { SettingsFileName, FirstSettings }, F { List, ListOfTwo } },
            { { {}, "Business" } }, {}, true,
            { "The list named the checkbook Checkbook 2 in the folder ",
                "which is gone or not a folder; it is taken off the list." } },
        // Only the folders Payquill makes are found without the list: not a copy the user made.
        FindCase { "FoldersOfTheUsers",
            { F { SettingsFileName, FirstSettings },
                F { QStringLiteral("Checkbook 2 - Copy/Payquill.txt"), SecondSettings },
                F { QStringLiteral("Old/Payquill.txt"), SecondSettings },
                F { QStringLiteral("Checkbook 02/Payquill.txt"), SecondSettings },
                F { QStringLiteral("Checkbook 4/notes.txt"), "mine" } },
            { { {}, {} } }, {}, false, {} }),
    RowName());

// A symbolic link named like a checkbook folder, pointing at real settings, is dropped from the
// list even though the list names it. Last used is cleared with it.
TEST_F(CheckbookFolderTest, AFolderThatIsALinkHoldsNoCheckbook)
{
    QTemporaryDir elsewhere;
    writeBytes(elsewhere.filePath(SettingsFileName), SecondSettings);
    // Asserted, since without the link the rest of the test would check nothing.
    ASSERT_TRUE(QFile::link(elsewhere.path(), path(QStringLiteral("Checkbook 5"))));
    put(SettingsFileName, FirstSettings);
    put(List, "Payquill checkbooks\r\nLast used: Checkbook 5\r\n.\t\r\nCheckbook 5\t\r\n");

    const FoundCheckbooks found = findCheckbooks(files);

    EXPECT_EQ(found.list.checkbooks, QList<CheckbookEntry>({ { {}, {} } }));
    EXPECT_EQ(found.list.lastUsed, QString());
    EXPECT_TRUE(found.notice.contains(u"which is gone or not a folder"))
        << found.notice.toStdString();
}

// A new checkbook never takes the files of one deleted before: it is numbered past every
// "Checkbook N" there is, whatever it is, and past those on the list.
TEST_F(CheckbookFolderTest, ANewCheckbookTakesAFolderOfItsOwn)
{
    // A list holding only the data folder's checkbook.
    const CheckbookList one { { { {}, {} } }, {} };
    const struct
    {
        const char *name;
        std::function<void()> make;
        CheckbookList list;
        QString folder;
    } cases[] = {
        { "the first of all", [] {}, {}, QString() },
        { "the second", [] {}, one, QStringLiteral("Checkbook 2") },
        { "past a folder left",
            [&] { put(QStringLiteral("Checkbook 4/TempRegister.setaside"), "x"); }, one,
            QStringLiteral("Checkbook 5") },
        { "past a file of that name", [&] { put(QStringLiteral("Checkbook 6"), "x"); }, one,
            QStringLiteral("Checkbook 7") },
        { "past the list's", [] {}, { { { {}, {} }, { QStringLiteral("Checkbook 9"), {} } }, {} },
            QStringLiteral("Checkbook 10") },
        { "not the data folder's while it holds one", [&] { put(SettingsFileName, FirstSettings); },
            {}, QStringLiteral("Checkbook 7") },
    };
    // The cases share one data folder and run in order, so each sees what earlier ones made. An
    // empty list in an empty folder gives "", the data folder itself. A folder Checkbook 4 gives
    // 5, and a plain file Checkbook 6 gives 7. The list's Checkbook 9 gives 10. A data folder
    // holding settings is not offered again, so the next is 7.
    for (const auto &c : cases) {
        c.make();
        EXPECT_EQ(newCheckbookFolder(files, c.list), c.folder) << c.name;
    }
}

} // namespace
