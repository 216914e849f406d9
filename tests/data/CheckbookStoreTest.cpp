// SPDX-License-Identifier: GPL-3.0-or-later
#include "CheckbookStore.h"
#include "CheckJournal.h"
#include "CheckRegister.h"
#include "CheckbookOptions.h"
#include "DataTestSupport.h"
#include "FileTree.h"
#include "JournalRows.h"
#include "PrintRunRecord.h"

using namespace Payquill;

namespace {

// Bank and account give the derived name "First Prairie Bank ...6789"; WalletBook gives "Hometown
// Bank ...7731".
const CheckbookSettings BusinessBook { QStringLiteral("First Prairie Bank"),
    QStringLiteral("123456789"), QStringLiteral("100234"), QStringLiteral("3"),
    QStringLiteral("Deluxe 3-On-A-Page") };
const CheckbookSettings WalletBook { QStringLiteral("Hometown Bank"), QStringLiteral("0042-7731"),
    QStringLiteral("2001"), QStringLiteral("1"), QStringLiteral("Deluxe Wallet-Size") };

// A printed register record in which only the check number varies.
CheckRecord check(const char *checkNo)
{
    CheckRecord r;
    r.checkNo = QString::fromLatin1(checkNo);
    r.checkDate = QStringLiteral("12/16/2026");
    r.payTo = QStringLiteral("Ann");
    r.amount = QStringLiteral("5");
    r.memo = QStringLiteral("Rent");
    r.status = QStringLiteral("Printed");
    return r;
}

// A data folder as today's Payquill leaves it: the business checkbook with two checks waiting,
// its amounts protected, and a journal.
class CheckbookStoreTest : public DataFolderTest
{
protected:
    // Two records in the register make the data folder's checkbook the one with checks waiting.
    void SetUp() override
    {
        writeSettingsFile(files, BusinessBook);
        writeAmountProtection(files, true);
        appendRegisterRecord(files, check("100234"));
        appendRegisterRecord(files, check("100235"));
    }
    QStringList everything() const { return fileTree({ dir.path() }); }
    // An absolute path, unlike the relative one in CheckbookFolderTest.
    QString in(const QString &folder, const QString &name) const
    {
        return path(folder + u'/' + name);
    }
    // The same data folder as the next start of the program finds it.
    CheckbookStore reopened(DataFiles &again) const
    {
        // A store on its own DataFiles, as at a new start. An empty notice from open means nothing
        // was found wrong.
        CheckbookStore next(again);
        EXPECT_EQ(next.open(), QString());
        return next;
    }

