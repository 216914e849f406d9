// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/toolkit/Design.h"

namespace Payquill {

// The splash screen, with its menu bar of web links and the way to the About screen.
// One control a row: name, group index, kind, frame, caption or text, place (left, top, width,
// height in twips), tab index, tooltip, font, style, and what only some controls have.
// clang-format off
inline constexpr ControlDesign frmSplashControls[] = {
    { "lblProductName", NoIndex, Kind::Label, nullptr, "Payquill", { 1440, 900, 2775, 540 }, 0, "The Name of this program", { "Rockwell", 21.75, true }, AutoSize },
    { "Image1", 0, Kind::Image, nullptr, nullptr, { 120, 480, 780, 735 }, NoTab, "Ends the Program", {}, 0, { .picture = ":/payquill/picture.svg" } },
    { "lblRunning", NoIndex, Kind::Label, nullptr, "Quorvane Programs share files. Exit all other Quorvane Programs before continuing....", { 3000, 2040, 2235, 615 }, 6, nullptr, {}, 0, { .color = qRgb(192, 0, 0) } },
    { "lblCopyright", NoIndex, Kind::Label, nullptr, nullptr, { 180, 2280, 1395, 240 }, 2, "Payquill is free software from QUORVANE Co", { "Arial", 9.75, true }, AutoSize },
    { "lblWarning", NoIndex, Kind::Label, nullptr, "Protected by copyright law. Free to use and to share; not to be sold.", { 120, 2640, 2745, 660 }, 1, "Protected by Law", { "Arial", 8.25, true, true }, WordWrap | HighlightText },
    { "cmdContinue", NoIndex, Kind::Button, nullptr, "Continue", { 3480, 2940, 1395, 315 }, 5, "Starts the Program", {}, 0 },
    { "lblLicensedTo", NoIndex, Kind::Label, nullptr, "Licensed to", { 120, 3420, 1005, 210 }, 3, "This is a FREE Program", { "Arial", 8.25, true }, AutoSize },
    { "lblVersion", NoIndex, Kind::Label, nullptr, "Version No", { 4440, 3420, 915, 210 }, 4, nullptr, { "Arial", 8.25, true }, AutoSize | RightAligned },
};

// The menu bar, left to right; "UpGrade" only opens its menu.
inline constexpr MenuDesign frmSplashMenus[] = {
    { "mnuUpgrade", "UpGrade", nullptr },
    { "mnuTallystone", "to Tallystone", "mnuUpgrade" },
    { "mnuCoinwatch", "to Coinwatch", "mnuUpgrade" },
    { "mnuPurseward", "to Purseward", "mnuUpgrade" },
    { "mnuForms", "Order Forms", nullptr },
    { "mnuAbout", "About", nullptr },
};
// clang-format on

inline constexpr ScreenDesign frmSplashDesign { "Payquill by QUORVANE Co", 5490, 3705,
    Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint,
    frmSplashControls, frmSplashMenus };

} // namespace Payquill
