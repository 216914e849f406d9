// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "UrlOpener.h"

#include <QString>

#include <functional>
#include <vector>

namespace Payquill {

// A browser that records the addresses it was asked to open. A hook lets a test look at the
// application folder at the moment the address is handed over.
class RecordingBrowser final : public UrlOpener
{
public:
    bool openUrl(const QString &address) override
    {
        opened.push_back(address);
        if (onOpen)
            onOpen(address);
        return true;
    }
    std::vector<QString> opened;
    std::function<void(const QString &)> onOpen;
};

} // namespace Payquill