    CheckbookStore store { files };
};

TEST_F(CheckbookStoreTest, ADataFolderOfTodayOpensAsOneCheckbookAndStaysAsItIs)
{
    const QStringList before = everything();

    EXPECT_EQ(store.open(), QString());

    EXPECT_EQ(store.checkbooks(), QList<CheckbookEntry>({ { {}, {} } }));
    EXPECT_EQ(store.current(), QString());
    EXPECT_EQ(store.nameOf({}), u"First Prairie Bank ...6789");
    EXPECT_EQ(store.saved(), BusinessBook);
    EXPECT_TRUE(store.protectsAmounts());
    EXPECT_EQ(countRegisterRecords(files).records, 2);
    // Opening a single-checkbook folder writes no list and changes no file.
    EXPECT_EQ(everything(), before);
}

TEST_F(CheckbookStoreTest, ANewCheckbookKeepsItsOwnFilesInAFolderOfItsOwn)
{
    store.open();
    const QByteArray first = readBytes(path(SettingsFileName));
    const QByteArray firstRegister = readBytes(path(RegisterFileName));

    store.create(WalletBook, false);

    // The new checkbook becomes current, and files now points into its folder.
    EXPECT_EQ(store.current(), Second);
    EXPECT_EQ(store.checkbooks(), QList<CheckbookEntry>({ { {}, {} }, { Second, {} } }));
    // The new folder is for its owner alone, as its settings file is (0600).
    EXPECT_EQ(permissionBits(path(Second)), 0700u);
    EXPECT_EQ(readBytes(in(Second, SettingsFileName)), settingsFileBytes(WalletBook));
    EXPECT_EQ(permissionBits(in(Second, SettingsFileName)), 0600u);
    // The list appears once there are two checkbooks, naming the new one as last used.
    EXPECT_EQ(readBytes(path(CheckbooksFileName)),
        "Payquill checkbooks\r\nLast used: Checkbook 2\r\n.\t\r\nCheckbook 2\t\r\n");
    EXPECT_EQ(store.saved(), WalletBook);
    // The new folder has no options file, so protection reads as off.
    EXPECT_FALSE(store.protectsAmounts());
    EXPECT_EQ(countRegisterRecords(files).records, 0) << "no checks wait in the new one";

    // Everything the screens do with the files now goes to the new checkbook's folder.
    appendRegisterRecord(files, check("2001"));
    EXPECT_EQ(readRegisterRecords(files.forCheckbook(Second)).size(), 1u);
    EXPECT_EQ(readBytes(path(SettingsFileName)), first);
    EXPECT_EQ(readBytes(path(RegisterFileName)), firstRegister);

    // Switching back points files at the data folder again, with its settings, protection and two
    // waiting checks.
    store.switchTo({});
    EXPECT_EQ(store.saved(), BusinessBook);
    EXPECT_TRUE(store.protectsAmounts());
    EXPECT_EQ(countRegisterRecords(files).records, 2);
    EXPECT_EQ(store.nameOf(Second), u"Hometown Bank ...7731");
}

TEST_F(CheckbookStoreTest, TheProgramStartsOnTheCheckbookUsedLast)
{
    store.open();
    store.create(WalletBook, false);
    // For each folder switched to, a fresh store starts on it, because the list records the last
    // one used.
    for (const QString &folder : { QString(), Second, QString() }) {
        store.switchTo(folder);
        DataFiles again(dir.path());
        const CheckbookStore next = reopened(again);
        EXPECT_EQ(next.current(), folder);
        EXPECT_EQ(next.saved(), folder.isEmpty() ? BusinessBook : WalletBook);
    }
}

TEST_F(CheckbookStoreTest, TheFirstCheckbookOfAllIsSetUpInTheDataFolderWithoutAList)
{
    QTemporaryDir empty;
    DataFiles fresh(empty.path());
    CheckbookStore first(fresh);
    // An empty folder opens with no checkbook at all and no saved settings.
    EXPECT_EQ(first.open(), QString());
    EXPECT_TRUE(first.checkbooks().isEmpty());
    EXPECT_EQ(first.saved(), std::nullopt);

    first.save(BusinessBook);

    EXPECT_EQ(first.checkbooks(), QList<CheckbookEntry>({ { {}, {} } }));
    // Saving the first checkbook writes only its settings file, no list. The second create then
    // writes the list.
    EXPECT_EQ(QDir(empty.path()).entryList(QDir::Files), QStringList({ SettingsFileName }));
    first.create(WalletBook, true);
    EXPECT_EQ(first.current(), Second);
    EXPECT_TRUE(QFileInfo::exists(fresh.fullPath(CheckbooksFileName)));
}

// The user names a checkbook; with the name taken away it goes by its bank and account again.
TEST_F(CheckbookStoreTest, ARenamedCheckbookKeepsItsNameAcrossStarts)
{
    store.open();
    store.create(WalletBook, false);
    // The name is stored trimmed of the surrounding spaces.
    store.rename({}, QStringLiteral("  Business – Zoë  "));
    EXPECT_EQ(store.nameOf({}), u"Business – Zoë");
    {
        DataFiles again(dir.path());
        EXPECT_EQ(reopened(again).nameOf({}), u"Business – Zoë");
    }

    const QByteArray list = readBytes(path(CheckbooksFileName));
    EXPECT_EQ(
        errorOf([&] { store.rename({}, QStringLiteral("Busi\tness")); }), ErrorNumber::InvalidCall);
    EXPECT_EQ(errorOf([&] { store.rename(QStringLiteral("Checkbook 9"), QStringLiteral("X")); }),
        ErrorNumber::InvalidCall);
    EXPECT_EQ(readBytes(path(CheckbooksFileName)), list);
    EXPECT_EQ(store.nameOf({}), u"Business – Zoë");

    // A blank name clears the given one, so the bank and account show again.
    store.rename({}, QStringLiteral(" "));
    EXPECT_EQ(store.nameOf({}), u"First Prairie Bank ...6789");
}

// While checks are being written with a checkbook, or a printed run of it is still to be
// recorded, they belong to it: the user stays with it.
TEST_F(CheckbookStoreTest, GoingToAnotherCheckbookIsRefusedWhileChecksOrARunBelongToThisOne)
{
    store.open();
    store.create(WalletBook, false);
    store.switchTo({});
    const Checkbook book = Checkbook::fromSettings(BusinessBook).value();
    const struct
    {
        const char *name;
        std::function<void()> make;
        const char *refusal; // empty: allowed
    } cases[] = {
        { "nothing open", [] {}, "" },
        { "checks being written", [&] { store.use(book); },
            "while checks are being written with First Prairie Bank ...6789" },
        { "the visit left", [&] { store.stopUsing(); }, "" },
        { "a run that began to print",
            [&] { beginPrintRun(files, 2, QDateTime::currentDateTime()); }, "" },
        { "a printed run waiting for its answer",
            [&] { recordPrintedRun(files, 2, book.afterChecks(2)); },
            "while a print run of First Prairie Bank ...6789 is still to be recorded" },
        { "a printed run answered", [&] { ASSERT_TRUE(answerPrintedRun(files, {})); },
            "while a print run of First Prairie Bank ...6789 is still to be recorded" },
    };
    // The cases run in order and their state builds up. Beginning a print run alone still allows
    // the switch; once a run is recorded as printed, the refusal stays even after it is answered.
    for (const auto &c : cases) {
        c.make();
        const QString refusal = store.switchRefusal();
        // c.refusal is empty exactly when the case expects the switch to be allowed.
        EXPECT_EQ(refusal.isEmpty(), *c.refusal == '\0') << c.name << ": " << refusal.toStdString();
        EXPECT_TRUE(refusal.contains(QString::fromUtf8(c.refusal))) << c.name;
        if (refusal.isEmpty())
            continue;
        const QByteArray list = readBytes(path(CheckbooksFileName));
        // A refused switch throws InvalidCall, and the current checkbook and the list stay as they
        // were.
        EXPECT_EQ(errorOf([&] { store.switchTo(Second); }), ErrorNumber::InvalidCall) << c.name;
        EXPECT_EQ(store.current(), QString()) << c.name;
        EXPECT_EQ(readBytes(path(CheckbooksFileName)), list) << c.name;
    }
}

// A checkbook with checks waiting, or a print run to finish, would take them with it.
TEST_F(CheckbookStoreTest, DeletingIsRefusedWhileTheCheckbookHasChecksOrARunToFinish)
{
    store.open();
    store.create(WalletBook, false);
    const Checkbook wallet = Checkbook::fromSettings(WalletBook).value();
    const DataFiles second = files.forCheckbook(Second);
    const struct
    {
        const char *name;
        QString folder;
        std::function<void()> make;
        std::vector<const char *> refusal; // none: allowed
    } cases[] = {
        { "checks being written", Second, [&] { store.use(wallet); },
            { "Hometown Bank ...7731 cannot be deleted while checks are being written with it." } },
        { "the visit left", Second, [&] { store.stopUsing(); }, {} },
        { "one check waiting", Second, [&] { appendRegisterRecord(files, check("2001")); },
            { "Hometown Bank ...7731 cannot be deleted: 1 check is waiting to be printed in ",
                "Checkbook 2/TempRegister.txt" } },
        { "two checks waiting", Second, [&] { appendRegisterRecord(files, check("2002")); },
            { "2 checks are waiting" } },
        { "the other's checks", {}, [] {},
            { "First Prairie Bank ...6789 cannot be deleted: 2 checks are waiting" } },
        { "a run to finish", Second,
            [&] {
                files.deleteDataFile(RegisterFileName);
                beginPrintRun(files, 0, QDateTime::currentDateTime());
            },
            { "while a print run of its checks is still to be finished", "PrintRun.txt" } },
        { "no such checkbook", QStringLiteral("Checkbook 9"), [] {},
            { "There is no checkbook in the folder \"Checkbook 9\"." } },
    };
    // The cases run in order on Second, which create left current. So checks appended through
    // files wait in Second, and the refusal gives their count and the register's path. The data
    // folder's two checks from SetUp refuse it too. A register deleted and a print run begun still
    // refuse Second. A folder that is not a checkbook is refused by name.
    for (const auto &c : cases) {
        c.make();
        const QString refusal = store.deleteRefusal(c.folder);
        EXPECT_EQ(refusal.isEmpty(), c.refusal.empty()) << c.name << ": " << refusal.toStdString();
        for (const char *part : c.refusal)
            EXPECT_TRUE(refusal.contains(QString::fromUtf8(part)))
                << c.name << ": " << refusal.toStdString();
        if (refusal.isEmpty())
            continue;
        const QStringList before = everything();
        // A refused remove throws InvalidCall and changes no file anywhere under the data folder.
        EXPECT_EQ(errorOf([&] { store.remove(c.folder); }), ErrorNumber::InvalidCall) << c.name;
        EXPECT_EQ(everything(), before) << c.name;
    }
    // After all the refusals, Second is still whole.
    EXPECT_TRUE(second.dataFileExists(SettingsFileName));
}

TEST_F(CheckbookStoreTest, ADeletedCheckbookLeavesItsPrintedChecksAndWhatItSetAside)
{
    store.open();
    {
        CheckJournal journal(files);
        const JournalRow row { "100233", "Alpha", "Pipes", "120", QDate(2026, 12, 1) };
        // The journal lives in the data folder and is shared, so its check must outlive every
        // checkbook removed.
        ASSERT_TRUE(journalRows(journal, std::span(&row, 1), QTime(9, 30)));
    }
    store.create(WalletBook, true);
    writeBytes(in(Second, SetAsideFileName), QByteArray(115, 's'));
    store.create(BusinessBook, false);
    const QString third = QStringLiteral("Checkbook 3");
    EXPECT_EQ(store.current(), third);

    // The one in use goes, and the first left is the one in use.
    store.remove(third);
    EXPECT_EQ(store.current(), QString());
    EXPECT_FALSE(QFileInfo::exists(path(third)));
    store.remove(Second);
    EXPECT_EQ(store.checkbooks(), QList<CheckbookEntry>({ { {}, {} } }));
    // Removing Second leaves only the set-aside file in its folder.
    EXPECT_EQ(QDir(path(Second)).entryList(QDir::Files), QStringList({ SetAsideFileName }));
    EXPECT_EQ(CheckJournal(files).checks().size(), 1u);

    // Going on: nothing of the deleted ones comes back, and a new one takes a folder of its own,
    // not the one holding what was set aside.
    DataFiles again(dir.path());
    CheckbookStore next = reopened(again);
    EXPECT_EQ(next.checkbooks(), QList<CheckbookEntry>({ { {}, {} } }));
    // Checkbook 2's folder still holds the set-aside file, so the new checkbook is numbered 3 and
    // starts with protection off.
    next.create(WalletBook, false);
    EXPECT_EQ(next.current(), QStringLiteral("Checkbook 3"));
    EXPECT_FALSE(next.protectsAmounts());
}

TEST_F(CheckbookStoreTest, TheLastCheckbookDeletedLeavesNoneAndTheNextIsTheDataFoldersAgain)
{
    store.open();
    // The register is emptied first, as its waiting checks would otherwise refuse the delete.
    files.deleteDataFile(RegisterFileName);
    store.remove({});
    EXPECT_TRUE(store.checkbooks().isEmpty());
    EXPECT_EQ(store.saved(), std::nullopt);
    // Deleting the data folder's checkbook removes its options file with it.
    EXPECT_FALSE(QFileInfo::exists(path(CheckbookOptionsFileName)));
    {
        DataFiles again(dir.path());
        EXPECT_TRUE(reopened(again).checkbooks().isEmpty());
    }
    // With no checkbook left, the next one goes into the data folder itself.
    store.create(WalletBook, false);
    EXPECT_EQ(store.current(), QString());
    EXPECT_EQ(readBytes(path(SettingsFileName)), settingsFileBytes(WalletBook));
}

TEST_F(CheckbookStoreTest, ACheckbookThatCannotBeMadeWholeLeavesNothingBehind)
{
    store.open();
    const QStringList before = everything();
    CheckbookSettings broken = WalletBook;
    // A line break inside the bank name cannot be stored in a settings file's one-line field.
    broken.bankName = QStringLiteral("Hometown\r\nBank"); // no settings file can hold it

    EXPECT_EQ(errorOf([&] { store.create(broken, true); }), ErrorNumber::InvalidCall);

    // The failed create leaves no folder, list or file behind, and the current checkbook stays the
    // same.
    EXPECT_EQ(everything(), before);
    EXPECT_EQ(store.current(), QString());
    EXPECT_EQ(store.checkbooks().size(), 1);
}

// A damaged list is made again from the folders, once, and every checkbook is still there.
TEST_F(CheckbookStoreTest, ADamagedListIsMadeAgainAndNoCheckbookIsLost)
{
    store.open();
    store.create(WalletBook, false);
    store.rename(Second, QStringLiteral("Household"));
    writeBytes(
        path(CheckbooksFileName), "Payquill checkbooks\r\nLast used: Checkbook 2\r\n.\tA\x01");

    DataFiles again(dir.path());
    CheckbookStore next(again);
    const QString notice = next.open();

    // The data folder and Checkbook 2 are found from their folders, unnamed. Last used survives as
    // Checkbook 2 and the list is written again.
    EXPECT_TRUE(notice.contains(u"is damaged at line 3")) << notice.toStdString();
    EXPECT_EQ(next.checkbooks(), QList<CheckbookEntry>({ { {}, {} }, { Second, {} } }));
    EXPECT_EQ(next.current(), Second);
    EXPECT_EQ(next.saved(), WalletBook);
    EXPECT_EQ(readBytes(path(CheckbooksFileName)),
        "Payquill checkbooks\r\nLast used: Checkbook 2\r\n.\t\r\nCheckbook 2\t\r\n");
    DataFiles third(dir.path());
    // A third start opens the rewritten list with an empty notice, since reopened checks for one.
    EXPECT_EQ(reopened(third).checkbooks().size(), 2);
}

} // namespace
