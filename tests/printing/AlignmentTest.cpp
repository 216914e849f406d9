// SPDX-License-Identifier: GPL-3.0-or-later
// The printers' offsets in a run, the alignment test sheet, and the preview of a run, on the
// recording printer: every text moves exactly by the offsets of the printer the dialog
// confirmed, the test sheet marks each field where the layout puts it, and the preview draws
// the very pages the run prints.
#include "CheckLayout.h"
#include "CheckRegister.h"
#include "CheckStyle.h"
#include "Checkbooks.h"
#include "DataFiles.h"
#include "DataTestSupport.h"
#include "PrintRun.h"
#include "PrinterOffsets.h"
#include "RecordingPrinter.h"
#include "RecordingSystemPrinters.h"
#include "Regional.h"
#include "ScriptedMessageBox.h"
#include "ScriptedPrintDialog.h"
#include "TableRows.h"
#include "TestSheet.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

using namespace Payquill;

namespace {

const QString Laser = QStringLiteral("Office_Laser");

class AlignmentTest : public ::testing::Test
{
protected:
    void enter(int count, const char *amount = nullptr)
    {
        for (int n = 1; n <= count; ++n) {
            CheckRecord r;
            r.checkNo = QString::number(100 + n);
            r.checkDate = QStringLiteral("1/1/2027");
            r.payTo = QStringLiteral("Payee %1").arg(n);
            r.amount = amount ? QString::fromLatin1(amount) : QString::number(n * 111.11);
            r.memo = QStringLiteral("Memo %1").arg(n);
            r.status = QStringLiteral("Printed");
            appendRegisterRecord(files, r);
        }
    }

    void saveOffsets(const std::map<QString, PrintOffset> &offsets)
    {
        PrinterOffsets all;
        for (const auto &[name, offset] : offsets)
            all.set(name, offset);
        writePrinterOffsets(files, all);
    }

    // A run on the printer named so, as the print dialog confirmed it.
    std::vector<RecordingPrinter::Document> runOn(const QString &printerName, qint16 entered,
        const QString &style, const QString &firstForm = QStringLiteral("3"),
        bool protectAmounts = false)
    {
        RecordingPrinter printer;
        printer.deviceName = printerName;
        dialog.confirm();
        PrintContext context { printer, dialog, messageBox, files, regional,
            checkbookFor(style, firstForm).withAmountsProtected(protectAmounts) };
        EXPECT_EQ(printChecks(context, entered).outcome, PrintOutcome::Printed);
        return printer.documents();
    }

    bool preview(qint16 entered, const QString &style, const QString &firstForm = "3",
        bool protectAmounts = false)
    {
        PreviewContext context { printers, messageBox, files, regional,
            checkbookFor(style, firstForm).withAmountsProtected(protectAmounts) };
        return previewChecks(context, entered);
    }

    std::map<QString, QByteArray> folderContents() const
    {
        std::map<QString, QByteArray> contents;
        const QDir dir(folder.path());
        for (const QString &name : dir.entryList(QDir::Files)) {
            QFile f(dir.filePath(name));
            contents[name] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("?");
        }
        return contents;
    }

