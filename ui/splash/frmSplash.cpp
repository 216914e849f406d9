// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmSplash.h"

#include "Application.h"
#include "Artwork.h"
#include "Form.h"
#include "ScreenFlow.h"
#include "ScreenNames.h"
#include "WebPages.h"

namespace Payquill {

frmSplash::frmSplash(Services &services)
    : Screen(services, ScreenName::Splash)
{
    // A fixed window with a minimise box.
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
        | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint
        | Qt::CustomizeWindowHint);
    // setupUi builds the controls before finishForm and the picture use them; the picture is drawn
    // to the image control's size.
    setupUi(this);
    finishForm(*this);
    Image1_0->setPixmap(artwork(QStringLiteral(":/payquill/picture.svg"), Image1_0->size()));
    useDesktopColour(lblWarning, QPalette::WindowText, QPalette::Highlight);

    // Continue hands the flow this screen and the step, and the flow decides what shows next.
    onClick(cmdContinue, handler([this] { m_services.flow.go(*this, FlowStep::SplashContinued); }));
    connect(mnuAbout, &QAction::triggered, this,
        handler([this] { m_services.flow.go(*this, FlowStep::SplashAboutChosen); }));
    // Each menu item keeps a pointer to its address, read only when the item is triggered.
    const std::pair<QAction *, const QString *> links[] = {
        { mnuTallystone, &WebAddress::Tallystone },
        { mnuCoinwatch, &WebAddress::Coinwatch },
        { mnuPurseward, &WebAddress::Purseward },
        { mnuForms, &WebAddress::Forms },
    };
    for (const auto &[item, address] : links)
        connect(item, &QAction::triggered, this, handler([this, a = address] { openPage(*a); }));
    // Clicking the picture ends the program, as its tooltip says.
    onMouseClick(Image1_0, handler([this] { m_services.endProgram(); }));
}

QString frmSplash::notice()
{
    return QStringLiteral("\u00a9 2026 QUORVANE Co");
}

void frmSplash::activateEvent()
{
    // Filled again at every activation from the Application version numbers, e.g. 1, 2 and 3 give
    // Version 1.2.3.
    setLabelCaption(lblVersion,
        QStringLiteral("Version %1.%2.%3")
            .arg(Application::Major)
            .arg(Application::Minor)
            .arg(Application::Revision));
    setLabelCaption(lblLicensedTo, QStringLiteral("Licensed to"));
    setLabelCaption(lblCopyright, notice());
}

void frmSplash::openPage(const QString &address)
{
    // Goes through the services' files and browser, so the screen itself touches neither.
    openWebPage(m_services.files, address, m_services.browser);
}

} // namespace Payquill
