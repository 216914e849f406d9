// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmSplash.h"

#include "WebLinks.h"
#include "ui/toolkit/Application.h"
#include "ui/toolkit/Design.h"

#include <QIcon>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>

namespace {

constexpr ControlDesign Design[] = {
    { .name = "lblProductName",
        .text = "Payquill",
        .left = 1440,
        .top = 900,
        .width = 2775,
        .height = 540,
        .tab = 0,
        .tip = "The Name of this program",
        .font = { "Rockwell", 21.75, true },
        .style = AutoSize },
    { .name = "Image1",
        .index = 0,
        .kind = Kind::Image,
        .left = 120,
        .top = 480,
        .width = 780,
        .height = 735,
        .tip = "Ends the Program",
        .picture = ":/payquill/picture.svg" },
    { .name = "lblRunning",
        .text = "Quorvane Programs share files. Exit all other Quorvane Programs before "
                "continuing....",
        .left = 3000,
        .top = 2040,
        .width = 2235,
        .height = 615,
        .tab = 6,
        .color = qRgb(192, 0, 0) },
    { .name = "lblCopyright",
        .left = 180,
        .top = 2280,
        .width = 1395,
        .height = 240,
        .tab = 2,
        .tip = "Payquill is free software from QUORVANE Co",
        .font = { "Arial", 9.75, true },
        .style = AutoSize },
    { .name = "lblWarning",
        .text = "Protected by copyright law. Free to use and to share; not to be sold.",
        .left = 120,
        .top = 2640,
        .width = 2745,
        .height = 660,
        .tab = 1,
        .tip = "Protected by Law",
        .font = { "Arial", 8.25, true, true },
        .style = WordWrap | HighlightText },
    { .name = "cmdContinue",
        .kind = Kind::Button,
        .text = "Continue",
        .left = 3480,
        .top = 2940,
        .width = 1395,
        .height = 315,
        .tab = 5,
        .tip = "Starts the Program" },
    { .name = "lblLicensedTo",
        .text = "Licensed to",
        .left = 120,
        .top = 3420,
        .width = 1005,
        .height = 210,
        .tab = 3,
        .tip = "This is a FREE Program",
        .font = { "Arial", 8.25, true },
        .style = AutoSize },
    { .name = "lblVersion",
        .text = "Version No",
        .left = 4440,
        .top = 3420,
        .width = 915,
        .height = 210,
        .tab = 4,
        .font = { "Arial", 8.25, true },
        .style = AutoSize | RightAligned },
};

} // namespace

frmSplash::frmSplash(Services &services)
    : Screen(services.app, QStringLiteral("frmSplash"))
    , m_services(services)
{
    setCaption(QStringLiteral("Payquill by QUORVANE Co"));
    setWindowIcon(QIcon(QStringLiteral(":/payquill/payquill.svg")));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
        | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint
        | Qt::CustomizeWindowHint);
    setClientSize(5490, 3705);

    const Controls c = buildDesign(*this, Design);
    lblProductName = c.get<QLabel>("lblProductName");
    lblRunning = c.get<QLabel>("lblRunning");
    lblCopyright = c.get<QLabel>("lblCopyright");
    lblWarning = c.get<QLabel>("lblWarning");
    lblLicensedTo = c.get<QLabel>("lblLicensedTo");
    lblVersion = c.get<QLabel>("lblVersion");
    cmdContinue = c.get<QPushButton>("cmdContinue");
    Image1 = ControlGroup(c.group<QLabel>("Image1"));

    QMenuBar *bar = menuBar();
    QMenu *upgrade = bar->addMenu(QStringLiteral("UpGrade"));
    mnuUpgrade = upgrade->menuAction();
    mnuTallystone = upgrade->addAction(QStringLiteral("to Tallystone"));
    mnuCoinwatch = upgrade->addAction(QStringLiteral("to Coinwatch"));
    mnuPurseward = upgrade->addAction(QStringLiteral("to Purseward"));
    mnuForms = bar->addAction(QStringLiteral("Order Forms"));
    mnuAbout = bar->addAction(QStringLiteral("About"));

    onClick(cmdContinue, handler([this] {
        Unload();
        application().screen(QStringLiteral("frmStartup")).Show();
    }));
    connect(mnuAbout, &QAction::triggered, this, handler([this] {
        Hide();
        application().screen(QStringLiteral("frmAbout")).Show();
    }));
    const std::pair<QAction *, const QString *> links[] = {
        { mnuTallystone, &WebAddress::Tallystone },
        { mnuCoinwatch, &WebAddress::Coinwatch },
        { mnuPurseward, &WebAddress::Purseward },
        { mnuForms, &WebAddress::Forms },
    };
    for (const auto &[action, address] : links)
        connect(action, &QAction::triggered, this, handler([this, a = address] { openPage(*a); }));
    onMouseClick(Image1(0), handler([this] { m_services.EndProgram(); }));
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

void frmSplash::queryUnloadEvent(bool &, UnloadMode mode)
{
    if (mode == UnloadMode::FormControlMenu)
        m_services.EndProgram();
}

void frmSplash::openPage(const QString &address)
{
    OpenWebPage(m_services.files, address, m_services.browser);
}
