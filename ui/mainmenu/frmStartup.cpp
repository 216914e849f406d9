// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmStartup.h"

#include "core/MessageBox.h"
#include "core/NumberedError.h"
#include "core/WholeNumbers.h"
#include "data/PrintRunRecord.h"
#include "data/SettingsFile.h"
#include "ui/toolkit/Application.h"
#include "ui/toolkit/Design.h"
#include "ui/toolkit/StorableText.h"

#include <QComboBox>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace {

constexpr ControlDesign Design[] = {
    // The menu frame.
    { .name = "fraPayquill",
        .kind = Kind::Frame,
        .left = 60,
        .top = 120,
        .width = 4395,
        .height = 2415,
        .tab = 11 },
    { .name = "Image1",
        .index = 0,
        .kind = Kind::Image,
        .in = "fraPayquill",
        .left = 240,
        .top = 360,
        .width = 645,
        .height = 615,
        .tip = "Ends Program",
        .picture = ":/payquill/picture.svg" },
    { .name = "Label1",
        .in = "fraPayquill",
        .text = "Payquill Routines",
        .left = 840,
        .top = 420,
        .width = 3135,
        .height = 375,
        .tab = 12,
        .font = { "MS Sans Serif", 13.5, true } },
    { .name = "optMainMenuSub",
        .index = 0,
        .kind = Kind::Option,
        .in = "fraPayquill",
        .text = "&Print Checks",
        .left = 1380,
        .top = 840,
        .width = 1695,
        .height = 195,
        .tab = 13,
        .tip = "Create and Print Checks" },
    { .name = "optMainMenuSub",
        .index = 1,
        .kind = Kind::Option,
        .in = "fraPayquill",
        .text = "&Create Checkbook",
        .left = 1380,
        .top = 1140,
        .width = 1695,
        .height = 195,
        .tab = 15,
        .tip = "Create and Print Checks" },
    { .name = "cmdGoto",
        .kind = Kind::Button,
        .in = "fraPayquill",
        .text = "&Goto",
        .left = 1440,
        .top = 1860,
        .width = 1275,
        .height = 315,
        .tab = 14,
        .tip = "Envoke the Selected Routine",
        .font = BoldFont },

    // The checkbook type frame.
    { .name = "fraCreate",
        .kind = Kind::Frame,
        .text = "Checkbook Type",
        .left = 60,
        .top = 120,
        .width = 4395,
        .height = 2415,
        .tab = 6,
        .font = BoldFont,
        .style = Hidden },
    { .name = "Label2",
        .index = 5,
        .in = "fraCreate",
        .text = "Select the type of Checkbook that you wish to Create.                             "
                "                      "
                "The Check Style will be automatically selected, but you can change if desired.",
        .left = 600,
        .top = 360,
        .width = 3255,
        .height = 855,
        .tab = 10 },
    { .name = "optCreate",
        .index = 1,
        .kind = Kind::Option,
        .in = "fraCreate",
        .text = "Create a Business  type Checkbook.",
        .left = 300,
        .top = 1440,
        .width = 2895,
        .height = 255,
        .tab = 8,
        .tip = "Select if your checkbook is primarily for Business use",
        .style = Selected },
    { .name = "optCreate",
        .index = 0,
        .kind = Kind::Option,
        .in = "fraCreate",
        .text = "Create a Personal (Home) type Checkbook.",
        .left = 300,
        .top = 1740,
        .width = 3495,
        .height = 255,
        .tab = 9,
        .tip = "Select if your Checkbook is primarily for home use" },
    { .name = "cmdBookInfo",
        .kind = Kind::Button,
        .in = "fraCreate",
        .text = "Create",
        .left = 1440,
        .top = 2100,
        .width = 1095,
        .height = 255,
        .tab = 7,
        .tip = "Creates the Checkbook with Default Settings" },

    // The checkbook information frame.
    { .name = "fraPrintChecks",
        .kind = Kind::Frame,
        .text = "Check Information",
        .left = 60,
        .top = 120,
        .width = 4395,
        .height = 2415,
        .tab = 16,
        .font = BoldFont,
        .style = Hidden },
    { .name = "Label7",
        .index = 0,
        .in = "fraPrintChecks",
        .text = "Bank Name",
        .left = 180,
        .top = 240,
        .width = 915,
        .height = 195,
        .tab = 21,
        .buddy = "txtBankName" },
    { .name = "txtBankName",
        .kind = Kind::TextBox,
        .in = "fraPrintChecks",
        .text = "Enter your Bank,s Name here",
        .left = 120,
        .top = 420,
        .width = 2535,
        .height = 315,
        .tab = 0 },
    { .name = "Label7",
        .index = 1,
        .in = "fraPrintChecks",
        .text = "Account Number",
        .left = 180,
        .top = 900,
        .width = 1275,
        .height = 195,
        .tab = 20,
        .buddy = "txtAcctNo" },
    { .name = "txtAcctNo",
        .kind = Kind::TextBox,
        .in = "fraPrintChecks",
        .text = "Enter your Checkbook Account No",
        .left = 240,
        .top = 1140,
        .width = 2415,
        .height = 345,
        .tab = 1,
        .style = RightAligned | Masked },
    { .name = "Label6",
        .index = 3,
        .in = "fraPrintChecks",
        .text = "# of Checks on 1st Form",
        .left = 180,
        .top = 1560,
        .width = 1740,
        .height = 195,
        .tab = 17,
        .style = AutoSize,
        .buddy = "cboChecks" },
    { .name = "cboChecks",
        .kind = Kind::ComboBox,
        .in = "fraPrintChecks",
        .text = "1\n2\n3",
        .left = 2100,
        .top = 1560,
        .width = 555,
        .height = 315,
        .tab = 2 },
    { .name = "Label6",
        .index = 0,
        .in = "fraPrintChecks",
        .text = "Check Style",
        .left = 240,
        .top = 1800,
        .width = 855,
        .height = 195,
        .tab = 19,
        .style = AutoSize,
        .buddy = "lstCheckStyle" },
    { .name = "lstCheckStyle",
        .kind = Kind::ListBox,
        .in = "fraPrintChecks",
        .left = 180,
        .top = 2040,
        .width = 2475,
        .height = 255,
        .tab = 3 },
    { .name = "Label6",
        .index = 4,
        .in = "fraPrintChecks",
        .text = "Next Check #",
        .left = 3060,
        .top = 240,
        .width = 990,
        .height = 195,
        .tab = 18,
        .style = AutoSize,
        .buddy = "txtCheckNo" },
    { .name = "txtCheckNo",
        .kind = Kind::TextBox,
        .in = "fraPrintChecks",
        .text = "Enter the number of the first check on your Check Forms",
        .left = 2940,
        .top = 480,
        .width = 1155,
        .height = 285,
        .tab = 4,
        .style = RightAligned },
    { .name = "cmdAccept",
        .kind = Kind::Button,
        .in = "fraPrintChecks",
        .text = "&Accept",
        .left = 3000,
        .top = 1740,
        .width = 975,
        .height = 375,
        .tab = 5 },
};

} // namespace

