// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Currency.h"
// Whoever spells a typed amount checks it too: the rules of typed amounts come with the words.
#include "TypedAmount.h"

#include <QString>
#include <QStringView>

namespace Payquill {

// The amount in words, exactly as it is printed on the check's legal line: dollar words,
// " DOLLARS and ", cent words, " CENTS". The stored words carry their own spaces, which give the
// double spaces and, below one dollar, the leading space; nothing trims them.

// An amount typed on the check entry screen, read in binary double precision.
// Throws NumberedError InvalidCall for a negative amount, Overflow for NaN and from 10^15 up.
QString convertAmountToWords(double amount);
// The stored amount text read as a currency value (four decimals, fixed point).
// Throws InvalidCall for a negative amount, Overflow when the amount times 100 leaves the
// currency range (above 9,223,372,036,854.7758).
QString convertAmountToWords(Currency amount);

// floor(amount * 100 + 0.5) / 100, in double precision.
double roundToCents(double amount);
// The words of a group of one to three digits, of a two-digit pair, and of one digit (each may
// also be empty). Throws TypeMismatch for a text that is not all digits, InvalidCall for a
// length outside these.
QString hundredsWords(QStringView group);
QString tensWords(QStringView pair);
QString digitWord(QStringView digit);

// Whether a typed amount can be both shown in words and printed: it reads as readTypedAmount
// reads it, lies below 10^15, and as a currency value times 100 stays in the currency range.
bool isConvertibleAmount(QStringView text);

} // namespace Payquill
