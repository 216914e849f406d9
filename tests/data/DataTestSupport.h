// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DataFiles.h"
#include "ErrorOf.h"
#include "NumberedError.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Payquill {

// The folder the program gives the second checkbook of a data folder.
inline const QString Second = QStringLiteral("Checkbook 2");

inline QByteArray readBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

inline void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

inline unsigned permissionBits(const QString &path)
{
    struct stat info
    {
    };
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return 0;
    return info.st_mode & 07777;
}

// How many files the process holds open now, to show that something left none open.
inline qsizetype openFileCount()
{
    return QDir(QStringLiteral("/proc/self/fd"))
        .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)
        .size();
}

struct ChildLimits
{
    std::optional<rlim_t> fileSize = std::nullopt; // bytes a written file may reach
    bool readOnlyFolder = false;
};

// Runs the call in a forked child under the limits and gives back the error it raised, if any.
// Root writes through any permission bits, so with a read-only folder a root child first becomes
// "nobody".
inline std::optional<ErrorNumber> errorInChild(
    const ChildLimits &limits, const std::function<void()> &call)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (limits.fileSize) {
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit { *limits.fileSize, *limits.fileSize };
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
                ::_exit(255);
        }
        if (limits.readOnlyFolder && ::geteuid() == 0) {
            if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                ::_exit(254);
        }
        const std::optional<ErrorNumber> error = errorOrNothing(call);
        ::_exit(error ? int(*error) & 0xff : 0);
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        ADD_FAILURE() << "the child did not end by itself";
    if (WEXITSTATUS(status) == 0)
        return std::nullopt;
    return ErrorNumber(WEXITSTATUS(status));
}

// A fresh application folder for each test.
class DataFolderTest : public ::testing::Test
{
protected:
    QString path(const QString &name) const { return dir.path() + u'/' + name; }
    QString backup(const QString &name) const
    {
        return dir.path() + QStringLiteral("/Backup/") + name;
    }
    void putInBackup(const QString &name, const QByteArray &bytes)
    {
        QDir(dir.path()).mkpath(QStringLiteral("Backup"));
        writeBytes(backup(name), bytes);
    }
    QStringList filesInFolder() const
    {
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    // Folder r-x and files r--: the data in it can be read but not changed.
    void makeReadOnly(const QStringList &names)
    {
        for (const QString &name : names)
            QFile::setPermissions(path(name), QFileDevice::ReadOwner);
        QFile::setPermissions(dir.path(),
            QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther
                | QFileDevice::ExeOther);
    }
    void TearDown() override
    {
        QFile::setPermissions(
            dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    QTemporaryDir dir;
    DataFiles files { dir.path() };
};

} // namespace Payquill
