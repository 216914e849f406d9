// SPDX-License-Identifier: GPL-3.0-or-later
#include "QtPrintDialog.h"
#include "NumberedError.h"
#include "QtPrinter.h"
#include "TableRows.h"

#include <QPrintDialog>

#include <gtest/gtest.h>

#include <ostream>

using namespace Payquill;

namespace {

using Options = QAbstractPrintDialog::PrintDialogOptions;

struct FlagsCase
{
    // flags is the number given to optionsFor, and options is the set of Qt dialog options it must
    // map to.
    const char *name;
    qint32 flags;
    Options options;
};

class PrintDialogFlags : public ::testing::TestWithParam<FlagsCase>
{
};

TEST_P(PrintDialogFlags, MapOntoTheDialogsOptions)
{
    EXPECT_EQ(QtPrintDialog::optionsFor(GetParam().flags), GetParam().options);
}

// All is what flags 0 gives; each bit tested below then takes one option away.
constexpr Options All = QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange
    | QAbstractPrintDialog::PrintCollateCopies | QAbstractPrintDialog::PrintShowPageSize;

// 1048600 is 0x100018, which holds both 0x100000 and 0x8, so both PrintToFile and PrintPageRange
// are gone.
INSTANTIATE_TEST_SUITE_P(Cases, PrintDialogFlags,
    ::testing::Values(FlagsCase { "None", 0, All },
        FlagsCase {
            "HidePrintToFile", 0x100000, All & ~Options(QAbstractPrintDialog::PrintToFile) },
        FlagsCase { "NoPageNumbers", 0x8, All & ~Options(QAbstractPrintDialog::PrintPageRange) },
        FlagsCase { "CheckRun", 1048600,
            QAbstractPrintDialog::PrintCollateCopies | QAbstractPrintDialog::PrintShowPageSize }),
    RowName());

class QtPrintDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dialog.flags = 1048600;
        dialog.cancelError = true;
        // copies 2 lets the tests tell a copy count read back from the dialog apart from the
        // starting one.
        dialog.copies = 2;
    }
    QtPrinter printer;
    QtPrintDialog dialog { printer };
};

TEST_F(QtPrintDialogTest, SetsUpThePrinterTheProgramPrintsWith)
{
    // prepare returns the dialog before it is shown; it already carries the program's printer, the
    // options from flags, all pages, collated copies and the copy count.
    const auto shown = dialog.prepare();
    EXPECT_EQ(shown->printer(), &printer.device());
    EXPECT_EQ(shown->options(), QtPrintDialog::optionsFor(1048600));
    EXPECT_EQ(shown->printRange(), QAbstractPrintDialog::AllPages);
    EXPECT_TRUE(printer.device().collateCopies());
    EXPECT_EQ(printer.device().copyCount(), 2);
}

TEST_F(QtPrintDialogTest, CancelRaises32755)
{
    const auto shown = dialog.prepare();
    try {
        dialog.conclude(*shown, QDialog::Rejected);
        FAIL() << "no error raised";
    } catch (const NumberedError &e) {
        EXPECT_EQ(e.code(), 32755);
    }
}

TEST_F(QtPrintDialogTest, CancelWithoutCancelErrorJustReturns)
{
    dialog.cancelError = false;
    const auto shown = dialog.prepare();
    shown->printer()->setCopyCount(5);
    // The copy count changed in the dialog is not read back on cancel, so copies stays 2.
    dialog.conclude(*shown, QDialog::Rejected);
    EXPECT_EQ(dialog.copies, 2);
}

TEST_F(QtPrintDialogTest, ConfirmingReadsTheCopies)
{
    const auto shown = dialog.prepare();
    shown->printer()->setCopyCount(4);
    // Accepting reads the dialog printer's copy count into copies.
    dialog.conclude(*shown, QDialog::Accepted);
    EXPECT_EQ(dialog.copies, 4);
}

TEST_F(QtPrintDialogTest, WithoutPrinterDefaultTheChoiceIsNotPassedOn)
{
    dialog.printerDefault = false;
    printer.device().setCopyCount(1);
    const auto shown = dialog.prepare();
    // With printerDefault false the dialog works on a separate printer, so the 6 reaches copies
    // but the program's printer keeps 1.
    EXPECT_NE(shown->printer(), &printer.device());
    shown->printer()->setCopyCount(6);
    dialog.conclude(*shown, QDialog::Accepted);
    EXPECT_EQ(dialog.copies, 6);
    EXPECT_EQ(printer.device().copyCount(), 1);
}

} // namespace
