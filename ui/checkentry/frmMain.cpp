// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmMain.h"

#include "AmountValidator.h"
#include "Announcements.h"
#include "Application.h"
#include "Artwork.h"
#include "CheckImport.h"
#include "CheckLayout.h"
#include "CheckRegister.h"
#include "CheckbookStore.h"
#include "DataFiles.h"
#include "FileChooser.h"
#include "Form.h"
#include "LoadingInstructions.h"
#include "MessageBox.h"
#include "MoneyConverter.h"
#include "NumberedError.h"
#include "PrintSession.h"
#include "Regional.h"
#include "ScreenFlow.h"
#include "ScreenNames.h"
#include "StorableText.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFileInfo>
#include <QKeyEvent>
#include <QStringListModel>

namespace Payquill {

namespace {

    // The members of the button groups.
    enum ExpenseButton : int { MenuButton = 0, EnterButton = 1, PrintChecksButton = 6 };
    enum PrintSummaryButton : int { PrintChecksNow = 0, CancelPrint = 1 };

    // The text a box will hold once a typed character replaces its selection, or goes in at the
    // caret.
    QString textAfterTyping(const QLineEdit &box, QChar typed)
    {
        QString text = box.text();
        if (box.hasSelectedText())
            return text.replace(box.selectionStart(), box.selectionLength(), typed);
        return text.insert(box.cursorPosition(), typed);
    }

    // A list that pops up holds the keyboard, so the window's access keys would not reach their
    // buttons while it shows: Alt, which every access key begins with, closes it first.
    class AltClosesList final : public QObject
    {
    public:
        explicit AltClosesList(QWidget *list)
            : QObject(list)
            , m_list(list)
        {
            list->installEventFilter(this);
        }

    protected:
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::KeyPress
                && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Alt)
                m_list->hide();
            return false;
        }

    private:
        QWidget *m_list;
    };

    // Completes a box from a list kept in order, the latest first, whatever the letter case of
    // what is typed; its list pops up under the box as the user types, Down and Up move
    // through it and Enter takes the entry.
    QCompleter *completerFor(QLineEdit *box, const QString &listName)
    {
        auto *completer = new QCompleter(new QStringListModel(box), box);
        completer->setCaseSensitivity(Qt::CaseInsensitive);
        completer->setModelSorting(QCompleter::UnsortedModel);
        completer->setFilterMode(Qt::MatchStartsWith);
        completer->setCompletionMode(QCompleter::PopupCompletion);
        completer->popup()->setObjectName(box->objectName() + QStringLiteral("List"));
        completer->popup()->setAccessibleName(listName);
        new AltClosesList(completer->popup());
        box->setCompleter(completer);
        return completer;
    }

    void offer(QCompleter *completer, const QStringList &entries)
    {
        static_cast<QStringListModel *>(completer->model())->setStringList(entries);
    }

} // namespace

frmMain::frmMain(Services &services)
    : Screen(services, ScreenName::CheckEntry)
{
    setupUi(this);
    finishForm(*this);
    Picture1->setPixmap(artwork(QStringLiteral(":/payquill/arrow-up.svg"), QSize(32, 32)));
    useDesktopColour(lblAmount, QPalette::WindowText, QPalette::Highlight);
    useDesktopColour(txtConverted, QPalette::Base, QPalette::Button);
    cmdExpense = ControlGroup<QPushButton>(
        { { 0, cmdExpense_0 }, { 1, cmdExpense_1 }, { 6, cmdExpense_6 } });
    Shape2 = ControlGroup<QFrame>({ { 0, Shape2_0 }, { 1, Shape2_1 }, { 2, Shape2_2 } });
    cmPrintSummary
        = ControlGroup<QPushButton>({ { 0, cmPrintSummary_0 }, { 1, cmPrintSummary_1 } });

    onClick(cmdExpense, handler([this](int index) { cmdExpenseClicked(index); }));
    onClick(cmdPrint, handler([this] { cmdPrintClicked(); }));
    onClick(cmdImport, handler([this] { cmdImportClicked(); }));
    onClick(cmdCancel, handler([this] { clearEntry(); }));
    onClick(cmPrintSummary, handler([this](int index) { cmPrintSummaryClicked(index); }));
    onClick(cmdPreview, handler([this] { previewClicked(); }));
    onClick(cmdAlignment, handler([this] {
        m_services.showAlignment(this, checkStyleName(m_visit.checkbook().style()),
            m_visit.checkbook().protectsAmounts());
    }));
    onKeyPress(txtCost, [this](int &keyAscii) { txtCostKeyPressed(keyAscii); });
    m_amountRule = new AmountValidator(txtCost, [this] {
        warn(QStringLiteral("Only an amount in dollars and cents, such as 1234.56, can go in this "
                            "box.\r\nThe box keeps its text as it was."));
    });
    // A digit pasted or dropped counts as one typed.
    connect(txtCost, &QLineEdit::textEdited, this, [this] {
        if (m_amountRule->broughtDigit())
            cmdExpense(EnterButton)->setEnabled(true);
    });
    for (QLineEdit *box : { txtPayto, txtCost, txtCategory })
        acceptStorableTextOnly(*this, box);
    m_payees = completerFor(txtPayto, QStringLiteral("Payees written before"));
    m_memos = completerFor(txtCategory, QStringLiteral("Memos written before"));
    connect(m_payees, qOverload<const QString &>(&QCompleter::activated), this,
        [this](const QString &payee) { guard([&] { payeeChosen(payee); }); });
}

