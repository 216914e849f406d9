// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's own URL opener, in a real X session: a web page of the splash or About screen
// reaches the desktop as its address alone, whatever the folder the program runs from.
#include "DataFiles.h"
#include "QtUrlOpener.h"
#include "WebPages.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Payquill;

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A folder whose name is full of shell characters: the desktop is handed the address as one
// argument, and nothing else runs.
TEST(DesktopLinks, AFolderWithShellCharactersHandsTheDesktopOnlyTheAddress)
{
    QTemporaryDir temporary;
    const QString folder
        = temporary.filePath(QStringLiteral("my checks 'a\"b;$(touch PWNED)&`touch PWNED2`|x"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // A stand-in for the desktop's opener, first on the PATH: it writes down the arguments it
    // was given, one a line.
    const QString bin = temporary.filePath(QStringLiteral("bin"));
    const QString heard = temporary.filePath(QStringLiteral("heard.txt"));
    QDir().mkpath(bin);
    QFile opener(bin + QStringLiteral("/xdg-open"));
    ASSERT_TRUE(opener.open(QIODevice::WriteOnly));
    opener.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$HEARD.part\"\n"
                 "mv \"$HEARD.part\" \"$HEARD\"\n");
    opener.close();
    opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("PATH", QFile::encodeName(bin) + ':' + qgetenv("PATH"));
    qputenv("HEARD", QFile::encodeName(heard));
    qunsetenv("BROWSER");
    qunsetenv("DEFAULT_BROWSER");

    DataFiles files(folder);
    QtUrlOpener desktop;
    openWebPage(files, WebAddress::Forms, desktop);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(heard); }, 10000));

    EXPECT_EQ(readAll(heard), WebAddress::Forms.toUtf8() + '\n');
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/Temp.url")));
    for (const QString &where : { temporary.path(), folder, QDir::currentPath() }) {
        EXPECT_FALSE(QFile::exists(where + QStringLiteral("/PWNED")));
        EXPECT_FALSE(QFile::exists(where + QStringLiteral("/PWNED2")));
    }
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
