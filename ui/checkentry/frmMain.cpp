// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmMain.h"

#include "core/MessageBox.h"
#include "core/NumberedError.h"
#include "core/Regional.h"
#include "core/WholeNumbers.h"
#include "data/CheckRegister.h"
#include "data/DataFiles.h"
#include "data/PrintRunRecord.h"
#include "ui/toolkit/Application.h"
#include "ui/toolkit/Checkbook.h"
#include "ui/toolkit/Design.h"
#include "ui/toolkit/StorableText.h"
#include "words/MoneyConverter.h"

#include <QComboBox>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

constexpr ControlDesign Design[] = {
    // The entry frame. The boxes take no more than their register fields hold, so the check
    // the user verifies is the check that prints.
    { .name = "fraMain",
        .kind = Kind::Frame,
        .text = "Check Creation",
        .left = 600,
        .top = 60,
        .width = 5655,
        .height = 2955,
        .tab = 8,
        .font = BoldFont },
    { .name = "Shape4",
        .kind = Kind::Shape,
        .in = "fraMain",
        .left = 120,
        .top = 300,
        .width = 3855,
        .height = 2415 },
    { .name = "Label1",
        .index = 1,
        .in = "fraMain",
        .text = "Pay to the Order of",
        .left = 240,
        .top = 360,
        .width = 1635,
        .height = 195,
        .tab = 14,
        .font = BoldFont,
        .style = AutoSize,
        .buddy = "txtPayto" },
    { .name = "lblCheck",
        .in = "fraMain",
        .text = "Check No",
        .left = 2640,
        .top = 360,
        .width = 1215,
        .height = 255,
        .tab = 25,
        .font = { "MS Sans Serif", 9.75, true },
        .style = RightAligned },
    { .name = "txtPayto",
        .kind = Kind::TextBox,
        .in = "fraMain",
        .left = 300,
        .top = 660,
        .width = 3495,
        .height = 285,
        .tab = 0,
        .maxLength = 25 },
    { .name = "Label1",
        .index = 3,
        .in = "fraMain",
        .text = "Amount",
        .left = 240,
        .top = 1200,
        .width = 645,
        .height = 195,
        .tab = 12,
        .font = BoldFont,
        .style = AutoSize,
        .buddy = "txtCost" },
    { .name = "txtCost",
        .kind = Kind::TextBox,
        .in = "fraMain",
        .left = 2340,
        .top = 1140,
        .width = 1455,
        .height = 285,
        .tab = 1,
        .tip = "Enter Amount paid for this item",
        .style = RightAligned,
        .maxLength = 15 },
    { .name = "Label1",
        .index = 0,
        .in = "fraMain",
        .text = "Category/Memo",
        .left = 240,
        .top = 1500,
        .width = 1350,
        .height = 195,
        .tab = 13,
        .font = BoldFont,
        .style = AutoSize,
        .buddy = "txtCategory" },
    { .name = "txtCategory",
        .kind = Kind::TextBox,
        .in = "fraMain",
        .left = 300,
        .top = 1800,
        .width = 3495,
        .height = 315,
        .tab = 2,
        .maxLength = 35 },
    { .name = "cmdExpense",
        .index = 1,
        .kind = Kind::Button,
        .in = "fraMain",
        .text = "&Enter",
        .left = 2700,
        .top = 2220,
        .width = 1095,
        .height = 315,
        .tab = 9,
        .tip = "Accept Check Entries" },
    { .name = "cmdExpense",
        .index = 6,
        .kind = Kind::Button,
        .in = "fraMain",
        .text = "&PrintChecks",
        .left = 4200,
        .top = 1980,
        .width = 1095,
        .height = 315,
        .tab = 10,
        .tip = "Print all created checks",
        .style = Disabled },
    { .name = "cmdExpense",
        .index = 0,
        .kind = Kind::Button,
        .in = "fraMain",
        .text = "&Menu",
        .left = 4200,
        .top = 2400,
        .width = 1095,
        .height = 315,
        .tab = 11,
        .tip = "Return to the Main Menu" },

    // The verify frame.
    { .name = "fraCheckImage",
        .kind = Kind::Frame,
        .text = "Verify Information",
        .left = 60,
        .top = 60,
        .width = 7095,
        .height = 2955,
        .tab = 15,
        .font = BoldFont,
        .style = Hidden },
    { .name = "lblBankName",
        .in = "fraCheckImage",
        .text = "Bank Name",
        .left = 180,
        .top = 300,
        .width = 990,
        .height = 195,
        .tab = 24,
        .font = BoldFont,
        .style = AutoSize },
    { .name = "lblAcctNo",
        .in = "fraCheckImage",
        .text = "AcctNo",
        .left = 6240,
        .top = 240,
        .width = 645,
        .height = 195,
        .tab = 23,
        .font = BoldFont,
        .style = AutoSize | RightAligned },
    { .name = "lblCheckNo",
        .in = "fraCheckImage",
        .text = "CheckNo",
        .left = 5760,
        .top = 600,
        .width = 1155,
        .height = 255,
        .tab = 20,
        .font = BoldFont,
        .style = RightAligned },
    { .name = "lblPaidto",
        .in = "fraCheckImage",
        .text = "Paid to",
        .left = 240,
        .top = 900,
        .width = 615,
        .height = 195,
        .tab = 22,
        .font = BoldFont,
        .style = AutoSize },
    { .name = "lblAmount",
        .in = "fraCheckImage",
        .text = "Amount",
        .left = 5880,
        .top = 1080,
        .width = 945,
        .height = 300,
        .tab = 21,
        .font = { "MS Sans Serif", 12, true },
        .style = AutoSize | RightAligned | HighlightText },
    { .name = "txtConverted",
        .kind = Kind::TextBox,
        .in = "fraCheckImage",
        .text = "Converted Number shows here\n",
        .left = 240,
        .top = 1560,
        .width = 6615,
        .height = 615,
        .tab = 17,
        .font = { "MS Sans Serif", 8.25, true, true },
        .style = MultiLine | ReadOnly | NoBorder | ButtonFace,
        .accessibleName = "Amount in words" },
    { .name = "lblCategory",
        .in = "fraCheckImage",
        .text = "Memo:",
        .left = 360,
        .top = 2640,
        .width = 570,
        .height = 195,
        .tab = 19,
        .font = BoldFont,
        .style = AutoSize },
    { .name = "cmdPrint",
        .kind = Kind::Button,
        .in = "fraCheckImage",
        .text = "Accept",
        .left = 5820,
        .top = 2220,
        .width = 1095,
        .height = 315,
        .tab = 18,
        .tip = "Create the Check" },
    { .name = "cmdCancel",
        .kind = Kind::Button,
        .in = "fraCheckImage",
        .text = "&Redo",
        .left = 5820,
        .top = 2580,
        .width = 1095,
        .height = 315,
        .tab = 16,
        .tip = "Cancel this check" },

    // The ready-to-print frame: a picture of a form sheet, its leading edge up, three places.
    { .name = "fraPrintSummary",
        .kind = Kind::Frame,
        .text = "Ready to Print Checks",
        .left = 1830,
        .top = 60,
        .width = 3615,
        .height = 2955,
        .tab = 3,
        .font = BoldFont,
        .style = Hidden },
    { .name = "Picture1",
        .kind = Kind::Picture,
        .in = "fraPrintSummary",
        .left = 607,
        .top = 360,
        .width = 480,
        .height = 480,
        .tab = 4,
        .tip = "Shows the proper direction of the checks",
        .picture = ":/payquill/arrow-up.svg" },
    { .name = "Label3",
        .in = "fraPrintSummary",
        .text = "Leading Edge",
        .left = 352,
        .top = 960,
        .width = 990,
        .height = 195,
        .tab = 26,
        .style = AutoSize },
    { .name = "Shape2",
        .index = 0,
        .kind = Kind::Shape,
        .in = "fraPrintSummary",
        .left = 240,
        .top = 1200,
        .width = 1215,
        .height = 435 },
    { .name = "Shape2",
        .index = 1,
        .kind = Kind::Shape,
        .in = "fraPrintSummary",
        .left = 240,
        .top = 1620,
        .width = 1215,
        .height = 435 },
    { .name = "Shape2",
        .index = 2,
        .kind = Kind::Shape,
        .in = "fraPrintSummary",
        .left = 240,
        .top = 2040,
        .width = 1215,
        .height = 435 },
    { .name = "lblPrintSummary",
        .in = "fraPrintSummary",
        .text = "Printsummary",
        .left = 1560,
        .top = 420,
        .width = 1875,
        .height = 1515,
        .tab = 7,
        .tip = "Displays check forms needed information",
        .style = WordWrap },
    { .name = "cmPrintSummary",
        .index = 0,
        .kind = Kind::Button,
        .in = "fraPrintSummary",
        .text = "Print Checks",
        .left = 2100,
        .top = 2100,
        .width = 1215,
        .height = 315,
        .tab = 5,
        .tip = "Starts printing the checks" },
    { .name = "cmPrintSummary",
        .index = 1,
        .kind = Kind::Button,
        .in = "fraPrintSummary",
        .text = "Cancel Print",
        .left = 2100,
        .top = 2520,
        .width = 1215,
        .height = 315,
        .tab = 6,
        .tip = "Cancels all checks" },
};

