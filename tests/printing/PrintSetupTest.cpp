// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrintSetup.h"
#include "RecordingPrinter.h"
#include "ScriptedPrintDialog.h"
#include "TableRows.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace Payquill;

namespace {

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
    printer.ColorMode = 1;
    printer.PaperSize = 5;
    printer.FontName = QStringLiteral("Courier");
    printer.FontSize = 14;
    printer.FontBold = true;
    printer.FontUnderline = true;
    printer.ForeColor = 0xff;

    SetupPrinter(printer, QString::fromLatin1(GetParam().text));

    EXPECT_EQ(printer.Orientation, GetParam().orientation);
    EXPECT_EQ(printer.ColorMode, 2);
    EXPECT_EQ(printer.PaperSize, 1);
    EXPECT_EQ(printer.FontName, QStringLiteral("Ariel"));
    EXPECT_EQ(printer.FontSize, 10);
    EXPECT_FALSE(printer.FontBold);
    EXPECT_FALSE(printer.FontUnderline);
    EXPECT_EQ(printer.ForeColor, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, SetupPrinterCase,
    ::testing::Values(OrientationCase { "Portrait", "Portrait", 1 },
        OrientationCase { "LowerCase", "portrait", 2 },
        OrientationCase { "Landscape", "Landscape", 2 }, OrientationCase { "Empty", "", 2 }),
    RowName());

class SelectPrinterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        printer.TrackDefault = false;
        dialog.PrinterDefault = false;
    }
    RecordingPrinter printer;
    ScriptedPrintDialog dialog;
};

TEST_F(SelectPrinterTest, ShowsTheDialogWithItsFixedOptionsAndKeepsTheCopies)
{
    dialog.confirm(3);
    SelectPrinter(printer, dialog);

    ASSERT_EQ(dialog.shown().size(), 1u);
    EXPECT_TRUE(dialog.shown()[0].cancelError);
    EXPECT_EQ(dialog.shown()[0].flags, 1048600);
    EXPECT_EQ(dialog.Copies, 3);
    EXPECT_TRUE(dialog.PrinterDefault);
    EXPECT_TRUE(printer.TrackDefault);
}

TEST_F(SelectPrinterTest, CancelRaises32755AfterTheOptionsAreSet)
{
    dialog.cancel();
    try {
        SelectPrinter(printer, dialog);
        FAIL() << "Cancel did not raise an error";
    } catch (const NumberedError &e) {
        EXPECT_EQ(e.code(), 32755);
    }
    EXPECT_TRUE(printer.TrackDefault);
    EXPECT_EQ(dialog.Flags, 0x100018);
    EXPECT_FALSE(dialog.PrinterDefault) << "the steps after the dialog must not run";
}

} // namespace
