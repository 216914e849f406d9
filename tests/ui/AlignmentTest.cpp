// SPDX-License-Identifier: GPL-3.0-or-later
// The printer alignment dialog, from the main menu's checkbook information and from the
// ready-to-print frame, and the preview of a run: the offsets the user sets are kept per
// printer on OK and never on Cancel, the test sheet prints on the chosen printer, and the
// preview shows the run's pages and changes nothing.
#include "Screens.h"

#include "PrintRun.h"
#include "PrinterOffsets.h"
#include "frmAlignment.h"

#include <QDoubleSpinBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace Payquill;

namespace {

// Two printer names used throughout; the fixture lists the Inkjet first and makes the Laser the
// default, so the default printer is never the first row of the list.
const QString Laser = QStringLiteral("Office_Laser");
const QString Inkjet = QStringLiteral("Den_Inkjet");

// Handles to the dialog's controls, each looked up by object name when the view is built. Members
// initialize in declaration order, so dialog is bound before any control lookup reads it.
struct AlignmentView
{
    explicit AlignmentView(frmAlignment &d)
        : dialog(d)
    { }
    frmAlignment &dialog;
    QListWidget *lstPrinters = control<QListWidget>(dialog, "lstPrinters");
    QDoubleSpinBox *spnRight = control<QDoubleSpinBox>(dialog, "spnRight");
    QDoubleSpinBox *spnDown = control<QDoubleSpinBox>(dialog, "spnDown");
    QPushButton *cmdTestSheet = control<QPushButton>(dialog, "cmdTestSheet");
    QPushButton *cmdOK = control<QPushButton>(dialog, "cmdOK");
    QPushButton *cmdCancel = control<QPushButton>(dialog, "cmdCancel");
};

// The dialog open over the screen, if one is.
frmAlignment *openDialog(QWidget &screen)
{
    // findChildren searches all of the screen's descendants. The result is null when there is no
    // dialog, more than one, or the single one is hidden, so a closed dialog that has not yet been
    // deleted is never taken for an open one.
    const auto dialogs = screen.findChildren<frmAlignment *>();
    return dialogs.size() == 1 && dialogs[0]->isVisible() ? dialogs[0] : nullptr;
}

class Alignment : public ::testing::Test
{
protected:
    // Every test starts with two printers and the Laser as default; a test that needs no printers
    // clears both fields before it opens the dialog.
    Alignment()
    {
        p.printers.printerNames = { Inkjet, Laser };
        p.printers.defaultPrinter = Laser;
    }

    // The main menu's checkbook information frame, through Create with Business chosen.
    MainMenuView checkInformation()
    {
        // Clicking the checkbook information button must show the fraPrintChecks frame, where the
        // Alignment button sits.
        const MainMenuView m = openMainMenu(p);
        QTest::mouseClick(m.cmdBookInfo, Qt::LeftButton);
        EXPECT_EQ(shownFrame(m), u"fraPrintChecks");
        return m;
    }

    // Opens the dialog by clicking the checkbook information frame's Alignment button, after
    // checking its caption with the L access key, and returns a view over the dialog that opened.
    AlignmentView openFromMainMenu()
    {
        const MainMenuView m = checkInformation();
        QPushButton *button = control<QPushButton>(m.screen, "cmdAlignment");
        EXPECT_EQ(button->text(), u"A&lignment...");
        QTest::mouseClick(button, Qt::LeftButton);
        frmAlignment *dialog = openDialog(m.screen);
        EXPECT_NE(dialog, nullptr) << "no alignment dialog opened";
        return AlignmentView(*dialog);
    }

    // The offsets file's bytes from the program's folder; the tests read an empty result as
    // nothing kept.
    QByteArray offsetsFile() const { return readFile(p.files.fullPath(PrinterOffsetsFileName)); }

    // Writes an offsets file holding this one printer's entry before the dialog opens. Offsets are
    // in hundredths of an inch, so { 12, -3 } shows as 0.12 right and -0.03 down.
    void saveOffsets(const QString &printer, PrintOffset offset)
    {
        PrinterOffsets offsets;
        offsets.set(printer, offset);
        writePrinterOffsets(p.files, offsets);
    }

