// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/toolkit/Design.h"

namespace Payquill {

// The printer alignment dialog: the printers, how far to move the print on the chosen one, and
// its test sheet.
// One control a row: name, group index, kind, frame, caption or text, place (left, top, width,
// height in twips), tab index, tooltip, font, style, and what only some controls have.
// clang-format off
inline constexpr ControlDesign frmAlignmentControls[] = {
    { "lblPrinter", NoIndex, Kind::Label, nullptr, "&Printer", { 120, 120, 2895, 195 }, NoTab, nullptr, {}, 0, { .buddy = "lstPrinters" } },
    { "lstPrinters", NoIndex, Kind::ListBox, nullptr, nullptr, { 120, 360, 2895, 1815 }, 0, "The printers of this computer", {}, 0 },
    { "lblRight", NoIndex, Kind::Label, nullptr, "Move &right (inches)", { 3240, 120, 2040, 195 }, NoTab, nullptr, {}, 0, { .buddy = "spnRight" } },
    { "spnRight", NoIndex, Kind::SpinBox, nullptr, nullptr, { 3240, 360, 1215, 315 }, 1, "Moves everything this printer prints to the right; below 0 to the left", {}, 0 },
    { "lblDown", NoIndex, Kind::Label, nullptr, "Move &down (inches)", { 3240, 840, 2040, 195 }, NoTab, nullptr, {}, 0, { .buddy = "spnDown" } },
    { "spnDown", NoIndex, Kind::SpinBox, nullptr, nullptr, { 3240, 1080, 1215, 315 }, 2, "Moves everything this printer prints down; below 0 up", {}, 0 },
    { "cmdTestSheet", NoIndex, Kind::Button, nullptr, "Print &Test Sheet", { 3240, 1680, 1695, 375 }, 3, "Prints every field of the checks on plain paper, to hold over a check form", {}, 0 },
    { "cmdOK", NoIndex, Kind::Button, nullptr, "OK", { 2880, 2400, 1095, 375 }, 4, "Keeps the offsets for the printers", {}, 0 },
    { "cmdCancel", NoIndex, Kind::Button, nullptr, "Cancel", { 4080, 2400, 1095, 375 }, 5, "Keeps the offsets as they were", {}, 0 },
};
// clang-format on

inline constexpr ScreenDesign frmAlignmentDesign { "Printer Alignment", 5400, 2940,
    Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
        | Qt::CustomizeWindowHint,
    frmAlignmentControls };

} // namespace Payquill
