// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScriptedMessageBox.h"

#include <gtest/gtest.h>

namespace Payquill {

MsgAnswer ScriptedMessageBox::show(
    const QString &text, MsgButtons buttons, const QString &title, MsgIcon icon)
{
    m_shown.push_back({ text, buttons, title, icon });
    if (m_script.empty()) {
        if (!m_answerAllOk)
            ADD_FAILURE() << "unexpected message box: " << text.toStdString();
        return buttons == MsgButtons::Ok ? MsgAnswer::Ok : MsgAnswer::No;
    }
    const MsgAnswer a = m_script.front();
    m_script.pop_front();
    return a;
}

} // namespace Payquill
