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
// - A text the form colours itself (a dark red notice) keeps its colour where it reads on its
//   background, in a light or a dark desktop alike (see readableColour).
// - A label showing a value to check ("valueCaption") is named with its caption, so a screen
//   reader says what the value is: "Amount: $1,234.56" (see setLabelCaption).
// - A date box is one Tab stop, as every other box: Tab leaves it, and the arrow keys move
//   between its day, month and year. The box a combo box is typed in bears its name.
// - The window shows the program's icon.
// Return presses a form's default button and Esc its cancel button (Screen::keyPressEvent).
void finishForm(QWidget &window);

// Gives the widget's colour role the colour the desktop gives another, such as the system
// highlight colour for a text: a form holds fixed colours only. A text colour stays only where
// it reads (readableColour); a background colour only where the widget's text reads on it.
void useDesktopColour(QWidget *widget, QPalette::ColorRole role, QPalette::ColorRole desktopRole);

// The contrast of two colours by their relative luminance, from 1 to 21 (WCAG 2); a text reads
// at ReadableContrast or more.
double contrastRatio(const QColor &a, const QColor &b);
constexpr double ReadableContrast = 4.5;
// The colour a text designed in the accent colour is drawn in on the background: the accent
// where it reads, else the palette's text colour nearest to it that does (the window's text for
// a dark red on a dark desktop).
QColor readableColour(const QColor &accent, const QColor &background, const QPalette &palette,
    QPalette::ColorGroup group);

// A label's caption. A label designed to fit its text is resized to it; a right-aligned one keeps
// its right edge. A label showing a value to check is named "caption: value" for a screen reader.
void setLabelCaption(QLabel *label, const QString &caption);

// A list box's Text: the selected entry's text, empty when none is selected. Setting it selects
// the entry with that text, or none when no entry has it.
QString listText(const QListWidget *list);
void setListText(QListWidget *list, const QString &text);

} // namespace Payquill
