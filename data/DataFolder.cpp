// SPDX-License-Identifier: GPL-3.0-or-later
#include "DataFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Payquill {

namespace {

    // A relative path would name a different folder from every folder the program is started
    // in; the XDG rules say to ignore one.
    bool isFullPath(const QString &path)
    {
        return path.startsWith(u'/');
    }

    QString homeInPasswordDatabase()
    {
        const passwd *entry = ::getpwuid(::getuid());
        return entry && entry->pw_dir ? QFile::decodeName(entry->pw_dir) : QString();
    }

    QString cannotKeep(const QString &folder, const QString &why)
    {
        return QStringLiteral("Payquill cannot keep your checkbook files in \"%1\": %2.")
            .arg(folder, why);
    }

    const QString NoHome = QStringLiteral(
        "Payquill cannot tell where to keep your checkbook files: HOME does not name your home "
        "folder by its full path, and the system's list of users gives none for you.");

    // What keeps the program from using a folder that is there; empty when nothing does.
    QString problemWith(const QString &folder)
    {
        const QFileInfo info(folder);
        if (!info.isDir())
            return cannotKeep(folder, QStringLiteral("it is not a folder"));
        // Another user's folder is theirs to change: the checkbook files in it could be
        // replaced or taken away by them.
        if (info.ownerId() != ::geteuid()) {
            const QString owner
                = info.owner().isEmpty() ? QString::number(info.ownerId()) : info.owner();
            return cannotKeep(folder, QStringLiteral("it belongs to another user, %1").arg(owner));
        }
        if (::access(QFile::encodeName(folder).constData(), W_OK | X_OK) != 0)
            return cannotKeep(folder, QStringLiteral("it cannot be written to"));
        return {};
    }

    // Makes the folder and every missing folder above it, the folder itself readable by its
    // owner only. From the top down, so a failure names the folder that could not be made.
    QString makeFolder(const QString &folder)
    {
        const QStringList parts = folder.split(u'/', Qt::SkipEmptyParts);
        QString path;
        for (qsizetype i = 0; i < parts.size(); ++i) {
            path += u'/' + parts[i];
            const QFileInfo info(path);
            if (info.isDir())
                continue;
            if (info.exists() || info.isSymLink())
                return cannotKeep(folder,
                    QStringLiteral("it cannot be made, as \"%1\" is not a folder").arg(path));
            const bool last = i == parts.size() - 1;
            if (::mkdir(QFile::encodeName(path).constData(), last ? 0700 : 0777) == 0)
                continue;
            const int error = errno;
            if (error == EEXIST && QFileInfo(path).isDir())
                continue; // made by someone else just now
            const QString why = qt_error_string(error);
            return cannotKeep(folder,
                last ? QStringLiteral("it cannot be made (%1)").arg(why)
                     : QStringLiteral("the folder \"%1\" above it cannot be made (%2)")
                           .arg(path, why));
        }
        // The umask may have taken bits the owner needs.
        QFile::setPermissions(
            folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        return {};
    }

} // namespace

Installation thisInstallation()
{
#ifdef PAYQUILL_SYSTEM_INSTALL
    return Installation::SystemPackage;
#else
    return Installation::OwnFolder;
#endif
}

QString perUserDataFolder(
    const QString &xdgDataHome, const QString &home, const std::function<QString()> &passwordHome)
{
    if (isFullPath(xdgDataHome))
        return QDir::cleanPath(xdgDataHome + QStringLiteral("/Payquill"));
    const QString homeFolder = isFullPath(home) ? home : passwordHome();
    if (!isFullPath(homeFolder))
        return {};
    return QDir::cleanPath(homeFolder + QStringLiteral("/.local/share/Payquill"));
}

QString perUserDataFolder()
{
    // Qt's own answer is not enough: without HOME it names "//.local/share", and it takes a
    // relative XDG_DATA_HOME as it stands.
    return perUserDataFolder(qEnvironmentVariable("XDG_DATA_HOME"), qEnvironmentVariable("HOME"),
        homeInPasswordDatabase);
}

DataFolder dataFolderFor(const QString &applicationFolder, Installation installation)
{
    // Asked of the system, not of the folder's mode bits: the answer holds for this user.
    if (installation == Installation::OwnFolder
        && ::access(QFile::encodeName(applicationFolder).constData(), W_OK) == 0)
        return { applicationFolder, {} };
    const QString folder = perUserDataFolder();
    if (folder.isEmpty())
        return { {}, NoHome };
    const QFileInfo info(folder);
    if (!info.exists() && !info.isSymLink())
        return { folder, {} }; // made when it is first needed
    return { folder, problemWith(folder) };
}

DataFolder chooseDataFolder(const QString &applicationFolder, Installation installation)
{
    DataFolder chosen = dataFolderFor(applicationFolder, installation);
    if (chosen.path.isEmpty() || chosen.path == applicationFolder || !chosen.problem.isEmpty())
        return chosen;
    const QFileInfo info(chosen.path);
    if (!info.exists() && !info.isSymLink()) {
        chosen.problem = makeFolder(chosen.path);
        if (chosen.problem.isEmpty())
            chosen.problem = problemWith(chosen.path);
    }
    return chosen;
}

} // namespace Payquill
