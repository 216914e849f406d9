// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class QString;
class QWidget;

namespace Payquill {

class Application;
class CheckbookStore;
class DataFiles;
class FileChooser;
class PrintDialog;
class PrintSession;
class PrintedRunQuestion;
class Printer;
class Regional;
class ScreenFlow;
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

// What the screens use of the desktop and of each other, handed to each screen when it is made.
// The program wires them (app/Wiring.h) over the real desktop; a test over its doubles.
struct Services : Desktop
{
    Application &app;
    DataFiles &files;
    // The checkbook the screens share, the print runs, and which screen follows which.
    CheckbookStore &checkbooks;
    PrintSession &printSession;
    ScreenFlow &flow;
    // Unloads every screen and ends the program.
    std::function<void()> endProgram;
    // Opens the printer alignment dialog over the screen, for the check style and whether its
    // amounts print protected, and returns at once; the dialog is modal to the screen and goes
    // with it.
    std::function<void(QWidget *over, const QString &checkStyle, bool protectAmounts)> showAlignment
        = {};
};

} // namespace Payquill
