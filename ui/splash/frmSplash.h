// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Events.h"
#include "Screen.h"
#include "Services.h"
#include "ui_frmSplash.h"

namespace Payquill {

// The splash screen: name, version and notices, the way into the main menu, and the menus of web
// links and the About screen.
class frmSplash : public Screen, private Ui::frmSplash
{
    Q_OBJECT

public:
    explicit frmSplash(Services &services);

    // The copyright notice the splash shows.
    static QString notice();

protected:
    void activateEvent() override;

private:
    void openPage(const QString &address);
};

} // namespace Payquill