void warn(MessageBoxService &box, const QString &text)
{
    box.show(text, MsgButtons::Ok, {}, MsgIcon::Warning);
}

} // namespace

frmMain::frmMain(Services &services)
    : Screen(services.app, QStringLiteral("frmMain"))
    , m_services(services)
{
    setCaption(QStringLiteral("Payquill"));
    setWindowIcon(QIcon(QStringLiteral(":/payquill/payquill.svg")));
    setClientSize(7275, 3210);

    const Controls c = buildDesign(*this, Design);
    fraMain = c.get<QGroupBox>("fraMain");
    lblCheck = c.get<QLabel>("lblCheck");
    txtPayto = c.get<QLineEdit>("txtPayto");
    txtCost = c.get<QLineEdit>("txtCost");
    txtCategory = c.get<QLineEdit>("txtCategory");
    cmdExpense = ControlGroup(c.group<QPushButton>("cmdExpense"));
    fraCheckImage = c.get<QGroupBox>("fraCheckImage");
    lblBankName = c.get<QLabel>("lblBankName");
    lblAcctNo = c.get<QLabel>("lblAcctNo");
    lblCheckNo = c.get<QLabel>("lblCheckNo");
    lblPaidto = c.get<QLabel>("lblPaidto");
    lblAmount = c.get<QLabel>("lblAmount");
    txtConverted = c.get<QPlainTextEdit>("txtConverted");
    lblCategory = c.get<QLabel>("lblCategory");
    cmdPrint = c.get<QPushButton>("cmdPrint");
    cmdCancel = c.get<QPushButton>("cmdCancel");
    fraPrintSummary = c.get<QGroupBox>("fraPrintSummary");
    Shape2 = ControlGroup(c.group<QFrame>("Shape2"));
    lblPrintSummary = c.get<QLabel>("lblPrintSummary");
    cmPrintSummary = ControlGroup(c.group<QPushButton>("cmPrintSummary"));

    onClick(cmdExpense, handler([this](int index) { cmdExpense_Click(index); }));
    onClick(cmdPrint, handler([this] { cmdPrint_Click(); }));
    onClick(cmdCancel, handler([this] {
        txtCategory->clear();
        txtPayto->clear();
        ShowEntryFrame();
        ResetEntryFields();
    }));
    onClick(cmPrintSummary, handler([this](int index) { cmPrintSummary_Click(index); }));
    onKeyPress(txtCost, [this](int &keyAscii) { txtCost_KeyPress(keyAscii); });
    for (QLineEdit *box : { txtPayto, txtCost, txtCategory })
        acceptStorableTextOnly(*this, box);
}

