// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PrintedRunQuestion.h"

#include <memory>

class QDialog;

namespace Payquill {

// The real question after a run: a modal dialog over the active window, "Did Every Check Print
// Correctly?", one row a check (its number, payee, amount and place on paper) with a "Spoiled"
// box `chkSpoiled(n)`, n from 0; "&All Printed Correctly" (`cmdAllPrinted`, the default) and
// "&Reprint Spoiled Checks" (`cmdReprint`, enabled once a row is marked). Esc and the close box
// answer nothing.
class QtPrintedRunQuestion final : public PrintedRunQuestion
{
public:
    std::optional<std::vector<qint64>> askSpoiled(
        const std::vector<PrintedCheckRow> &checks) override;

    // askSpoiled() in its two halves around the modal exec().
    static std::unique_ptr<QDialog> prepare(const std::vector<PrintedCheckRow> &checks);
    static std::optional<std::vector<qint64>> answerOf(const QDialog &dialog, int result);
};

} // namespace Payquill
