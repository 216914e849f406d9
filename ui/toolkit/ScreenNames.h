// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace Payquill {

// The screens, by the names the application object knows them by.
namespace ScreenName {
    inline const QString Splash = QStringLiteral("frmSplash");
    inline const QString About = QStringLiteral("frmAbout");
    inline const QString MainMenu = QStringLiteral("frmStartup");
    inline const QString CheckEntry = QStringLiteral("frmMain");
    inline const QString History = QStringLiteral("frmHistory");
} // namespace ScreenName

} // namespace Payquill
