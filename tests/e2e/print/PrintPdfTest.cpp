// SPDX-License-Identifier: GPL-3.0-or-later
// Checks printed through QPrinter into a PDF file and read back with poppler: every text must
// be where the layout puts it on the paper, within 0.02 inch.
#include "CheckJournal.h"
#include "CheckLayout.h"
#include "CheckRegister.h"
#include "CheckStyle.h"
#include "Checkbooks.h"
#include "DataFiles.h"
#include "PdfLayout.h"
#include "PrintRun.h"
#include "PrintRunFinish.h"
#include "PrintRunRecord.h"
#include "PrintSetup.h"
#include "PrinterOffsets.h"
#include "QtPrinter.h"
#include "Regional.h"
#include "ScriptedMessageBox.h"
#include "ScriptedPrintDialog.h"
#include "SettingsFile.h"
#include "SystemPrinters.h"
#include "TableRows.h"
#include "TestSheet.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <map>
#include <vector>

using namespace Payquill;

namespace {

// Tolerance is the allowance between a read-back word and the anchor the layout gives it. Exact is
// the allowance when two PDFs are compared word by word, where the same drawing must land on the
// same spot.
constexpr double Tolerance = 0.02; // inch
constexpr double Exact = 0.005; // inch
const QString ThreeOnAPage = QStringLiteral("Deluxe 3-On-A-Page");
const QString Wallet = QStringLiteral("Deluxe Wallet-Size");

// One check as typed into the register. printedAmount is how its figures must read on paper, for
// example "250" is printed as "$250.00" and "75.5" as "$75.50".
struct Entered
{
    QString payee;
    QString amount;
    QString printedAmount;
    QString memo;
};

// Each payee has a different first word. The sheet and journal tests count these first words to
// tell which checks stand on a page.
const std::vector<Entered> Checks {
    { "Alpha Plumbing", "1234.56", "$1,234.56", "Pipes and valves" },
    // Long enough in words to take a second line in the box.
    { "Bravo Bakery", "987654.32", "$987,654.32", "Bread for May" },
    { "Charlie Fuel", "19.99", "$19.99", "Heating oil" },
    { "Delta Dental", "250", "$250.00", "Cleaning" },
    { "Echo Electric", "75.5", "$75.50", "Wiring" },
};

// Each test gets a fresh temporary folder holding both the data files and the PDF output, and a
// real QtPrinter.
class PrintPdf : public ::testing::Test
{
protected:
    // If the temporary folder could not be made, the test stops here, before any data file is
    // written under an invalid path.
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    // Writes the first count entries of Checks as register records numbered from 101, all dated
    // 1/2/2027. count must be at most five, the size of Checks.
    void enter(int count)
    {
        for (int i = 0; i < count; ++i) {
            const Entered &e = Checks[size_t(i)];
            CheckRecord r;
            r.checkNo = QString::number(101 + i);
            r.checkDate = QStringLiteral("1/2/2027");
            r.payTo = e.payee;
            r.amount = e.amount;
            r.memo = e.memo;
            r.status = QStringLiteral("Printed");
            appendRegisterRecord(files, r);
        }
    }

    // Scripts the dialog so that confirming it aims the printer at pdfPath() with margins of 0.25
    // inch left, 0.4 top, 0.3 right and 0.5 bottom, then runs the print. The tests later assert
    // the 0.25 and 0.4 as the printable corner.
    PrintOutcome print(
        qint16 entered, const QString &style, const QString &firstForm, bool protectAmounts = false)
    {
        // The user's choice in the dialog: this file, on paper with its own margins.
        dialog.confirm(1, [this] {
            printer.printToPdf(pdfPath());
            printer.device().setPageMargins(QMarginsF(0.25, 0.4, 0.3, 0.5), QPageLayout::Inch);
        });
        return run(entered, style, firstForm, protectAmounts);
    }

