// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLockFile>
#include <QString>

// Tells whether another copy of the program runs for this user. The first copy holds a lock file
// for as long as it runs; the system releases it when the copy ends, and a lock left behind by a
// copy that crashed or was killed is recognised as stale and taken over.
class InstanceLock
{
public:
    // The lock in the user's runtime folder (or the temporary folder when there is none).
    InstanceLock();
    explicit InstanceLock(const QString &lockPath);

    // True when this copy now holds the lock; false when another running copy does.
    bool acquire();

    static QString defaultPath();

private:
    QLockFile m_lock;
};
