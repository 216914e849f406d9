// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QString;

namespace Payquill {

class Screen;

// What the user did that leaves a screen for another.
enum class FlowStep {
    SplashContinued, // Continue on the splash screen
    SplashAboutChosen, // About on the splash screen's menu
    AboutClosed,
    PrintChecksChosen, // the main menu's Print Checks routine, its checkbook in the store
    CheckHistoryChosen, // the main menu's Check History routine
    ChecksDeleted, // Menu on the check entry screen, its checks deleted unprinted
    CheckEntryDone, // the checks printed, or Cancel Print
    HistoryClosed,
};

// Which screen follows which. A screen says what the user did; the program's flow (app/) shows
// the screen that follows and hides or unloads the one left.
class ScreenFlow
{
public:
    virtual ~ScreenFlow() = default;
    virtual void go(Screen &from, FlowStep step) = 0;
    // The check entry screen cannot write checks with the checkbook it was given: the main menu
    // shows the checkbook with what is wrong, so the user corrects it.
    virtual void correctCheckbook(Screen &from, const QString &problem) = 0;
};

} // namespace Payquill
