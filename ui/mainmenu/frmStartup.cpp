// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmStartup.h"

#include "Application.h"
#include "Artwork.h"
#include "CheckStyle.h"
#include "Form.h"
#include "MessageBox.h"
#include "NumberedError.h"
#include "PrintRun.h"
#include "PrintRunFinish.h"
#include "PrintRunRecord.h"
#include "Regional.h"
#include "ScreenNames.h"
#include "SettingsFile.h"
#include "StorableText.h"
#include "WholeNumbers.h"

namespace Payquill {

namespace {

    // The members of the option groups: the menu frame's routines, the type frame's two
    // checkbook types.
    enum RoutineOption : int {
        PrintChecksRoutine = 0,
        CreateCheckbookRoutine = 1,
        CheckHistoryRoutine = 2
    };
    enum CheckbookTypeOption : int { PersonalCheckbook = 0, BusinessCheckbook = 1 };

    // The check styles the style list offers, in the order of its entries.
    const QString CheckStyleEntries[]
        = { checkStyleName(CheckStyle::ThreeOnAPage), checkStyleName(CheckStyle::Wallet) };

    // Where the user is sent when checks cannot be written with the checkbook.
    const QString CorrectAndAccept
        = QStringLiteral("\r\nPlease correct it under Check Information and Accept.");

} // namespace

frmStartup::frmStartup(Services &services)
    : Screen(services, ScreenName::MainMenu)
{
    // No maximise box.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setupUi(this);
    finishForm(*this);
    Image1_0->setPixmap(artwork(QStringLiteral(":/payquill/picture.svg"), Image1_0->size()));
    optMainMenuSub = ControlGroup<QRadioButton>(
        { { 0, optMainMenuSub_0 }, { 1, optMainMenuSub_1 }, { 2, optMainMenuSub_2 } });
    optCreate = ControlGroup<QRadioButton>({ { 0, optCreate_0 }, { 1, optCreate_1 } });

    onMouseClick(Image1_0, handler([this] { m_services.EndProgram(); }));
    onClick(cmdGoto, handler([this] {
        for (const auto &[index, option] : optMainMenuSub) {
            if (option->isChecked())
                return optMainMenuSub_DblClick(index);
        }
    }));
    for (const auto &[index, option] : optMainMenuSub)
        onDoubleClick(option, handler([this, i = index] { optMainMenuSub_DblClick(i); }));
    onClick(cmdBookInfo, handler([this] { cmdBookInfo_Click(); }));
    onClick(cmdAccept, handler([this] { cmdAccept_Click(); }));
    onClick(
        cmdAlignment, handler([this] { m_services.showAlignment(this, listText(lstCheckStyle)); }));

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
        if (leadingNumber(txtCheckNo->text()) < 1)
            txtCheckNo->clear();
    }));
}

void frmStartup::loadEvent()
{
    for (const QString &style : CheckStyleEntries)
        lstCheckStyle->addItem(style);
}

void frmStartup::activateEvent()
{
    guard([this] { LoadSettings(); });
}

void frmStartup::LoadSettings()
{
    // A printed run found when the program starts was left by one that stopped; any later one
    // this program printed itself.
    if (!m_opened) {
        m_opened = true;
        m_runLeftAtStart = readPrintRun(m_services.files);
    }
    finishInterruptedRun();
    showSavedSettings();
}

void frmStartup::showSavedSettings()
{
    const std::optional<CheckbookSettings> saved = readSettingsFile(m_services.files);
    m_loadedStyle = saved ? saved->checkStyle : QString();
    // The visibility of the information frame is left as it is.
    if (saved) {
        txtBankName->setText(saved->bankName);
        txtAcctNo->setText(saved->accountNo);
        txtCheckNo->setText(saved->checkNo);
        cboChecks->setEditText(saved->checksOnFirstForm);
        setListText(lstCheckStyle, saved->checkStyle);
        fraPayquill->setVisible(true);
        fraCreate->setVisible(false);
        optMainMenuSub(PrintChecksRoutine)->setChecked(true);
    } else {
        cboChecks->setEditText(cboChecks->itemText(2));
        fraPayquill->setVisible(false);
        fraCreate->setVisible(true);
        optMainMenuSub(CreateCheckbookRoutine)->setChecked(true);
    }
}

void frmStartup::showFrame(QGroupBox *frame)
{
    for (QGroupBox *f : { fraPayquill, fraCreate, fraPrintChecks })
        f->setVisible(f == frame);
}

void frmStartup::cmdBookInfo_Click()
{
    const bool business = optCreate(BusinessCheckbook)->isChecked();
    setListText(
        lstCheckStyle, checkStyleName(business ? CheckStyle::ThreeOnAPage : CheckStyle::Wallet));
    showFrame(fraPrintChecks);
}

