// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace Payquill {

// One check of a run that printed, as the question after the run lists it: its number, payee and
// amount, and where it was on paper ("sheet 2, slot 1").
struct PrintedCheckRow
{
    QString checkNo;
    QString payee;
    QString amount; // in the currency format
    QString place;

    friend bool operator==(const PrintedCheckRow &, const PrintedCheckRow &) = default;
};

// The question after every run, "Did Every Check Print Correctly?", as the program's logic sees
// it. The widgets layer asks with a dialog listing the checks, each with its "Spoiled" box; tests
// answer from a script.
class PrintedRunQuestion
{
public:
    virtual ~PrintedRunQuestion() = default;
    // The rows marked Spoiled (the first row 0), none for "All Printed Correctly"; nothing when
    // the question was closed without an answer (Esc, or the close box).
    virtual std::optional<std::vector<qint64>> askSpoiled(
        const std::vector<PrintedCheckRow> &checks)
        = 0;
};

} // namespace Payquill
