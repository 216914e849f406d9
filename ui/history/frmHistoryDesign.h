// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/toolkit/Design.h"

namespace Payquill {

// The Check History screen: the search and the days printed above the printed checks, the count
// and total of the shown ones below, and the screen's buttons.
// One control a row: name, group index, kind, frame, caption or text, place (left, top, width,
// height in twips), tab index, tooltip, font, style, and what only some controls have.
// clang-format off
inline constexpr ControlDesign frmHistoryControls[] = {
    { "lblSearch", NoIndex, Kind::Label, nullptr, "&Search", { 120, 165, 690, 255 }, NoTab, nullptr, {}, AutoSize, { .buddy = "txtSearch" } },
    { "txtSearch", NoIndex, Kind::TextBox, nullptr, nullptr, { 840, 120, 3255, 315 }, 0, "Shows the checks whose payee or memo holds this text", {}, 0, { .accessibleName = "Search" } },
    { "lblFrom", NoIndex, Kind::Label, nullptr, "Printed &from", { 4320, 165, 1035, 255 }, NoTab, nullptr, {}, AutoSize, { .buddy = "dtpFrom" } },
    { "dtpFrom", NoIndex, Kind::DateBox, nullptr, nullptr, { 5400, 120, 1695, 315 }, 1, "The first day printed to show", {}, 0, { .accessibleName = "Printed from" } },
    { "lblTo", NoIndex, Kind::Label, nullptr, "&to", { 7200, 165, 255, 255 }, NoTab, nullptr, {}, AutoSize, { .buddy = "dtpTo" } },
    { "dtpTo", NoIndex, Kind::DateBox, nullptr, nullptr, { 7500, 120, 1695, 315 }, 2, "The last day printed to show", {}, 0, { .accessibleName = "Printed to" } },
    { "grdChecks", NoIndex, Kind::Table, nullptr, nullptr, { 120, 540, 11520, 5220 }, 3, nullptr, {}, 0, { .accessibleName = "Printed checks" } },
    { "lblTotals", NoIndex, Kind::Label, nullptr, nullptr, { 120, 5970, 5775, 255 }, NoTab, nullptr, BoldFont, 0 },
    { "cmdVoid", NoIndex, Kind::Button, nullptr, "&Void...", { 7200, 5880, 1335, 375 }, 4, "Marks the selected check void, with the reason", {}, 0 },
    { "cmdExport", NoIndex, Kind::Button, nullptr, "&Export CSV...", { 8640, 5880, 1575, 375 }, 5, "Writes the checks shown to a CSV file", {}, 0 },
    { "cmdClose", NoIndex, Kind::Button, nullptr, "&Close", { 10320, 5880, 1320, 375 }, 6, "Back to the Main Menu", {}, 0 },
};
// clang-format on

inline constexpr ScreenDesign frmHistoryDesign { "Payquill Check History", 11760, 6420,
    Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
        | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint,
    frmHistoryControls };

} // namespace Payquill
