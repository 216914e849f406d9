// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace Payquill {

// How to load the printer for a run, as the ready-to-print frame says it: the first form sheet
// with its blank checks, numbered from the next check number, and the further sheets the rest
// of the checks need, three to a sheet.
struct LoadingInstructions
{
    QString text;
    int placesOnFirstSheet; // the sheet's check places that still hold a blank check
};

LoadingInstructions loadingInstructions(int checksOnFirstForm, int firstCheckNo, int checks);

} // namespace Payquill
