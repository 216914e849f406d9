// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace Payquill {

class Application;
class DataFiles;

// Removes from the data folder the unfinished replacements that a copy ended while replacing
// one of the program's files left there. Only for the copy that holds the folder's lock.
void removeLeftovers(const DataFiles &files);

// Starts the program: refuses a second running copy, shows the splash screen, and loads the
// check entry and main menu screens hidden.
void startProgram(Application &app);

// Unloads every loaded screen, the last loaded first, and ends the program.
void endProgram(Application &app);

} // namespace Payquill
