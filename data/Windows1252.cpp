// SPDX-License-Identifier: GPL-3.0-or-later
#include "Windows1252.h"

#include <QList>

#include <array>

namespace Payquill {

namespace {

    // Bytes 0x80 to 0x9F; the rest of the code page is the same as Latin-1.
    constexpr std::array<char16_t, 32> HighControls = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, //
        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, //
        0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, //
        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, //
    };

    // ASCII and 0xA0 to 0xFF keep their value as the byte; any other character is looked up in the
    // table, its index i giving byte 0x80 + i, and one not found becomes "?".
    char encode(char32_t c)
    {
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
            return char(c);
        for (std::size_t i = 0; i < HighControls.size(); ++i) {
            if (HighControls[i] == c)
                return char(0x80 + i);
        }
        return '?';
    }

    bool isControl(char32_t c)
    {
        // C0 controls, DEL and the C1 range 0x80 to 0x9F.
        return c < 0x20 || (c >= 0x7F && c < 0xA0);
    }

    bool storable(char32_t c)
    {
        // A character that encodes is still refused when it is a control, so a tab, stored as byte
        // 0x09, is not storable; "?" itself passes even though encode returns "?" for it.
        return !isControl(c) && (c == u'?' || encode(c) != '?');
    }

} // namespace

QByteArray toWindows1252(QStringView text)
{
    // Composed the same way as isStorableText, so the text it accepts is the text that gets
    // written.
    const QString composed = text.toString().normalized(QString::NormalizationForm_C);
    QByteArray bytes;
    // One byte per code point, so the composed UTF-16 length is always enough.
    bytes.reserve(composed.size());
    // Code points, not UTF-16 units, so a surrogate pair gives one "?"; a lone surrogate comes
    // out as U+FFFD and so as "?" too.
    for (const char32_t c : composed.toUcs4())
        bytes.append(encode(c));
    return bytes;
}

QString fromWindows1252(QByteArrayView bytes)
{
    // Sized up front: each byte gives exactly one UTF-16 unit, every table entry lying in the
    // Basic Multilingual Plane.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char b : bytes) {
        const auto byte = static_cast<unsigned char>(b);
        *out++ = (byte >= 0x80 && byte < 0xA0) ? QChar(HighControls[byte - 0x80]) : QChar(byte);
    }
    return text;
}

bool isStorableText(QStringView text)
{
    const QString composed = text.toString().normalized(QString::NormalizationForm_C);
    for (const char32_t c : composed.toUcs4()) {
        if (!storable(c))
            return false;
    }
    return true;
}

QList<char32_t> unstorableCharacters(QStringView text)
{
    const QString composed = text.toString().normalized(QString::NormalizationForm_C);
    QList<char32_t> found;
    for (const char32_t c : composed.toUcs4()) {
        // The first appearance of a character fixes its place in the list.
        if (!storable(c) && !found.contains(c))
            found.append(c);
    }
    return found;
}

QStringList unstorableCharacterNames(QStringView text)
{
    QStringList names;
    for (const char32_t c : unstorableCharacters(text)) {
        // CR and LF share one name, which removeDuplicates below then keeps once.
        if (c == U'\r' || c == U'\n')
            names << QStringLiteral("a line break");
        else if (c == U'\t')
            names << QStringLiteral("a tab");
        else if (c < 0x20 || (c >= 0x7F && c < 0xA0))
            names << QStringLiteral("the control character U+%1")
                         .arg(QString::number(uint(c), 16).rightJustified(4, u'0').toUpper());
        else
            // Not QString::fromUcs4, which takes a U+FEFF for a byte order mark and drops it.
            names << QStringLiteral("\"%1\"").arg(QStringView(QChar::fromUcs4(c)));
    }
    names.removeDuplicates();
    return names;
}

} // namespace Payquill
