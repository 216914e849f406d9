// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QString;
class QWidget;

namespace Payquill {

// What a screen says without a dialog reaches a screen reader through the control the user is
// on: its accessible description, which the reader speaks with the control, and again when it
// changes while the control has the focus (a description-changed event, the way Qt tells the
// desktop's accessibility bus).

// The lasting description of a control, saying what it leads to: the loading instructions on
// Print Checks, the whole check on Accept.
void describe(QWidget *control, const QString &text);

// A message about what just happened at the control (a box left to fill in, the count of the
// checks a search finds): said now, and forgotten once the user moves on from the control.
void announce(QWidget *control, const QString &text);

} // namespace Payquill
