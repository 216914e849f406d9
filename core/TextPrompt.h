// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

namespace Payquill {

// A modal question answered with a line of text, such as the reason a check is voided. The
// widgets layer asks with a real QInputDialog; tests answer from a script.
class TextPrompt
{
public:
    virtual ~TextPrompt() = default;
    // The text typed; nothing on Cancel, Esc or the close box. "\r\n" in the label breaks the
    // line.
    virtual std::optional<QString> askText(const QString &label, const QString &title) = 0;
};

} // namespace Payquill
