// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace Payquill {

// The desktop's way of opening a web address in the user's browser. The address is handed over
// as data, never as part of a command line.
class UrlOpener
{
public:
    virtual ~UrlOpener() = default;
    // True when the desktop took the address.
    virtual bool openUrl(const QString &address) = 0;
};

} // namespace Payquill
