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
#include "TextPrompt.h"
#include "WholeNumbers.h"

#include <QAction>
#include <QSignalBlocker>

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
        if (m_makingNew)
            return leaveNewCheckbook();
        showFrame(fraPayquill);
        focusFrame();
    }));
    // Esc leaves a new checkbook's information unmade, as its type.
    auto *leaveInformation = new QAction(fraPrintChecks);
    leaveInformation->setShortcut(QKeySequence(Qt::Key_Escape));
    leaveInformation->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    fraPrintChecks->addAction(leaveInformation);
    connect(leaveInformation, &QAction::triggered, this, handler([this] {
        if (m_makingNew)
            leaveNewCheckbook();
    }));

    connect(cboCheckbook, &QComboBox::activated, this,
        handler([this](int index) { cboCheckbookActivated(index); }));
    onClick(cmdNewCheckbook, handler([this] { cmdNewCheckbookClicked(); }));
    onClick(cmdRename, handler([this] { cmdRenameClicked(); }));
    onClick(cmdDeleteCheckbook, handler([this] { cmdDeleteCheckbookClicked(); }));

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
    CheckbookStore &store = m_services.checkbooks;
    // Back here, no checks are being written.
    store.stopUsing();
    m_makingNew = false;
    // The main menu shows in the copy that holds the data folder only; a list of checkbooks
    // made again is told once.
    if (!store.isOpen()) {
        if (const QString notice = store.open(); !notice.isEmpty())
            warn(notice);
    }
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
    showCheckbooks();
    showCheckbookBand();
    focusFrame();
}

void frmStartup::showCheckbooks()
{
    const CheckbookStore &store = m_services.checkbooks;
    const QSignalBlocker block(cboCheckbook);
    cboCheckbook->clear();
    for (const CheckbookEntry &entry : store.checkbooks())
        cboCheckbook->addItem(store.nameOf(entry.folder), entry.folder);
    // Before the first checkbook of all is set up there is none to choose, rename or delete.
    cboCheckbook->setCurrentIndex(cboCheckbook->findData(store.current()));
    const bool listed = cboCheckbook->currentIndex() >= 0;
    cmdRename->setEnabled(listed);
    cmdDeleteCheckbook->setEnabled(listed);
}

void frmStartup::showCheckbookBand()
{
    fraCheckbook->setEnabled(fraPayquill->isVisibleTo(this) && !fraCreate->isVisibleTo(this)
        && !fraPrintChecks->isVisibleTo(this));
}

void frmStartup::cboCheckbookActivated(int index)
{
    CheckbookStore &store = m_services.checkbooks;
    const QString folder = cboCheckbook->itemData(index).toString();
    if (index < 0 || folder == store.current())
        return;
    // The combo box goes back to the checkbook still in use, whatever keeps it.
    if (const QString refusal = store.switchRefusal(); !refusal.isEmpty()) {
        showCheckbooks();
        return warn(refusal);
    }
    try {
        store.switchTo(folder);
    } catch (...) {
        showCheckbooks();
        throw;
    }
    loadSettings();
}

void frmStartup::cmdNewCheckbookClicked()
{
    if (const QString refusal = m_services.checkbooks.switchRefusal(); !refusal.isEmpty())
        return warn(refusal);
    // The setup starts as for the first checkbook of all: the boxes' instructions, a full first
    // form, no style until its type is chosen, amounts unprotected.
    m_makingNew = true;
    txtBankName->setText(QString::fromLatin1(CheckbookInstruction::BankName));
    txtAcctNo->setText(QString::fromLatin1(CheckbookInstruction::AccountNo));
    txtCheckNo->setText(QString::fromLatin1(CheckbookInstruction::CheckNo));
    cboChecks->setEditText(cboChecks->itemText(2));
    setListText(lstCheckStyle, {});
    m_loadedStyle.clear();
    chkProtect->setChecked(false);
    optCreate(BusinessCheckbook)->setChecked(true);
    optMainMenuSub(CreateCheckbookRoutine)->setChecked(true);
    showFrame(fraCreate);
    focusFrame();
}

void frmStartup::leaveNewCheckbook()
{
    m_makingNew = false;
    showFrame(fraPayquill);
    showSavedSettings();
}

void frmStartup::cmdRenameClicked()
{
    CheckbookStore &store = m_services.checkbooks;
    const QString folder = store.current();
    const std::optional<QString> name = m_services.textPrompt.askText(
        QStringLiteral("A name of its own for the checkbook %1, as the main menu offers it.\r\n"
                       "Leave it empty for its bank and account.")
            .arg(store.nameOf(folder)),
        QStringLiteral("Rename Checkbook"));
    if (!name)
        return;
    store.rename(folder, *name);
    showCheckbooks();
}

void frmStartup::cmdDeleteCheckbookClicked()
{
    CheckbookStore &store = m_services.checkbooks;
    const QString folder = store.current();
    if (const QString refusal = store.deleteRefusal(folder); !refusal.isEmpty())
        return warn(refusal);
    const MsgAnswer answer = application().messageBox().show(
        QStringLiteral("Delete the checkbook %1?\r\nIts settings are deleted. The checks printed "
                       "from it stay in the Check History.")
            .arg(store.nameOf(folder)),
        MsgButtons::YesNo, QStringLiteral("Delete Checkbook"), MsgIcon::Warning);
    if (answer != MsgAnswer::Yes)
        return;
    store.remove(folder);
    loadSettings();
}

void frmStartup::showFrame(QGroupBox *frame)
{
    for (QGroupBox *f : { fraPayquill, fraCreate, fraPrintChecks })
        f->setVisible(f == frame);
    showCheckbookBand();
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
    if (m_makingNew) {
        m_services.checkbooks.create(checkbook(), chkProtect->isChecked());
        m_makingNew = false;
        m_loadedStyle = listText(lstCheckStyle);
    } else {
        updatePayquillInfo();
    }
    // Its name follows its bank and account.
    showCheckbooks();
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
        showCheckbookBand();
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
