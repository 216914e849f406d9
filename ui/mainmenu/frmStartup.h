// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Checkbook.h"
#include "Events.h"
#include "Screen.h"
#include "Services.h"
#include "ui_frmStartup.h"

namespace Payquill {

// The main menu: Print Checks, Create Checkbook or Check History, and the checkbook setup. Its
// controls show the checkbook store's settings, loaded again at every activation; Accept saves
// them, and Print Checks hands the store the checkbook they make once it has checked it. Below the
// frames the user chooses the checkbook the routines act on, and makes, renames and deletes
// checkbooks.
class frmStartup : public Screen, private Ui::frmStartup
{
    Q_OBJECT

public:
    explicit frmStartup(Services &services);

    // Saves the five settings from the controls. Throws NumberedError when the file cannot be
    // written; the old file then stays as it was.
    void updatePayquillInfo();

    // The settings as the controls hold them.
    CheckbookSettings checkbook() const;
    // Shows the checkbook information with what is wrong, so the user corrects it.
    void showProblem(const QString &problem);

protected:
    void loadEvent() override;
    void activateEvent() override;

private:
    void loadSettings();
    // The settings file into the controls, or the way into creating a checkbook without one.
    void showSavedSettings();
    void showFrame(QGroupBox *frame);
    // Puts the focus where the shown frame starts: its selected option, or its first box.
    void focusFrame();
    void optMainMenuSubDoubleClicked(int index);
    void cmdBookInfoClicked();
    void cmdAcceptClicked();
    // Whether checks can be written with this checkbook: the settings make sense and no
    // printed run waits to be recorded. Says what is wrong when not.
    std::optional<Checkbook> readyToWriteChecks();
    // Goes to write checks at once, on the ready-to-print frame for the checks waiting.
    void printChecksNow();
    // A Next Check # the journal holds for the account is saved only when the user says so.
    bool nextCheckNoAccepted();
    // Shows the checkbook information with the focus on the first setting to fill in, and the
    // message saying what to fill in.
    void askToFill(const QList<CheckbookGap> &gaps, const QString &message);
    QWidget *boxOf(CheckbookSetting setting) const;

    // The store's checkbooks in the combo box, the current one chosen; the band takes the keys
    // only while the menu frame shows, so no checkbook changes under its setup.
    void showCheckbooks();
    void showCheckbookBand();
    void cboCheckbookActivated(int index);
    void cmdNewCheckbookClicked();
    void cmdRenameClicked();
    void cmdDeleteCheckbookClicked();
    // Leaves the setup of a new checkbook without making it, for the current one's settings.
    void leaveNewCheckbook();

    QString m_loadedStyle; // the style the file holds, even when it is neither of the list's
    // The type and information frames set up a new checkbook, made at Accept.
    bool m_makingNew = false;

    ControlGroup<QRadioButton> optMainMenuSub;
    ControlGroup<QRadioButton> optCreate;
};

} // namespace Payquill
