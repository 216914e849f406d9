// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/toolkit/Checkbook.h"
#include "ui/toolkit/Events.h"
#include "ui/toolkit/Screen.h"
#include "ui/toolkit/Services.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

// The main menu: Print Checks or Create Checkbook, and the checkbook setup. Its controls hold the
// checkbook settings for the whole run; every activation loads them from the settings file.
class frmStartup : public Screen, public Checkbook
{
    Q_OBJECT

public:
    explicit frmStartup(Services &services);

    // Saves the five settings from the controls. Throws NumberedError when the file cannot be
    // written; the old file then stays as it was.
    void UpdatePayquillInfo();
    CheckbookSettings checkbook() const override;
    void showProblem(const QString &problem) override;

    // The print dialog the print run shows.
    PrintDialog &cdbPrint;

    QGroupBox *fraPayquill;
    ControlGroup<QLabel> Image1;
    ControlGroup<QRadioButton> optMainMenuSub;
    QPushButton *cmdGoto;

    QGroupBox *fraCreate;
    ControlGroup<QRadioButton> optCreate;
    QPushButton *cmdBookInfo;

    QGroupBox *fraPrintChecks;
    QLineEdit *txtBankName;
    QLineEdit *txtAcctNo;
    QComboBox *cboChecks;
    QListWidget *lstCheckStyle;
    QLineEdit *txtCheckNo;
    QPushButton *cmdAccept;

protected:
    void loadEvent() override;
    void activateEvent() override;
    void queryUnloadEvent(bool &cancel, UnloadMode mode) override;

private:
    void LoadSettings();
    // Finishes recording a print run that printed but was stopped before it was recorded.
    void finishPrintedRun();
    void optMainMenuSub_DblClick(int index);
    // Whether checks can be written with this checkbook: the next check number, the blank
    // checks on the first form and the style make sense, and no printed run waits to be
    // recorded. Says what is wrong when not.
    bool readyToWriteChecks();
    void showCheckInformation(const QString &problem);

    Services &m_services;
    QString m_loadedStyle; // the style the file holds, even when it is neither of the list's
};
