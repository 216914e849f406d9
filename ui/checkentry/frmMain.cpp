// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmMain.h"

#include "core/MessageBox.h"
#include "core/NumberedError.h"
#include "core/Regional.h"
#include "core/WholeNumbers.h"
#include "data/CheckRecord.h"
#include "data/DataFiles.h"
#include "ui/mainmenu/frmStartup.h"
#include "ui/toolkit/Application.h"
#include "ui/toolkit/Design.h"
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
}

frmStartup &frmMain::mainMenu() const
{
    return application().screen<frmStartup>(QStringLiteral("frmStartup"));
}

void frmMain::activateEvent()
{
    guard([this] {
        const frmStartup &menu = mainMenu();
        ChecksLeftOnForm = ToInteger(menu.cboChecks->currentText());
        NextCheckNo = ToInteger(menu.txtCheckNo->text());
        ChecksEntered = 0;
        setLabelCaption(lblBankName, menu.txtBankName->text());
        setLabelCaption(lblAcctNo, menu.txtAcctNo->text());
        ShowEntryFrame();
        txtPayto->setFocus();
        // Checks an earlier visit left unprinted in the register (after Cancel Print, or when the
        // program was closed) belong to this visit too: they print first, so the numbers and
        // form places of the new ones follow theirs, and none is lost when the register goes.
        const qint64 waiting = RegisterWholeRecords(m_services.files);
        if (canCount(waiting))
            countChecks(waiting);
        setLabelCaption(lblCheck, QString::number(NextCheckNo));
        setLabelCaption(lblCheckNo, QString::number(NextCheckNo));
        if (!canCount(waiting))
            throw NumberedError(ErrorNumber::Overflow, RegisterFileName);
    });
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
        if (m_services.files.DataFileExists(RegisterFileName)) {
            const MsgAnswer answer = application().messageBox().show(
                QStringLiteral("Checks remain Unprinted\r\n"
                               "Exiting Now will Delete all Check Entries\r\n"
                               "Do you want to Print the Checks?"),
                MsgButtons::YesNo, QStringLiteral("Checks are NOT Printed"));
            if (answer == MsgAnswer::Yes) {
                ShowPrintSummary();
                return;
            }
        }
        m_services.files.DeleteDataFile(RegisterFileName);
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
    if (!canCount(1)) {
        warn(application().messageBox(),
            QStringLiteral("Check No. %1 cannot be followed by another check number.\r\n"
                           "Please start a new series of check numbers under Create "
                           "Checkbook.")
                .arg(NextCheckNo));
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

    countChecks(1);
    setLabelCaption(lblCheck, QString::number(NextCheckNo));
    txtCategory->clear();
    txtPayto->clear();
    ShowEntryFrame();
    ResetEntryFields();
}

bool frmMain::canCount(qint64 checks) const
{
    // The counters are 16-bit; the blank checks left on the sheet only go down when they start
    // at zero or below.
    return checks <= 32767 - ChecksEntered && checks <= 32767 - NextCheckNo
        && (ChecksLeftOnForm > 0 || checks <= ChecksLeftOnForm + 32768);
}

void frmMain::countChecks(qint64 checks)
{
    ChecksEntered = qint16(ChecksEntered + checks);
    NextCheckNo = qint16(NextCheckNo + checks);
    for (; checks > 0; --checks) {
        if (--ChecksLeftOnForm == 0)
            ChecksLeftOnForm = 3; // a new form sheet
    }
}

void frmMain::AppendCheckRecord()
{
    AppendRegisterRecord(m_services.files, CurrentRecord);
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
    cmdExpense(6)->setEnabled(ChecksEntered > 0);
    txtPayto->setFocus();
}

void frmMain::ShowPrintSummary()
{
    // How to load the printer: F blank checks on the first sheet, numbering from N, and the
    // further sheets that C checks need beyond the first.
    const frmStartup &menu = mainMenu();
    const int F = ToInteger(menu.cboChecks->currentText());
    const int N = ToInteger(menu.txtCheckNo->text());
    const int C = ChecksEntered;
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
    if (index == 0) {
        if (PrintChecks() != PrintOutcome::Printed)
            return; // every check is still entered; print again or cancel
        frmStartup &menu = mainMenu();
        menu.cboChecks->setEditText(QString::number(ChecksLeftOnForm));
        menu.txtCheckNo->setText(NumberText(Val(menu.txtCheckNo->text()) + ChecksEntered));
        try {
            menu.UpdatePayquillInfo();
        } catch (const NumberedError &e) {
            // The checks are on paper: the register must go all the same, or they could be
            // printed twice.
            warn(application().messageBox(),
                QStringLiteral("The checks were printed, but the checkbook could not be saved.\r\n"
                               "%1\r\nPlease check the Next Check # (%2) and the # of Checks on "
                               "1st Form (%3) under Create Checkbook.")
                    .arg(e.text(), menu.txtCheckNo->text(), menu.cboChecks->currentText()));
        }
        m_services.files.DeleteDataFile(RegisterFileName);
    }
    Hide();
    mainMenu().Show();
}

PrintOutcome frmMain::PrintChecks()
{
    const frmStartup &menu = mainMenu();
    PrintContext context { m_services.printer, menu.cdbPrint, application().messageBox(),
        m_services.files, m_services.regional, listText(menu.lstCheckStyle), menu.txtAcctNo->text(),
        menu.cboChecks->currentText() };
    return ::PrintChecks(context, ChecksEntered);
}
