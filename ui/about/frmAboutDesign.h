// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/toolkit/Design.h"

namespace Payquill {

// The About screen: a fixed dialog, out of the task bar, with an etched rule under the title.
// One control a row: name, group index, kind, frame, caption or text, place (left, top, width,
// height in twips), tab index, tooltip, font, style, and what only some controls have.
// clang-format off
inline constexpr ControlDesign frmAboutControls[] = {
    { "picIcon", NoIndex, Kind::Picture, nullptr, nullptr, { 240, 240, 540, 540 }, 1, nullptr, {}, 0, { .picture = ":/payquill/payquill.svg" } },
    { "lblTitle", NoIndex, Kind::Label, nullptr, "PAYQUILL", { 1140, 240, 3885, 480 }, 3, nullptr, { "MS Sans Serif", 13.5, true }, 0, { .color = qRgb(0, 0, 0) } },
    // A grey line drawn over a white one twice as thick etches a rule under the title.
    { "Line1", 0, Kind::Line, nullptr, nullptr, { 105, 1020, 5549, 30 }, NoTab, nullptr, {}, 0, { .color = qRgb(255, 255, 255) } },
    { "Line1", 1, Kind::Line, nullptr, nullptr, { 60, 1020, 5564, 15 }, NoTab, nullptr, {}, 0, { .color = qRgb(128, 128, 128) } },
    { "lblDescription", NoIndex, Kind::Label, nullptr, nullptr, { 300, 1380, 5145, 870 }, 2, nullptr, {}, 0, { .color = qRgb(0, 0, 0) } },
    { "lblDataFolder", NoIndex, Kind::Label, nullptr, nullptr, { 300, 2310, 5145, 540 }, 5, nullptr, {}, WordWrap, { .color = qRgb(0, 0, 0) } },
    { "cmdVisit", 0, Kind::Button, nullptr, "&Visit Now", { 540, 2940, 1260, 345 }, 4, nullptr, {}, 0 },
    { "cmdOK", NoIndex, Kind::Button, nullptr, "&Menu", { 3960, 2940, 1260, 345 }, 0, nullptr, {}, 0 },
};
// clang-format on

inline constexpr ScreenDesign frmAboutDesign { "About Payquill", 5730, 3555,
    Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint,
    frmAboutControls };

} // namespace Payquill
