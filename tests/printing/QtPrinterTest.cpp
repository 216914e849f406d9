// SPDX-License-Identifier: GPL-3.0-or-later
#include "QtPrinter.h"
#include "NumberedError.h"
#include "PrintSetup.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Payquill;

namespace {

// Each test gets a fresh temporary folder and a printer aimed at out.pdf inside it, set to
// portrait. Members are destroyed in reverse order, so the printer goes before the folder it
// writes into.
class QtPrinterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // An ASSERT in SetUp stops the test before any printing when the temporary folder could
        // not be made.
        ASSERT_TRUE(folder.isValid());
        // Printing to a PDF file lets these tests run with no printer installed. The file only
        // appears once a document has been printed and ended, as AnEmptyDocumentWritesNothing
        // shows.
        printer.printToPdf(folder.filePath(QStringLiteral("out.pdf")));
        setupPrinter(printer, QStringLiteral("Portrait"));
    }
    QTemporaryDir folder;
    QtPrinter printer;
};

// Pieces printed without a line end must join up, so a width is the sum of its parts.
TEST_F(QtPrinterTest, WidthsAddUpAndGrowWithTheFontSize)
{
    const float part = printer.textWidth(QStringLiteral("Pay to"));
    const float whole = printer.textWidth(QStringLiteral("Pay toPay to"));
    EXPECT_NEAR(whole, 2 * part, 0.01);
    EXPECT_GT(part, 0);

    // At double the default size, the same text must measure twice as wide, within 1% of the
    // smaller width.
    printer.fontSize = 20;
    EXPECT_NEAR(printer.textWidth(QStringLiteral("Pay to")), 2 * part, part * 0.01);
}

// A text measured again, after other fonts and another document, measures the same to the last
// bit: the layout right-aligns with these widths.
TEST_F(QtPrinterTest, AWidthMeasuresTheSameAgainInItsFont)
{
    const QString text = QStringLiteral("Northside Hardware");
    const float first = printer.textWidth(text);
    printer.fontSize = 20;
    const float larger = printer.textWidth(text);
    EXPECT_NEAR(larger, 2 * first, first * 0.01);
    printer.fontSize = 10;
    // Exact equality, not a tolerance: a right-aligned column would shift if a width drifted
    // between measurements.
    EXPECT_EQ(printer.textWidth(text), first);
    printer.print(text);
    printer.endDoc();
    // A second document on the same printer must measure as the first did.
    printer.printToPdf(folder.filePath(QStringLiteral("again.pdf")));
    EXPECT_EQ(printer.textWidth(text), first);
    // A trailing space is measured, not trimmed.
    EXPECT_GT(printer.textWidth(text + u' '), first);
}

TEST_F(QtPrinterTest, PrintMovesByTheTextWidthOrToTheNextLine)
{
    // Positions are in twips, the unit of the 200-twip figure below.
    printer.currentX = 1000;
    printer.currentY = 2000;
    // Passing false keeps the position on the same line, so currentX advances by exactly the
    // text's width.
    printer.print(QStringLiteral("Amount"), false);
    EXPECT_FLOAT_EQ(printer.currentX, 1000 + printer.textWidth(QStringLiteral("Amount")));
    EXPECT_EQ(printer.currentY, 2000);

    printer.print(QStringLiteral("Memo"));
    // A print that ends the line returns to the left edge and moves down by one line height.
    EXPECT_EQ(printer.currentX, 0);
    const float line = printer.currentY - 2000;
    // A 10-point font is 200 twips high; its lines are a little more apart.
    EXPECT_GT(line, 200);
    EXPECT_LT(line, 300);

    printer.fontSize = 20;
    const float before = printer.currentY;
    // A print with no text only moves down a line. At 20 points that line is twice the 10-point
    // line, within 2%.
    printer.print();
    EXPECT_NEAR(printer.currentY - before, 2 * line, line * 0.02);
    printer.endDoc();
}

TEST_F(QtPrinterTest, AnEmptyDocumentWritesNothing)
{
    printer.endDoc();
    // No page was drawn, so ending the document leaves no file behind.
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("out.pdf"))));
}

TEST_F(QtPrinterTest, APrinterThatCannotStartIsAPrinterErrorAndLaterDocumentsStillPrint)
{
    // The error comes at the first print, when the document is started, not when the path is set.
    printer.printToPdf(folder.filePath(QStringLiteral("missing/folder/out.pdf")));
    try {
        printer.print(QStringLiteral("Payee"));
        // This is reached only if the print did not throw.
        FAIL() << "no error raised";
    } catch (const NumberedError &e) {
        EXPECT_EQ(e.number(), ErrorNumber::PrinterError);
    }
    printer.endDoc(); // no document is open: nothing to end

    // The same printer object is reused after the failure, with a path that exists.
    const QString good = folder.filePath(QStringLiteral("good.pdf"));
    printer.printToPdf(good);
    printer.print(QStringLiteral("Payee"));
    printer.endDoc();
    EXPECT_TRUE(QFile::exists(good));
}

TEST_F(QtPrinterTest, ADocumentLeftOpenIsNotPrinted)
{
    const QString path = folder.filePath(QStringLiteral("open.pdf"));
    {
        // A separate printer is destroyed at the closing brace without endDoc.
        QtPrinter open;
        open.printToPdf(path);
        open.print(QStringLiteral("Half a run"));
    }
    // The test passes whether no file exists or an empty one is left.
    EXPECT_FALSE(QFile::exists(path) && QFile(path).size() > 0);
}

TEST_F(QtPrinterTest, NewPageStartsAtTheTopLeft)
{
    printer.currentX = 500;
    printer.currentY = 700;
    printer.print(QStringLiteral("First"));
    // newPage resets both coordinates, whatever they were before.
    printer.newPage();
    EXPECT_EQ(printer.currentX, 0);
    EXPECT_EQ(printer.currentY, 0);
    printer.endDoc();
}

TEST_F(QtPrinterTest, EachDocumentIsOneCopyOnTheCheckPaper)
{
    // Copy count, paper size and orientation are changed on the device before printing. Printing
    // and endDoc must put back one copy, Letter and portrait.
    printer.device().setCopyCount(4);
    printer.device().setPageSize(QPageSize(QPageSize::A4));
    printer.device().setPageOrientation(QPageLayout::Landscape);
    printer.print(QStringLiteral("Payee"));
    printer.endDoc();
    EXPECT_EQ(printer.device().copyCount(), 1);
    EXPECT_EQ(printer.device().pageLayout().pageSize().id(), QPageSize::Letter);
    EXPECT_EQ(printer.device().pageLayout().orientation(), QPageLayout::Portrait);
}

} // namespace
