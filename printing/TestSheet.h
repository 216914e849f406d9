// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CheckStyle.h"

#include <QString>

namespace Payquill {

class Printer;
class Regional;

// What the test sheet prints in every field, and how long its marks are, in twips.
namespace TestSheet {
    inline const QString Payee = QStringLiteral("Sample Payee");
    inline const QString Amount = QStringLiteral("1234.56");
    inline const QString Memo = QStringLiteral("Sample Memo");
    inline const QString AccountNo = QStringLiteral("123456789");
    constexpr float CrossArm = 108; // 0.075 in each way from the anchor
    constexpr float RulerLength = 8 * 1440; // along the top edge
    constexpr float RulerHeight = 10.5f * 1440; // down the left edge
} // namespace TestSheet

// Prints the alignment test sheet on plain paper, to be held over a check form against the
// light: for the style, the form sheet's three check places outlined, every field of a check
// at its place in each of them with a sample text and a fine cross at its anchor, and rulers in
// inches along the top and left edges from the printable area's corner. The printer's offsets
// move all of it as they move the checks, so what lines up here lines up on the forms. The
// amounts print protected when the checkbook's do. Sets the printer up as a run does and ends the
// document.
void printTestSheet(
    Printer &printer, const Regional &regional, CheckStyle style, bool protectAmounts = false);

} // namespace Payquill
