// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrintRunFixture.h"

using namespace Payquill;

TEST_F(PrintRunRecordTest, ABeginningSaysTheRunIsPrinting)
{
    const std::optional<PrintRunRecord> run = readPrintRun(files);
    ASSERT_TRUE(run);
    EXPECT_EQ(run->state, PrintRunRecord::State::Printing);
    EXPECT_EQ(run->began, Began);
    EXPECT_EQ(run->checks, 4);
    EXPECT_EQ(run->registerBytes, 5 * 115);
    EXPECT_EQ(permissionBits(path(PrintRunFileName)), 0600u);
    // Nothing is finished for a run that only began.
    EXPECT_FALSE(finishPrintedRun(files));
    EXPECT_EQ(settings(), Before);
    EXPECT_EQ(registerBytes().size(), 5 * 115);
}

TEST_F(PrintRunRecordTest, APrintedRunSavesTheCheckbookAndTakesOutOnlyItsChecks)
{
    recordPrintedRun(files, 4, After);
    const std::optional<PrintRunRecord> run = readPrintRun(files);
    ASSERT_TRUE(run);
    EXPECT_EQ(run->state, PrintRunRecord::State::Printed);
    EXPECT_EQ(run->after, After);

    EXPECT_EQ(finishPrintedRun(files), run);

    EXPECT_EQ(settings(), After);
    EXPECT_EQ(registerBytes(), check(5));
    EXPECT_FALSE(QFileInfo::exists(path(PrintRunFileName)));
    // Finishing again finds nothing to do.
    EXPECT_FALSE(finishPrintedRun(files));
    EXPECT_EQ(registerBytes(), check(5));
}

TEST_F(PrintRunRecordTest, ARunOfEveryCheckLeavesNoRegister)
{
    writeBytes(path(RegisterFileName), check(1) + check(2) + check(3) + check(4));
    beginPrintRun(files, 4, Began);
    recordPrintedRun(files, 4, After);
    finishPrintedRun(files);
    EXPECT_FALSE(QFileInfo::exists(path(RegisterFileName)));
    EXPECT_EQ(settings(), After);
}

// Finishing is done once: a step that fails keeps the record, and the next try does only what
// is left, never advancing the checkbook twice nor taking out more checks.
TEST_F(PrintRunRecordTest, AFailedStepKeepsTheRecordForTheNextTry)
{
    recordPrintedRun(files, 4, After);
    QFile::remove(path(SettingsFileName));
    QDir(dir.path()).mkdir(SettingsFileName); // the checkbook cannot be saved
    EXPECT_EQ(errorOf([&] { finishPrintedRun(files); }), ErrorNumber::PathFileAccess);
    EXPECT_EQ(registerBytes(), check(5));
    EXPECT_TRUE(readPrintRun(files));

    EXPECT_TRUE(errorOrNothing([&] { finishPrintedRun(files); }));
    EXPECT_EQ(registerBytes(), check(5));

    QDir(dir.path()).rmdir(SettingsFileName);
    EXPECT_TRUE(finishPrintedRun(files));
    EXPECT_EQ(settings(), After);
    EXPECT_EQ(registerBytes(), check(5));
    EXPECT_FALSE(readPrintRun(files));
}

TEST_F(PrintRunRecordTest, ADamagedRecordReadsAsARunThatWasPrinting)
{
    writeBytes(path(PrintRunFileName), "Payquill print run\r\nState: Pri");
    const std::optional<PrintRunRecord> run = readPrintRun(files);
    ASSERT_TRUE(run);
    EXPECT_EQ(run->state, PrintRunRecord::State::Printing);
    EXPECT_FALSE(finishPrintedRun(files));
    EXPECT_EQ(registerBytes().size(), 5 * 115);
}
