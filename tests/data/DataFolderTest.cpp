// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/DataFolder.h"
#include "DataTestSupport.h"

#include <QCoreApplication>
#include <QStandardPaths>

using namespace Payquill;

namespace {

// A program folder the user may write to keeps the files beside the program, as always; one the
// user may not write to sends them to the user's own data folder, made for the owner alone.
TEST(DataFolder, IsBesideTheProgramWhenItMayWriteThereElseTheUsersOwn)
{
    QTemporaryDir program;
    QTemporaryDir home;
    QFile::setPermissions(home.path(),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
            | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther);
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path()));
    QCoreApplication::setApplicationName(QStringLiteral("Payquill"));
    const QString perUser = home.filePath(QStringLiteral("Payquill"));
    ASSERT_EQ(perUserDataFolder(), perUser);

    EXPECT_EQ(chooseDataFolder(program.path()), program.path());
    EXPECT_FALSE(QFileInfo::exists(perUser)) << "the user's folder is made only when needed";

    // The same program folder, for a user who may not write there.
    QFile::setPermissions(program.path(),
        QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther
            | QFileDevice::ExeOther);
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(2);
        ::_exit(chooseDataFolder(program.path()) == perUser ? 0 : 1);
    }
    int status = -1;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(QFileInfo(perUser).isDir());
    EXPECT_EQ(permissionBits(perUser), 0700u);
    QFile::setPermissions(
        program.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

} // namespace
