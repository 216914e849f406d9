// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/Windows1252.h"

#include <gtest/gtest.h>

TEST(Windows1252, EveryByteReadsAsOneCharacterAndWritesBackUnchanged)
{
    for (int b = 0; b < 256; ++b) {
        const QByteArray byte(1, char(b));
        const QString text = fromWindows1252(byte);
        ASSERT_EQ(text.size(), 1) << "byte " << b;
        EXPECT_EQ(toWindows1252(text), byte) << "byte " << b;
    }
}

TEST(Windows1252, ReadsTheCodePagesOwnCharacters)
{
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

void PrintTo(const EncodeCase &row, std::ostream *out)
{
    *out << row.name;
}

class Windows1252Encode : public ::testing::TestWithParam<EncodeCase>
{
};

TEST_P(Windows1252Encode, StoresOneBytePerCharacter)
{
    EXPECT_EQ(toWindows1252(GetParam().text), GetParam().bytes);
}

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
    [](const auto &row) { return std::string(row.param.name); });
