// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Events.h"
#include "Screen.h"
#include "Services.h"
#include "ui_frmAbout.h"

namespace Payquill {

// The About screen: the program's title, what it is, and a link to the maker's site.
class frmAbout : public Screen, private Ui::frmAbout
{
    Q_OBJECT

public:
    explicit frmAbout(Services &services);

protected:
    void loadEvent() override;
};

} // namespace Payquill
