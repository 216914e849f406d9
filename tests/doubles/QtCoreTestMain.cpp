// SPDX-License-Identifier: GPL-3.0-or-later
// GoogleTest's main for tests without widgets that still need a QCoreApplication: Qt loads its
// SQLite driver as a plugin.
#include <QCoreApplication>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