    QTemporaryDir folder;
    DataFiles files { folder.path() };
    ScriptedPrintDialog dialog;
    ScriptedMessageBox messageBox;
    RecordingSystemPrinters printers;
    FixedRegional regional { QDate(2027, 3, 14) };
};

// Each text of the moved pages stands exactly by (dx, dy) from the same text of the unmoved.
void expectMovedBy(const std::vector<RecordingPrinter::Document> &unmoved,
    const std::vector<RecordingPrinter::Document> &moved, float dx, float dy)
{
    ASSERT_EQ(unmoved.size(), 1u);
    ASSERT_EQ(moved.size(), 1u);
    ASSERT_EQ(unmoved[0].pages.size(), moved[0].pages.size());
    for (size_t p = 0; p < moved[0].pages.size(); ++p) {
        const auto &a = unmoved[0].pages[p];
        const auto &b = moved[0].pages[p];
        ASSERT_EQ(a.size(), b.size()) << "page " << p + 1;
        for (size_t i = 0; i < a.size(); ++i) {
            SCOPED_TRACE(b[i].text.toStdString());
            EXPECT_EQ(b[i].text, a[i].text);
            EXPECT_FLOAT_EQ(b[i].x - a[i].x, dx);
            EXPECT_FLOAT_EQ(b[i].y - a[i].y, dy);
        }
    }
}

// A form style, by its name.
struct StyleRow
{
    const char *name;
    CheckStyle style;
};

class AlignmentStyle : public AlignmentTest, public ::testing::WithParamInterface<StyleRow>
{
protected:
    // The style as the checkbook's settings name it, which runs and previews are given.
    QString style() const { return checkStyleName(GetParam().style); }
};

TEST_P(AlignmentStyle, ARunMovesEveryTextByTheConfirmedPrintersOffsets)
{
    enter(3);
    const auto unmoved = runOn(Laser, 3, style());
    saveOffsets({ { Laser, { 10, -5 } }, { QStringLiteral("Other"), { -50, 50 } } });
    const auto moved = runOn(Laser, 3, style());
    expectMovedBy(unmoved, moved, 144, -72);
    // Another printer's offsets, or none, leave the print where it was.
    expectMovedBy(unmoved, runOn(QStringLiteral("Plain"), 3, style()), 0, 0);
    EXPECT_TRUE(messageBox.shown().empty());
}

TEST_P(AlignmentStyle, TheTestSheetMarksEveryFieldWhereTheLayoutPutsIt)
{
    RecordingPrinter printer;
    applyOffset(printer, { 10, -5 });
    printTestSheet(printer, regional, GetParam().style);
    const float dx = 144, dy = -72;

    ASSERT_EQ(printer.documents().size(), 1u);
    const auto &document = printer.documents()[0];
    EXPECT_TRUE(document.ended);
    ASSERT_EQ(document.pages.size(), 1u);
    const auto &texts = document.pages[0];
    const auto &strokes = document.strokes[0];
    const float lineHeight = printer.lineSpacing;

    const std::map<CheckField, QString> samples { { CheckField::Date, regional.todayShortDate() },
        { CheckField::Payee, TestSheet::Payee }, { CheckField::Amount, regional.currency(1234.56) },
        { CheckField::Memo, TestSheet::Memo }, { CheckField::AccountNo, TestSheet::AccountNo } };
    for (qint16 slot = 1; slot <= 3; ++slot) {
        for (const FieldAnchor &field : checkFields(GetParam().style, slot, lineHeight)) {
            SCOPED_TRACE(::testing::Message()
                << "slot " << slot << ", field " << static_cast<int>(field.field));
            const float x = field.x + dx, y = field.y + dy;
            const auto text = std::find_if(texts.begin(), texts.end(), [&](const auto &d) {
                const float edge
                    = field.edge == FieldAnchor::Left ? d.x : d.x + printer.textWidth(d.text);
                return edge == x && d.y == y;
            });
            ASSERT_NE(text, texts.end()) << "no text at the field";
            const auto sample = samples.find(field.field);
            if (sample != samples.end())
                EXPECT_EQ(text->text, sample->second);
            else
                EXPECT_TRUE(text->text.startsWith(u"One Thousand")) << text->text.toStdString();
            // A fine cross, its arms through the anchor.
            const auto crossed = [&](float x1, float y1, float x2, float y2) {
                return std::any_of(strokes.begin(), strokes.end(), [&](const auto &s) {
                    return s.x1 == x1 && s.y1 == y1 && s.x2 == x2 && s.y2 == y2;
                });
            };
            const float arm = TestSheet::CrossArm;
            EXPECT_TRUE(crossed(x - arm, y, x + arm, y)) << "no arm across";
            EXPECT_TRUE(crossed(x, y - arm, x, y + arm)) << "no arm down";
        }
    }
    // The three places outlined, moved as the print is.
    for (const CheckPlace &place : checkPlaces(GetParam().style)) {
        const float left = place.left + dx, top = place.top + dy;
        EXPECT_TRUE(std::any_of(strokes.begin(), strokes.end(), [&](const auto &s) {
            return s.x1 == left && s.y1 == top && s.x2 == left + place.width && s.y2 == top;
        })) << "a place is not outlined";
    }
    // The rulers: from the corner along the top and down the left edge, numbered by the inch.
    EXPECT_TRUE(std::any_of(strokes.begin(), strokes.end(), [&](const auto &s) {
        return s.x1 == dx && s.y1 == dy && s.x2 == dx + TestSheet::RulerLength && s.y2 == dy;
    }));
    EXPECT_TRUE(std::any_of(strokes.begin(), strokes.end(), [&](const auto &s) {
        return s.x1 == dx && s.y1 == dy && s.x2 == dx && s.y2 == dy + TestSheet::RulerHeight;
    }));
    for (const char *inch : { "1", "5", "8", "10" })
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
            [&](const auto &d) { return d.text == QLatin1String(inch) && d.fontSize == 7; }))
            << "no inch " << inch;
}

