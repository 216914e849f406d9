// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PrintedRunQuestion.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <vector>

namespace Payquill {

// The question after a run answered from a script, recording the rows it was asked about. A
// question the script has no answer for fails the test and is closed without an answer.
class ScriptedPrintedRunQuestion final : public PrintedRunQuestion
{
public:
    // The rows the user marks Spoiled next (none: "All Printed Correctly"); nothing: the question
    // is closed unanswered.
    void answer(std::optional<std::vector<qint64>> spoiled)
    {
        m_script.push_back(std::move(spoiled));
    }

    std::optional<std::vector<qint64>> askSpoiled(
        const std::vector<PrintedCheckRow> &checks) override
    {
        asked.push_back(checks);
        if (m_script.empty() && m_allPrinted)
            return std::vector<qint64> {};
        if (m_script.empty()) {
            ADD_FAILURE() << "unexpected question after a run of " << checks.size() << " checks";
            return std::nullopt;
        }
        std::optional<std::vector<qint64>> spoiled = m_script.front();
        m_script.pop_front();
        return spoiled;
    }
    // Answers "All Printed Correctly" without a script; for flows about something else.
    void answerAllPrinted(bool on = true) { m_allPrinted = on; }
    bool scriptUsedUp() const { return m_script.empty(); }
    std::vector<std::vector<PrintedCheckRow>> asked;

private:
    std::deque<std::optional<std::vector<qint64>>> m_script;
    bool m_allPrinted = false;
};

} // namespace Payquill
