// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmSplash.h"

#include "frmSplashDesign.h"
#include "ui/toolkit/Application.h"
#include "ui/toolkit/ScreenNames.h"
#include "ui/toolkit/WebPages.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

namespace Payquill {

frmSplash::frmSplash(Services &services)
    : Screen(services, ScreenName::Splash)
{
    const Controls c = buildDesign(*this, frmSplashDesign);
    lblCopyright = c.get<QLabel>("lblCopyright");
    lblLicensedTo = c.get<QLabel>("lblLicensedTo");
    lblVersion = c.get<QLabel>("lblVersion");

    onClick(c.get<QPushButton>("cmdContinue"), handler([this] {
        Unload();
        application().screen(ScreenName::MainMenu).Show();
    }));
    connect(c.action("mnuAbout"), &QAction::triggered, this, handler([this] {
        Hide();
        application().screen(ScreenName::About).Show();
    }));
    const std::pair<const char *, const QString *> links[] = {
        { "mnuTallystone", &WebAddress::Tallystone },
        { "mnuCoinwatch", &WebAddress::Coinwatch },
        { "mnuPurseward", &WebAddress::Purseward },
        { "mnuForms", &WebAddress::Forms },
    };
    for (const auto &[name, address] : links)
        connect(c.action(name), &QAction::triggered, this,
            handler([this, a = address] { openPage(*a); }));
    onMouseClick(c.get<QLabel>("Image1", 0), handler([this] { m_services.EndProgram(); }));
}

QString frmSplash::notice()
{
    return QStringLiteral("\u00a9 2026 QUORVANE Co");
}

void frmSplash::activateEvent()
{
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
    OpenWebPage(m_services.files, address, m_services.browser);
}

} // namespace Payquill
