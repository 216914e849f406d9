// SPDX-License-Identifier: GPL-3.0-or-later
#include "InstanceLock.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace Payquill {

InstanceLock::InstanceLock(QString folder)
    : m_folder(std::move(folder))
{ }

InstanceLock::~InstanceLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

InstanceLock::Outcome InstanceLock::acquire()
{
    const auto failed = [this](const char *what) {
        const int error = errno;
        m_error = QStringLiteral("Cannot %1 the data folder \"%2\" to check that no other copy of "
                                 "Payquill uses it: %3.")
                      .arg(QLatin1String(what), m_folder, qt_error_string(error));
        return Outcome::Failed;
    };
    if (m_fd < 0) {
        // Read-only on the folder itself: nothing is created beside the program. Close-on-exec,
        // so a browser started to open a web page does not go on holding the lock after we end.
        m_fd = ::open(QFile::encodeName(m_folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (m_fd < 0)
            return failed("open");
    }
    int result;
    do
        result = ::flock(m_fd, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    if (result == 0)
        return Outcome::Acquired;
    if (errno == EWOULDBLOCK)
        return Outcome::HeldByAnotherCopy;
    return failed("lock");
}

} // namespace Payquill
