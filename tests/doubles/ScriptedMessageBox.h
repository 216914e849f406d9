// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MessageBox.h"

#include <QString>

#include <deque>
#include <functional>
#include <vector>

namespace Payquill {

// A message box answered from a script, which records every box it was asked to show. A box the
// script has no answer for fails the test and answers OK where it has one, else No or Cancel.
class ScriptedMessageBox final : public MessageBoxService
{
public:
    struct Shown
    {
        QString text;
        MsgButtons buttons;
        QString title;
        MsgIcon icon;
    };

    void answer(MsgAnswer a) { m_script.push_back(a); }
    // Answers every box with OK (or No) without a script; for flows that only report.
    void answerAllOk(bool on = true) { m_answerAllOk = on; }
    // Called with each box as it shows, before it is answered: what the user does meanwhile.
    void onShow(std::function<void(const Shown &)> action) { m_onShow = std::move(action); }

    MsgAnswer show(
        const QString &text, MsgButtons buttons, const QString &title, MsgIcon icon) override;

    const std::vector<Shown> &shown() const { return m_shown; }
    void clear() { m_shown.clear(); }
    bool scriptUsedUp() const { return m_script.empty(); }

private:
    std::deque<MsgAnswer> m_script;
    std::vector<Shown> m_shown;
    bool m_answerAllOk = false;
    std::function<void(const Shown &)> m_onShow;
};

} // namespace Payquill
