// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

namespace Payquill {

class Application;
class DataFiles;
class FileChooser;
class PrintDialog;
class Printer;
class Regional;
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
    // Unloads every screen and ends the program.
    std::function<void()> EndProgram;
    FileChooser &fileChooser;
    TextPrompt &textPrompt;
};

} // namespace Payquill