TEST_P(AlignmentStyle, ThePreviewDrawsThePagesTheRunPrints)
{
    // Five checks from a first sheet of two take two sheets: slots 1 and 2, then 1 to 3.
    enter(5);
    printers.defaultPrinter = Laser;
    saveOffsets({ { Laser, { 10, -5 } } });
    const auto before = folderContents();
    ASSERT_TRUE(preview(5, style(), QStringLiteral("2")));
    EXPECT_EQ(folderContents(), before) << "the preview changed a file";
    ASSERT_EQ(printers.previews().size(), 1u);
    const auto &shown = printers.previews()[0];
    // For a screen reader, what each page holds in words.
    EXPECT_EQ(printers.previewDescriptions(),
        QStringList { "Page 1: Check No. 101 to Payee 1 for $111.11. Check No. 102 to Payee 2 for "
                      "$222.22.\n"
                      "Page 2: Check No. 103 to Payee 3 for $333.33. Check No. 104 to Payee 4 for "
                      "$444.44. Check No. 105 to Payee 5 for $555.55." });

    const auto run = runOn(Laser, 5, style(), QStringLiteral("2"));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].ended);
    ASSERT_EQ(shown[0].pages.size(), 2u);
    ASSERT_EQ(run[0].pages.size(), 2u);
    for (size_t p = 0; p < 2; ++p) {
        const auto &a = run[0].pages[p];
        const auto &b = shown[0].pages[p];
        ASSERT_EQ(a.size(), b.size()) << "page " << p + 1;
        for (size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(b[i].text, a[i].text);
            EXPECT_EQ(b[i].x, a[i].x);
            EXPECT_EQ(b[i].y, a[i].y);
            EXPECT_EQ(b[i].fontName, a[i].fontName);
            EXPECT_EQ(b[i].fontSize, a[i].fontSize);
        }
        // The form's places, faint and where the paper has them, on every page; the run
        // prints no line at all.
        EXPECT_TRUE(run[0].strokes[p].empty());
        const auto &strokes = shown[0].strokes[p];
        ASSERT_EQ(strokes.size(), 12u);
        for (const auto &s : strokes)
            EXPECT_EQ(s.color, PreviewPlaceColor);
        const auto places = checkPlaces(GetParam().style);
        for (size_t i = 0; i < places.size(); ++i) {
            EXPECT_EQ(strokes[4 * i].x1, places[i].left);
            EXPECT_EQ(strokes[4 * i].y1, places[i].top);
        }
    }
}

// The texts of a protected page that differ from the unprotected page's: each must be the
// amount's figures with asterisks after the sign, or the words' last line with a space and
// asterisks after it. Gives back how many of each.
std::pair<int, int> protectedTexts(
    const RecordingPrinter::Page &plain, const RecordingPrinter::Page &guarded)
{
    int figures = 0;
    int words = 0;
    EXPECT_EQ(plain.size(), guarded.size()) << "protection added or took a line";
    for (size_t i = 0; i < std::min(plain.size(), guarded.size()); ++i) {
        const QString &a = plain[i].text;
        const QString &b = guarded[i].text;
        if (a == b)
            continue;
        if (a.startsWith(u'$')) {
            ++figures;
            EXPECT_TRUE(b.startsWith(QStringLiteral("$*")) && QString(b).remove(u'*') == a)
                << b.toStdString();
        } else {
            ++words;
            EXPECT_TRUE(b.startsWith(a.trimmed() + QStringLiteral(" *"))
                && b.mid(a.trimmed().size() + 1).count(u'*') == b.size() - a.trimmed().size() - 1)
                << b.toStdString();
        }
    }
    return { figures, words };
}

// A checkbook that protects its amounts prints them protected in every slot, and its preview
// and the test sheet show them the same way.
TEST_P(AlignmentStyle, ProtectedAmountsAreAlikeInTheRunThePreviewAndTheTestSheet)
{
    enter(3, "1234.56");
    const auto plain = runOn(Laser, 3, style());
    const auto guarded = runOn(Laser, 3, style(), QStringLiteral("3"), true);
    ASSERT_EQ(plain.size(), 1u);
    ASSERT_EQ(guarded.size(), 1u);
    ASSERT_EQ(guarded[0].pages.size(), 1u);
    EXPECT_EQ(protectedTexts(plain[0].pages[0], guarded[0].pages[0]), std::pair(3, 3));

    ASSERT_TRUE(preview(3, style(), QStringLiteral("3"), true));
    ASSERT_EQ(printers.previews().size(), 1u);
    const auto &shown = printers.previews()[0][0].pages[0];
    ASSERT_EQ(shown.size(), guarded[0].pages[0].size());
    for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].text, guarded[0].pages[0][i].text);
        EXPECT_EQ(shown[i].x, guarded[0].pages[0][i].x);
    }

    RecordingPrinter sheetPlain;
    printTestSheet(sheetPlain, regional, GetParam().style);
    RecordingPrinter sheetGuarded;
    printTestSheet(sheetGuarded, regional, GetParam().style, true);
    EXPECT_EQ(
        protectedTexts(sheetPlain.documents()[0].pages[0], sheetGuarded.documents()[0].pages[0]),
        std::pair(3, 3));
}

