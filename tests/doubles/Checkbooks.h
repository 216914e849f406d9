// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Checkbook.h"

#include <QString>

#include <stdexcept>

namespace Payquill {

// The check styles by the names the settings file keeps.
inline const QString ThreeOnAPageStyle = QStringLiteral("Deluxe 3-On-A-Page");
inline const QString WalletStyle = QStringLiteral("Deluxe Wallet-Size");

// A checkbook checks can be written with, as a run takes it: the style by its name, the blank
// checks on the first form and the account number the wallet form's stub prints, at bank "First
// Federal" from Next Check # 101.
inline Checkbook checkbookFor(const QString &style,
    const QString &checksOnFirstForm = QStringLiteral("3"),
    const QString &accountNo = QStringLiteral("0042-77"))
{
    const std::optional<Checkbook> book = Checkbook::fromSettings({ QStringLiteral("First Federal"),
        accountNo, QStringLiteral("101"), checksOnFirstForm, style });
    if (!book)
        throw std::invalid_argument("no checks can be written with this checkbook");
    return *book;
}

} // namespace Payquill
