// SPDX-License-Identifier: GPL-3.0-or-later
#include "Warnings.h"

#include "MessageBox.h"
#include "NumberedError.h"

#include <exception>

namespace Payquill {

void warn(MessageBoxService &messageBox, const QString &text)
{
    messageBox.show(text, MsgButtons::Ok, {}, MsgIcon::Warning);
}

void guard(MessageBoxService &messageBox, const std::function<void()> &work)
{
    try {
        // Only NumberedError and std::exception are caught; anything else thrown leaves guard.
        work();
    } catch (const NumberedError &e) {
        warn(messageBox, e.text());
    } catch (const std::exception &e) {
        // Other standard exceptions show what(), read in the local 8-bit encoding.
        warn(messageBox, QString::fromLocal8Bit(e.what()));
    }
}

} // namespace Payquill
