// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringView>

namespace Payquill {

// Which typed amounts a check can carry. They sit below the amount in words because checks
// typed on the screen and checks read from a file are held to them alike.

// Reads an amount as typed: digits with at most one "." (leading zeros, a leading point and a
// trailing point allowed). Throws NumberedError TypeMismatch for any other text. Digits beyond
// a double's range read as infinity, which the converter then reports as Overflow.
double readTypedAmount(QStringView text);
// Whether a typed amount can be written on a check: it reads as above, in whole cents, lies
// below 10^15, and as a currency value times 100 stays in the currency range, so that the words
// shown to verify it are the words that print.
bool isWritableAmount(QStringView text);
// Whether the amount box may hold a text while the amount is typed: digits with at most one "."
// and at most two digits after it. The empty text, a lone point and a trailing point are amounts
// on their way.
bool isTypableAmount(QStringView text);

} // namespace Payquill