    // Unlike print(), this does not script the dialog, so the caller must have done so. Only the
    // outcome of printChecks is kept.
    PrintOutcome run(
        qint16 entered, const QString &style, const QString &firstForm, bool protectAmounts = false)
    {
        PrintContext context { printer, dialog, messageBox, files, regional,
            checkbookFor(style, firstForm).withAmountsProtected(protectAmounts) };
        return printChecks(context, entered).outcome;
    }

    // Every print writes to this same name, so a test comparing two runs renames the first file
    // before printing again.
    QString pdfPath() const { return folder.filePath(QStringLiteral("checks.pdf")); }

    // Expected texts for the check at index i. The date is the fixed regional day, 3/14/2027, not
    // the register's 1/2/2027. The amount is the printed form and the account is "0042-77".
    PrintedTexts textsOf(int i) const
    {
        const Entered &e = Checks[size_t(i)];
        return { QStringLiteral("3/14/2027"), e.payee, e.printedAmount, e.memo,
            QStringLiteral("0042-77") };
    }

    // Members are built in declaration order, so folder must stay above files, which reads
    // folder.path() when it is built.
    QTemporaryDir folder;
    DataFiles files { folder.path() };
    QtPrinter printer;
    ScriptedPrintDialog dialog;
    ScriptedMessageBox messageBox;
    // A fixed day makes the printed date known in advance, so textsOf and the journal test can
    // expect it exactly.
    FixedRegional regional { QDate(2027, 3, 14) };
};

// A form style, by its name.
struct StyleRow
{
    const char *name;
    CheckStyle style;
};

class PrintPdfStyle : public PrintPdf, public ::testing::WithParamInterface<StyleRow>
{
};

TEST_P(PrintPdfStyle, EveryTextIsWhereTheLayoutPutsIt)
{
    enter(3);
    // First form "3" starts a full sheet, so slot n holds the check at index n-1, all on one page.
    ASSERT_EQ(
        print(3, checkStyleName(GetParam().style), QStringLiteral("3")), PrintOutcome::Printed);

    // The painter's origin is the printable area's corner, inside the margins chosen above.
    const QRectF printable = printer.device().pageLayout().paintRect(QPageLayout::Inch);
    // If the margins had not taken, every position below would be compared against the wrong
    // corner.
    ASSERT_DOUBLE_EQ(printable.left(), 0.25);
    ASSERT_DOUBLE_EQ(printable.top(), 0.4);
    // The printer reports line spacing in 1440ths of an inch. Dividing by 1440 gives inches, the
    // unit of the placements and the PDF words.
    const double lineSpacing = printer.lineSpacing() / 1440;

    const PdfPages pdf = readPdf(pdfPath());
    ASSERT_TRUE(pdf.error.isEmpty()) << pdf.error.toStdString();
    ASSERT_EQ(pdf.pages.size(), 1u) << "three checks from a full sheet take one page";
    const auto &page = pdf.pages[0];

    for (int slot = 1; slot <= 3; ++slot) {
        SCOPED_TRACE(::testing::Message() << "slot " << slot);
        const auto placements
            = checkPlacements(GetParam().style, slot, textsOf(slot - 1), lineSpacing);
        for (const std::string &problem :
            misplaced(page, placements, printable.left(), printable.top(), Tolerance))
            ADD_FAILURE() << problem;

        const WordsBox box = wordsBox(GetParam().style, slot);
        // The lines come back relative to the printable corner, like box, so their right edge is
        // compared with the box alone.
        const auto lines
            = wordsLines(page, box, printable.left(), printable.top(), lineSpacing, Tolerance);
        // Slot 2 holds Bravo Bakery's 987654.32, whose words need two lines. The other slots need
        // at least one.
        ASSERT_GE(lines.size(), slot == 2 ? 2u : 1u) << "the amount in words is missing";
        // A line must end 20 twips inside the box's right edge, allowing Tolerance. With box.left
        // 1.0 and width 5.0, the limit is 1.0 + 5.0 - 0.0139 + 0.02, which is about 6.006 inch.
        for (const WordsLine &line : lines)
            EXPECT_LE(line.right, box.left + box.width - 20.0 / 1440 + Tolerance)
                << "a line of words leaves its box";
    }
}

// Printed protected and unprotected, read back: every word of the unprotected page stands on
// the protected one, unmoved, but the figures, which read "$", asterisks, then the figures, and
// end where they ended (within 0.02 in); the only words added are runs of asterisks after each
// check's last line of words, inside the words' box. Unprotected, no asterisk is printed.
TEST_P(PrintPdfStyle, ProtectedAmountsEndWhereTheyEndedAndStayInTheirBoxes)
{
    enter(3);
    const QString style = checkStyleName(GetParam().style);
    ASSERT_EQ(print(3, style, QStringLiteral("3")), PrintOutcome::Printed);
    const QString plainPath = folder.filePath(QStringLiteral("plain.pdf"));
    // Renaming keeps the unprotected output, because the second print writes to the same path.
    ASSERT_TRUE(QFile::rename(pdfPath(), plainPath));
    ASSERT_EQ(print(3, style, QStringLiteral("3"), true), PrintOutcome::Printed);
    const QRectF printable = printer.device().pageLayout().paintRect(QPageLayout::Inch);
    const double lineSpacing = printer.lineSpacing() / 1440;

    const PdfPages plain = readPdf(plainPath);
    const PdfPages guarded = readPdf(pdfPath());
    ASSERT_TRUE(plain.error.isEmpty() && guarded.error.isEmpty());
    ASSERT_EQ(plain.pages.size(), 1u);
    ASSERT_EQ(guarded.pages.size(), 1u);
    for (const PdfWord &w : plain.pages[0])
        EXPECT_FALSE(w.text.contains(u'*')) << w.text.toStdString();

    // added starts as every protected word. Each unprotected word found in it with the same text
    // and position within Exact is erased, so a repeated word matches only once. Unprotected words
    // with no match go to changed. What remains in added is only what protection put on the page.
    std::vector<PdfWord> added = guarded.pages[0];
    std::vector<PdfWord> changed;
    for (const PdfWord &w : plain.pages[0]) {
        const auto same = std::find_if(added.begin(), added.end(), [&](const PdfWord &g) {
            return g.text == w.text && std::abs(g.left - w.left) < Exact
                && std::abs(g.top - w.top) < Exact;
        });
        if (same == added.end())
            changed.push_back(w);
        else
            added.erase(same);
    }
    // The words lines keep their text because their asterisks come as separate words after them.
    // So only the figures differ.
    ASSERT_EQ(changed.size(), 3u) << "only the three amounts change";
    // The pattern is "$", one or more asterisks, then the figures. For "$***1,234.56" it captures
    // "1,234.56", and "$" plus that capture equals the unprotected "$1,234.56".
    static const QRegularExpression figures(QStringLiteral("^\\$\\*+([0-9,.]+)$"));
    for (int slot = 1; slot <= 3; ++slot) {
        SCOPED_TRACE(::testing::Message() << "slot " << slot);
        const QString amount = textsOf(slot - 1).amount;
        const auto was = std::find_if(
            changed.begin(), changed.end(), [&](const PdfWord &w) { return w.text == amount; });
        ASSERT_NE(was, changed.end());
        const auto now = std::find_if(added.begin(), added.end(), [&](const PdfWord &w) {
            const auto match = figures.match(w.text);
            return match.hasMatch() && u'$' + match.captured(1) == amount;
        });
        ASSERT_NE(now, added.end()) << "no protected " << amount.toStdString();
        // The protected figures must end where the plain ones ended, so the asterisks grow
        // leftward from the sign's side.
        EXPECT_NEAR(now->right, was->right, Tolerance);
        EXPECT_NEAR(now->top, was->top, Exact);
        EXPECT_GE(now->left, printable.left() + 6.0 - Tolerance) << "past the amount's box";
        added.erase(now);

        const WordsBox box = wordsBox(GetParam().style, slot);
        const auto lines = wordsLines(
            plain.pages[0], box, printable.left(), printable.top(), lineSpacing, Tolerance);
        ASSERT_FALSE(lines.empty());
        // The lines are relative to the printable corner while PDF words are not, so the corner is
        // added. The asterisks must sit on the last words line and start after its end.
        const auto stars = std::find_if(added.begin(), added.end(), [&](const PdfWord &w) {
            return std::abs(w.top - (printable.top() + lines.back().top)) < Tolerance
                && w.left > printable.left() + lines.back().right;
        });
        ASSERT_NE(stars, added.end()) << "no asterisks after the words";
        // The text must be all asterisks: it is compared with a string of the same length made
        // only of '*'.
        EXPECT_EQ(stars->text, QString(stars->text.size(), u'*'));
        EXPECT_LE(stars->right, printable.left() + box.left + box.width - 20.0 / 1440 + Tolerance)
            << "the asterisks leave the words' box";
        added.erase(stars);
    }
    // Any word still in added was matched by none of the expected changes.
    for (const PdfWord &w : added)
        ADD_FAILURE() << "\"" << w.text.toStdString() << "\" was added";
}

INSTANTIATE_TEST_SUITE_P(Styles, PrintPdfStyle,
    ::testing::Values(StyleRow { "ThreeOnAPage", CheckStyle::ThreeOnAPage },
        StyleRow { "Wallet", CheckStyle::Wallet }),
    RowName());

// pageSlots lists, page by page, the slots the checks take. The check index runs on across pages,
// so the second page continues with the next entered check.
struct SheetCase
{
    const char *name;
    int checks;
    QString firstForm;
    std::vector<std::vector<int>> pageSlots; // of each page, check after check
};

class PrintPdfSheets : public PrintPdf, public ::testing::WithParamInterface<SheetCase>
{
};

TEST_P(PrintPdfSheets, ChecksGoOnTheirSheetsWithoutAnEmptyPage)
{
    // FiveFromTwo traces as: first form "2" puts checks 1 and 2 in slots 1 and 2 of page 1, and
    // checks 3 to 5 fill page 2.
    const SheetCase &c = GetParam();
    enter(c.checks);
    ASSERT_EQ(print(qint16(c.checks), ThreeOnAPage, c.firstForm), PrintOutcome::Printed);
    const QRectF printable = printer.device().pageLayout().paintRect(QPageLayout::Inch);

    const PdfPages pdf = readPdf(pdfPath());
    ASSERT_TRUE(pdf.error.isEmpty()) << pdf.error.toStdString();
    ASSERT_EQ(pdf.pages.size(), c.pageSlots.size());
    int check = 0;
    for (size_t p = 0; p < c.pageSlots.size(); ++p) {
        std::vector<Placement> payees;
        for (int slot : c.pageSlots[p])
            payees.push_back(
                checkPlacements(CheckStyle::ThreeOnAPage, slot, textsOf(check++), 0)[1]);
        for (const std::string &problem :
            misplaced(pdf.pages[p], payees, printable.left(), printable.top(), Tolerance))
            ADD_FAILURE() << "page " << p + 1 << ": " << problem;
        // Counts words equal to any payee's first word. For page 1 of FiveFromTwo only "Alpha" and
        // "Bravo" may appear, giving 2. A check drawn on the wrong page raises the count.
        size_t payeeWords = 0;
        for (const PdfWord &w : pdf.pages[p])
            payeeWords += std::count_if(Checks.begin(), Checks.end(),
                [&](const Entered &e) { return w.text == e.payee.section(u' ', 0, 0); });
        EXPECT_EQ(payeeWords, c.pageSlots[p].size()) << "page " << p + 1 << " holds other checks";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PrintPdfSheets,
    ::testing::Values(SheetCase { "FiveFromTwo", 5, "2", { { 1, 2 }, { 1, 2, 3 } } },
        SheetCase { "ThreeFromThree", 3, "3", { { 1, 2, 3 } } },
        SheetCase { "FourFromThree", 4, "3", { { 1, 2, 3 }, { 1 } } }),
    RowName());

// steps are printed in order. pages is how many pages the PDF must hold after endDoc.
struct PagesCase
{
    const char *name;
    std::vector<const char *> steps; // a text to print, or "NewPage"
    size_t pages;
};

class PrinterPages : public ::testing::TestWithParam<PagesCase>
{
};

// On paper as in the recording printer: endDoc right after newPage ejects no blank sheet, two
// NewPages in a row leave one.
TEST_P(PrinterPages, EndDocAfterNewPageAddsNoBlankPage)
{
    // This test needs no data files, so it uses its own folder and printer rather than the
    // fixture.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("pages.pdf"));
    QtPrinter printer;
    printer.printToPdf(path);
    for (const char *step : GetParam().steps) {
        // step is a const char pointer. Wrapping it in QByteArray compares the characters;
        // comparing the pointer with a literal would compare addresses.
        if (QByteArray(step) == "NewPage")
            printer.newPage();
        else
            printer.print(QString::fromLatin1(step));
    }
    // The PDF is read only after endDoc, which ends the document before readPdf opens it.
    printer.endDoc();

    const PdfPages pdf = readPdf(path);
    ASSERT_TRUE(pdf.error.isEmpty()) << pdf.error.toStdString();
    EXPECT_EQ(pdf.pages.size(), GetParam().pages);
}

// NewPageThenEndDoc expects one page because a trailing newPage adds none. TwoNewPages expects
// three because the page between the two newPages stays.
INSTANTIATE_TEST_SUITE_P(Cases, PrinterPages,
    ::testing::Values(PagesCase { "OnePage", { "First" }, 1 },
        PagesCase { "NewPageThenEndDoc", { "First", "NewPage" }, 1 },
        PagesCase { "NewPageThenText", { "First", "NewPage", "Second" }, 2 },
        PagesCase { "TwoNewPages", { "First", "NewPage", "NewPage", "Third" }, 3 }),
    RowName());

// After a failed run whose sheet needed no ejecting, trying again prints the checks once, on a
// fresh page: nothing of the failed run under or over them. (The retry uses the other form, as
// overprinted identical text would read back as one.)
TEST_F(PrintPdf, ARetryAfterAFailedRunStartsAFreshDocument)
{
    // A run that failed with three checks drawn, the sheet left in the printer: its document
    // is still open, as the run drew it.
    enter(4);
    dialog.confirm(1, [this] {
        printer.printToPdf(pdfPath());
        printer.device().setPageMargins(QMarginsF(0.25, 0.4, 0.3, 0.5), QPageLayout::Inch);
    });
    // These steps draw three checks without ending the document, leaving it open as a failed run
    // would.
    selectPrinter(printer, dialog);
    setupPrinter(printer, QStringLiteral("Portrait"));
    const CheckLayoutContext layout { printer, regional, CheckStyle::ThreeOnAPage,
        QStringLiteral("0042-77") };
    for (qint16 slot = 1; slot <= 3; ++slot) {
        const Entered &e = Checks[size_t(slot - 1)];
        printCheck(layout, e.payee, e.amount, e.memo, slot);
    }

    // Confirming the same printer again, as the print dialog does.
    dialog.confirm(1, [this] { printer.confirmPrinter(); });
    // The retry prints two Wallet checks on a full sheet, and the file must then hold exactly one
    // page.
    ASSERT_EQ(run(2, Wallet, QStringLiteral("3")), PrintOutcome::Printed);

    const QRectF printable = printer.device().pageLayout().paintRect(QPageLayout::Inch);
    const PdfPages pdf = readPdf(pdfPath());
    ASSERT_TRUE(pdf.error.isEmpty()) << pdf.error.toStdString();
    ASSERT_EQ(pdf.pages.size(), 1u);
    // Any word whose left edge lies within Tolerance of 1 inch right of the printable corner is
    // reported as left over from the failed run.
    for (const PdfWord &w : pdf.pages[0])
        EXPECT_GT(std::abs(w.left - (printable.left() + 1.0)), Tolerance)
            << "\"" << w.text.toStdString() << "\" of the failed run is on the page";
    // Only the retry's slot 1 payee is checked to be in place.
    const std::vector<Placement> retry = checkPlacements(CheckStyle::Wallet, 1, textsOf(0), 0);
    EXPECT_TRUE(misplaced(pdf.pages[0], { retry[1] }, printable.left(), printable.top(), Tolerance)
                    .empty());
}

// A run printed into a PDF file, finished as the check entry screen finishes it once the user
// has answered that every check printed correctly: the journal holds exactly the checks on the
// paper, each with its fields, and the file it went to.
TEST_F(PrintPdf, APrintedRunIsJournaledWithExactlyItsChecks)
{
    enter(5);
    // Five checks are entered but only three are printed, so the journal and the register must
    // split them three and two.
    ASSERT_EQ(print(3, ThreeOnAPage, QStringLiteral("3")), PrintOutcome::Printed);
    recordPrintedRun(files, 3, checkbookFor(ThreeOnAPage));
    ASSERT_TRUE(answerPrintedRun(files, {}));
    ASSERT_TRUE(finishPrintedRun(files));

    const PdfPages pdf = readPdf(pdfPath());
    ASSERT_TRUE(pdf.error.isEmpty()) << pdf.error.toStdString();
    const CheckJournal journal(files);
    // Journal entries are compared by index with the entry order, check numbers 101 to 103.
    const std::vector<JournalCheck> journaled = journal.checks();
    ASSERT_EQ(journaled.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const Entered &e = Checks[size_t(i)];
        const JournalCheck &c = journaled[size_t(i)];
        EXPECT_EQ(c.checkNo, QString::number(101 + i));
        EXPECT_EQ(c.written, u"1/2/2027");
        EXPECT_EQ(c.printed, regional.now());
        EXPECT_EQ(c.payee, e.payee);
        EXPECT_EQ(c.amount, e.amount);
        // cents is checked against centsOf applied to the same register string, so the two forms
        // of the amount must agree.
        EXPECT_EQ(c.cents, centsOf(e.amount));
        EXPECT_EQ(c.memo, e.memo);
        EXPECT_EQ(c.checkStyle, ThreeOnAPage);
        EXPECT_EQ(c.printerName, PdfFilePrinterName);
        EXPECT_FALSE(c.isVoid);
        // What the journal holds is what is on the paper.
        EXPECT_EQ(std::count_if(pdf.pages[0].begin(), pdf.pages[0].end(),
                      [&](const PdfWord &w) { return w.text == e.payee.section(u' ', 0, 0); }),
            1)
            << e.payee.toStdString();
    }
    // The two checks not printed wait in the register, and are not in the journal.
    EXPECT_EQ(files.fileLength(RegisterFileName), 2 * CheckRecord::Length);
}

TEST_F(PrintPdf, CancelPrintsNothing)
{
    enter(2);
    dialog.cancel();
    PrintContext context { printer, dialog, messageBox, files, regional,
        checkbookFor(ThreeOnAPage) };
    EXPECT_EQ(printChecks(context, 2).outcome, PrintOutcome::Cancelled);
    // printToPdf runs only from a confirmed dialog, so after a cancel no file may exist.
    EXPECT_FALSE(QFile::exists(pdfPath()));
}

// The preview's pages drawn into a PDF file instead of onto the screen.
class PdfPreview final : public SystemPrinters
{
public:
    // names and defaultName offer only the PDF printer. open gives no printer, and preview draws
    // into a QtPrinter aimed at m_path with the same margins as print(), so preview pages compare
    // position for position with a run's.
    explicit PdfPreview(QString path)
        : m_path(std::move(path))
    { }
    QStringList names() const override { return { PdfFilePrinterName }; }
    QString defaultName() const override { return PdfFilePrinterName; }
    std::unique_ptr<Printer> open(const QString &) override { return nullptr; }
    void preview(const std::function<void(Printer &)> &draw, const QString &) override
    {
        QtPrinter printer;
        printer.printToPdf(m_path);
        printer.device().setPageMargins(QMarginsF(0.25, 0.4, 0.3, 0.5), QPageLayout::Inch);
        draw(printer);
    }

private:
    QString m_path;
};

// Each word of the second document stands exactly (dx, dy) inches from the same word of the
// first, page by page.
void expectMovedBy(const PdfPages &unmoved, const PdfPages &moved, double dx, double dy)
{
    ASSERT_TRUE(unmoved.error.isEmpty()) << unmoved.error.toStdString();
    ASSERT_TRUE(moved.error.isEmpty()) << moved.error.toStdString();
    ASSERT_EQ(unmoved.pages.size(), moved.pages.size());
    for (size_t p = 0; p < moved.pages.size(); ++p) {
        const auto &a = unmoved.pages[p];
        const auto &b = moved.pages[p];
        ASSERT_EQ(a.size(), b.size()) << "page " << p + 1;
        for (size_t i = 0; i < a.size(); ++i) {
            SCOPED_TRACE(::testing::Message()
                << "page " << p + 1 << ", \"" << b[i].text.toStdString() << '"');
            EXPECT_EQ(b[i].text, a[i].text);
            // Words of two runs of the same drawing are held to Exact, not to Tolerance.
            EXPECT_NEAR(b[i].left - a[i].left, dx, Exact);
            EXPECT_NEAR(b[i].top - a[i].top, dy, Exact);
        }
    }
}

class PrintPdfOffsets : public PrintPdf, public ::testing::WithParamInterface<StyleRow>
{
protected:
    // The style as the checkbook's settings name it, which runs and previews are given.
    QString style() const { return checkStyleName(GetParam().style); }
    // EXPECT is used here, not ASSERT, because gtest's ASSERT macros can only be used in functions
    // returning void.
    QString keep(const QString &name) const
    {
        const QString kept = folder.filePath(name);
        EXPECT_TRUE(QFile::rename(pdfPath(), kept));
        return kept;
    }
    // Writes an offset only for the PDF printer's name. Offsets are in hundredths of an inch: {10,
    // -5} moves the print 0.10 inch right and 0.05 inch up.
    void moveThePdfFile(PrintOffset offset)
    {
        PrinterOffsets offsets;
        offsets.set(PdfFilePrinterName, offset);
        writePrinterOffsets(files, offsets);
    }
};

TEST_P(PrintPdfOffsets, EveryTextOfEverySlotMovesExactlyByTheOffsets)
{
    enter(3);
    ASSERT_EQ(print(3, style(), QStringLiteral("3")), PrintOutcome::Printed);
    const QString unmoved = keep(QStringLiteral("unmoved.pdf"));
    moveThePdfFile({ 10, -5 });
    ASSERT_EQ(print(3, style(), QStringLiteral("3")), PrintOutcome::Printed);
    // No message box means the offsets file was read without complaint.
    EXPECT_TRUE(messageBox.shown().empty());

    const PdfPages moved = readPdf(pdfPath());
    expectMovedBy(readPdf(unmoved), moved, 0.10, -0.05);
    // And so every text stands where the layout puts it, plus the offsets.
    const QRectF printable = printer.device().pageLayout().paintRect(QPageLayout::Inch);
    const double lineSpacing = printer.lineSpacing() / 1440;
    ASSERT_EQ(moved.pages.size(), 1u);
    for (int slot = 1; slot <= 3; ++slot) {
        // The expected corner is the printable corner plus the offsets: 0.25 + 0.10 left and 0.4 -
        // 0.05 top.
        for (const std::string &problem : misplaced(moved.pages[0],
                 checkPlacements(GetParam().style, slot, textsOf(slot - 1), lineSpacing),
                 printable.left() + 0.10, printable.top() - 0.05, Tolerance))
            ADD_FAILURE() << "slot " << slot << ": " << problem;
    }
}

TEST_P(PrintPdfOffsets, TheTestSheetMarksTheFieldsWhereTheLayoutPutsThemPlusTheOffsets)
{
    // Each sheet gets its own printer and file. The offset is applied before the sheet is drawn,
    // and the sheet's line spacing is returned with the read-back pages.
    const auto sheet = [&](PrintOffset offset, const QString &name) {
        QtPrinter sheetPrinter;
        const QString path = folder.filePath(name);
        sheetPrinter.printToPdf(path);
        sheetPrinter.device().setPageMargins(QMarginsF(0.25, 0.4, 0.3, 0.5), QPageLayout::Inch);
        applyOffset(sheetPrinter, offset);
        printTestSheet(sheetPrinter, regional, GetParam().style);
        return std::pair { readPdf(path), sheetPrinter.lineSpacing() };
    };
    const auto [unmoved, lineSpacing] = sheet({}, QStringLiteral("unmoved.pdf"));
    const auto [moved, movedSpacing] = sheet({ 10, -5 }, QStringLiteral("moved.pdf"));
    expectMovedBy(unmoved, moved, 0.10, -0.05);
    ASSERT_EQ(moved.pages.size(), 1u);

    const std::map<CheckField, QString> samples { { CheckField::Date, regional.todayShortDate() },
        { CheckField::Payee, TestSheet::Payee },
        { CheckField::Amount, QStringLiteral("$1,234.56") },
        { CheckField::Words, QStringLiteral("One Thousand") },
        { CheckField::Memo, TestSheet::Memo }, { CheckField::AccountNo, TestSheet::AccountNo } };
    for (qint16 slot = 1; slot <= 3; ++slot) {
        std::vector<Placement> expected;
        // Field anchors are in 1440ths of an inch, so they are divided to inches. Each anchor's
        // edge says whether the text starts or ends there.
        for (const FieldAnchor &f : checkFields(GetParam().style, slot, movedSpacing))
            expected.push_back({ samples.at(f.field),
                f.edge == FieldAnchor::Left ? Placement::Left : Placement::Right, f.x / 1440,
                f.y / 1440 });
        for (const std::string &problem :
            misplaced(moved.pages[0], expected, 0.25 + 0.10, 0.4 - 0.05, Tolerance))
            ADD_FAILURE() << "slot " << slot << ": " << problem;
    }
}

TEST_P(PrintPdfOffsets, ThePreviewDrawsThePagesTheRunPrints)
{
    enter(5);
    moveThePdfFile({ 10, -5 });
    // The offsets are set before the run, so the preview must apply the same offsets to match it.
    ASSERT_EQ(print(5, style(), QStringLiteral("2")), PrintOutcome::Printed);
    const QString run = keep(QStringLiteral("run.pdf"));

    const QString previewPath = folder.filePath(QStringLiteral("preview.pdf"));
    PdfPreview preview(previewPath);
    PreviewContext context { preview, messageBox, files, regional,
        checkbookFor(style(), QStringLiteral("2")) };
    ASSERT_TRUE(previewChecks(context, 5));
    const PdfPages shown = readPdf(previewPath);
    ASSERT_EQ(shown.pages.size(), 2u);
    // A zero move means the preview's words stand exactly where the run's words stood, on both
    // pages.
    expectMovedBy(readPdf(run), shown, 0, 0);
}

// Both styles run every offset test.
INSTANTIATE_TEST_SUITE_P(Styles, PrintPdfOffsets,
    ::testing::Values(StyleRow { "ThreeOnAPage", CheckStyle::ThreeOnAPage },
        StyleRow { "Wallet", CheckStyle::Wallet }),
    RowName());

} // namespace
