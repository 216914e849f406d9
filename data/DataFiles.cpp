// SPDX-License-Identifier: GPL-3.0-or-later
#include "DataFiles.h"

#include "DataFileNames.h"
#include "NumberedError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>
#include <optional>

#include <fcntl.h>
#include <unistd.h>

namespace Payquill {

namespace {

    constexpr QFileDevice::Permissions OwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

    // The errno is read straight after the failed call, before anything else can change it.
    [[noreturn]] void fail(int error, ErrorNumber fallback, const QString &fileName)
    {
        throw NumberedError(fileErrorNumber(error, fallback), fileName);
    }

    // A symbolic link (even a dangling one) or anything but a regular file under a data file's name
    // is refused: following it would read or write a file outside the folder.
    void requireRegular(const QString &path, const QString &fileName)
    {
        const QFileInfo info(path);
        if (info.isSymLink() || (info.exists() && !info.isFile()))
            throw NumberedError(
                ErrorNumber::PathFileAccess, fileName + QStringLiteral(": not a regular file"));
    }

    // Copies the file to a new file that appears whole or not at all, readable by its owner only.
    void copyOwnerOnly(const QString &from, const QString &to, const QString &fileName)
    {
        QFile source(from);
        errno = 0;
        if (!source.open(QIODevice::ReadOnly))
            fail(errno, ErrorNumber::PathFileAccess, fileName);
        QSaveFile target(to);
        errno = 0;
        if (!target.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            fail(errno, ErrorNumber::PathFileAccess, fileName);
        target.setPermissions(OwnerOnly);
        QByteArray chunk;
        while (!source.atEnd()) {
            errno = 0;
            chunk = source.read(64 * 1024);
            if (source.error() != QFileDevice::NoError)
                fail(errno, ErrorNumber::DeviceIO, fileName);
            errno = 0;
            if (target.write(chunk) != chunk.size()) {
                const int error = errno;
                target.cancelWriting();
                fail(error, ErrorNumber::DiskFull, fileName);
            }
        }
        errno = 0;
        if (!target.commit())
            fail(errno, ErrorNumber::PathFileAccess, fileName);
    }

} // namespace

QByteArrayView takeLine(QByteArrayView &bytes)
{
    const qsizetype end = bytes.indexOf('\n');
    QByteArrayView line = end < 0 ? bytes : bytes.first(end);
    bytes = end < 0 ? QByteArrayView() : bytes.sliced(end + 1);
    if (line.endsWith('\r'))
        line.chop(1);
    return line;
}

ErrorNumber fileErrorNumber(int error, ErrorNumber fallback)
{
    // Qt reports file errors coarsely; the errno of the failed call says which number fits.
    switch (error) {
    case ENOSPC:
    case EFBIG:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return ErrorNumber::DiskFull;
    case EACCES:
    case EPERM:
    case EROFS:
        return ErrorNumber::PermissionDenied;
    case ENOENT:
        return ErrorNumber::FileNotFound;
    case EMFILE:
    case ENFILE:
        return ErrorNumber::TooManyFiles;
    case EIO:
        return ErrorNumber::DeviceIO;
    default:
        return fallback;
    }
}

DataFiles::DataFiles(QString folder, QString checkbookFolder)
    : m_folder(std::move(folder))
    , m_checkbookFolder(std::move(checkbookFolder))
{ }

DataFiles DataFiles::forCheckbook(const QString &checkbookFolder) const
{
    return DataFiles(m_folder, checkbookFolder);
}

QString DataFiles::folderOf(const QString &fileName) const
{
    if (m_checkbookFolder.isEmpty() || !CheckbookFileNames.contains(fileName))
        return m_folder;
    return m_folder + u'/' + m_checkbookFolder;
}

QString DataFiles::fullPath(const QString &fileName) const
{
    return folderOf(fileName) + u'/' + fileName;
}

QString DataFiles::backupPath(const QString &fileName) const
{
    return folderOf(fileName) + QStringLiteral("/Backup/") + fileName;
}

void DataFiles::deleteDataFile(const QString &fileName) const
{
    // Restoring a Backup copy only to delete it again ends where this ends, without a copy that
    // could fail on a full disk: a file only in Backup stays there and the folder stays without.
    const QString path = fullPath(fileName);
    requireRegular(path, fileName);
    if (!QFileInfo(path).isFile())
        return;
    QFile file(path);
    errno = 0;
    if (!file.remove())
        fail(errno, ErrorNumber::PathFileAccess, fileName);
}

bool DataFiles::dataFileExists(const QString &fileName) const
{
    const QString path = fullPath(fileName);
    const QFileInfo info(path);
    if (!info.isDir())
        requireRegular(path, fileName);
    if (info.isFile())
        return true;
    const QString backup = backupPath(fileName);
    requireRegular(backup, QStringLiteral("Backup/") + fileName);
    if (!QFileInfo(backup).isFile())
        return false;
    copyOwnerOnly(backup, path, fileName);
    return true;
}

qint64 DataFiles::fileLength(const QString &fileName) const
{
    const QFileInfo info(fullPath(fileName));
    return info.isFile() ? info.size() : 0;
}

void DataFiles::checkRegular(const QString &fileName) const
{
    requireRegular(fullPath(fileName), fileName);
}

void DataFiles::removeLeftoverTemporaries(const QStringList &fileNames) const
{
    // Six letters in either case take the place of QSaveFile's "XXXXXX".
    const auto isTemporaryOf = [](const QString &entry, const QString &fileName) {
        if (entry.size() != fileName.size() + 7 || !entry.startsWith(fileName)
            || entry[fileName.size()] != u'.')
            return false;
        for (const QChar c : QStringView(entry).sliced(fileName.size() + 1)) {
            if (!(c >= u'A' && c <= u'Z') && !(c >= u'a' && c <= u'z'))
                return false;
        }
        return true;
    };
    // Each file's leftovers lie beside it, in the checkbook's folder or the data folder.
    QStringList folders;
    for (const QString &fileName : fileNames) {
        if (!folders.contains(folderOf(fileName)))
            folders << folderOf(fileName);
    }
    for (const QString &folder : folders) {
        // Regular files only: a link, a folder or anything else under such a name is not ours.
        const QStringList entries = QDir(folder).entryList(QDir::Files | QDir::NoSymLinks);
        for (const QString &entry : entries) {
            for (const QString &fileName : fileNames) {
                // A leftover that cannot be removed does no harm where it is: the start goes on.
                if (folderOf(fileName) == folder && isTemporaryOf(entry, fileName))
                    QFile::remove(folder + u'/' + entry);
            }
        }
    }
}

std::optional<QByteArray> DataFiles::readFile(const QString &fileName) const
{
    checkRegular(fileName);
    QFile file(fullPath(fileName));
    if (!file.exists())
        return std::nullopt;
    errno = 0;
    if (!file.open(QIODevice::ReadOnly))
        fail(errno, ErrorNumber::PathFileAccess, fileName);
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        fail(errno, ErrorNumber::DeviceIO, fileName);
    return bytes;
}

void DataFiles::replaceFile(const QString &fileName, QByteArrayView bytes) const
{
    checkRegular(fileName);
    QSaveFile file(fullPath(fileName));
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        fail(errno, ErrorNumber::PathFileAccess, fileName);
    file.setPermissions(OwnerOnly);
    errno = 0;
    if (file.write(bytes.data(), bytes.size()) != bytes.size()) {
        const int error = errno;
        file.cancelWriting();
        fail(error, ErrorNumber::DiskFull, fileName);
    }
    errno = 0;
    if (!file.commit())
        fail(errno, ErrorNumber::PathFileAccess, fileName);
}

void DataFiles::appendToFile(const QString &fileName, QByteArrayView bytes) const
{
    checkRegular(fileName);
    QFile file(fullPath(fileName));
    errno = 0;
    if (!file.open(QIODevice::Append | QIODevice::Unbuffered, OwnerOnly))
        fail(errno, ErrorNumber::PathFileAccess, fileName);
    // A file written to is its owner's alone, however it was made; a file of another owner keeps
    // its mode.
    file.setPermissions(OwnerOnly);
    const qint64 oldLength = file.size();
    errno = 0;
    if (file.write(bytes.data(), bytes.size()) != bytes.size() || !file.flush()) {
        const int error = errno;
        file.resize(oldLength); // nothing half-added
        fail(error, ErrorNumber::DiskFull, fileName);
    }
    if (::fsync(file.handle()) != 0)
        fail(errno, ErrorNumber::DeviceIO, fileName);
}

void DataFiles::resizeFile(const QString &fileName, qint64 length) const
{
    checkRegular(fileName);
    QFile file(fullPath(fileName));
    errno = 0;
    if (!file.resize(length))
        fail(errno, ErrorNumber::PathFileAccess, fileName);
}

void DataFiles::renameFile(const QString &fileName, const QString &newName) const
{
    checkRegular(fileName);
    checkRegular(newName);
    const QByteArray from = QFile::encodeName(fullPath(fileName));
    const QByteArray to = QFile::encodeName(fullPath(newName));
    errno = 0;
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) != 0)
        fail(errno, ErrorNumber::PathFileAccess, fileName);
}

void DataFiles::removeFile(const QString &fileName) const
{
    checkRegular(fileName);
    QFile file(fullPath(fileName));
    if (!file.exists())
        return;
    errno = 0;
    if (!file.remove())
        fail(errno, ErrorNumber::PathFileAccess, fileName);
}

} // namespace Payquill
