// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmAbout.h"

#include "ui/splash/WebLinks.h"
#include "ui/toolkit/Application.h"
#include "ui/toolkit/Design.h"

#include <QIcon>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr ControlDesign Design[] = {
    { .name = "picIcon",
        .kind = Kind::Picture,
        .left = 240,
        .top = 240,
        .width = 540,
        .height = 540,
        .tab = 1,
        .picture = ":/payquill/payquill.svg" },
    { .name = "lblTitle",
        .text = "PAYQUILL",
        .left = 1140,
        .top = 240,
        .width = 3885,
        .height = 480,
        .tab = 3,
        .font = { "MS Sans Serif", 13.5, true },
        .color = qRgb(0, 0, 0) },
    // A grey line drawn over a white one twice as thick etches a rule under the title.
    { .name = "Line1",
        .index = 0,
        .kind = Kind::Line,
        .left = 105,
        .top = 1020,
        .width = 5549,
        .height = 30,
        .color = qRgb(255, 255, 255) },
    { .name = "Line1",
        .index = 1,
        .kind = Kind::Line,
        .left = 60,
        .top = 1020,
        .width = 5564,
        .height = 15,
        .color = qRgb(128, 128, 128) },
    { .name = "lblDescription",
        .left = 300,
        .top = 1380,
        .width = 5145,
        .height = 870,
        .tab = 2,
        .color = qRgb(0, 0, 0) },
    { .name = "cmdVisit",
        .index = 0,
        .kind = Kind::Button,
        .text = "&Visit Now",
        .left = 540,
        .top = 2940,
        .width = 1260,
        .height = 345,
        .tab = 4 },
    { .name = "cmdOK",
        .kind = Kind::Button,
        .text = "&Menu",
        .left = 3960,
        .top = 2940,
        .width = 1260,
        .height = 345,
        .tab = 0 },
};

} // namespace

frmAbout::frmAbout(Services &services)
    : Screen(services.app, QStringLiteral("frmAbout"))
    , m_services(services)
{
    setCaption(QStringLiteral("About Payquill"));
    setWindowIcon(QIcon(QStringLiteral(":/payquill/payquill.svg")));
    // A fixed dialog border without maximise and minimise boxes, kept out of the task bar.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
        | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setClientSize(5730, 3555);

    const Controls c = buildDesign(*this, Design);
    picIcon = c.get<QLabel>("picIcon");
    lblTitle = c.get<QLabel>("lblTitle");
    lblDescription = c.get<QLabel>("lblDescription");
    cmdVisit = ControlGroup(c.group<QPushButton>("cmdVisit"));
    cmdOK = c.get<QPushButton>("cmdOK");
    setDefaultButton(cmdOK);
    setCancelButton(cmdOK);

    setLabelCaption(lblDescription,
        QStringLiteral("PAYQUILL is totally free. If you would like more features "
                       "than it provides, then visit our Website at ")
            + WebAddress::Maker
            + QStringLiteral(" and checkout the features of  TALLYSTONE, PURSEWARD "
                             "or COINWATCH."));

    onClick(cmdOK, handler([this] {
        Unload();
        application().screen(QStringLiteral("frmSplash")).Show();
    }));
    onClick(cmdVisit, handler([this](int index) {
        if (index == 0)
            OpenWebPage(m_services.files, WebAddress::Maker, m_services.browser);
    }));
}

void frmAbout::loadEvent()
{
    setCaption(QStringLiteral("About ") + application().Title());
    setLabelCaption(lblTitle, application().Title());
}

void frmAbout::queryUnloadEvent(bool &, UnloadMode mode)
{
    if (mode == UnloadMode::FormControlMenu)
        m_services.EndProgram();
}
