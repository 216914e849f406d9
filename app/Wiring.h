// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CheckbookStore.h"
#include "PrintSession.h"
#include "ProgramFlow.h"
#include "Services.h"

namespace Payquill {

class Application;
class DataFiles;
class FileChooser;
class PrintDialog;
class PrintedRunQuestion;
class Printer;
class Regional;
class SystemPrinters;
class TextPrompt;
class UrlOpener;

// What the program uses of the desktop: the real one in the program, doubles in tests and tools.
struct Desktop
{
    const Regional &regional;
    UrlOpener &browser;
    Printer &printer;
    PrintDialog &printDialog;
    SystemPrinters &printers;
    FileChooser &fileChooser;
    TextPrompt &textPrompt;
    PrintedRunQuestion &runQuestion;
};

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