void frmMain::rememberWritten()
{
    m_written = readPayeeHistory(m_services.files, m_visit.checkbook().accountNo());
    offer(m_payees, m_written.payeeNames());
    offer(m_memos, m_written.memos());
}

void frmMain::payeeChosen(const QString &payee)
{
    // The memo the user typed stays; the amount is the user's to type every time.
    if (txtCategory->text().isEmpty())
        txtCategory->setText(m_written.lastMemoOf(payee));
}

void frmMain::activateEvent()
{
    guard([this] {
        // The main menu hands over the checkbook it has checked before it shows this screen; a
        // screen shown without one goes back for the checkbook to be set up.
        const std::optional<Checkbook> &book = m_services.checkbooks.inUse();
        setLabelCaption(lblBankName, book ? book->bankName() : QString());
        setLabelCaption(lblAcctNo, book ? book->accountNo() : QString());
        showEntryFrame();
        txtPayto->setFocus();
        if (!book)
            return m_services.flow.correctCheckbook(
                *this, checkbookProblem(checkbookGaps(CheckbookSettings())));
        const CheckEntryVisit::Start found
            = m_visit.start(m_services.files, *book, m_services.regional);
        if (!found.refusal.isEmpty())
            return m_services.flow.correctCheckbook(*this, found.refusal);
        setLabelCaption(lblCheck, QString::number(m_visit.nextCheckNo()));
        setLabelCaption(lblCheckNo, QString::number(m_visit.nextCheckNo()));
        // Printing is offered only with a check to print.
        cmdExpense(PrintChecksButton)->setEnabled(m_visit.checksEntered() > 0);
        rememberWritten();
        for (const QString &notice : found.notices)
            warn(notice);
        if (m_services.checkbooks.takePrintAtOnce() && m_visit.checksEntered() > 0)
            showPrintSummary();
    });
}

void frmMain::txtCostKeyPressed(int &keyAscii)
{
    // Backspace and the editing shortcuts (Ctrl with a letter: select all, copy, cut, paste,
    // undo) work as in any box; the box's validator holds what they change to the rule.
    if (keyAscii < ' ')
        return;
    // Judged as the text will stand, so a key typed over a selection replaces it.
    if (!isTypableAmount(textAfterTyping(*txtCost, QChar(char16_t(keyAscii))))) {
        keyAscii = 0;
        return;
    }
    if (keyAscii >= '0' && keyAscii <= '9')
        cmdExpense(EnterButton)->setEnabled(true);
}

void frmMain::cmdExpenseClicked(int index)
{
    switch (index) {
    case MenuButton:
        return menuClicked();
    case EnterButton:
        return enterClicked();
    case PrintChecksButton:
        return showPrintSummary();
    }
}

void frmMain::menuClicked()
{
    const RegisterCount waiting = countRegisterRecords(m_services.files);
    if (waiting.damagedBytes > 0)
        warn(damagedTailMessage(m_services.files, waiting));
    if (waiting.records > 0) {
        const MsgAnswer answer = application().messageBox().show(
            QStringLiteral("Checks remain Unprinted\r\n"
                           "Exiting Now will Delete all Check Entries\r\n"
                           "Do you want to Print the Checks?"),
            MsgButtons::YesNo, QStringLiteral("Checks are NOT Printed"));
        if (answer == MsgAnswer::Yes)
            return showPrintSummary();
        // Closed without an answer: nothing is deleted.
        if (answer != MsgAnswer::No)
            return;
    }
    CheckEntryVisit::deleteChecks(m_services.files);
    m_services.flow.go(*this, FlowStep::ChecksDeleted);
}

