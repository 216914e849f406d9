// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Windows1252.h"

#include <QString>

#include <algorithm>
#include <array>
#include <cstddef>

namespace Payquill {

// A text field of fixed width in bytes, one byte per character in Windows-1252. Storing a text
// puts it at the left, pads with spaces and cuts a longer text at the width; a character the
// code page cannot hold is stored as "?".
template<std::size_t Width> class FixedText
{
public:
    // How many characters the field keeps.
    static constexpr qsizetype width = qsizetype(Width);

    FixedText() { m_bytes.fill(' '); }
    FixedText &operator=(const QString &text);
    // The field's text at its full width, pad spaces included.
    QString text() const;
    const std::array<char, Width> &bytes() const { return m_bytes; }
    std::array<char, Width> &bytes() { return m_bytes; }

private:
    std::array<char, Width> m_bytes;
};

// One check of the register: 115 bytes, six fields, no separators.
struct CheckRecord
{
    static constexpr qint16 Length = 115;

    FixedText<20> checkNo;
    FixedText<10> checkDate;
    FixedText<25> payTo;
    FixedText<15> amount;
    FixedText<35> memo;
    FixedText<10> status;

    void toBytes(char *record) const;
    void fromBytes(const char *record);
};

template<std::size_t Width> FixedText<Width> &FixedText<Width>::operator=(const QString &text)
{
    const QByteArray bytes = toWindows1252(text);
    const auto stored = std::min(Width, std::size_t(bytes.size()));
    std::copy_n(bytes.constData(), stored, m_bytes.begin());
    std::fill(m_bytes.begin() + stored, m_bytes.end(), ' ');
    return *this;
}

template<std::size_t Width> QString FixedText<Width>::text() const
{
    return fromWindows1252(QByteArrayView(m_bytes.data(), qsizetype(Width)));
}

} // namespace Payquill
