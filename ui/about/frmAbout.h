// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/toolkit/Events.h"
#include "ui/toolkit/Screen.h"
#include "ui/toolkit/Services.h"

class QLabel;

namespace Payquill {

// The About screen: the program's title, what it is, and a link to the maker's site.
class frmAbout : public Screen
{
    Q_OBJECT

public:
    explicit frmAbout(Services &services);

protected:
    void loadEvent() override;

private:
    QLabel *lblTitle;
};

} // namespace Payquill
