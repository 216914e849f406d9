// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CheckbookStore.h"
#include "PrintSession.h"
#include "ProgramFlow.h"
#include "Services.h"

namespace Payquill {

class Application;
class DataFiles;

// The program's screens made known to the application object, with the services they share
// built over the desktop and the data folder's files: the checkbook store, the print session,
// the screen flow and the printer alignment dialog. The program, its tools and its tests all
// wire it this way.
class Wiring
{
public:
    Wiring(Application &app, DataFiles &files, const Desktop &desktop);
    Wiring(const Wiring &) = delete;
    Wiring &operator=(const Wiring &) = delete;

    Services &services() { return m_services; }

private:
    CheckbookStore m_checkbooks;
    PrintSession m_printSession;
    ProgramFlow m_flow;
    Services m_services;
};

} // namespace Payquill
