// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

namespace Payquill {

// The system print dialog, where the user chooses the printer for a run.
class PrintDialog
{
public:
    virtual ~PrintDialog() = default;

    // Choosing Cancel makes showPrinter throw NumberedError PrintCancelled (32755).
    bool cancelError = false;
    // Standard print-dialog option bits.
    static constexpr qint32 PD_NOPAGENUMS = 0x8;
    static constexpr qint32 PD_COLLATE = 0x10;
    static constexpr qint32 PD_HIDEPRINTTOFILE = 0x100000;
    qint32 flags = 0;
    // The number of copies entered.
    qint16 copies = 1;
    // The printer the user confirms becomes the one the program's printer prints to.
    bool printerDefault = true;

    // Shows the dialog modally; returns when the user confirms.
    virtual void showPrinter() = 0;
};

} // namespace Payquill
