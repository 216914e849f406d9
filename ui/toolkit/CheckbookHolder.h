// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "SettingsFile.h"

namespace Payquill {

// The one checkbook, as the main menu holds it for the whole run and offers it to the other
// screens: they read it, and send the user back to correct it, but never touch its controls.
class CheckbookHolder
{
public:
    virtual ~CheckbookHolder() = default;
    // The settings as the main menu's controls hold them.
    virtual CheckbookSettings checkbook() const = 0;
    // Shows the main menu's checkbook information with what is wrong, so the user corrects it.
    virtual void showProblem(const QString &problem) = 0;
};

} // namespace Payquill
