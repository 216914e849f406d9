// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ScreenFlow.h"

namespace Payquill {

class Application;

// The program's screen flow: for each step, the screen that follows and what becomes of the one
// left.
class ProgramFlow : public ScreenFlow
{
public:
    explicit ProgramFlow(Application &app)
        : m_app(app)
    { }
    void go(Screen &from, FlowStep step) override;
    void correctCheckbook(Screen &from, const QString &problem) override;

private:
    Application &m_app;
};

} // namespace Payquill
