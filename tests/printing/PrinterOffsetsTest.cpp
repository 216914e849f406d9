// SPDX-License-Identifier: GPL-3.0-or-later
// The printers' offsets file: what is saved reads back the same, a damaged or unreadable file
// gives offsets 0 and one message naming it, and a folder that cannot be written keeps the old
// file.
#include "PrinterOffsets.h"
#include "DataTestSupport.h"
#include "Printer.h"
#include "RecordingPrinter.h"
#include "TableRows.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace Payquill;

namespace {

class PrinterOffsetsTest : public DataFolderTest
{
protected:
    // offsetsPath joins PrinterOffsetsFileName onto the test's data folder through path.
    QString offsetsPath() const { return path(PrinterOffsetsFileName); }
};

TEST_F(PrinterOffsetsTest, WhatIsSavedReadsBackTheSameOwnerOnly)
{
    PrinterOffsets saved;
    // Offsets are in hundredths of an inch: {10, -5} is written as +0.10 and -0.05, each with a
    // sign and two decimals.
    saved.set(QStringLiteral("Office_Laser"), { 10, -5 });
    saved.set(QStringLiteral("Home/duplex"), { -100, 100 });
    saved.set(PdfFilePrinterName, { 1, 0 });
    saved.set(QStringLiteral("Zürich_Büro"), { 0, -1 });
    saved.set(QStringLiteral("Unmoved"), { 0, 0 }); // nothing to keep for it
    writePrinterOffsets(files, saved);

    // The expected lines come in name order rather than the order they were set, the two offsets
    // sit tab-separated before the name, Unmoved is left out, and the name is stored as UTF-8.
    EXPECT_EQ(readBytes(offsetsPath()),
        QByteArray("-1.00\t+1.00\tHome/duplex\n"
                   "+0.10\t-0.05\tOffice_Laser\n"
                   "+0.01\t+0.00\tPrint to File (PDF)\n"
                   "+0.00\t-0.01\tZ\xc3\xbcrich_B\xc3\xbcro\n"));
    // 0600 lets only the owner read and write the file.
    EXPECT_EQ(permissionBits(offsetsPath()), 0600u);

    const LoadedOffsets loaded = readPrinterOffsets(files);
    EXPECT_TRUE(loaded.problem.isEmpty()) << loaded.problem.toStdString();
    EXPECT_EQ(loaded.offsets.all(), saved.all());
    EXPECT_EQ(loaded.offsets.of(QStringLiteral("Office_Laser")), (PrintOffset { 10, -5 }));
    EXPECT_EQ(loaded.offsets.of(QStringLiteral("Unmoved")), (PrintOffset {}));
    EXPECT_EQ(loaded.offsets.of(QStringLiteral("office_laser")), (PrintOffset {}))
        << "printer names are told apart by case";
}

TEST_F(PrinterOffsetsTest, AMissingFileIsNoOffsetsAndNoMessage)
{
    // A missing file is not a problem, unlike the unreadable file tested further down.
    const LoadedOffsets loaded = readPrinterOffsets(files);
    EXPECT_TRUE(loaded.problem.isEmpty());
    EXPECT_TRUE(loaded.offsets.all().isEmpty());
    EXPECT_TRUE(filesInFolder().isEmpty()) << "reading creates nothing";
}

// Lines as people type them still read: CR LF line ends, signs left out, and a last line
// without its line end, as many editors save a file.
TEST_F(PrinterOffsetsTest, LinesAsPeopleTypeThemStillRead)
{
    // Each case holds the same two lines, A at 0.25, -0.50 and B C at -0.07, 1.00, so the expected
    // offsets 25, -50 and -7, 100 do not change between cases; the B line also leaves out the plus
    // sign.
    const struct
    {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        { "CR LF and LF", "0.25\t-0.50\tA\r\n-0.07\t1.00\tB C\n" },
        { "no line end after the last line", "0.25\t-0.50\tA\n-0.07\t1.00\tB C" },
        { "CR alone after the last line", "0.25\t-0.50\tA\n-0.07\t1.00\tB C\r" },
    };
    // Each case overwrites the file, so nothing carries over from one case to the next.
    for (const auto &c : cases) {
        writeBytes(offsetsPath(), c.bytes);
        const LoadedOffsets loaded = readPrinterOffsets(files);
        EXPECT_TRUE(loaded.problem.isEmpty()) << c.name << ": " << loaded.problem.toStdString();
        EXPECT_EQ(loaded.offsets.of(QStringLiteral("A")), (PrintOffset { 25, -50 })) << c.name;
        EXPECT_EQ(loaded.offsets.of(QStringLiteral("B C")), (PrintOffset { -7, 100 })) << c.name;
    }
}

struct DamagedCase
{
    const char *name;
    QByteArray bytes;
    // line is the 1-based number of the first bad line, which the message must name.
    int line;
};

class PrinterOffsetsDamaged : public PrinterOffsetsTest,
                              public ::testing::WithParamInterface<DamagedCase>
{
};

TEST_P(PrinterOffsetsDamaged, GiveOffsetsZeroAndOneMessageNamingTheFile)
{
    writeBytes(offsetsPath(), GetParam().bytes);
    // A second file in the folder checks that reading a damaged offsets file leaves the other data
    // untouched.
    writeBytes(path(QStringLiteral("Payquill.txt")), "\"Bank\"\r\n");
    const LoadedOffsets loaded = readPrinterOffsets(files);
    // One bad line drops every offset, including the good first line in the two-line cases.
    EXPECT_TRUE(loaded.offsets.all().isEmpty());
    EXPECT_EQ(loaded.offsets.of(QStringLiteral("Good")), (PrintOffset {}));
    EXPECT_TRUE(loaded.problem.contains(offsetsPath())) << loaded.problem.toStdString();
    EXPECT_TRUE(loaded.problem.contains(QStringLiteral("line %1").arg(GetParam().line)))
        << loaded.problem.toStdString();
    // Nothing else is lost, and the damaged file stays for the user to see.
    EXPECT_EQ(readBytes(offsetsPath()), GetParam().bytes);
    EXPECT_EQ(readBytes(path(QStringLiteral("Payquill.txt"))), "\"Bank\"\r\n");
}

INSTANTIATE_TEST_SUITE_P(Cases, PrinterOffsetsDamaged,
    ::testing::Values(DamagedCase { "NoTabs", "+0.10 -0.05 Good\n", 1 },
        DamagedCase { "OneTab", "+0.10\tGood\n", 1 },
        DamagedCase { "OneDecimal", "+0.1\t-0.05\tGood\n", 1 },
        DamagedCase { "PastAnInch", "+0.10\t-1.01\tGood\n", 1 },
        DamagedCase { "Letters", "+0.10\tdown\tGood\n", 1 },
        DamagedCase { "NoName", "+0.10\t-0.05\t\n", 1 },
        DamagedCase { "ControlCharacter", "+0.10\t-0.05\tGo\x01od\n", 1 },
        DamagedCase { "NotUtf8", "+0.10\t-0.05\tGo\xffod\n", 1 },
        DamagedCase { "TwiceTheSamePrinter", "+0.10\t-0.05\tGood\n+0.01\t+0.01\tGood\n", 2 },
        DamagedCase { "CutShort", "+0.10\t-0.05\tGood\n+0.01\t+0.0", 2 },
        DamagedCase { "EmptyLine", "+0.10\t-0.05\tGood\n\n", 2 }),
    RowName());

TEST_F(PrinterOffsetsTest, AFileThatCannotBeReadGivesOffsetsZeroAndAMessage)
{
    // Opening fails here rather than parsing, and the message must still name the path.
    QDir(dir.path()).mkdir(PrinterOffsetsFileName); // not a file at all
    const LoadedOffsets loaded = readPrinterOffsets(files);
    EXPECT_TRUE(loaded.offsets.all().isEmpty());
    EXPECT_TRUE(loaded.problem.contains(offsetsPath())) << loaded.problem.toStdString();
}

TEST_F(PrinterOffsetsTest, AFolderThatCannotBeWrittenKeepsTheOldOffsets)
{
    PrinterOffsets old;
    old.set(QStringLiteral("Office_Laser"), { 10, -5 });
    writePrinterOffsets(files, old);
    const QByteArray before = readBytes(offsetsPath());
    makeReadOnly({ PrinterOffsetsFileName });

    PrinterOffsets changed;
    changed.set(QStringLiteral("Office_Laser"), { -20, 30 });
    const std::optional<ErrorNumber> error
        = errorInChild({ .readOnlyFolder = true }, [&] { writePrinterOffsets(files, changed); });
    ASSERT_TRUE(error.has_value()) << "the save reported no failure";
    // The bytes and the loaded offsets both still match the first save.
    EXPECT_EQ(readBytes(offsetsPath()), before);
    EXPECT_EQ(readPrinterOffsets(files).offsets.of(QStringLiteral("Office_Laser")),
        (PrintOffset { 10, -5 }));
    EXPECT_EQ(filesInFolder(), QStringList { PrinterOffsetsFileName }) << "nothing half-written";
}

TEST(PrinterOffsets, RefusesWhatTheFileCouldNotHold)
{
    PrinterOffsets offsets;
    // Each refused set throws InvalidCall: an empty name, a tab or line end in the name, or a part
    // past 100 hundredths, none of which the file could write and read back.
    EXPECT_EQ(errorOf([&] { offsets.set(QString(), { 1, 1 }); }), ErrorNumber::InvalidCall);
    EXPECT_EQ(errorOf([&] {
        offsets.set(QStringLiteral("A\tB"), { 1, 1 });
    }),
        ErrorNumber::InvalidCall);
    EXPECT_EQ(errorOf([&] {
        offsets.set(QStringLiteral("A\nB"), { 1, 1 });
    }),
        ErrorNumber::InvalidCall);
    EXPECT_EQ(errorOf([&] {
        offsets.set(QStringLiteral("A"), { 101, 0 });
    }),
        ErrorNumber::InvalidCall);
    EXPECT_EQ(errorOf([&] {
        offsets.set(QStringLiteral("A"), { 0, -101 });
    }),
        ErrorNumber::InvalidCall);
    // The refused calls store nothing.
    EXPECT_TRUE(offsets.all().isEmpty());
}

TEST(PrinterOffsets, MoveEveryTextAndLineBySoManyTwips)
{
    RecordingPrinter printer;
    // One hundredth of an inch is 14.4 twips, so 10 gives 144 and -5 gives -72.
    applyOffset(printer, { 10, -5 });
    EXPECT_EQ(printer.offsetX, 144.0f);
    EXPECT_EQ(printer.offsetY, -72.0f);
    printer.currentX = 1000;
    printer.currentY = 2000;
    printer.print(QStringLiteral("Text"), false);
    printer.line(10, 20, 30, 40);
    // The layout's own position is not moved, only what reaches the paper.
    EXPECT_EQ(printer.currentX, 1000.0f + 4 * printer.charWidth);
    EXPECT_EQ(printer.currentY, 2000.0f);
    ASSERT_EQ(printer.draws().size(), 1u);
    // The text lands at 1000 + 144 = 1144 and 2000 - 72 = 1928.
    EXPECT_EQ(printer.draws()[0].x, 1144.0f);
    EXPECT_EQ(printer.draws()[0].y, 1928.0f);
    const auto &stroke = printer.documents()[0].strokes[0][0];
    // The line from 10,20 to 30,40 moves by the same 144 and -72, ending up at 154,-52 and
    // 174,-32.
    EXPECT_EQ(std::vector<float>({ stroke.x1, stroke.y1, stroke.x2, stroke.y2 }),
        std::vector<float>({ 154, -52, 174, -32 }));
}

} // namespace
