// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScriptedPrintDialog.h"

#include <gtest/gtest.h>

namespace Payquill {

void ScriptedPrintDialog::confirm(qint16 copiesEntered, std::function<void()> whileOpen)
{
    m_script.push_back(
        { Answer::Confirm, copiesEntered, std::move(whileOpen), ErrorNumber::PrinterError });
}

void ScriptedPrintDialog::cancel()
{
    m_script.push_back({ Answer::Cancel, 1, {}, ErrorNumber::PrinterError });
}

void ScriptedPrintDialog::fail(ErrorNumber number)
{
    m_script.push_back({ Answer::Fail, 1, {}, number });
}

void ScriptedPrintDialog::showPrinter()
{
    // Each showing is recorded with the cancelError, flags and copies the caller set beforehand,
    // before any answer is applied.
    m_shown.push_back({ cancelError, flags, copies });
    // With the script used up, the dialog acts as cancelled, so it throws PrintCancelled when
    // cancelError is set.
    Answer answer { Answer::Cancel, 1, {}, ErrorNumber::PrinterError };
    if (m_script.empty()) {
        ADD_FAILURE() << "unexpected print dialog";
    } else {
        answer = std::move(m_script.front());
        m_script.pop_front();
    }
    switch (answer.kind) {
    case Answer::Confirm:
        // whileOpen runs before copies is set, as changes made while the dialog is open; copies
        // then takes the count entered.
        if (answer.whileOpen)
            answer.whileOpen();
        copies = answer.copies;
        return;
    case Answer::Cancel:
        if (cancelError)
            throw NumberedError(ErrorNumber::PrintCancelled);
        return;
    // A scripted failure throws its own error number, whatever cancelError says.
    case Answer::Fail:
        throw NumberedError(answer.error, QStringLiteral("print dialog"));
    }
}

} // namespace Payquill
