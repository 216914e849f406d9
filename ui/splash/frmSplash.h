// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/toolkit/Events.h"
#include "ui/toolkit/Screen.h"
#include "ui/toolkit/Services.h"

class QLabel;
class QPushButton;

// The splash screen: name, version and notices, the way into the main menu, and the menus of web
// links and the About screen.
class frmSplash : public Screen
{
    Q_OBJECT

public:
    explicit frmSplash(Services &services);

    QLabel *lblProductName;
    QLabel *lblRunning;
    QLabel *lblCopyright;
    QLabel *lblWarning;
    QLabel *lblLicensedTo;
    QLabel *lblVersion;
    QPushButton *cmdContinue;
    ControlGroup<QLabel> Image1;
    QAction *mnuUpgrade;
    QAction *mnuTallystone;
    QAction *mnuCoinwatch;
    QAction *mnuPurseward;
    QAction *mnuForms;
    QAction *mnuAbout;

    static QString notice();

protected:
    void activateEvent() override;
    void queryUnloadEvent(bool &cancel, UnloadMode mode) override;

private:
    void openPage(const QString &address);

    Services &m_services;
};
