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
