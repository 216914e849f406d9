// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScriptedMessageBox.h"

#include <gtest/gtest.h>

namespace Payquill {

namespace {

    // OK where there is one, else the answer that takes no step.
    MsgAnswer unscripted(MsgButtons buttons)
    {
        // Each button set gets the answer that takes no step: No for YesNo, Cancel for the retry
        // and renumber sets, and Later for the print-now set. Ok and OkCancel break out to the Ok
        // returned below.
        switch (buttons) {
        case MsgButtons::YesNo:
            return MsgAnswer::No;
        case MsgButtons::RetryCancel:
        case MsgButtons::RenumberCancel:
            return MsgAnswer::Cancel;
        case MsgButtons::PrintNowLater:
            return MsgAnswer::Later;
        case MsgButtons::Ok:
        case MsgButtons::OkCancel:
            break;
        }
        return MsgAnswer::Ok;
    }

} // namespace

MsgAnswer ScriptedMessageBox::show(
    const QString &text, MsgButtons buttons, const QString &title, MsgIcon icon)
{
    // The box is recorded and the hook runs before any answer is chosen, so a test sees every box,
    // even one the script has no answer for.
    m_shown.push_back({ text, buttons, title, icon });
    if (m_onShow)
        m_onShow(m_shown.back());
    if (m_script.empty()) {
        // answerAllOk only silences the failure; the answer still comes from unscripted.
        if (!m_answerAllOk)
            ADD_FAILURE() << "unexpected message box: " << text.toStdString();
        return unscripted(buttons);
    }
    const MsgAnswer a = m_script.front();
    m_script.pop_front();
    return a;
}

} // namespace Payquill
