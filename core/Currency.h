// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

#include <compare>

namespace Payquill {

// A money amount in fixed point with four decimals, as the stored amount text is read when a
// check is printed. Range: -922,337,203,685,477.5808 to 922,337,203,685,477.5807.
class Currency
{
public:
    static constexpr qint64 Scale = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromRaw(qint64 raw)
    {
        Currency c;
        c.m_raw = raw;
        return c;
    }
    // Reads blanks, an optional sign, digits with at most one "." and blanks. Decimals past the
    // fourth round half to even. Throws TypeMismatch for other text, Overflow beyond the range.
    static Currency fromText(QStringView text);

    // The amount in ten-thousandths of a unit.
    constexpr qint64 raw() const { return m_raw; }
    double toDouble() const { return double(m_raw) / double(Scale); }

    friend constexpr auto operator<=>(Currency, Currency) = default;

private:
    qint64 m_raw = 0;
};

} // namespace Payquill
