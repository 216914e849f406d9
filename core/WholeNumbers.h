// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace Payquill {

// The program's counters, record numbers and file numbers are 16-bit signed whole numbers.
// Converting to one rounds to the nearest whole number, a half going to the even neighbour.

// Throws NumberedError Overflow outside -32768..32767 (and for NaN or infinities).
qint16 toInteger(double value);
// A number text as a whole number: TypeMismatch when the text is not a number, else as above.
qint16 toInteger(QStringView numberText);

// The number a whole text spells: blanks around it, an optional sign, digits with at most one
// "." and an optional exponent. Nothing when the text is anything else.
std::optional<double> readNumberText(QStringView text);

// The number at the start of a text, 0 when it does not begin with one. Blanks, tabs and line
// feeds anywhere in the text are passed over ("12abc" is 12, " 1 2" is 12, "abc" is 0).
double leadingNumber(QStringView text);

// A number as plain decimal text: "105", "-3", "12.5"; up to 15 significant digits.
QString numberText(double value);

} // namespace Payquill
