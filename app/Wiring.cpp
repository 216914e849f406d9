// SPDX-License-Identifier: GPL-3.0-or-later
#include "Wiring.h"

#include "Application.h"
#include "MoneyRoutines.h"
#include "ScreenNames.h"
#include "frmAbout.h"
#include "frmAlignment.h"
#include "frmHistory.h"
#include "frmMain.h"
#include "frmSplash.h"
#include "frmStartup.h"

namespace Payquill {

// Members are built in declaration order: the checkbook store, the print session, the flow, and
// last m_services, which refers to the three before it. That order must stay.
Wiring::Wiring(Application &app, DataFiles &files, const Desktop &desktop)
    : m_checkbooks(files)
    , m_printSession(desktop.printer, desktop.printDialog, desktop.printers, app.messageBox(),
          desktop.runQuestion, files, desktop.regional)
    , m_flow(app)
    , m_services { desktop, app, files, m_checkbooks, m_printSession, m_flow,
        [&app] { endProgram(app); } }
{
    Services &services = m_services;
    // Each factory captures services by reference, so this Wiring must outlive every screen the
    // application builds from it.
    app.registerScreen(ScreenName::Splash, [&services] { return new frmSplash(services); });
    app.registerScreen(ScreenName::About, [&services] { return new frmAbout(services); });
    app.registerScreen(ScreenName::MainMenu, [&services] { return new frmStartup(services); });
    app.registerScreen(ScreenName::CheckEntry, [&services] { return new frmMain(services); });
    app.registerScreen(ScreenName::History, [&services] { return new frmHistory(services); });
    // The alignment dialog is opened over a given widget, so it is wired as a function and not as
    // a registered screen.
    services.showAlignment
        = [&services](QWidget *over, const QString &checkStyle, bool protectAmounts) {
              frmAlignment::openOver(over, services, checkStyle, protectAmounts);
          };
}

} // namespace Payquill
