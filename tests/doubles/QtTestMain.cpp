// SPDX-License-Identifier: GPL-3.0-or-later
// GoogleTest's main for tests that need widgets: one QApplication for the whole run.
#include "DesktopFonts.h"

#include <QApplication>

#include <gtest/gtest.h>

using namespace Payquill;

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform cannot raise windows and says so on every showScreen().
    static const QtMessageHandler previous = qInstallMessageHandler(nullptr);
    qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext &context, const QString &text) {
            if (!text.contains(QLatin1String("does not support raise()")))
                previous(type, context, text);
        });
    QApplication app(argc, argv);
    useDesktopFonts();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
