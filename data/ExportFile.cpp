// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExportFile.h"

#include "CheckbookList.h"
#include "DataFileNames.h"
#include "DataFiles.h"
#include "NumberedError.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Payquill {

namespace {

    [[noreturn]] void fail(int error, const QString &path)
    {
        throw NumberedError(fileErrorNumber(error),
            path + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error)));
    }

    [[noreturn]] void refuse(const QString &path, const QString &why)
    {
        throw NumberedError(ErrorNumber::PathFileAccess, path + QStringLiteral(": ") + why);
    }

    class Descriptor
    {
    public:
        explicit Descriptor(int fd = -1)
            : m_fd(fd)
        { }
        ~Descriptor()
        {
            if (m_fd >= 0)
                ::close(m_fd);
        }
        Descriptor(const Descriptor &) = delete;
        Descriptor &operator=(Descriptor &&other) noexcept
        {
            std::swap(m_fd, other.m_fd);
            return *this;
        }
        int get() const { return m_fd; }

    private:
        int m_fd;
    };

    // A file as the system knows it, whatever name reaches it.
    using Identity = std::pair<dev_t, ino_t>;

    Identity identityOf(const struct stat &info)
    {
        return { info.st_dev, info.st_ino };
    }

    std::optional<Identity> folderIdentity(const QString &folder)
    {
        struct stat info
        {
        };
        if (::stat(QFile::encodeName(folder).constData(), &info) != 0 || !S_ISDIR(info.st_mode))
            return std::nullopt;
        return identityOf(info);
    }

    bool isCsvName(const QString &name)
    {
        return name.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive);
    }

    bool isOwnName(const QString &name)
    {
        const QStringList own = CheckbookFileNames + QStringList { CheckbooksFileName };
        return own.contains(name, Qt::CaseInsensitive)
            || name.startsWith(JournalFileName, Qt::CaseInsensitive);
    }

    // The regular files of a folder (of its subfolders too, when asked), links not followed.
    std::set<Identity> filesIn(const QString &folder, bool subfolders, bool withCsv)
    {
        std::set<Identity> found;
        QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks,
            subfolders ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
        while (it.hasNext()) {
            const QString file = it.next();
            if (!withCsv && isCsvName(it.fileName()))
                continue;
            struct stat info
            {
            };
            if (::lstat(QFile::encodeName(file).constData(), &info) == 0 && S_ISREG(info.st_mode))
                found.insert(identityOf(info));
        }
        return found;
    }

    // Whether the open folder is that folder or lies anywhere inside it: its parents are walked
    // up to the root as the system finds them, so no spelling of the path, no link on the way and
    // no second mount of the folder hides it.
    bool isWithin(int dir, const Identity &folder, const QString &path)
    {
        Descriptor held;
        int current = dir;
        for (;;) {
            struct stat here
            {
            };
            if (::fstat(current, &here) != 0)
                fail(errno, path);
            if (identityOf(here) == folder)
                return true;
            Descriptor parent(::openat(current, "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
            struct stat up
            {
            };
            if (parent.get() < 0 || ::fstat(parent.get(), &up) != 0)
                fail(errno, path);
            if (identityOf(up) == identityOf(here)) // the root
                return false;
            held = std::move(parent);
            current = held.get();
        }
    }

    [[noreturn]] void deviceFailed(const QFile &file, const QString &path)
    {
        throw NumberedError(file.error() == QFileDevice::ResourceError ? ErrorNumber::DiskFull
                                                                       : ErrorNumber::DeviceIO,
            path + QStringLiteral(": ") + file.errorString());
    }

    // Puts the written file under the name, provided the name still stands for what was checked:
    // the same regular file, or nothing. rename never follows a link at the name; what it leaves
    // open is a name changed between this look and the rename itself, in a folder whose owner
    // can change its names anyway.
    void putInPlace(int dir, const QByteArray &written, const QByteArray &name,
        const std::optional<Identity> &replaced, const QString &path)
    {
        struct stat now
        {
        };
        const bool there = ::fstatat(dir, name.constData(), &now, AT_SYMLINK_NOFOLLOW) == 0;
        if (!there && errno != ENOENT)
            fail(errno, path);
        if (replaced) {
            if (!there || !S_ISREG(now.st_mode) || identityOf(now) != *replaced)
                refuse(path, QStringLiteral("changed while the export was written; left as it is"));
        } else {
            if (there)
                refuse(
                    path, QStringLiteral("appeared while the export was written; left as it is"));
            // A new name stays new: nothing that appears under it meanwhile is replaced.
            if (::renameat2(dir, written.constData(), dir, name.constData(), RENAME_NOREPLACE) == 0)
                return;
            if (errno == EEXIST)
                refuse(
                    path, QStringLiteral("appeared while the export was written; left as it is"));
            if (errno != EINVAL && errno != ENOSYS) // a file system that cannot promise it
                fail(errno, path);
        }
        if (::renameat(dir, written.constData(), dir, name.constData()) != 0)
            fail(errno, path);
    }

} // namespace

qint64 writeExportFile(
    const QString &dataFolder, const QString &path, const std::function<qint64(QIODevice &)> &write)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    const QString folder = slash < 0 ? QStringLiteral(".")
        : slash == 0                 ? QStringLiteral("/")
                                     : path.left(slash);
    const QString name = path.mid(slash + 1);
    if (name.isEmpty() || name == u"." || name == u"..") {
        if (QFileInfo(path).isDir())
            refuse(path, QStringLiteral("a folder, not a file"));
        refuse(path, QStringLiteral("not the name of a file"));
    }

    // The folder is opened once, and the file is checked and written through it, so the path
    // is not looked up again between the two.
    const Descriptor dir(
        ::open(QFile::encodeName(folder).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            throw NumberedError(ErrorNumber::FileNotFound,
                path
                    + QStringLiteral(": the folder %1 does not exist")
                          .arg(QFileInfo(path).absolutePath()));
        fail(error, path);
    }
    struct stat dirInfo
    {
    };
    if (::fstat(dir.get(), &dirInfo) != 0)
        fail(errno, path);

    // The data folder and each further checkbook's folder hold Payquill's files, each with a
    // Backup beside them.
    const QStringList ownFolders = QStringList { dataFolder } + furtherCheckbookFolders(dataFolder);
    std::vector<std::pair<QString, Identity>> backups;
    for (const QString &own : ownFolders) {
        const QString backupFolder = own + QStringLiteral("/Backup");
        if (const std::optional<Identity> backup = folderIdentity(backupFolder)) {
            if (isWithin(dir.get(), *backup, path))
                refuse(path,
                    QStringLiteral("in Payquill's Backup folder, where an export never writes"));
            backups.emplace_back(backupFolder, *backup);
        }
    }

    const QByteArray entry = QFile::encodeName(name);
    struct stat existing
    {
    };
    const bool exists
        = ::fstatat(dir.get(), entry.constData(), &existing, AT_SYMLINK_NOFOLLOW) == 0;
    if (!exists && errno != ENOENT)
        fail(errno, path);
    if (exists && S_ISLNK(existing.st_mode))
        refuse(path, QStringLiteral("a symbolic link, which an export never follows"));
    if (exists && S_ISDIR(existing.st_mode))
        refuse(path, QStringLiteral("a folder, not a file"));
    if (exists && !S_ISREG(existing.st_mode))
        refuse(path,
            QStringLiteral("not a regular file (a device, a pipe or a socket), which an export "
                           "never replaces"));

    const QString ownFile
        = QStringLiteral("a file of Payquill's own, which an export never replaces");
    // Beside the data files only a CSV file, or a new one of another name, is written; the
    // program itself is no CSV file either.
    const bool inOwnFolder = std::any_of(ownFolders.cbegin(), ownFolders.cend(),
        [&](const QString &own) { return folderIdentity(own) == identityOf(dirInfo); });
    if (inOwnFolder && (isOwnName(name) || (exists && !isCsvName(name))))
        refuse(path, ownFile);
    if (exists) {
        // The same files under other names.
        for (const QString &own : ownFolders) {
            if (filesIn(own, false, false).contains(identityOf(existing)))
                refuse(path, ownFile);
        }
        for (const auto &[backupFolder, backup] : backups) {
            if (filesIn(backupFolder, true, true).contains(identityOf(existing)))
                refuse(path,
                    QStringLiteral("a file of Payquill's Backup folder, which an export never "
                                   "replaces"));
        }
        // A file the user made read-only is not replaced behind its back.
        if (::faccessat(dir.get(), entry.constData(), W_OK, AT_EACCESS) != 0)
            fail(errno, path);
    }

    // The new contents go to a name of their own beside the file, made for this export alone.
    QByteArray written;
    Descriptor out;
    while (out.get() < 0) {
        written = ".payquill-export-"
            + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
        out = Descriptor(::openat(dir.get(), written.constData(),
            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (out.get() < 0 && errno != EEXIST)
            fail(errno, path);
    }
    try {
        const mode_t mode = exists ? existing.st_mode & 0777 : 0600;
        if (::fchmod(out.get(), mode) != 0)
            fail(errno, path);
        QFile file;
        if (!file.open(out.get(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle))
            deviceFailed(file, path);
        qint64 rows = 0;
        try {
            rows = write(file);
        } catch (const NumberedError &) {
            if (file.error() != QFileDevice::NoError)
                deviceFailed(file, path);
            throw;
        }
        if (!file.flush())
            deviceFailed(file, path);
        file.close();
        if (::fsync(out.get()) != 0)
            fail(errno, path);
        putInPlace(dir.get(), written, entry,
            exists ? std::optional(identityOf(existing)) : std::nullopt, path);
        return rows;
    } catch (...) {
        ::unlinkat(dir.get(), written.constData(), 0);
        throw;
    }
}

} // namespace Payquill
