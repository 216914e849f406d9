// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace Payquill {

// Keeps a second copy of the program off a data folder. The lock is the kernel's advisory lock
// on the folder itself, so it holds whatever the environment says (runtime folder, HOME, TMPDIR),
// creates no file, goes with the process however it ends, and is not passed to programs it
// starts.
class InstanceLock
{
public:
    enum class Outcome {
        Acquired, // this copy now holds the folder
        HeldByAnotherCopy,
        Failed, // no lock could be made; errorString() says why
    };

    explicit InstanceLock(QString folder);
    ~InstanceLock();
    InstanceLock(const InstanceLock &) = delete;
    InstanceLock &operator=(const InstanceLock &) = delete;

    Outcome acquire();
    // What failed and where, for the user, after acquire() returned Failed.
    const QString &errorString() const { return m_error; }

private:
    QString m_folder;
    int m_fd = -1;
    QString m_error;
};

} // namespace Payquill
