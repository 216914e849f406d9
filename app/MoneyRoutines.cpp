// SPDX-License-Identifier: GPL-3.0-or-later
#include "MoneyRoutines.h"

#include "Application.h"
#include "DataFileNames.h"
#include "DataFiles.h"
#include "MessageBox.h"
#include "Screen.h"
#include "ScreenNames.h"

namespace Payquill {

void removeLeftovers(const DataFiles &files)
{
    // Every file the program writes whole and renames into place; the files it only appends to
    // and the journal's database leave no such thing.
    files.removeLeftoverTemporaries({ SettingsFileName, CheckbookOptionsFileName, RegisterFileName,
        PrintRunFileName, PrinterOffsetsFileName, ShortcutFileName, CheckbooksFileName });
}

void startProgram(Application &app)
{
    if (app.prevInstance()) {
        app.messageBox().show(app.title() + QStringLiteral(" is already Running!"), MsgButtons::Ok);
        app.end();
        return;
    }
    Screen &splash = app.screen(ScreenName::Splash);
    splash.showScreen();
    splash.refresh();
    app.screen(ScreenName::CheckEntry);
    app.screen(ScreenName::MainMenu);
}

void endProgram(Application &app)
{
    // From the top down, so the lower indexes stay valid as each unload removes its screen.
    for (int i = app.count() - 1; i >= 0; --i)
        app.item(i).unload();
    app.end();
}

} // namespace Payquill
