// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Currency.h"

#include <QString>
#include <QStringView>

// The amount in words, exactly as it is printed on the check's legal line: dollar words,
// " DOLLARS and ", cent words, " CENTS". The stored words carry their own spaces, which give the
// double spaces and, below one dollar, the leading space; nothing trims them.

// An amount typed on the check entry screen, read in binary double precision.
QString ConvertAmountToWords(double amount);
// The stored amount text read as a currency value (four decimals, fixed point).
QString ConvertAmountToWords(Currency amount);

// floor(amount * 100 + 0.5) / 100, in double precision.
double RoundToCents(double amount);
// The words of a group of one to three digits, of a two-digit pair, and of one digit.
QString HundredsWords(QStringView group);
QString TensWords(QStringView pair);
QString DigitWord(QStringView digit);

// Reads an amount as typed: digits with at most one "." (leading zeros, a leading point and a
// trailing point allowed). Throws NumberedError TypeMismatch for any other text.
double ReadTypedAmount(QStringView text);
// Whether a typed amount can be both shown in words and printed: it reads as above, lies below
// 10^15, and as a currency value times 100 stays in the currency range.
bool IsConvertibleAmount(QStringView text);
