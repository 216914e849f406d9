// SPDX-License-Identifier: GPL-3.0-or-later
#include "CheckbookOptions.h"
#include "CheckbookStore.h"
#include "DataTestSupport.h"
#include "SettingsFile.h"

using namespace Payquill;

namespace {

// The whole file as written with protection on: one line ending in CRLF.
const QByteArray On = "Protect amounts with asterisks: Yes\r\n";
const QByteArray Off = "Protect amounts with asterisks: No\r\n";

class CheckbookOptionsTest : public DataFolderTest
{
protected:
    CheckbookStore store { files };
};

// A checkbook from before the choice, or one that never made it, prints as it always has.
TEST_F(CheckbookOptionsTest, NoFileIsOffAndLookingMakesNone)
{
    EXPECT_FALSE(store.protectsAmounts());
    EXPECT_TRUE(filesInFolder().isEmpty());
}

TEST_F(CheckbookOptionsTest, TheChoiceIsWrittenWholeForItsOwnerAloneAndReadBack)
{
    const CheckbookSettings settings { "First Federal", "12345678", "101", "3",
        "Deluxe 3-On-A-Page" };
    // Saving settings first shows the choice goes to a file of its own and leaves the settings
    // file as it was.
    store.save(settings);
    const QByteArray settingsFile = readBytes(path(SettingsFileName));

    // true, false, true, so each save replaces a different value.
    for (const bool on : { true, false, true }) {
        store.saveAmountProtection(on);
        EXPECT_EQ(readBytes(path(CheckbookOptionsFileName)), on ? On : Off) << on;
        EXPECT_EQ(store.protectsAmounts(), on);
        // Owner read and write only, after every save.
        EXPECT_EQ(permissionBits(path(CheckbookOptionsFileName)), 0600u);
    }
    // The five-line file is as every reader of it knows it.
    EXPECT_EQ(readBytes(path(SettingsFileName)), settingsFile);
    EXPECT_EQ(store.saved(), settings);
    EXPECT_EQ(filesInFolder(), (QStringList { SettingsFileName, CheckbookOptionsFileName }));
}

TEST(CheckbookOptionsBytes, OnlyAYesLineTurnsProtectionOn)
{
    const struct
    {
        QByteArray bytes;
        bool on;
    } cases[] = {
        { On, true },
        { Off, false },
        { "Protect amounts with asterisks: Yes", true }, // no line end at the end of the file
        { "Protect amounts with asterisks: Yes\n", true },
        { "Later choice: 1\r\n" + On, true },
        { "", false },
        { "Protect amounts with asterisks: yes\r\n", false },
        { "Protect amounts with asterisks: Yes please\r\n", false },
        { "Protect amounts with asterisks:Yes\r\n", false },
        { "\xff\xfe garbage", false },
    };
    // The line may sit anywhere in the file, end in CRLF, LF or nothing. It must match exactly:
    // capital Yes, one space after the colon, nothing after Yes.
    for (const auto &c : cases)
        EXPECT_EQ(amountProtectionOf(c.bytes), c.on) << c.bytes.toStdString();
}

// A later Payquill's choices survive this one saving its own.
TEST(CheckbookOptionsBytes, SavingTheChoiceKeepsEveryOtherLine)
{
    const struct
    {
        QByteArray before;
        bool on;
        QByteArray after;
    } cases[] = {
        { "", true, On },
        { Off, true, On },
        { "Later choice: 1\r\n" + On + "Another: x\r\n", false,
            "Later choice: 1\r\n" + Off + "Another: x\r\n" },
        { "Later choice: 1", true, "Later choice: 1\r\n" + On },
    };
    // The choice's line is replaced where it stands, or appended at the end. A last line without a
    // line end gets CRLF before the append.
    for (const auto &c : cases)
        EXPECT_EQ(withAmountProtection(c.before, c.on), c.after) << c.before.toStdString();
}

TEST_F(CheckbookOptionsTest, AMissingFileIsRestoredFromBackup)
{
    putInBackup(CheckbookOptionsFileName, On);
    // Reading restores the file from Backup as well as answering.
    EXPECT_TRUE(store.protectsAmounts());
    EXPECT_EQ(readBytes(path(CheckbookOptionsFileName)), On);
}

TEST_F(CheckbookOptionsTest, AFailedSaveKeepsTheOldChoice)
{
    store.saveAmountProtection(true);
    makeReadOnly({ CheckbookOptionsFileName });
    // The save runs in a child process with the folder read-only; it must fail with
    // PermissionDenied and leave On in place.
    const std::optional<ErrorNumber> error
        = errorInChild({ .readOnlyFolder = true }, [&] { store.saveAmountProtection(false); });
    EXPECT_EQ(error, ErrorNumber::PermissionDenied);
    EXPECT_EQ(readBytes(path(CheckbookOptionsFileName)), On);
}

// A folder under the name reads as no choice made, and is never written over.
TEST_F(CheckbookOptionsTest, AFolderUnderItsNameIsRefusedByName)
{
    // A folder where the options file would be.
    QDir(dir.path()).mkdir(CheckbookOptionsFileName);
    EXPECT_FALSE(store.protectsAmounts());
    try {
        store.saveAmountProtection(true);
        ADD_FAILURE() << "a folder was taken for the file";
    } catch (const NumberedError &e) {
        EXPECT_TRUE(e.text().contains(CheckbookOptionsFileName)) << e.text().toStdString();
    }
    EXPECT_TRUE(QFileInfo(path(CheckbookOptionsFileName)).isDir());
}

} // namespace
