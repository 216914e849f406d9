// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "NumberedError.h"
#include "PrintDialog.h"

#include <deque>
#include <functional>
#include <vector>

namespace Payquill {

// A print dialog answered from a script, which records how it was shown. A dialog the script
// has no answer for fails the test and is cancelled.
class ScriptedPrintDialog final : public PrintDialog
{
public:
    struct Shown
    {
        bool cancelError;
        qint32 flags;
        qint16 copies;
    };

    // The user confirms, with the number of copies entered; whileOpen runs as if the user
    // changed printer settings in the dialog.
    void confirm(qint16 copiesEntered = 1, std::function<void()> whileOpen = {});
    void cancel();
    // The dialog itself fails with this error.
    void fail(ErrorNumber number);

    void showPrinter() override;
    const std::vector<Shown> &shown() const { return m_shown; }

private:
    struct Answer
    {
        enum { Confirm, Cancel, Fail } kind;
        qint16 copies = 1;
        std::function<void()> whileOpen;
        ErrorNumber error = ErrorNumber::PrinterError;
    };
    std::deque<Answer> m_script;
    std::vector<Shown> m_shown;
};

} // namespace Payquill