void frmMain::enterClicked()
{
    for (QLineEdit *box : { txtPayto, txtCategory, txtCost }) {
        if (box->text().isEmpty()) {
            // Only the focus moves, as ever; a screen reader says why.
            announce(box, QStringLiteral("Please fill in: %1.").arg(box->accessibleName()));
            return box->setFocus();
        }
    }
    const QString amountText = txtCost->text();
    // The words shown here must be the words that print. The box keeps fractions of a cent out
    // of what is typed or pasted, but it lets a lone point or an amount too large for a check
    // through, and keeps a text set by another program as it is.
    if (!isWritableAmount(amountText)) {
        warn(QStringLiteral("\"%1\" is not an amount Payquill can write on a check.\r\n"
                            "Type the amount in dollars and cents, such as 1234.56.")
                 .arg(amountText));
        return txtCost->setFocus();
    }
    const double amount = readTypedAmount(amountText);
    // The words of nothing ("DOLLARS and NO CENTS") leave room to write in an amount.
    if (amount == 0) {
        warn(QStringLiteral("A check cannot be written for %1.\r\nType the amount of the check.")
                 .arg(m_services.regional.currency(0)));
        return txtCost->setFocus();
    }
    txtConverted->setPlainText(convertAmountToWords(amount));
    // As the check will print it, protected or not.
    const Checkbook &book = m_visit.checkbook();
    setLabelCaption(lblAmount,
        printedFigures(m_services.printer, book.style(), m_services.regional.currency(amount),
            book.protectsAmounts()));
    setLabelCaption(lblPaidto, txtPayto->text());
    setLabelCaption(lblCategory, QStringLiteral("Memo: ") + txtCategory->text());
    setLabelCaption(lblCheckNo, lblCheck->text());
    // Accept, which takes the focus, reads out the whole check to be verified.
    QStringList check;
    for (const QLabel *value : { lblCheckNo, lblPaidto, lblAmount })
        check << value->accessibleName();
    check << txtConverted->accessibleName() + QStringLiteral(": ") + txtConverted->toPlainText();
    for (const QLabel *value : { lblCategory, lblBankName, lblAcctNo })
        check << value->accessibleName();
    describe(cmdPrint, check.join(QStringLiteral(". ")) + u'.');
    fraMain->setVisible(false);
    fraCheckImage->setVisible(true);
    cmdPrint->setFocus();
}

void frmMain::cmdPrintClicked()
{
    if (!m_visit.canCount(1))
        return warn(QStringLiteral("Check No. %1 cannot be followed by another check number.\r\n"
                                   "Please start a new series of check numbers under Create "
                                   "Checkbook.")
                        .arg(m_visit.nextCheckNo()));
    CheckRecord check;
    check.checkNo = lblCheckNo->text();
    check.checkDate = m_services.regional.todayShortDate();
    check.payTo = txtPayto->text();
    check.amount = txtCost->text();
    check.memo = txtCategory->text();
    check.status = QStringLiteral("Printed");
    // Nothing is counted until the check is safely in the register.
    appendCheckRecord(check);
    m_visit.count(1);
    setLabelCaption(lblCheck, QString::number(m_visit.nextCheckNo()));
    clearEntry();
    rememberWritten();
}

void frmMain::cmdImportClicked()
{
    const std::optional<QString> path = m_services.fileChooser.openFileName(
        QStringLiteral("Import Checks"), QStringLiteral("CSV files (*.csv)"));
    if (!path)
        return;
    const CheckImport read = readCheckImportFile(*path);
    const QString file = QFileInfo(*path).fileName();
    if (!read.ok()) {
        QStringList lines { QStringLiteral("No check was imported from %1:").arg(file) };
        for (const ImportProblem &problem : read.problems)
            lines << describeProblem(problem);
        application().messageBox().show(lines.join(QStringLiteral("\r\n")), MsgButtons::Ok,
            QStringLiteral("Import Checks"), MsgIcon::Warning);
        return;
    }
    const qint64 count = qint64(read.checks.size());
    if (!m_visit.canCount(count))
        return warn(QStringLiteral("The %1 checks of %2 would take the check numbers past %3 "
                                   "from Check No. %4.\r\nNo check was imported.")
                        .arg(count)
                        .arg(file, lastCheckNoText())
                        .arg(m_visit.nextCheckNo()));
    const qint64 first = m_visit.nextCheckNo();
    const QString total = m_services.regional.currency(double(read.totalCents) / 100);
    const QString question = count == 1
        ? QStringLiteral("%1 holds 1 check, for %2.\r\nAdd it to the checks to print as Check "
                         "No. %3?")
              .arg(file, total)
              .arg(first)
        : QStringLiteral("%1 holds %2 checks, for %3 in all.\r\nAdd them to the checks to print "
                         "as Check No. %4 to %5?")
              .arg(file)
              .arg(count)
              .arg(total)
              .arg(first)
              .arg(first + count - 1);
    if (application().messageBox().show(
            question, MsgButtons::YesNo, QStringLiteral("Import Checks"))
        != MsgAnswer::Yes)
        return;
    // Nothing is counted until the checks are safely in the register, all of them.
    appendCheckRecords(checkRecordsOf(read.checks, first, m_services.regional.todayShortDate()));
    m_visit.count(count);
    setLabelCaption(lblCheck, QString::number(m_visit.nextCheckNo()));
    cmdExpense(PrintChecksButton)->setEnabled(true);
    rememberWritten();
    txtPayto->setFocus();
}

