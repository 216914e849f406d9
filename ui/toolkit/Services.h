// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class QString;
class QWidget;

namespace Payquill {

class Application;
class DataFiles;
class FileChooser;
class PrintDialog;
class Printer;
class Regional;
class SystemPrinters;
class TextPrompt;
class UrlOpener;

// What the screens use of the desktop and of each other, handed to each screen when it is made.
// The program wires the real services; a test wires its doubles.
struct Services
{
    Application &app;
    const Regional &regional;
    DataFiles &files;
    UrlOpener &browser;
    Printer &printer;
    PrintDialog &printDialog;
    SystemPrinters &printers;
    FileChooser &fileChooser;
    TextPrompt &textPrompt;
    // Unloads every screen and ends the program.
    std::function<void()> EndProgram;
    // Opens the printer alignment dialog over the screen, for the check style, and returns at
    // once; the dialog is modal to the screen and goes with it.
    std::function<void(QWidget *over, const QString &checkStyle)> showAlignment = {};
};

} // namespace Payquill
