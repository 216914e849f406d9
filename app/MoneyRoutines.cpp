// SPDX-License-Identifier: GPL-3.0-or-later
#include "MoneyRoutines.h"

#include "Application.h"
#include "DataFileNames.h"
#include "DataFiles.h"
#include "MessageBox.h"
#include "ScreenNames.h"
#include "frmAbout.h"
#include "frmAlignment.h"
#include "frmHistory.h"
#include "frmMain.h"
#include "frmSplash.h"
#include "frmStartup.h"

namespace Payquill {

void registerScreens(Application &app, Services &services)
{
    app.registerScreen(ScreenName::Splash, [&services] { return new frmSplash(services); });
    app.registerScreen(ScreenName::About, [&services] { return new frmAbout(services); });
    app.registerScreen(ScreenName::MainMenu, [&services] { return new frmStartup(services); });
    app.registerScreen(ScreenName::CheckEntry, [&services] { return new frmMain(services); });
    app.registerScreen(ScreenName::History, [&services] { return new frmHistory(services); });
    services.showAlignment = [&services](QWidget *over, const QString &checkStyle) {
        frmAlignment::openOver(over, services, checkStyle);
    };
}

void removeLeftovers(const DataFiles &files)
{
    // Every file the program writes whole and renames into place; the files it only appends to
    // and the journal's database leave no such thing.
    files.removeLeftoverTemporaries({ SettingsFileName, RegisterFileName, PrintRunFileName,
        PrinterOffsetsFileName, ShortcutFileName });
}

void Main(Application &app)
{
    if (app.PrevInstance()) {
        app.messageBox().show(app.Title() + QStringLiteral(" is already Running!"), MsgButtons::Ok);
        app.End();
        return;
    }
    Screen &splash = app.screen(ScreenName::Splash);
    splash.Show();
    splash.Refresh();
    app.screen(ScreenName::CheckEntry);
    app.screen(ScreenName::MainMenu);
}

void EndProgram(Application &app)
{
    // From the top down, so the lower indexes stay valid as each unload removes its screen.
    for (int i = app.Count() - 1; i >= 0; --i)
        app.Item(i).Unload();
    app.End();
}

} // namespace Payquill
