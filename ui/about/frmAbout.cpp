// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmAbout.h"

#include "Application.h"
#include "Artwork.h"
#include "DataFiles.h"
#include "Form.h"
#include "ScreenFlow.h"
#include "ScreenNames.h"
#include "WebPages.h"

namespace Payquill {

frmAbout::frmAbout(Services &services)
    : Screen(services, ScreenName::About)
{
    // A fixed dialog, out of the task bar.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
        | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setupUi(this);
    finishForm(*this);
    picIcon->setPixmap(artwork(QStringLiteral(":/payquill/payquill.svg"), QSize(32, 32)));
    setDefaultButton(cmdOK);
    setCancelButton(cmdOK);
    // The screen opens on Menu, first in its tab order though the window holds it last.
    cmdOK->setFocus();

    setLabelCaption(lblDescription,
        QStringLiteral("PAYQUILL is totally free. If you would like more features "
                       "than it provides, then visit our Website at ")
            + WebAddress::Maker
            + QStringLiteral(" and checkout the features of  TALLYSTONE, PURSEWARD "
                             "or COINWATCH."));

    // Where the checkbook files are: beside the program, or in the user's own data folder.
    setLabelCaption(lblDataFolder,
        QStringLiteral("Your checkbook files are kept in %1").arg(m_services.files.folder()));

    onClick(cmdOK, handler([this] { m_services.flow.go(*this, FlowStep::AboutClosed); }));
    onClick(ControlGroup<QPushButton>({ { 0, cmdVisit_0 } }), handler([this](int index) {
        if (index == 0)
            openWebPage(m_services.files, WebAddress::Maker, m_services.browser);
    }));
}

void frmAbout::loadEvent()
{
    setCaption(QStringLiteral("About ") + application().title());
    setLabelCaption(lblTitle, application().title());
}

} // namespace Payquill
