// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/toolkit/Design.h"

namespace Payquill {

// The check entry screen: the entry, verify and ready-to-print frames in one place.
// One control a row: name, group index, kind, frame, caption or text, place (left, top, width,
// height in twips), tab index, tooltip, font, style, and what only some controls have.
// clang-format off
inline constexpr ControlDesign frmMainControls[] = {
    // The entry frame. The boxes take no more than their register fields hold, so the check
    // the user verifies is the check that prints.
    { "fraMain", NoIndex, Kind::Frame, nullptr, "Check Creation", { 600, 60, 5655, 2955 }, 8, nullptr, BoldFont, 0 },
    { "Shape4", NoIndex, Kind::Shape, "fraMain", nullptr, { 120, 300, 3855, 2415 }, NoTab, nullptr, {}, 0 },
    { "Label1", 1, Kind::Label, "fraMain", "Pay to the Order of", { 240, 360, 1635, 195 }, 14, nullptr, BoldFont, AutoSize, { .buddy = "txtPayto" } },
    { "lblCheck", NoIndex, Kind::Label, "fraMain", "Check No", { 2640, 360, 1215, 255 }, 25, nullptr, { "MS Sans Serif", 9.75, true }, RightAligned },
    { "txtPayto", NoIndex, Kind::TextBox, "fraMain", nullptr, { 300, 660, 3495, 285 }, 0, nullptr, {}, 0, { .maxLength = 25 } },
    { "Label1", 3, Kind::Label, "fraMain", "Amount", { 240, 1200, 645, 195 }, 12, nullptr, BoldFont, AutoSize, { .buddy = "txtCost" } },
    { "txtCost", NoIndex, Kind::TextBox, "fraMain", nullptr, { 2340, 1140, 1455, 285 }, 1, "Enter Amount paid for this item", {}, RightAligned, { .maxLength = 15 } },
    { "Label1", 0, Kind::Label, "fraMain", "Category/Memo", { 240, 1500, 1350, 195 }, 13, nullptr, BoldFont, AutoSize, { .buddy = "txtCategory" } },
    { "txtCategory", NoIndex, Kind::TextBox, "fraMain", nullptr, { 300, 1800, 3495, 315 }, 2, nullptr, {}, 0, { .maxLength = 35 } },
    { "cmdExpense", 1, Kind::Button, "fraMain", "&Enter", { 2700, 2220, 1095, 315 }, 9, "Accept Check Entries", {}, 0 },
    { "cmdExpense", 6, Kind::Button, "fraMain", "&PrintChecks", { 4200, 1980, 1095, 315 }, 10, "Print all created checks", {}, Disabled },
    { "cmdExpense", 0, Kind::Button, "fraMain", "&Menu", { 4200, 2400, 1095, 315 }, 11, "Return to the Main Menu", {}, 0 },

    // The verify frame.
    { "fraCheckImage", NoIndex, Kind::Frame, nullptr, "Verify Information", { 60, 60, 7095, 2955 }, 15, nullptr, BoldFont, Hidden },
    { "lblBankName", NoIndex, Kind::Label, "fraCheckImage", "Bank Name", { 180, 300, 990, 195 }, 24, nullptr, BoldFont, AutoSize },
    { "lblAcctNo", NoIndex, Kind::Label, "fraCheckImage", "AcctNo", { 6240, 240, 645, 195 }, 23, nullptr, BoldFont, AutoSize | RightAligned },
    { "lblCheckNo", NoIndex, Kind::Label, "fraCheckImage", "CheckNo", { 5760, 600, 1155, 255 }, 20, nullptr, BoldFont, RightAligned },
    { "lblPaidto", NoIndex, Kind::Label, "fraCheckImage", "Paid to", { 240, 900, 615, 195 }, 22, nullptr, BoldFont, AutoSize },
    { "lblAmount", NoIndex, Kind::Label, "fraCheckImage", "Amount", { 5880, 1080, 945, 300 }, 21, nullptr, { "MS Sans Serif", 12, true }, AutoSize | RightAligned | HighlightText },
    { "txtConverted", NoIndex, Kind::TextBox, "fraCheckImage", "Converted Number shows here\n", { 240, 1560, 6615, 615 }, 17, nullptr, { "MS Sans Serif", 8.25, true, true }, MultiLine | ReadOnly | NoBorder | ButtonFace, { .accessibleName = "Amount in words" } },
    { "lblCategory", NoIndex, Kind::Label, "fraCheckImage", "Memo:", { 360, 2640, 570, 195 }, 19, nullptr, BoldFont, AutoSize },
    { "cmdPrint", NoIndex, Kind::Button, "fraCheckImage", "Accept", { 5820, 2220, 1095, 315 }, 18, "Create the Check", {}, 0 },
    { "cmdCancel", NoIndex, Kind::Button, "fraCheckImage", "&Redo", { 5820, 2580, 1095, 315 }, 16, "Cancel this check", {}, 0 },

    // The ready-to-print frame: a picture of a form sheet, its leading edge up, three places.
    { "fraPrintSummary", NoIndex, Kind::Frame, nullptr, "Ready to Print Checks", { 1830, 60, 3615, 2955 }, 3, nullptr, BoldFont, Hidden },
    { "Picture1", NoIndex, Kind::Picture, "fraPrintSummary", nullptr, { 607, 360, 480, 480 }, 4, "Shows the proper direction of the checks", {}, 0, { .picture = ":/payquill/arrow-up.svg" } },
    { "Label3", NoIndex, Kind::Label, "fraPrintSummary", "Leading Edge", { 352, 960, 990, 195 }, 26, nullptr, {}, AutoSize },
    { "Shape2", 0, Kind::Shape, "fraPrintSummary", nullptr, { 240, 1200, 1215, 435 }, NoTab, nullptr, {}, 0 },
    { "Shape2", 1, Kind::Shape, "fraPrintSummary", nullptr, { 240, 1620, 1215, 435 }, NoTab, nullptr, {}, 0 },
    { "Shape2", 2, Kind::Shape, "fraPrintSummary", nullptr, { 240, 2040, 1215, 435 }, NoTab, nullptr, {}, 0 },
    { "lblPrintSummary", NoIndex, Kind::Label, "fraPrintSummary", "Printsummary", { 1560, 420, 1875, 1515 }, 7, "Displays check forms needed information", {}, WordWrap },
    { "cmPrintSummary", 0, Kind::Button, "fraPrintSummary", "Print Checks", { 2100, 2100, 1215, 315 }, 5, "Starts printing the checks", {}, 0 },
    { "cmPrintSummary", 1, Kind::Button, "fraPrintSummary", "Cancel Print", { 2100, 2520, 1215, 315 }, 6, "Cancels all checks", {}, 0 },
    // Beyond the run itself: its pages on the screen first, and lining the printer up.
    { "cmdPreview", NoIndex, Kind::Button, "fraPrintSummary", "Pre&view", { 120, 2520, 855, 315 }, 27, "Shows the pages the checks will print on", {}, 0 },
    { "cmdAlignment", NoIndex, Kind::Button, "fraPrintSummary", "A&lignment...", { 1020, 2520, 1020, 315 }, 28, "Moves the printing to fit the check forms on your printer", {}, 0 },
};
// clang-format on

inline constexpr ScreenDesign frmMainDesign { "Payquill", 7275, 3210, {}, frmMainControls };

} // namespace Payquill