Checkbook &frmMain::checkbook() const
{
    return application().screen<Checkbook>(QStringLiteral("frmStartup"));
}

void frmMain::activateEvent()
{
    guard([this] {
        const CheckbookSettings book = checkbook().checkbook();
        setLabelCaption(lblBankName, book.bankName);
        setLabelCaption(lblAcctNo, book.accountNo);
        ShowEntryFrame();
        txtPayto->setFocus();
        startVisit();
    });
}

void frmMain::startVisit()
{
    MessageBoxService &box = application().messageBox();
    DataFiles &files = m_services.files;
    const CheckbookSettings book = checkbook().checkbook();
    // Checks an earlier visit left unprinted in the register (after Cancel Print, or when the
    // program was closed) belong to this visit too: they print first, so the numbers and form
    // places of the new ones follow theirs, and none is lost when the register goes.
    const RegisterCount waiting = CountRegisterRecords(files);
    if (waiting.damagedBytes > 0)
        box.show(DamagedTailMessage(files, waiting), MsgButtons::Ok, {}, MsgIcon::Warning);
    try {
        m_visit.start(ToInteger(book.checksOnFirstForm), ToInteger(book.checkNo), waiting.records);
    } catch (const NumberedError &) {
        Hide();
        checkbook().showProblem(
            QStringLiteral("%1 checks wait to be printed in %2, but from the Next Check # %3 "
                           "they would need check numbers past 32767.")
                .arg(waiting.records)
                .arg(files.fullPath(RegisterFileName), book.checkNo));
        return;
    }
    setLabelCaption(lblCheck, QString::number(m_visit.NextCheckNo()));
    setLabelCaption(lblCheckNo, QString::number(m_visit.NextCheckNo()));
    // Printing is offered only with a check to print.
    cmdExpense(6)->setEnabled(m_visit.ChecksEntered() > 0);

    const std::optional<PrintRunRecord> run = ReadPrintRun(files);
    if (waiting.records > 0 && run && run->state == PrintRunRecord::State::Printing)
        box.show(
            QStringLiteral("A print run of the checks waiting here began on %1 at %2 and did "
                           "not finish. Some of them may have printed.\r\nLook at the "
                           "printer and at your check forms before you print them again.")
                .arg(m_services.regional.shortDate(run->began.date()),
                    m_services.regional.locale().toString(run->began.time(), QLocale::ShortFormat)),
            MsgButtons::Ok, {}, MsgIcon::Warning);
}