INSTANTIATE_TEST_SUITE_P(Styles, AlignmentStyle,
    ::testing::Values(StyleRow { "ThreeOnAPage", CheckStyle::ThreeOnAPage },
        StyleRow { "Wallet", CheckStyle::Wallet }),
    RowName());

TEST_F(AlignmentTest, ADamagedOffsetsFileIsToldAndTheRunPrintsWithoutOffsets)
{
    enter(1);
    const auto unmoved = runOn(Laser, 1, ThreeOnAPageStyle);
    QFile damaged(files.fullPath(PrinterOffsetsFileName));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("+0.10\t-0.05\n");
    damaged.close();
    messageBox.answer(MsgAnswer::Ok);
    expectMovedBy(unmoved, runOn(Laser, 1, ThreeOnAPageStyle), 0, 0);
    ASSERT_EQ(messageBox.shown().size(), 1u);
    EXPECT_TRUE(messageBox.shown()[0].text.contains(files.fullPath(PrinterOffsetsFileName)));
}

// Cancel on the damaged offsets stops the run before anything is on paper, and shows no preview;
// nothing in the folder changes, and no run is recorded.
TEST_F(AlignmentTest, CancelOnADamagedOffsetsFilePrintsNothingAndShowsNoPreview)
{
    enter(2);
    QFile damaged(files.fullPath(PrinterOffsetsFileName));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("+0.10\tdown\tOffice_Laser\n");
    damaged.close();
    const auto before = folderContents();
    const qsizetype open = openFileCount();

    messageBox.answer(MsgAnswer::Cancel);
    RecordingPrinter printer;
    printer.deviceName = Laser;
    dialog.confirm();
    PrintContext context { printer, dialog, messageBox, files, regional,
        checkbookFor(ThreeOnAPageStyle) };
    EXPECT_EQ(printChecks(context, 2).outcome, PrintOutcome::Cancelled);
    EXPECT_TRUE(printer.documents().empty());

    messageBox.answer(MsgAnswer::Cancel);
    EXPECT_TRUE(preview(2, ThreeOnAPageStyle));
    EXPECT_TRUE(printers.previews().empty());

    ASSERT_EQ(messageBox.shown().size(), 2u);
    for (const auto &shown : messageBox.shown()) {
        EXPECT_EQ(shown.buttons, MsgButtons::OkCancel);
        EXPECT_TRUE(shown.text.contains(files.fullPath(PrinterOffsetsFileName)))
            << shown.text.toStdString();
        EXPECT_TRUE(shown.text.contains(u"Cancel")) << shown.text.toStdString();
    }
    EXPECT_EQ(folderContents(), before);
    EXPECT_EQ(openFileCount(), open) << "the run left a file open";
}

TEST_F(AlignmentTest, ACancelledRunReadsNoOffsets)
{
    enter(1);
    QDir(folder.path()).mkdir(PrinterOffsetsFileName); // would be told if it were read
    RecordingPrinter printer;
    dialog.cancel();
    PrintContext context { printer, dialog, messageBox, files, regional,
        checkbookFor(ThreeOnAPageStyle) };
    EXPECT_EQ(printChecks(context, 1).outcome, PrintOutcome::Cancelled);
    EXPECT_TRUE(messageBox.shown().empty());
}

TEST_F(AlignmentTest, APreviewWithoutAWholeCheckShowsNothing)
{
    QFile part(files.fullPath(RegisterFileName));
    ASSERT_TRUE(part.open(QIODevice::WriteOnly));
    part.write(QByteArray(100, 'x')); // less than one record
    part.close();
    const auto before = folderContents();
    EXPECT_FALSE(preview(1, ThreeOnAPageStyle));
    EXPECT_TRUE(printers.previews().empty());
    EXPECT_EQ(folderContents(), before);
}

TEST_F(AlignmentTest, APreviewOfARunThatCouldNotPrintFailsBeforeShowing)
{
    enter(1);
    enter(1, "twelve");
    try {
        preview(2, ThreeOnAPageStyle);
        ADD_FAILURE() << "no failure";
    } catch (const NumberedError &e) {
        EXPECT_TRUE(e.text().contains(u"Check No. 101")) << e.text().toStdString();
    }
    EXPECT_TRUE(printers.previews().empty());
}

} // namespace
