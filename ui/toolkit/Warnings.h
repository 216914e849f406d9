// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class QString;

namespace Payquill {

class MessageBoxService;

// A warning in a message box with its OK button, under the program's title.
void warn(MessageBoxService &messageBox, const QString &text);

// Runs an event handler's work: a failure shows one clear warning and the program goes on.
void guard(MessageBoxService &messageBox, const std::function<void()> &work);

} // namespace Payquill