void frmMain::queryUnloadEvent(bool &, UnloadMode mode)
{
    if (mode == UnloadMode::FormControlMenu)
        m_services.EndProgram();
}

void frmMain::txtCost_KeyPress(int &keyAscii)
{
    if (keyAscii == '.' || keyAscii == 8)
        return;
    const QString text = txtCost->text();
    if (text.size() >= 3 && text[text.size() - 3] == u'.') {
        keyAscii = 0; // two decimals already
        return;
    }
    if (keyAscii >= '0' && keyAscii <= '9') {
        cmdExpense(1)->setEnabled(true);
        return;
    }
    keyAscii = 0;
}

void frmMain::cmdExpense_Click(int index)
{
    switch (index) {
    case 0: { // Menu
        DataFiles &files = m_services.files;
        const RegisterCount waiting = CountRegisterRecords(files);
        if (waiting.damagedBytes > 0)
            warn(application().messageBox(), DamagedTailMessage(files, waiting));
        if (waiting.records > 0) {
            const MsgAnswer answer = application().messageBox().show(
                QStringLiteral("Checks remain Unprinted\r\n"
                               "Exiting Now will Delete all Check Entries\r\n"
                               "Do you want to Print the Checks?"),
                MsgButtons::YesNo, QStringLiteral("Checks are NOT Printed"));
            if (answer == MsgAnswer::Yes) {
                ShowPrintSummary();
                return;
            }
            // Closed without an answer: nothing is deleted.
            if (answer != MsgAnswer::No)
                return;
        }
        files.DeleteDataFile(RegisterFileName);
        ForgetPrintRun(files); // its checks are gone
        Hide();
        application().screen(QStringLiteral("frmSplash")).Show();
        break;
    }
    case 1: { // Enter
        for (QLineEdit *box : { txtPayto, txtCategory, txtCost }) {
            if (box->text().isEmpty()) {
                box->setFocus();
                return;
            }
        }
        // The amount in words shown here must be the one that prints: no fractions of a cent
        // (the key filter keeps them out, a paste does not), nothing the check cannot carry.
        const QString amountText = txtCost->text();
        const qsizetype point = amountText.indexOf(u'.');
        const bool pastCents = point >= 0 && amountText.size() - point - 1 > 2;
        if (pastCents || !IsConvertibleAmount(amountText)) {
            warn(application().messageBox(),
                QStringLiteral("\"%1\" is not an amount Payquill can write on a check.\r\n"
                               "Type the amount in dollars and cents, such as 1234.56.")
                    .arg(amountText));
            txtCost->setFocus();
            return;
        }
        const double amount = ReadTypedAmount(amountText);
        txtConverted->setPlainText(ConvertAmountToWords(amount));
        setLabelCaption(lblAmount, m_services.regional.currency(amount));
        setLabelCaption(lblPaidto, txtPayto->text());
        setLabelCaption(lblCategory, QStringLiteral("Memo: ") + txtCategory->text());
        setLabelCaption(lblCheckNo, lblCheck->text());
        fraMain->setVisible(false);
        fraCheckImage->setVisible(true);
        cmdPrint->setFocus();
        break;
    }
    case 6: // PrintChecks
        ShowPrintSummary();
        break;
    }
}

void frmMain::cmdPrint_Click()
{
    if (!m_visit.canCount(1)) {
        warn(application().messageBox(),
            QStringLiteral("Check No. %1 cannot be followed by another check number.\r\n"
                           "Please start a new series of check numbers under Create "
                           "Checkbook.")
                .arg(m_visit.NextCheckNo()));
        return;
    }
    CurrentRecord.CheckNo = lblCheckNo->text();
    CurrentRecord.CheckDate = m_services.regional.todayShortDate();
    CurrentRecord.PayTo = txtPayto->text();
    CurrentRecord.Amount = txtCost->text();
    CurrentRecord.Memo = txtCategory->text();
    CurrentRecord.Status = QStringLiteral("Printed");
    // Nothing is counted until the check is safely in the register.
    AppendCheckRecord();

    m_visit.count(1);
    setLabelCaption(lblCheck, QString::number(m_visit.NextCheckNo()));
    txtCategory->clear();
    txtPayto->clear();
    ShowEntryFrame();
    ResetEntryFields();
}

