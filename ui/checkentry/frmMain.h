// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "printing/PrintRun.h"
#include "ui/toolkit/Events.h"
#include "ui/toolkit/Screen.h"
#include "ui/toolkit/Services.h"

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class frmStartup;

// The check entry screen: payee, amount and memo of one check at a time, verified with the
// amount in words, accepted into the register, and printed from the ready-to-print frame.
class frmMain : public Screen
{
    Q_OBJECT

public:
    explicit frmMain(Services &services);

    // The counters of one visit.
    qint16 ChecksLeftOnForm = 0;
    qint16 NextCheckNo = 0;
    qint16 ChecksEntered = 0;

    QGroupBox *fraMain;
    QLabel *lblCheck;
    QLineEdit *txtPayto;
    QLineEdit *txtCost;
    QLineEdit *txtCategory;
    ControlGroup<QPushButton> cmdExpense;

    QGroupBox *fraCheckImage;
    QLabel *lblBankName;
    QLabel *lblAcctNo;
    QLabel *lblCheckNo;
    QLabel *lblPaidto;
    QLabel *lblAmount;
    QPlainTextEdit *txtConverted;
    QLabel *lblCategory;
    QPushButton *cmdPrint;
    QPushButton *cmdCancel;

    QGroupBox *fraPrintSummary;
    ControlGroup<QFrame> Shape2;
    QLabel *lblPrintSummary;
    ControlGroup<QPushButton> cmPrintSummary;

protected:
    void activateEvent() override;
    void queryUnloadEvent(bool &cancel, UnloadMode mode) override;

private:
    frmStartup &mainMenu() const;
    void cmdExpense_Click(int index);
    void cmdPrint_Click();
    void cmPrintSummary_Click(int index);
    void txtCost_KeyPress(int &keyAscii);
    void AppendCheckRecord();
    // Counts checks of this visit: each takes the next check number and the next place on the
    // form sheet. canCount tells whether the 16-bit counters can take that many more.
    bool canCount(qint64 checks) const;
    void countChecks(qint64 checks);
    void ShowEntryFrame();
    void ResetEntryFields();
    void ShowPrintSummary();
    PrintOutcome PrintChecks();

    Services &m_services;
};
