// SPDX-License-Identifier: GPL-3.0-or-later
#include "CheckStyle.h"
#include "TableRows.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace Payquill;

namespace {

// One row: a label, the text looked up, and the style it must yield.
struct NamedCase
{
    const char *name;
    QString text;
    CheckStyle style;
};

class CheckStyleNamed : public ::testing::TestWithParam<NamedCase>
{
};

// Only the business form's exact name selects it; every other text prints on the wallet form.
TEST_P(CheckStyleNamed, IsTheBusinessFormForItsExactNameOnly)
{
    EXPECT_EQ(checkStyleNamed(GetParam().text), GetParam().style);
}

// The name must match exactly: a different case or a trailing space falls back to the wallet
// style, as does empty text.
INSTANTIATE_TEST_SUITE_P(Cases, CheckStyleNamed,
    ::testing::Values(
        NamedCase { "Business", QStringLiteral("Deluxe 3-On-A-Page"), CheckStyle::ThreeOnAPage },
        NamedCase { "Wallet", QStringLiteral("Deluxe Wallet-Size"), CheckStyle::Wallet },
        NamedCase {
            "BusinessInLowerCase", QStringLiteral("deluxe 3-on-a-page"), CheckStyle::Wallet },
        NamedCase {
            "BusinessWithASpace", QStringLiteral("Deluxe 3-On-A-Page "), CheckStyle::Wallet },
        NamedCase { "Empty", QString(), CheckStyle::Wallet }),
    RowName());

TEST(CheckStyleName, IsTheStyleListsEntry)
{
    EXPECT_EQ(checkStyleName(CheckStyle::ThreeOnAPage), u"Deluxe 3-On-A-Page");
    EXPECT_EQ(checkStyleName(CheckStyle::Wallet), u"Deluxe Wallet-Size");
    // Each style's name looks up that same style again, so name and lookup agree.
    for (const CheckStyle style : { CheckStyle::ThreeOnAPage, CheckStyle::Wallet })
        EXPECT_EQ(checkStyleNamed(checkStyleName(style)), style)
            << checkStyleName(style).toStdString();
}

} // namespace