void frmMain::AppendCheckRecord()
{
    const RegisterCount found = AppendRegisterRecord(m_services.files, CurrentRecord);
    if (found.damagedBytes > 0)
        warn(application().messageBox(), DamagedTailMessage(m_services.files, found));
}

void frmMain::ShowEntryFrame()
{
    fraPrintSummary->setVisible(false);
    fraCheckImage->setVisible(false);
    fraMain->setVisible(true);
}

void frmMain::ResetEntryFields()
{
    cmdExpense(1)->setEnabled(false);
    txtCost->clear();
    cmdExpense(6)->setEnabled(m_visit.ChecksEntered() > 0);
    txtPayto->setFocus();
}

void frmMain::ShowPrintSummary()
{
    // How to load the printer: F blank checks on the first sheet, numbering from N, and the
    // further sheets that C checks need beyond the first.
    const CheckbookSettings book = checkbook().checkbook();
    const int F = ToInteger(book.checksOnFirstForm);
    const int N = ToInteger(book.checkNo);
    const int C = m_visit.ChecksEntered();
    fraMain->setVisible(false);
    for (const auto &[i, shape] : Shape2)
        shape->setVisible(i < F);
    QString summary = QStringLiteral("Load your First Check Form with %1 blank checks beginning "
                                     "with Check No. %2 into the printer")
                          .arg(F)
                          .arg(N);
    if (C > F) {
        const int n = (C - F + 2) / 3;
        summary += QStringLiteral("\nAdd an additional ");
        if (n > 1)
            summary += QString::number(n) + u' ';
        summary += QStringLiteral("Check Form");
        if (n > 1)
            summary += u's';
    }
    setLabelCaption(lblPrintSummary, summary);
    fraPrintSummary->setVisible(true);
    cmPrintSummary(0)->setFocus();
}

void frmMain::cmPrintSummary_Click(int index)
{
    if (index != 0) {
        backToMainMenu();
        return;
    }
    const PrintResult result = PrintChecks();
    switch (result.outcome) {
    case PrintOutcome::Printed:
        recordPrintedRun(result.printed);
        backToMainMenu();
        return;
    case PrintOutcome::NothingToPrint:
        warn(application().messageBox(), QStringLiteral("There are no checks to print."));
        m_visit.uncount(m_visit.ChecksEntered());
        ShowEntryFrame();
        ResetEntryFields();
        return;
    case PrintOutcome::Failed:
        // Every check is still entered; print again or cancel. A check set aside has left.
        if (!result.setAside)
            return;
        m_visit.uncount(1);
        if (m_visit.ChecksEntered() > 0) {
            ShowPrintSummary();
        } else {
            ShowEntryFrame();
            ResetEntryFields();
        }
        return;
    case PrintOutcome::Cancelled:
        return;
    }
}

void frmMain::recordPrintedRun(qint64 printed)
{
    DataFiles &files = m_services.files;
    try {
        RecordPrintedRun(files, printed, m_visit.afterRun(checkbook().checkbook()));
    } catch (const NumberedError &e) {
        // The checks are on paper but nothing says so: the user must know before printing
        // again. The run's beginning stays recorded, so the next visit says it too.
        warn(application().messageBox(),
            QStringLiteral("The checks were printed, but Payquill could not record that they "
                           "were:\r\n%1\r\nThey are still waiting in the register. Do not print "
                           "them again: look at the printed checks first.")
                .arg(e.text()));
        return;
    }
    try {
        FinishPrintedRun(files);
    } catch (const NumberedError &) {
        // The run is recorded: the main menu finishes it when it opens, and says what failed.
    }
}

void frmMain::backToMainMenu()
{
    Hide();
    application().screen(QStringLiteral("frmStartup")).Show();
}

PrintResult frmMain::PrintChecks()
{
    const CheckbookSettings book = checkbook().checkbook();
    PrintContext context { m_services.printer, m_services.printDialog, application().messageBox(),
        m_services.files, m_services.regional, book.checkStyle, book.accountNo,
        book.checksOnFirstForm };
    return ::PrintChecks(context, m_visit.ChecksEntered());
}