frmStartup::frmStartup(Services &services)
    : Screen(services.app, QStringLiteral("frmStartup"))
    , cdbPrint(services.printDialog)
    , m_services(services)
{
    setCaption(QStringLiteral("Payquill Main Menu"));
    setWindowIcon(QIcon(QStringLiteral(":/payquill/payquill.svg")));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setClientSize(4560, 2640);

    const Controls c = buildDesign(*this, Design);
    fraPayquill = c.get<QGroupBox>("fraPayquill");
    Image1 = ControlGroup(c.group<QLabel>("Image1"));
    optMainMenuSub = ControlGroup(c.group<QRadioButton>("optMainMenuSub"));
    cmdGoto = c.get<QPushButton>("cmdGoto");
    fraCreate = c.get<QGroupBox>("fraCreate");
    optCreate = ControlGroup(c.group<QRadioButton>("optCreate"));
    cmdBookInfo = c.get<QPushButton>("cmdBookInfo");
    fraPrintChecks = c.get<QGroupBox>("fraPrintChecks");
    txtBankName = c.get<QLineEdit>("txtBankName");
    txtAcctNo = c.get<QLineEdit>("txtAcctNo");
    cboChecks = c.get<QComboBox>("cboChecks");
    lstCheckStyle = c.get<QListWidget>("lstCheckStyle");
    txtCheckNo = c.get<QLineEdit>("txtCheckNo");
    cmdAccept = c.get<QPushButton>("cmdAccept");

    onMouseClick(Image1(0), handler([this] { m_services.EndProgram(); }));

    onClick(cmdGoto, handler([this] {
        for (const auto &[index, option] : optMainMenuSub) {
            if (option->isChecked()) {
                optMainMenuSub_DblClick(index);
                return;
            }
        }
    }));
    for (const auto &[index, option] : optMainMenuSub)
        onDoubleClick(option, handler([this, i = index] { optMainMenuSub_DblClick(i); }));

    onClick(cmdBookInfo, handler([this] {
        lstCheckStyle->setCurrentRow(optCreate(1)->isChecked() ? 0 : 1);
        fraCreate->setVisible(false);
        fraPrintChecks->setVisible(true);
    }));

    onClick(cmdAccept, handler([this] {
        UpdatePayquillInfo();
        fraPrintChecks->setVisible(false);
        fraPayquill->setVisible(true);
        optMainMenuSub(0)->setChecked(true);
    }));

    for (QLineEdit *box : { txtBankName, txtAcctNo, txtCheckNo, cboChecks->lineEdit() })
        acceptStorableTextOnly(*this, box);

    // A box still holding its prompt is emptied when the user comes to fill it in.
    for (QLineEdit *box : { txtBankName, txtAcctNo }) {
        onGotFocus(box, handler([box] {
            if (box->text().left(5) == u"Enter")
                box->clear();
        }));
    }
    onGotFocus(txtCheckNo, handler([this] {
        if (Val(txtCheckNo->text()) < 1)
            txtCheckNo->clear();
    }));
}