    Program p;
};

// The list keeps the printers' given order, Inkjet then Laser. The default Laser is current, and
// its saved hundredths are shown in inches.
TEST_F(Alignment, TheDialogListsThePrintersWithTheDefaultChosenAndItsOffsets)
{
    saveOffsets(Laser, { 12, -3 });
    const AlignmentView a = openFromMainMenu();
    EXPECT_EQ(a.dialog.windowTitle(), u"Printer Alignment");
    EXPECT_TRUE(a.dialog.isModal());
    ASSERT_EQ(a.lstPrinters->count(), 2);
    EXPECT_EQ(a.lstPrinters->item(0)->text(), Inkjet);
    EXPECT_EQ(a.lstPrinters->item(1)->text(), Laser);
    EXPECT_EQ(a.lstPrinters->currentItem()->text(), Laser);
    EXPECT_DOUBLE_EQ(a.spnRight->value(), 0.12);
    EXPECT_DOUBLE_EQ(a.spnDown->value(), -0.03);
    // From -1.00 to +1.00 inch in hundredths.
    EXPECT_DOUBLE_EQ(a.spnRight->minimum(), -1.0);
    EXPECT_DOUBLE_EQ(a.spnDown->maximum(), 1.0);
    EXPECT_DOUBLE_EQ(a.spnRight->singleStep(), 0.01);
    EXPECT_EQ(a.spnRight->decimals(), 2);

    // For a screen reader and the keyboard, as on the other screens.
    EXPECT_EQ(a.spnRight->accessibleName(), u"Move right (inches)");
    EXPECT_EQ(a.spnDown->accessibleName(), u"Move down (inches)");
    EXPECT_EQ(a.lstPrinters->accessibleName(), u"Printer");
    EXPECT_EQ(a.cmdTestSheet->text(), u"Print &Test Sheet");
    EXPECT_EQ(a.cmdOK->text(), u"&OK");
    EXPECT_EQ(a.cmdCancel->text(), u"&Cancel");
    EXPECT_TRUE(a.cmdOK->isDefault());
    // Walks the focus chain from the list and keeps only the dialog's direct children that take
    // Tab focus, until six names are collected. Widgets nested inside a control are skipped by the
    // parent check.
    QStringList order;
    for (QWidget *w = a.lstPrinters; order.size() < 6; w = w->nextInFocusChain()) {
        if (w->parentWidget() == &a.dialog && (w->focusPolicy() & Qt::TabFocus))
            order << w->objectName();
    }
    EXPECT_EQ(order,
        (QStringList {
            "lstPrinters", "spnRight", "spnDown", "cmdTestSheet", "cmdOK", "cmdCancel" }));
}

TEST_F(Alignment, OffsetsSetWithTheKeyboardAreKeptOnOk)
{
    const AlignmentView a = openFromMainMenu();
    // The dialog must have keyboard focus for the Alt access keys to reach it.
    activate(a.dialog);
    // The access keys lead to the boxes; the arrow keys step by hundredths, Page Up by tenths.
    QTest::keyClick(&a.dialog, Qt::Key_R, Qt::AltModifier);
    ASSERT_TRUE(a.spnRight->hasFocus());
    // Page Up steps 0.00 to 0.10. The five Down presses below take the down box from 0.00 to
    // -0.05.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp);
    QTest::keyClick(&a.dialog, Qt::Key_D, Qt::AltModifier);
    ASSERT_TRUE(a.spnDown->hasFocus());
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_DOUBLE_EQ(a.spnRight->value(), 0.10);
    EXPECT_DOUBLE_EQ(a.spnDown->value(), -0.05);
    EXPECT_TRUE(offsetsFile().isEmpty()) << "nothing is kept before OK";

    // Return from a spin box goes to the dialog's default button, which is OK.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); // OK, the default button
    EXPECT_FALSE(a.dialog.isVisible());
    // One line per printer: the right offset, then the down offset, each signed with two decimals,
    // then the printer name. Tabs separate the fields and the line ends in a newline.
    EXPECT_EQ(offsetsFile(), "+0.10\t-0.05\tOffice_Laser\n");
    EXPECT_TRUE(p.messageBox.shown().empty());
    Program::flushDeletes();
}

// The dialog keeps an unsaved edit for each printer while the user switches rows. Cancel writes
// none of them, and OK writes them all.
TEST_F(Alignment, EachPrinterKeepsItsOwnOffsetsAndCancelKeepsNone)
{
    saveOffsets(Inkjet, { -20, 0 });
    const QByteArray before = offsetsFile();
    {
        const AlignmentView a = openFromMainMenu();
        // The 0.07 goes to the Laser, which is the current row. Row 0 then shows the Inkjet's
        // saved -0.20, and back on row 1 the Laser's unsaved 0.07 returns.
        a.spnRight->setValue(0.07);
        a.lstPrinters->setCurrentRow(0);
        EXPECT_DOUBLE_EQ(a.spnRight->value(), -0.20) << "the Inkjet's own offsets show";
        a.spnDown->setValue(0.33);
        a.lstPrinters->setCurrentRow(1);
        EXPECT_DOUBLE_EQ(a.spnRight->value(), 0.07) << "the Laser's change is remembered";
        QTest::mouseClick(a.cmdCancel, Qt::LeftButton);
        EXPECT_FALSE(a.dialog.isVisible());
    }
    // Byte for byte the file written by saveOffsets, untouched by the cancelled edits.
    EXPECT_EQ(offsetsFile(), before);
    Program::flushDeletes();

    // The main menu still shows the checkbook information frame, so its Alignment button opens the
    // dialog again directly.
    const MainMenuView m = mainMenuOf(p);
    QTest::mouseClick(control<QPushButton>(m.screen, "cmdAlignment"), Qt::LeftButton);
    const AlignmentView a(*openDialog(m.screen));
    a.spnRight->setValue(0.07);
    a.lstPrinters->setCurrentRow(0);
    a.spnDown->setValue(0.33);
    QTest::mouseClick(a.cmdOK, Qt::LeftButton);
    // The Inkjet keeps its saved right offset of -0.20 and gets the new +0.33 down. The Laser gets
    // 0.07 right and zero down.
    EXPECT_EQ(offsetsFile(), "-0.20\t+0.33\tDen_Inkjet\n+0.07\t+0.00\tOffice_Laser\n");
    Program::flushDeletes();
}

TEST_F(Alignment, TheTestSheetPrintsOnTheChosenPrinterWithTheOffsetsShown)
{
    // Opening from the main menu chooses Create with Business, so the sheet is laid out on the
    // business form.
    const AlignmentView a = openFromMainMenu();
    // Create with Business chose the business form; the sheet shows it.
    a.lstPrinters->setCurrentRow(0);
    a.spnRight->setValue(0.10);
    a.spnDown->setValue(-0.05);
    // The dialog shows one message after printing, so an Ok answer is queued for it before the
    // click.
    p.messageBox.answer(MsgAnswer::Ok);
    QTest::mouseClick(a.cmdTestSheet, Qt::LeftButton);
    ASSERT_EQ(p.printers.printed().size(), 1u);
    // The sheet leaves without a window of its own; the user is told what went where.
    ASSERT_EQ(p.messageBox.shown().size(), 1u);
    EXPECT_EQ(p.messageBox.shown()[0].text,
        QStringLiteral("A test sheet for Deluxe 3-On-A-Page forms was sent to the printer ")
            + Inkjet + u'.');
    EXPECT_EQ(p.messageBox.shown()[0].title, u"Printer Alignment");
    EXPECT_EQ(p.messageBox.shown()[0].buttons, MsgButtons::Ok);
    // The single print job went to the printer chosen in the list, row 0, and not to the default.
    const auto &printed = p.printers.printed()[0];
    EXPECT_EQ(printed.name, Inkjet);
    ASSERT_EQ(printed.documents.size(), 1u);
    EXPECT_TRUE(printed.documents[0].ended);
    // The business form's slot 1 payee, at 1 in and 1.25 in, moved by the offsets.
    const auto &page = printed.documents[0].pages.at(0);
    EXPECT_TRUE(std::any_of(page.begin(), page.end(), [](const auto &d) {
        // One inch is 1440 units, so the payee sits at x 1440 and y 1800 (1.25 in). The 0.10-inch
        // right offset adds 144, and the -0.05-inch down offset takes away 72.
        return d.text == u"Sample Payee" && d.x == 1440 + 144 && d.y == 1800 - 72;
    }));
    // The sheet changes nothing: no offsets kept, no settings, no register.
    EXPECT_TRUE(a.dialog.isVisible());
    EXPECT_TRUE(offsetsFile().isEmpty());
    // No file at all was written into the program's folder.
    EXPECT_EQ(p.folderContents().size(), 0u);
    // p.printer is the one a run prints on; the test sheet went through p.printers instead.
    EXPECT_TRUE(p.printer.documents().empty()) << "the run's printer was used";
}

TEST_F(Alignment, ADamagedOffsetsFileIsToldAndShowsOffsetsZero)
{
    // The down field holds a word where a signed number belongs.
    p.writeFile(PrinterOffsetsFileName, "+0.10\tdown\tOffice_Laser\n");
    p.messageBox.answer(MsgAnswer::Ok);
    const AlignmentView a = openFromMainMenu();
    ASSERT_EQ(p.messageBox.shown().size(), 1u);
    // The message names the offsets file by its full path, and the boxes fall back to zero.
    EXPECT_TRUE(p.messageBox.shown()[0].text.contains(p.files.fullPath(PrinterOffsetsFileName)));
    EXPECT_DOUBLE_EQ(a.spnRight->value(), 0);
    EXPECT_DOUBLE_EQ(a.spnDown->value(), 0);
}

TEST_F(Alignment, AnOffsetsFileThatCannotBeWrittenIsToldAndTheDialogStays)
{
    // Something that is not a file stands under the name: nothing can replace it.
    QDir(p.path).mkdir(PrinterOffsetsFileName);
    p.messageBox.answerAllOk();
    const AlignmentView a = openFromMainMenu();
    // Any message shown while opening is dropped, so only the failure of OK is counted.
    p.messageBox.clear();
    a.spnRight->setValue(0.25);
    QTest::mouseClick(a.cmdOK, Qt::LeftButton);
    ASSERT_EQ(p.messageBox.shown().size(), 1u);
    EXPECT_TRUE(p.messageBox.shown()[0].text.contains(PrinterOffsetsFileName))
        << p.messageBox.shown()[0].text.toStdString();
    EXPECT_TRUE(a.dialog.isVisible()) << "the user may still cancel";
    // The folder is left in place, not removed.
    EXPECT_TRUE(QFileInfo(p.files.fullPath(PrinterOffsetsFileName)).isDir());
}

TEST_F(Alignment, WithoutPrintersThereIsNothingToSet)
{
    // With no printers and no default, the list is empty.
    p.printers.printerNames.clear();
    p.printers.defaultPrinter.clear();
    const AlignmentView a = openFromMainMenu();
    EXPECT_EQ(a.lstPrinters->count(), 0);
    // The boxes and the test sheet button are disabled, yet OK still closes the dialog without a
    // message.
    EXPECT_FALSE(a.spnRight->isEnabled());
    EXPECT_FALSE(a.spnDown->isEnabled());
    EXPECT_FALSE(a.cmdTestSheet->isEnabled());
    QTest::mouseClick(a.cmdOK, Qt::LeftButton);
    EXPECT_FALSE(a.dialog.isVisible());
    EXPECT_TRUE(p.messageBox.shown().empty());
}

// A visit of four checks from "3" on the first form, on the ready-to-print frame.
CheckEntryView fourChecksReadyToPrint(Program &p, const char *style = "Deluxe 3-On-A-Page")
{
    // Settings with next check 101 and 3 places left on the first form. Four checks are then
    // entered and accepted, and button 6 leads to the ready-to-print frame.
    p.writeSettings("101", "3", style);
    QTest::mouseClick(openMainMenu(p).cmdGoto, Qt::LeftButton);
    const CheckEntryView e = checkEntryOf(p);
    for (const char *payee : { "Ann", "Bob", "Cy", "Di" })
        enterAndAccept(e, payee, "5", "memo");
    QTest::mouseClick(e.cmdExpense(6), Qt::LeftButton);
    EXPECT_EQ(shownFrame(e), u"fraPrintSummary");
    return e;
}

TEST_F(Alignment, TheReadyToPrintFrameOpensTheDialogForTheCheckbooksStyle)
{
    // With no offsets saved, the wallet form's sample payee prints where the form puts it.
    const CheckEntryView e = fourChecksReadyToPrint(p, "Deluxe Wallet-Size");
    QPushButton *button = control<QPushButton>(e.screen, "cmdAlignment");
    EXPECT_EQ(button->text(), u"A&lignment...");
    activate(e.screen);
    QTest::keyClick(&e.screen, Qt::Key_L, Qt::AltModifier);
    frmAlignment *dialog = nullptr;
    // Alt+L may open the dialog after the key event returns, so the test waits for it. The
    // assignment inside the lambda keeps the dialog that was found.
    ASSERT_TRUE(QTest::qWaitFor([&] { return (dialog = openDialog(e.screen)) != nullptr; }));
    const AlignmentView a(*dialog);
    p.messageBox.answer(MsgAnswer::Ok);
    QTest::mouseClick(a.cmdTestSheet, Qt::LeftButton);
    ASSERT_EQ(p.printers.printed().size(), 1u);
    // The wallet form's stub: its payee at 0.5 in.
    const auto &page = p.printers.printed()[0].documents.at(0).pages.at(0);
    EXPECT_TRUE(std::any_of(page.begin(), page.end(),
        [](const auto &d) { return d.text == u"Sample Payee" && d.x == 720 && d.y == 1080; }));
    QTest::mouseClick(a.cmdCancel, Qt::LeftButton);
    // Back where the user was, nothing else changed, Enter still on Print Checks.
    EXPECT_EQ(shownFrame(e), u"fraPrintSummary");
    // After Cancel, focus is back on the first print-summary button, where Enter prints the
    // checks.
    EXPECT_EQ(e.screen.focusWidget(), e.cmPrintSummary(0));
    EXPECT_EQ(e.visit().checksEntered(), 4);
    EXPECT_TRUE(p.printer.documents().empty());
}

TEST_F(Alignment, ThePreviewShowsTheRunsPagesAndChangesNothing)
{
    // A saved Laser offset of 0.10 right and -0.05 down moves every draw, so the preview must
    // apply it just as the run does.
    saveOffsets(Laser, { 10, -5 });
    const CheckEntryView e = fourChecksReadyToPrint(p);
    const auto before = p.folderContents();
    QPushButton *button = control<QPushButton>(e.screen, "cmdPreview");
    EXPECT_EQ(button->text(), u"Pre&view");
    activate(e.screen);
    QTest::keyClick(&e.screen, Qt::Key_V, Qt::AltModifier);
    // The preview may appear after the key event returns, so the test waits until exactly one
    // preview is recorded.
    ASSERT_TRUE(QTest::qWaitFor([&] { return p.printers.previews().size() == 1; }));
    EXPECT_EQ(p.folderContents(), before);
    EXPECT_EQ(e.visit().checksEntered(), 4);
    EXPECT_EQ(shownFrame(e), u"fraPrintSummary");
    EXPECT_TRUE(p.printer.documents().empty()) << "the preview printed";
    // The preview needs no print dialog; it assumes the default printer.
    EXPECT_TRUE(p.printDialog.shown().empty()) << "the preview asked for a printer";

    // The run then prints the same pages, on the default printer the preview assumed.
    const auto &shown = p.printers.previews()[0];
    // The run's printer is named as the default Laser, so the same saved offsets apply. Its print
    // dialog is confirmed and every check is answered as printed.
    p.printer.deviceName = Laser;
    p.printDialog.confirm();
    p.runQuestion.answerAllPrinted();
    QTest::mouseClick(e.cmPrintSummary(0), Qt::LeftButton);
    ASSERT_EQ(p.printer.documents().size(), 1u);
    const auto &printed = p.printer.documents()[0].pages;
    ASSERT_EQ(shown.size(), 1u);
    ASSERT_EQ(shown[0].pages.size(), printed.size());
    // Four checks with 3 places left on the first form need two pages: three checks on the first
    // and one on the next.
    ASSERT_EQ(printed.size(), 2u);
    for (size_t i = 0; i < printed.size(); ++i) {
        ASSERT_EQ(shown[0].pages[i].size(), printed[i].size());
        // Each draw must match in text and in both coordinates, in the same order on each page.
        for (size_t j = 0; j < printed[i].size(); ++j) {
            EXPECT_EQ(shown[0].pages[i][j].text, printed[i][j].text);
            EXPECT_EQ(shown[0].pages[i][j].x, printed[i][j].x);
            EXPECT_EQ(shown[0].pages[i][j].y, printed[i][j].y);
        }
    }
}

// The new buttons sit in free space of their frames, over none of the designed controls.
TEST_F(Alignment, TheNewButtonsCoverNoDesignedControl)
{
    // Both screens are taken as built, without being shown or navigated.
    const MainMenuView m = mainMenuOf(p);
    const CheckEntryView e = checkEntryOf(p);
    for (QWidget *button :
        { control<QWidget>(m.screen, "cmdAlignment"), control<QWidget>(e.screen, "cmdAlignment"),
            control<QWidget>(e.screen, "cmdPreview") }) {
        // Failures name the button being checked.
        SCOPED_TRACE(button->objectName().toStdString());
        QWidget *frame = button->parentWidget();
        // A button's geometry is in its parent's coordinates, the same space as the frame's own
        // rect.
        EXPECT_TRUE(frame->rect().contains(button->geometry()));
        // Only direct children are compared, so a control inside a group box is checked through
        // its group box.
        for (QWidget *other : frame->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (other == button)
                continue;
            EXPECT_FALSE(other->geometry().intersects(button->geometry()))
                << "covers " << other->objectName().toStdString();
        }
        // Wide enough for its caption.
        const auto *b = qobject_cast<QPushButton *>(button);
        // The caption is measured without the & access key marker, plus 8 pixels of room.
        EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text().remove(u'&')) + 8);
    }
}

} // namespace