void frmMain::clearEntry()
{
    txtCategory->clear();
    txtPayto->clear();
    backToEntry();
}

void frmMain::backToEntry()
{
    showEntryFrame();
    resetEntryFields();
}

void frmMain::appendCheckRecord(const CheckRecord &check)
{
    const RegisterCount found = appendRegisterRecord(m_services.files, check);
    if (found.damagedBytes > 0)
        warn(damagedTailMessage(m_services.files, found));
}

void frmMain::appendCheckRecords(const std::vector<CheckRecord> &checks)
{
    const RegisterCount found = appendRegisterRecords(m_services.files, checks);
    if (found.damagedBytes > 0)
        warn(damagedTailMessage(m_services.files, found));
}

void frmMain::showEntryFrame()
{
    fraPrintSummary->setVisible(false);
    fraCheckImage->setVisible(false);
    fraMain->setVisible(true);
}

void frmMain::resetEntryFields()
{
    cmdExpense(EnterButton)->setEnabled(false);
    txtCost->clear();
    cmdExpense(PrintChecksButton)->setEnabled(m_visit.checksEntered() > 0);
    txtPayto->setFocus();
}

void frmMain::showPrintSummary()
{
    const Checkbook &book = m_visit.checkbook();
    const LoadingInstructions load = loadingInstructions(
        book.checksOnFirstForm(), book.nextCheckNo(), m_visit.checksEntered());
    fraMain->setVisible(false);
    for (const auto &[i, shape] : Shape2)
        shape->setVisible(i < load.placesOnFirstSheet);
    setLabelCaption(lblPrintSummary, load.text);
    // Print Checks, which takes the focus, tells how to load the forms.
    describe(cmPrintSummary(PrintChecksNow), load.text);
    fraPrintSummary->setVisible(true);
    cmPrintSummary(PrintChecksNow)->setFocus();
}

void frmMain::cmPrintSummaryClicked(int index)
{
    if (index == CancelPrint)
        return backToMainMenu();
    if (index == PrintChecksNow)
        afterRun(printChecks());
}

void frmMain::afterRun(const PrintResult &result)
{
    // The waiting checks took new numbers: the visit counts on from the checkbook saved with them.
    if (result.renumbered) {
        m_services.checkbooks.use(*result.renumbered);
        m_visit.start(*result.renumbered, m_visit.checksEntered());
        setLabelCaption(lblCheck, QString::number(m_visit.nextCheckNo()));
    }
    switch (result.outcome) {
    case PrintOutcome::Printed: {
        const Checkbook after = m_visit.afterRun();
        const RunEnd end = m_services.printSession.record(result.printed, after);
        if (!end.waits && m_services.printSession.offerToPrintCopies(end))
            return printCopiesNow(after);
        return backToMainMenu();
    }
    case PrintOutcome::NothingToPrint:
        warn(QStringLiteral("There are no checks to print."));
        m_visit.uncount(m_visit.checksEntered());
        return backToEntry();
    case PrintOutcome::Failed:
        // Every check is still entered; print again or cancel. A check set aside has left.
        if (!result.setAside)
            return;
        m_visit.uncount(1);
        return m_visit.checksEntered() > 0 ? showPrintSummary() : backToEntry();
    case PrintOutcome::Cancelled:
        return;
    }
}

void frmMain::printCopiesNow(const Checkbook &book)
{
    // A new visit from the checkbook the run left: the copies wait first, on the slots now left.
    m_services.checkbooks.use(book);
    const CheckEntryVisit::Start found = m_visit.start(m_services.files, book, m_services.regional);
    if (!found.refusal.isEmpty())
        return m_services.flow.correctCheckbook(*this, found.refusal);
    setLabelCaption(lblCheck, QString::number(m_visit.nextCheckNo()));
    if (m_visit.checksEntered() == 0)
        return backToMainMenu();
    showPrintSummary();
}

void frmMain::backToMainMenu()
{
    m_services.flow.go(*this, FlowStep::CheckEntryDone);
}

void frmMain::previewClicked()
{
    if (!m_services.printSession.preview(m_visit.checkbook(), m_visit.checksEntered()))
        warn(QStringLiteral("There are no checks to print."));
}

PrintResult frmMain::printChecks()
{
    return m_services.printSession.print(m_visit.checkbook(), m_visit.checksEntered());
}

} // namespace Payquill
