// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "UrlOpener.h"

namespace Payquill {

// The desktop's URL opener (xdg-open and its kin), given the address as data.
class QtUrlOpener final : public UrlOpener
{
public:
    bool openUrl(const QString &address) override;
};

} // namespace Payquill
