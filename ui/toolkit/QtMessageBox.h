// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MessageBox.h"

#include <memory>

class QMessageBox;

namespace Payquill {

// The real message box: a modal QMessageBox over the active window.
class QtMessageBox final : public MessageBoxService
{
public:
    // applicationTitle: the title of a box that is given none.
    explicit QtMessageBox(QString applicationTitle)
        : m_applicationTitle(std::move(applicationTitle))
    { }
    MsgAnswer show(
        const QString &text, MsgButtons buttons, const QString &title, MsgIcon icon) override;

    // show() in its two halves around the modal exec(): the box as it is shown, and the answer
    // it was closed with.
    std::unique_ptr<QMessageBox> prepare(
        const QString &text, MsgButtons buttons, const QString &title, MsgIcon icon) const;
    static MsgAnswer answerOf(const QMessageBox &box, MsgButtons buttons);

private:
    QString m_applicationTitle;
};

} // namespace Payquill
