// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CheckbookHolder.h"
#include "Events.h"
#include "PrintRunRecord.h"
#include "Screen.h"
#include "Services.h"
#include "ui_frmStartup.h"

namespace Payquill {

// The main menu: Print Checks, Create Checkbook or Check History, and the checkbook setup. Its
// controls hold the checkbook settings for the whole run; every activation loads them from the
// settings file. The other screens see the checkbook only through CheckbookHolder.
class frmStartup : public Screen, public CheckbookHolder, private Ui::frmStartup
{
    Q_OBJECT

public:
    explicit frmStartup(Services &services);

    // Saves the five settings from the controls. Throws NumberedError when the file cannot be
    // written; the old file then stays as it was.
    void UpdatePayquillInfo();

    CheckbookSettings checkbook() const override;
    void showProblem(const QString &problem) override;

protected:
    void loadEvent() override;
    void activateEvent() override;

private:
    void LoadSettings();
    // The settings file into the controls, or the way into creating a checkbook without one.
    void showSavedSettings();
    void showFrame(QGroupBox *frame);
    // Finishes recording a print run that printed but was not recorded whole: one a stopped
    // program left, or one this program could not finish recording just now.
    void finishInterruptedRun();
    void optMainMenuSub_DblClick(int index);
    void cmdBookInfo_Click();
    void cmdAccept_Click();
    // Whether checks can be written with this checkbook: the settings make sense and no
    // printed run waits to be recorded. Says what is wrong when not.
    bool readyToWriteChecks();
    // Shows the checkbook information with the focus on the first setting to fill in, and the
    // message saying what to fill in.
    void askToFill(const QList<CheckbookGap> &gaps, const QString &message);
    QWidget *boxOf(CheckbookSetting setting) const;

    QString m_loadedStyle; // the style the file holds, even when it is neither of the list's
    bool m_opened = false;
    std::optional<PrintRunRecord> m_runLeftAtStart; // what the folder held when first opened

    ControlGroup<QRadioButton> optMainMenuSub;
    ControlGroup<QRadioButton> optCreate;
};

} // namespace Payquill
