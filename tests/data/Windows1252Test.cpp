// SPDX-License-Identifier: GPL-3.0-or-later
#include "Windows1252.h"
#include "TableRows.h"

#include <gtest/gtest.h>

using namespace Payquill;

namespace {

// Every byte, including those the code page leaves undefined, must read as exactly one character
// and encode back to itself.
TEST(Windows1252, EveryByteReadsAsOneCharacterAndWritesBackUnchanged)
{
    for (int b = 0; b < 256; ++b) {
        // char(b) wraps for b above 127, but QByteArray keeps the bit pattern, so the byte is
        // still b.
        const QByteArray byte(1, char(b));
        const QString text = fromWindows1252(byte);
        ASSERT_EQ(text.size(), 1) << "byte " << b;
        EXPECT_EQ(toWindows1252(text), byte) << "byte " << b;
    }
}

TEST(Windows1252, ReadsTheCodePagesOwnCharacters)
{
    // The literal is split because a hex digit following an escape, such as the C in Caf, would
    // otherwise join that escape.
    EXPECT_EQ(fromWindows1252("\x80\x93"
                              "Caf\xE9\x94\x9F"),
        QStringLiteral("€“Café”Ÿ"));
}

struct EncodeCase
{
    const char *name;
    QString text;
    QByteArray bytes;
};

class Windows1252Encode : public ::testing::TestWithParam<EncodeCase>
{
};

TEST_P(Windows1252Encode, StoresOneBytePerCharacter)
{
    EXPECT_EQ(toWindows1252(GetParam().text), GetParam().bytes);
}

// Characters without a byte become one '?'. This holds for a whole surrogate pair and for a lone
// surrogate alike. Decomposed accents are composed first. U+0081 keeps byte 0x81, but U+0080 has
// none, since 0x80 already holds €.
INSTANTIATE_TEST_SUITE_P(Cases, Windows1252Encode,
    ::testing::Values(EncodeCase { "Ascii", QStringLiteral("Acme Bank, 12"), "Acme Bank, 12" },
        EncodeCase { "Latin1", QStringLiteral("Café ñ ü"), "Caf\xE9 \xF1 \xFC" },
        EncodeCase { "HighRange", QStringLiteral("€ “x” – Š"), "\x80 \x93x\x94 \x96 \x8A" },
        EncodeCase { "UndefinedBytesStandForC1", QString(QChar(0x81)), "\x81" },
        EncodeCase { "OtherC1ControlIsNotHeld", QString(QChar(0x80)), "?" },
        EncodeCase { "Greek", QStringLiteral("Ωx"), "?x" },
        EncodeCase { "SurrogatePairIsOneQuestionMark", QStringLiteral("a😀b"), "a?b" },
        EncodeCase { "LoneSurrogate", QString(QChar(0xD800)) + u'z', "?z" },
        EncodeCase { "DecomposedAccentIsComposed", QStringLiteral("e\u0301"), "\xE9" },
        EncodeCase { "Empty", QString(), "" }),
    RowName());

// refused lists each unstorable code point once, in order of first appearance. The second 中 is not
// repeated.
struct StorableCase
{
    const char *name;
    QString text;
    QList<char32_t> refused;
};

class StorableText : public ::testing::TestWithParam<StorableCase>
{
};

// What a box may hold is what the files store and read back unchanged.
TEST_P(StorableText, IsTextTheFilesHoldOnOneLine)
{
    const StorableCase &c = GetParam();
    EXPECT_EQ(isStorableText(c.text), c.refused.isEmpty());
    EXPECT_EQ(unstorableCharacters(c.text), c.refused);
    if (c.refused.isEmpty()) {
        // A storable text round-trips to its NFC form, because encoding composes decomposed
        // accents.
        EXPECT_EQ(fromWindows1252(toWindows1252(c.text)),
            c.text.normalized(QString::NormalizationForm_C));
    }
}

// '?' itself is storable. Controls such as tab, CR, LF, DEL and 0x81 are refused even though some
// of them encode to one byte.
INSTANTIATE_TEST_SUITE_P(Cases, StorableText,
    ::testing::Values(StorableCase { "Latin", QStringLiteral("Zoë Café € – “x”?"), {} },
        StorableCase { "DecomposedAccent", QStringLiteral("Zoe\u0308"), {} },
        StorableCase { "Empty", QString(), {} },
        StorableCase { "OutsideTheCodePage", QStringLiteral("Zoë Łukasz 中文 😀 中"),
            { U'Ł', U'中', U'文', U'😀' } },
        StorableCase { "LineBreaks", QStringLiteral("First\r\nFederal"), { U'\r', U'\n' } },
        StorableCase { "Tab", QStringLiteral("a\tb"), { U'\t' } },
        StorableCase { "C1ControlTheCodePageLeavesUndefined", QString(QChar(0x81)), { 0x81 } },
        StorableCase { "Delete", QString(QChar(0x7F)), { 0x7F } }),
    RowName());

} // namespace
