// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/NumberedError.h"
#include "data/DataFiles.h"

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

// 0 when the call returns, the error's number when it throws a NumberedError, -1 otherwise.
inline int errorCodeOf(const std::function<void()> &call)
{
    try {
        call();
        return 0;
    } catch (const NumberedError &error) {
        return error.code();
    } catch (...) {
        return -1;
    }
}

struct ChildLimits
{
    std::optional<rlim_t> fileSize = std::nullopt; // bytes a written file may reach
    bool readOnlyFolder = false;
};

// Runs the call in a forked child under the limits and gives back errorCodeOf it. Root writes
// through any permission bits, so with a read-only folder a root child first becomes "nobody".
inline int errorCodeInChild(const ChildLimits &limits, const std::function<void()> &call)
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
        ::_exit(errorCodeOf(call) & 0xff);
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -2;
    return WEXITSTATUS(status);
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
