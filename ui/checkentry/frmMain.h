// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CheckEntryVisit.h"
#include "Events.h"
#include "PayeeHistory.h"
#include "PrintRun.h"
#include "Screen.h"
#include "Services.h"
#include "ui_frmMain.h"

#include <vector>

namespace Payquill {

class AmountValidator;
struct CheckRecord;

} // namespace Payquill

class QCompleter;
class QStringListModel;

namespace Payquill {

// The check entry screen: payee, amount and memo of one check at a time, verified with the
// amount in words, accepted into the register, and printed from the ready-to-print frame. The
// visit's rules live in CheckEntryVisit; the screen wires them to its controls.
class frmMain : public Screen, private Ui::frmMain
{
    Q_OBJECT

public:
    explicit frmMain(Services &services);

    // The counters of the visit.
    const CheckEntryVisit &visit() const { return m_visit; }

protected:
    void activateEvent() override;

private:
    void cmdExpenseClicked(int index);
    void menuClicked();
    void enterClicked();
    void cmdPrintClicked();
    // Checks from a spreadsheet's CSV file, accepted all at once as if typed.
    void cmdImportClicked();
    void cmPrintSummaryClicked(int index);
    void afterRun(const PrintResult &result);
    void printCopiesNow(const Checkbook &book);
    // Shows the pages the run would print, changing nothing.
    void previewClicked();
    void txtCostKeyPressed(int &keyAscii);
    void appendCheckRecord(const CheckRecord &check);
    void appendCheckRecords(const std::vector<CheckRecord> &checks);
    void showEntryFrame();
    void resetEntryFields();
    // Empties the check just entered, after Accept or Redo.
    void clearEntry();
    void backToEntry();
    void showPrintSummary();
    PrintResult printChecks();
    void backToMainMenu();
    // Offers the payees and memos written before from the checkbook as the user types.
    void rememberWritten();
    void payeeChosen(const QString &payee);

    CheckEntryVisit m_visit;
    PayeeHistory m_written;
    QCompleter *m_payees;
    QCompleter *m_memos;
    AmountValidator *m_amountRule;

    ControlGroup<QPushButton> cmdExpense;
    ControlGroup<QFrame> Shape2;
    ControlGroup<QPushButton> cmPrintSummary;
};

} // namespace Payquill
