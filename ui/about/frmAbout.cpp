// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmAbout.h"

#include "data/DataFiles.h"
#include "frmAboutDesign.h"
#include "ui/toolkit/Application.h"
#include "ui/toolkit/ScreenNames.h"
#include "ui/toolkit/WebPages.h"

#include <QLabel>
#include <QPushButton>

namespace Payquill {

frmAbout::frmAbout(Services &services)
    : Screen(services, ScreenName::About)
{
    const Controls c = buildDesign(*this, frmAboutDesign);
    lblTitle = c.get<QLabel>("lblTitle");
    auto *cmdOK = c.get<QPushButton>("cmdOK");
    setDefaultButton(cmdOK);
    setCancelButton(cmdOK);

    setLabelCaption(c.get<QLabel>("lblDescription"),
        QStringLiteral("PAYQUILL is totally free. If you would like more features "
                       "than it provides, then visit our Website at ")
            + WebAddress::Maker
            + QStringLiteral(" and checkout the features of  TALLYSTONE, PURSEWARD "
                             "or COINWATCH."));

    // Where the checkbook files are: beside the program, or in the user's own data folder.
    setLabelCaption(c.get<QLabel>("lblDataFolder"),
        QStringLiteral("Your checkbook files are kept in %1").arg(m_services.files.folder()));

    onClick(cmdOK, handler([this] {
        Unload();
        application().screen(ScreenName::Splash).Show();
    }));
    onClick(ControlGroup(c.group<QPushButton>("cmdVisit")), handler([this](int index) {
        if (index == 0)
            OpenWebPage(m_services.files, WebAddress::Maker, m_services.browser);
    }));
}

void frmAbout::loadEvent()
{
    setCaption(QStringLiteral("About ") + application().Title());
    setLabelCaption(lblTitle, application().Title());
}

} // namespace Payquill
