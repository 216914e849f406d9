// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/CheckStyle.h"
#include "data/SettingsFile.h"
#include "ui/toolkit/Design.h"

namespace Payquill {

// The main menu: the menu, checkbook type and checkbook information frames in one place.
// One control a row: name, group index, kind, frame, caption or text, place (left, top, width,
// height in twips), tab index, tooltip, font, style, and what only some controls have.
// clang-format off
inline constexpr ControlDesign frmStartupControls[] = {
    // The menu frame.
    { "fraPayquill", NoIndex, Kind::Frame, nullptr, nullptr, { 60, 120, 4395, 2415 }, 11, nullptr, {}, 0 },
    { "Image1", 0, Kind::Image, "fraPayquill", nullptr, { 240, 360, 645, 615 }, NoTab, "Ends Program", {}, 0, { .picture = ":/payquill/picture.svg" } },
    { "Label1", NoIndex, Kind::Label, "fraPayquill", "Payquill Routines", { 840, 420, 3135, 375 }, 12, nullptr, { "MS Sans Serif", 13.5, true }, 0 },
    { "optMainMenuSub", 0, Kind::Option, "fraPayquill", "&Print Checks", { 1380, 840, 1695, 195 }, 13, "Create and Print Checks", {}, 0 },
    { "optMainMenuSub", 1, Kind::Option, "fraPayquill", "&Create Checkbook", { 1380, 1140, 1695, 195 }, 15, "Create and Print Checks", {}, 0 },
    { "optMainMenuSub", 2, Kind::Option, "fraPayquill", "C&heck History", { 1380, 1440, 1695, 195 }, 16, "Find, void and export the checks printed", {}, 0 },
    { "cmdGoto", NoIndex, Kind::Button, "fraPayquill", "&Goto", { 1440, 1860, 1275, 315 }, 14, "Envoke the Selected Routine", BoldFont, 0 },

    // The checkbook type frame.
    { "fraCreate", NoIndex, Kind::Frame, nullptr, "Checkbook Type", { 60, 120, 4395, 2415 }, 6, nullptr, BoldFont, Hidden },
    { "Label2", 5, Kind::Label, "fraCreate", "Select the type of Checkbook that you wish to Create.                                                   The Check Style will be automatically selected, but you can change if desired.", { 600, 360, 3255, 855 }, 10, nullptr, {}, 0 },
    { "optCreate", 1, Kind::Option, "fraCreate", "Create a Business  type Checkbook.", { 300, 1440, 2895, 255 }, 8, "Select if your checkbook is primarily for Business use", {}, Selected },
    { "optCreate", 0, Kind::Option, "fraCreate", "Create a Personal (Home) type Checkbook.", { 300, 1740, 3495, 255 }, 9, "Select if your Checkbook is primarily for home use", {}, 0 },
    { "cmdBookInfo", NoIndex, Kind::Button, "fraCreate", "Create", { 1440, 2100, 1095, 255 }, 7, "Creates the Checkbook with Default Settings", {}, 0 },

    // The checkbook information frame.
    { "fraPrintChecks", NoIndex, Kind::Frame, nullptr, "Check Information", { 60, 120, 4395, 2415 }, 16, nullptr, BoldFont, Hidden },
    { "Label7", 0, Kind::Label, "fraPrintChecks", "Bank Name", { 180, 240, 915, 195 }, 21, nullptr, {}, 0, { .buddy = "txtBankName" } },
    { "txtBankName", NoIndex, Kind::TextBox, "fraPrintChecks", CheckbookInstruction::BankName, { 120, 420, 2535, 315 }, 0, nullptr, {}, 0 },
    { "Label7", 1, Kind::Label, "fraPrintChecks", "Account Number", { 180, 900, 1275, 195 }, 20, nullptr, {}, 0, { .buddy = "txtAcctNo" } },
    { "txtAcctNo", NoIndex, Kind::TextBox, "fraPrintChecks", CheckbookInstruction::AccountNo, { 240, 1140, 2415, 345 }, 1, nullptr, {}, RightAligned | Masked },
    { "Label6", 3, Kind::Label, "fraPrintChecks", "# of Checks on 1st Form", { 180, 1560, 1740, 195 }, 17, nullptr, {}, AutoSize, { .buddy = "cboChecks" } },
    { "cboChecks", NoIndex, Kind::ComboBox, "fraPrintChecks", "1\n2\n3", { 2100, 1560, 555, 315 }, 2, nullptr, {}, 0 },
    { "Label6", 0, Kind::Label, "fraPrintChecks", "Check Style", { 240, 1800, 855, 195 }, 19, nullptr, {}, AutoSize, { .buddy = "lstCheckStyle" } },
    { "lstCheckStyle", NoIndex, Kind::ListBox, "fraPrintChecks", nullptr, { 180, 2040, 2475, 255 }, 3, nullptr, {}, 0 },
    { "Label6", 4, Kind::Label, "fraPrintChecks", "Next Check #", { 3060, 240, 990, 195 }, 18, nullptr, {}, AutoSize, { .buddy = "txtCheckNo" } },
    { "txtCheckNo", NoIndex, Kind::TextBox, "fraPrintChecks", CheckbookInstruction::CheckNo, { 2940, 480, 1155, 285 }, 4, nullptr, {}, RightAligned },
    { "cmdAccept", NoIndex, Kind::Button, "fraPrintChecks", "&Accept", { 3000, 1740, 975, 375 }, 5, nullptr, {}, 0 },
    // Beyond the checkbook: lining the printing up with the forms on the user's printer.
    { "cmdAlignment", NoIndex, Kind::Button, "fraPrintChecks", "Alignment...", { 2940, 1200, 1155, 375 }, 22, "Moves the printing to fit the check forms on your printer", {}, 0 },
};
// clang-format on

inline constexpr ScreenDesign frmStartupDesign { "Payquill Main Menu", 4560, 2640,
    Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
        | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint,
    frmStartupControls };

// The check styles the style list offers, in the order of its entries.
inline const QString CheckStyleEntries[]
    = { checkStyleName(CheckStyle::ThreeOnAPage), checkStyleName(CheckStyle::Wallet) };

} // namespace Payquill
