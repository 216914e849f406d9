// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrintSetup.h"
#include "RecordingPrinter.h"
#include "ScriptedPrintDialog.h"
#include "TableRows.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace Payquill;

namespace {

// One row of the orientation table: name labels the test instance, text is passed to setupPrinter
// and orientation is the value expected afterwards.
struct OrientationCase
{
    const char *name;
    const char *text;
    int orientation;
};

class SetupPrinterCase : public ::testing::TestWithParam<OrientationCase>
{
};

TEST_P(SetupPrinterCase, PutsTheCheckSettingsInPlace)
{
    RecordingPrinter printer;
    // Every setting starts away from what setupPrinter must leave, so each expectation below can
    // only pass if the call really wrote that setting.
    printer.colorMode = 1;
    printer.paperSize = 5;
    printer.fontName = QStringLiteral("Courier");
    printer.fontSize = 14;
    printer.fontBold = true;
    printer.fontUnderline = true;
    printer.foreColor = 0xff;

    setupPrinter(printer, QString::fromLatin1(GetParam().text));

    EXPECT_EQ(printer.orientation, GetParam().orientation);
    EXPECT_EQ(printer.colorMode, 2);
    EXPECT_EQ(printer.paperSize, 1);
    EXPECT_EQ(printer.fontName, QStringLiteral("Ariel"));
    EXPECT_EQ(printer.fontSize, 10);
    EXPECT_FALSE(printer.fontBold);
    EXPECT_FALSE(printer.fontUnderline);
    EXPECT_EQ(printer.foreColor, 0);
}

// Only the exact text Portrait gives orientation 1; lower-case portrait, Landscape and the empty
// string all give 2.
INSTANTIATE_TEST_SUITE_P(Cases, SetupPrinterCase,
    ::testing::Values(OrientationCase { "Portrait", "Portrait", 1 },
        OrientationCase { "LowerCase", "portrait", 2 },
        OrientationCase { "Landscape", "Landscape", 2 }, OrientationCase { "Empty", "", 2 }),
    RowName());

class SelectPrinterTest : public ::testing::Test
{
protected:
    // Both defaults start false so the tests can see selectPrinter turn them on.
    void SetUp() override
    {
        printer.trackDefault = false;
        dialog.printerDefault = false;
    }
    RecordingPrinter printer;
    ScriptedPrintDialog dialog;
};

TEST_F(SelectPrinterTest, ShowsTheDialogWithItsFixedOptionsAndKeepsTheCopies)
{
    dialog.confirm(3);
    selectPrinter(printer, dialog);

    ASSERT_EQ(dialog.shown().size(), 1u);
    EXPECT_TRUE(dialog.shown()[0].cancelError);
    // 1048600 is the same value as 0x100018, which the cancel test checks on the dialog itself.
    EXPECT_EQ(dialog.shown()[0].flags, 1048600);
    EXPECT_EQ(dialog.copies, 3);
    EXPECT_TRUE(dialog.printerDefault);
    EXPECT_TRUE(printer.trackDefault);
}

TEST_F(SelectPrinterTest, CancelRaises32755AfterTheOptionsAreSet)
{
    dialog.cancel();
    try {
        selectPrinter(printer, dialog);
        FAIL() << "Cancel did not raise an error";
    } catch (const NumberedError &e) {
        EXPECT_EQ(e.code(), 32755);
    }
    // trackDefault and the flags are written before the dialog runs, so they keep their new values
    // even though cancel throws.
    EXPECT_TRUE(printer.trackDefault);
    EXPECT_EQ(dialog.flags, 0x100018);
    EXPECT_FALSE(dialog.printerDefault) << "the steps after the dialog must not run";
}

} // namespace
