// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QLineEdit;

namespace Payquill {

class Screen;

// Keeps a box whose text goes into a data file to what the file can hold: a text with a
// character the files cannot store (outside Windows-1252, or a line break or other control
// character) is refused however it arrives, typed, pasted or set by another program such as a
// screen reader. The box keeps its earlier text and the user is told which characters were
// refused, so what the screen shows is what is stored and printed.
void acceptStorableTextOnly(Screen &screen, QLineEdit *box);

} // namespace Payquill
