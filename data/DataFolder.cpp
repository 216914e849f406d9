// SPDX-License-Identifier: GPL-3.0-or-later
#include "DataFolder.h"

#include "core/NumberedError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <unistd.h>

namespace Payquill {

QString perUserDataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString dataFolderFor(const QString &applicationFolder)
{
    // Asked of the system, not of the folder's mode bits: the answer holds for this user.
    if (::access(QFile::encodeName(applicationFolder).constData(), W_OK) == 0)
        return applicationFolder;
    return perUserDataFolder();
}

QString chooseDataFolder(const QString &applicationFolder)
{
    const QString folder = dataFolderFor(applicationFolder);
    if (folder == applicationFolder)
        return folder;
    if (folder.isEmpty())
        throw NumberedError(ErrorNumber::PathFileAccess, QStringLiteral("no data folder"));
    if (!QFileInfo(folder).isDir()) {
        if (!QDir().mkpath(folder))
            throw NumberedError(ErrorNumber::PathFileAccess, folder);
        QFile::setPermissions(
            folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    return folder;
}

} // namespace Payquill
