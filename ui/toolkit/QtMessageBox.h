// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/MessageBox.h"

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

private:
    QString m_applicationTitle;
};