void frmStartup::cmdAccept_Click()
{
    // A checkbook still holding an instruction, or a value no check can be written with, is not
    // saved: it would be printed on the checks, or refused only when they are to be written.
    if (const QList<CheckbookGap> gaps = checkbookGaps(checkbook()); !gaps.isEmpty())
        return askToFill(gaps, checkbookProblem(gaps));
    UpdatePayquillInfo();
    showFrame(fraPayquill);
    optMainMenuSub(PrintChecksRoutine)->setChecked(true);
}

void frmStartup::UpdatePayquillInfo()
{
    writeSettingsFile(m_services.files, checkbook());
    m_loadedStyle = listText(lstCheckStyle);
}

CheckbookSettings frmStartup::checkbook() const
{
    return { txtBankName->text(), txtAcctNo->text(), txtCheckNo->text(), cboChecks->currentText(),
        listText(lstCheckStyle) };
}

void frmStartup::finishInterruptedRun()
{
    const std::optional<PrintRunRecord> run = readPrintRun(m_services.files);
    if (!run || run->state != PrintRunRecord::State::Printed)
        return;
    const RunLeftBy leftBy
        = run == m_runLeftAtStart ? RunLeftBy::StoppedProgram : RunLeftBy::ThisSession;
    MessageBoxService &box = application().messageBox();
    try {
        // A damaged or locked journal is dealt with as before a run, so the checks it must
        // take never wait on a file the user would have to move by hand.
        std::optional<NumberedError> stopped;
        try {
            stopped = makeJournalReady(m_services.files, box, m_services.regional.today(),
                QStringLiteral("the printed checks wait in the register until the journal can "
                               "record them"));
        } catch (const NumberedError &e) {
            stopped = e;
        }
        if (stopped)
            throw journalCannotTake(*stopped);
        finishPrintedRun(m_services.files);
    } catch (const NumberedError &e) {
        box.show(unfinishedRunNotice(*run, e, leftBy), MsgButtons::Ok, {}, MsgIcon::Warning);
        return;
    }
    box.show(finishedRunNotice(*run, leftBy), MsgButtons::Ok);
}

void frmStartup::optMainMenuSub_DblClick(int index)
{
    if (index == PrintChecksRoutine) {
        if (!readyToWriteChecks())
            return;
        Screen &checkEntry = application().screen(ScreenName::CheckEntry);
        checkEntry.Show();
        // The check entry screen sends the user back here when it cannot start the visit.
        if (checkEntry.isVisible())
            Hide();
    } else if (index == CreateCheckbookRoutine) {
        fraPayquill->setVisible(false);
        fraCreate->setVisible(true);
    } else if (index == CheckHistoryRoutine) {
        Screen &history = application().screen(ScreenName::History);
        history.Show();
        // The history screen stays away when its journal cannot be opened, and says why.
        if (history.isVisible())
            Hide();
    }
}

bool frmStartup::readyToWriteChecks()
{
    if (const std::optional<PrintRunRecord> run = readPrintRun(m_services.files);
        run && run->state == PrintRunRecord::State::Printed) {
        // Checks written now would take the numbers of the printed ones.
        finishInterruptedRun();
        if (const auto left = readPrintRun(m_services.files);
            left && left->state == PrintRunRecord::State::Printed)
            return false;
        // The checks are written with the checkbook as the run left it.
        showSavedSettings();
    }

    // A style the list does not hold is named as the file gave it.
    CheckbookSettings book = checkbook();
    if (book.checkStyle.isEmpty())
        book.checkStyle = m_loadedStyle;
    if (const QList<CheckbookGap> gaps = checkbookGaps(book); !gaps.isEmpty()) {
        askToFill(gaps, checkbookProblem(gaps) + CorrectAndAccept);
        return false;
    }
    return true;
}

void frmStartup::showProblem(const QString &problem)
{
    Show();
    application().messageBox().show(
        problem + CorrectAndAccept, MsgButtons::Ok, {}, MsgIcon::Warning);
    showFrame(fraPrintChecks);
}

void frmStartup::askToFill(const QList<CheckbookGap> &gaps, const QString &message)
{
    // The focus moves while the window is still the user's, so a box holding its instruction is
    // emptied as when the user comes to it; the message box gives the focus back to it.
    showFrame(fraPrintChecks);
    boxOf(gaps.front().setting)->setFocus();
    application().messageBox().show(message, MsgButtons::Ok, {}, MsgIcon::Warning);
}

QWidget *frmStartup::boxOf(CheckbookSetting setting) const
{
    switch (setting) {
    case CheckbookSetting::BankName:
        return txtBankName;
    case CheckbookSetting::AccountNo:
        return txtAcctNo;
    case CheckbookSetting::ChecksOnFirstForm:
        return cboChecks;
    case CheckbookSetting::CheckStyle:
        return lstCheckStyle;
    case CheckbookSetting::CheckNo:
        return txtCheckNo;
    }
    return txtBankName;
}

} // namespace Payquill
