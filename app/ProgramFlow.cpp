// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramFlow.h"

#include "Application.h"
#include "ScreenNames.h"
#include "frmStartup.h"

namespace Payquill {

namespace {

    // What becomes of the screen left: unloaded or hidden before the next one shows, or hidden
    // only once the next one shows (a screen that cannot open stays away and says why, and the
    // user stays where they were).
    enum class Leave { Unload, Hide, HideWhenShown };

    struct Flow
    {
        Leave leave;
        const QString &next;
    };

    // Every step has its row: a step left out fails to build.
    Flow flowOf(FlowStep step)
    {
        switch (step) {
        case FlowStep::SplashContinued:
            return { Leave::Unload, ScreenName::MainMenu };
        case FlowStep::SplashAboutChosen:
            return { Leave::Hide, ScreenName::About };
        case FlowStep::AboutClosed:
            return { Leave::Unload, ScreenName::Splash };
        case FlowStep::PrintChecksChosen:
            return { Leave::HideWhenShown, ScreenName::CheckEntry };
        case FlowStep::CheckHistoryChosen:
            return { Leave::HideWhenShown, ScreenName::History };
        case FlowStep::ChecksDeleted:
            return { Leave::Hide, ScreenName::Splash };
        case FlowStep::CheckEntryDone:
            return { Leave::Hide, ScreenName::MainMenu };
        case FlowStep::HistoryClosed:
            return { Leave::Unload, ScreenName::MainMenu };
        }
        Q_UNREACHABLE();
    }

} // namespace

void ProgramFlow::go(Screen &from, FlowStep step)
{
    const Flow flow = flowOf(step);
    if (flow.leave == Leave::Unload)
        from.unload();
    else if (flow.leave == Leave::Hide)
        from.hideScreen();
    Screen &next = m_app.screen(flow.next);
    next.showScreen();
    if (flow.leave == Leave::HideWhenShown && next.isVisible())
        from.hideScreen();
}

void ProgramFlow::correctCheckbook(Screen &from, const QString &problem)
{
    from.hideScreen();
    m_app.screen<frmStartup>(ScreenName::MainMenu).showProblem(problem);
}

} // namespace Payquill
