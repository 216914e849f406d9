// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace Payquill {

// The two styles of check form a checkbook prints on: business checks three to a page, and
// wallet checks with a stub beside each.
enum class CheckStyle { ThreeOnAPage, Wallet };

// The style's entry in the style list, as the settings file keeps it.
inline QString checkStyleName(CheckStyle style)
{
    return style == CheckStyle::ThreeOnAPage ? QStringLiteral("Deluxe 3-On-A-Page")
                                             : QStringLiteral("Deluxe Wallet-Size");
}

// The style a settings text prints with: the business form for exactly its name, letter case
// included; the wallet form for any other text, an empty one too.
inline CheckStyle checkStyleNamed(const QString &text)
{
    return text == checkStyleName(CheckStyle::ThreeOnAPage) ? CheckStyle::ThreeOnAPage
                                                            : CheckStyle::Wallet;
}

} // namespace Payquill
