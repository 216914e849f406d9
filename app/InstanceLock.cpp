// SPDX-License-Identifier: GPL-3.0-or-later
#include "InstanceLock.h"

#include <QDir>
#include <QStandardPaths>

InstanceLock::InstanceLock()
    : InstanceLock(defaultPath())
{ }

InstanceLock::InstanceLock(const QString &lockPath)
    : m_lock(lockPath)
{
    // The lock lives as long as the program; only a dead owner makes it stale, never its age.
    m_lock.setStaleLockTime(0);
}

bool InstanceLock::acquire()
{
    return m_lock.tryLock(0);
}

QString InstanceLock::defaultPath()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder + QStringLiteral("/payquill.lock");
}
