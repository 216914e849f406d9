// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmStartup.h"

#include "Application.h"
#include "Artwork.h"
#include "CheckJournal.h"
#include "CheckStyle.h"
#include "CheckbookStore.h"
#include "Form.h"
#include "MessageBox.h"
#include "NumberedError.h"
#include "PrintRunRecord.h"
#include "PrintSession.h"
#include "Regional.h"
#include "ScreenFlow.h"
#include "ScreenNames.h"
#include "SettingsFile.h"
#include "StorableText.h"
#include "WholeNumbers.h"

#include <QAction>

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

    onMouseClick(Image1_0, handler([this] { m_services.endProgram(); }));
    onClick(cmdGoto, handler([this] {
        for (const auto &[index, option] : optMainMenuSub) {
            if (option->isChecked())
                return optMainMenuSubDoubleClicked(index);
        }
    }));
    for (const auto &[index, option] : optMainMenuSub)
        onDoubleClick(option, handler([this, i = index] { optMainMenuSubDoubleClicked(i); }));
    onClick(cmdBookInfo, handler([this] { cmdBookInfoClicked(); }));
    onClick(cmdAccept, handler([this] { cmdAcceptClicked(); }));
    onClick(cmdAlignment, handler([this] {
        m_services.showAlignment(this, listText(lstCheckStyle), chkProtect->isChecked());
    }));
    onMouseClick(lblProtect, [this] { chkProtect->toggle(); });

    // Ctrl+Q ends the program as the close box does.
    auto *quit = new QAction(this);
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    addAction(quit);
    connect(quit, &QAction::triggered, this, [this] { close(); });
    // Esc leaves the checkbook type for the menu, as a frame without a Cancel button of its own.
    auto *leaveType = new QAction(fraCreate);
    leaveType->setShortcut(QKeySequence(Qt::Key_Escape));
    leaveType->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    fraCreate->addAction(leaveType);
    connect(leaveType, &QAction::triggered, this, handler([this] {
        showFrame(fraPayquill);
        focusFrame();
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
    guard([this] { loadSettings(); });
}

void frmStartup::loadSettings()
{
    const RunEnd end = m_services.printSession.finishLeftRun();
    showSavedSettings();
    if (!end.waits && m_services.printSession.offerToPrintCopies(end))
        printChecksNow();
}

void frmStartup::printChecksNow()
{
    const std::optional<Checkbook> book = readyToWriteChecks();
    if (!book)
        return;
    m_services.checkbooks.use(*book);
    m_services.checkbooks.askToPrintAtOnce();
    m_services.flow.go(*this, FlowStep::PrintChecksChosen);
}

void frmStartup::showSavedSettings()
{
    const std::optional<CheckbookSettings> saved = m_services.checkbooks.saved();
    m_loadedStyle = saved ? saved->checkStyle : QString();
    // The visibility of the information frame is left as it is.
    if (saved) {
        txtBankName->setText(saved->bankName);
        txtAcctNo->setText(saved->accountNo);
        txtCheckNo->setText(saved->checkNo);
        cboChecks->setEditText(saved->checksOnFirstForm);
        setListText(lstCheckStyle, saved->checkStyle);
        chkProtect->setChecked(m_services.checkbooks.protectsAmounts());
        fraPayquill->setVisible(true);
        fraCreate->setVisible(false);
        optMainMenuSub(PrintChecksRoutine)->setChecked(true);
    } else {
        cboChecks->setEditText(cboChecks->itemText(2));
        chkProtect->setChecked(false);
        fraPayquill->setVisible(false);
        fraCreate->setVisible(true);
        optMainMenuSub(CreateCheckbookRoutine)->setChecked(true);
    }
    focusFrame();
}

void frmStartup::showFrame(QGroupBox *frame)
{
    for (QGroupBox *f : { fraPayquill, fraCreate, fraPrintChecks })
        f->setVisible(f == frame);
}

void frmStartup::focusFrame()
{
    // The selected routine or checkbook type, or the first box of the checkbook information.
    for (const ControlGroup<QRadioButton> *group : { &optMainMenuSub, &optCreate }) {
        for (const auto &[index, option] : *group) {
            if (option->isChecked() && option->isVisibleTo(this))
                return option->setFocus(Qt::OtherFocusReason);
        }
    }
    if (fraPrintChecks->isVisibleTo(this))
        focusFirstIn(fraPrintChecks);
}

void frmStartup::cmdBookInfoClicked()
{
    const bool business = optCreate(BusinessCheckbook)->isChecked();
    setListText(
        lstCheckStyle, checkStyleName(business ? CheckStyle::ThreeOnAPage : CheckStyle::Wallet));
    showFrame(fraPrintChecks);
    focusFrame();
}

void frmStartup::cmdAcceptClicked()
{
    // A checkbook still holding an instruction, or a value no check can be written with, is not
    // saved: it would be printed on the checks, or refused only when they are to be written.
    if (const QList<CheckbookGap> gaps = checkbookGaps(checkbook()); !gaps.isEmpty())
        return askToFill(gaps, checkbookProblem(gaps));
    if (!nextCheckNoAccepted())
        return txtCheckNo->setFocus();
    updatePayquillInfo();
    showFrame(fraPayquill);
    optMainMenuSub(PrintChecksRoutine)->setChecked(true);
    focusFrame();
}

bool frmStartup::nextCheckNoAccepted()
{
    const CheckbookSettings book = checkbook();
    const QString number = book.checkNo.trimmed();
    QStringList used;
    try {
        used = usedCheckNumbers(m_services.files, book.accountNo, { number });
    } catch (const NumberedError &) {
        // A journal that cannot be read now is dealt with before checks print, where it matters.
        return true;
    }
    if (used.isEmpty())
        return true;
    return application().messageBox().show(
               QStringLiteral("Check No. %1 of this account was printed before: the journal of "
                              "printed checks holds it. Checks written from it would repeat its "
                              "number, and printing them would ask to renumber them.\r\nSave "
                              "%1 as the Next Check # all the same?")
                   .arg(number),
               MsgButtons::YesNo, QStringLiteral("Next Check # Already Used"), MsgIcon::Warning)
        == MsgAnswer::Yes;
}

void frmStartup::updatePayquillInfo()
{
    m_services.checkbooks.save(checkbook());
    m_loadedStyle = listText(lstCheckStyle);
    m_services.checkbooks.saveAmountProtection(chkProtect->isChecked());
}

CheckbookSettings frmStartup::checkbook() const
{
    return { txtBankName->text(), txtAcctNo->text(), txtCheckNo->text(), cboChecks->currentText(),
        listText(lstCheckStyle) };
}

void frmStartup::optMainMenuSubDoubleClicked(int index)
{
    if (index == PrintChecksRoutine) {
        const std::optional<Checkbook> book = readyToWriteChecks();
        if (!book)
            return;
        m_services.checkbooks.use(*book);
        m_services.flow.go(*this, FlowStep::PrintChecksChosen);
    } else if (index == CreateCheckbookRoutine) {
        fraPayquill->setVisible(false);
        fraCreate->setVisible(true);
        focusFrame();
    } else if (index == CheckHistoryRoutine) {
        m_services.flow.go(*this, FlowStep::CheckHistoryChosen);
    }
}

std::optional<Checkbook> frmStartup::readyToWriteChecks()
{
    if (const std::optional<PrintRunRecord> run = readPrintRun(m_services.files);
        run && run->printed()) {
        // Checks written now would take the numbers of the printed ones; the question after the
        // run is asked again, even when it was closed unanswered.
        if (m_services.printSession.finishLeftRun(true).waits)
            return {};
        // The checks are written with the checkbook as the run left it.
        showSavedSettings();
    }

    // A style the list does not hold is named as the file gave it.
    CheckbookSettings book = checkbook();
    if (book.checkStyle.isEmpty())
        book.checkStyle = m_loadedStyle;
    QList<CheckbookGap> gaps;
    std::optional<Checkbook> ready = Checkbook::fromSettings(book, &gaps);
    if (!ready) {
        askToFill(gaps, checkbookProblem(gaps) + CorrectAndAccept);
        return ready;
    }
    return ready->withAmountsProtected(chkProtect->isChecked());
}

void frmStartup::showProblem(const QString &problem)
{
    showScreen();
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
