// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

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
class frmStartup : public Screen
{
    Q_OBJECT

public:
    explicit frmStartup(Services &services);

    // Saves the five settings from the controls. Throws NumberedError when the file cannot be
    // written; the old file then stays as it was.
    void UpdatePayquillInfo();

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
    void optMainMenuSub_DblClick(int index);
    // The two settings the check entry screen counts with must be 16-bit whole numbers.
    bool checkCountingSettings();

    Services &m_services;
};