void frmStartup::loadEvent()
{
    lstCheckStyle->addItem(CheckStyle::ThreeOnAPage);
    lstCheckStyle->addItem(CheckStyle::Wallet);
}

void frmStartup::activateEvent()
{
    guard([this] { LoadSettings(); });
}

void frmStartup::queryUnloadEvent(bool &, UnloadMode mode)
{
    if (mode == UnloadMode::FormControlMenu)
        m_services.EndProgram();
}

void frmStartup::LoadSettings()
{
    finishPrintedRun();
    const std::optional<CheckbookSettings> saved = ReadSettingsFile(m_services.files);
    m_loadedStyle = saved ? saved->checkStyle : QString();
    if (saved) {
        txtBankName->setText(saved->bankName);
        txtAcctNo->setText(saved->accountNo);
        txtCheckNo->setText(saved->checkNo);
        cboChecks->setEditText(saved->checksOnFirstForm);
        setListText(lstCheckStyle, saved->checkStyle);
        fraPayquill->setVisible(true);
        fraCreate->setVisible(false);
        optMainMenuSub(0)->setChecked(true);
    } else {
        cboChecks->setEditText(cboChecks->itemText(2));
        fraPayquill->setVisible(false);
        fraCreate->setVisible(true);
        optMainMenuSub(1)->setChecked(true);
    }
}

void frmStartup::UpdatePayquillInfo()
{
    WriteSettingsFile(m_services.files, checkbook());
    m_loadedStyle = listText(lstCheckStyle);
}

CheckbookSettings frmStartup::checkbook() const
{
    return { txtBankName->text(), txtAcctNo->text(), txtCheckNo->text(), cboChecks->currentText(),
        listText(lstCheckStyle) };
}

void frmStartup::finishPrintedRun()
{
    const QString after = QStringLiteral("The Next Check # after them is %1 and the # of Checks on "
                                         "1st Form %2.");
    std::optional<PrintRunRecord> run;
    try {
        run = ReadPrintRun(m_services.files);
        if (!run || run->state != PrintRunRecord::State::Printed)
            return;
        FinishPrintedRun(m_services.files);
    } catch (const NumberedError &e) {
        const QString settings
            = run ? after.arg(run->after.checkNo, run->after.checksOnFirstForm) : QString();
        application().messageBox().show(
            QStringLiteral("The last print run printed %1 checks, but Payquill could not finish "
                           "recording it:\r\n%2\r\n%3\r\nPayquill tries again each time the main "
                           "menu opens; no checks can be written until then.")
                .arg(run ? run->checks : 0)
                .arg(e.text(), settings),
            MsgButtons::Ok, {}, MsgIcon::Warning);
        return;
    }
    application().messageBox().show(
        QStringLiteral("The last print run printed %1 checks but was stopped before Payquill had "
                       "recorded it. It is recorded now: the printed checks are out of the "
                       "register.\r\n%2")
            .arg(run->checks)
            .arg(after.arg(run->after.checkNo, run->after.checksOnFirstForm)),
        MsgButtons::Ok);
}

void frmStartup::optMainMenuSub_DblClick(int index)
{
    if (index == 0) {
        if (!readyToWriteChecks())
            return;
        Screen &checkEntry = application().screen(QStringLiteral("frmMain"));
        checkEntry.Show();
        // The check entry screen sends the user back here when it cannot start the visit.
        if (checkEntry.isVisible())
            Hide();
    } else if (index == 1) {
        fraPayquill->setVisible(false);
        fraCreate->setVisible(true);
    }
}

bool frmStartup::readyToWriteChecks()
{
    // A style the list does not hold is named as the file gave it.
    CheckbookSettings book = checkbook();
    if (book.checkStyle.isEmpty())
        book.checkStyle = m_loadedStyle;
    const QString problem = CheckbookProblem(book);
    if (!problem.isEmpty()) {
        showCheckInformation(problem);
        return false;
    }

    if (const std::optional<PrintRunRecord> run = ReadPrintRun(m_services.files);
        run && run->state == PrintRunRecord::State::Printed) {
        // Checks written now would take the numbers of the printed ones.
        finishPrintedRun();
        if (const auto left = ReadPrintRun(m_services.files);
            left && left->state == PrintRunRecord::State::Printed)
            return false;
    }
    return true;
}

void frmStartup::showProblem(const QString &problem)
{
    Show();
    showCheckInformation(problem);
}

void frmStartup::showCheckInformation(const QString &problem)
{
    application().messageBox().show(
        problem + QStringLiteral("\r\nPlease correct it under Check Information and Accept."),
        MsgButtons::Ok, {}, MsgIcon::Warning);
    fraPayquill->setVisible(false);
    fraCreate->setVisible(false);
    fraPrintChecks->setVisible(true);
}
