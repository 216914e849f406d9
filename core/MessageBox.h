// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace Payquill {

// The modal message box, as the program's logic sees it. The widgets layer answers with a real
// QMessageBox; tests answer from a script.
// Besides the usual pairs: "&Renumber" and Cancel, for checks whose numbers were used; "&Print
// Them Now" and "Later", for checks waiting to be printed again.
enum class MsgButtons { Ok, YesNo, OkCancel, RetryCancel, RenumberCancel, PrintNowLater };
// Closed: a Yes/No question dismissed without an answer (Esc, or the window's close box). It is
// neither Yes nor No, so a caller never takes a step the user did not choose. A box with Cancel
// dismissed so answers Cancel, and one with Later answers Later, which take no step either.
enum class MsgAnswer { Ok, Yes, No, Retry, Cancel, Closed, Renumber, PrintNow, Later };
enum class MsgIcon { None, Warning };

class MessageBoxService
{
public:
    virtual ~MessageBoxService() = default;
    // An empty title shows the application's title. "\r\n" in the text breaks the line.
    virtual MsgAnswer show(const QString &text, MsgButtons buttons, const QString &title = {},
        MsgIcon icon = MsgIcon::None)
        = 0;
};

} // namespace Payquill
