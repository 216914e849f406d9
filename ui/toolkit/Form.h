// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPalette>

class QLabel;
class QListWidget;
class QString;
class QWidget;

namespace Payquill {

// Screen positions are designed in twips, 1/1440 inch, at 15 twips a pixel.
constexpr int twips(int t)
{
    return (t + 7) / 15;
}

// Finishes a window its Qt Designer form has just built, with what a form cannot say:
// - A member of a control group is named "cmdExpense_1" in the form, since uic declares a member
//   of that name; it takes its own name, "cmdExpense(1)", which the user's tools find it by. A
//   menu of the menu bar gives its name to its entry there.
// - Each control takes its designed font, "designFont" at "designPointSize" points (a form's font
//   holds whole points only), in the installed stand-in of its face. A font the form set itself
//   would be loaded in the face the desktop lacks while the form is built, and Qt asks fontconfig
//   for fallbacks each time it loads such a font.
// - A label designed to fit its text ("autoSize") is fitted to it.
// - Shapes and lines, the plain frames, let the mouse through to what lies under them.
// - The window shows the program's icon.
void finishForm(QWidget &window);

// Gives the widget's colour role the colour the desktop gives another, such as the system
// highlight colour for a text: a form holds fixed colours only.
void useDesktopColour(QWidget *widget, QPalette::ColorRole role, QPalette::ColorRole desktopRole);

// A label's caption. A label designed to fit its text is resized to it; a right-aligned one keeps
// its right edge.
void setLabelCaption(QLabel *label, const QString &caption);

// A list box's Text: the selected entry's text, empty when none is selected. Setting it selects
// the entry with that text, or none when no entry has it.
QString listText(const QListWidget *list);
void setListText(QListWidget *list, const QString &text);

} // namespace Payquill
