// SPDX-License-Identifier: GPL-3.0-or-later
#include "DataFiles.h"

#include "core/NumberedError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <type_traits>
#include <variant>

#include <fcntl.h>
#include <unistd.h>

namespace Payquill {

namespace {

    constexpr QFileDevice::Permissions OwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

    // Qt reports file errors coarsely; the errno of the failed call says which of our numbers fits.
    // It is read straight after the call, before anything else can change it.
    ErrorNumber numberFor(int error, ErrorNumber fallback)
    {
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

    [[noreturn]] void fail(int error, ErrorNumber fallback, const QString &fileName)
    {
        throw NumberedError(numberFor(error, fallback), fileName);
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

struct DataFiles::OpenFile
{
    struct Random
    {
        QFile file;
        qint16 recordLength;
    };
    struct Input
    {
        QFile file;
    };
    struct Output
    {
        QSaveFile file;
        bool failed = false; // a write failed: the new contents are dropped, never committed
    };

    explicit OpenFile(QString name)
        : fileName(std::move(name))
    { }

    // The file in the mode a helper needs; a file open in another mode is the wrong number.
    template<class Mode> Mode &as()
    {
        auto *m = std::get_if<Mode>(&mode);
        if (!m)
            throw NumberedError(ErrorNumber::BadFileNumber, fileName);
        return *m;
    }

    QString fileName;
    std::variant<std::monostate, Random, Input, Output> mode;
};

DataFiles::DataFiles(QString folder)
    : m_folder(std::move(folder))
{ }

// Unfinished output files are dropped here (QSaveFile discards what it did not commit).
DataFiles::~DataFiles() = default;

QString DataFiles::fullPath(const QString &fileName) const
{
    return m_folder + u'/' + fileName;
}

QString DataFiles::backupPath(const QString &fileName) const
{
    return m_folder + QStringLiteral("/Backup/") + fileName;
}

qint16 DataFiles::nextFreeNumber(const QString &fileName) const
{
    for (qint16 n = 1; n < qint16(m_files.size()); ++n) {
        if (!m_files[n])
            return n;
    }
    throw NumberedError(ErrorNumber::TooManyFiles, fileName);
}

DataFiles::OpenFile &DataFiles::open(qint16 fileNo)
{
    if (fileNo < 1 || fileNo >= qint16(m_files.size()) || !m_files[fileNo])
        throw NumberedError(ErrorNumber::BadFileNumber, QString::number(fileNo));
    return *m_files[fileNo];
}

template<class Mode>
Mode &DataFiles::openAs(const QString &fileName, QIODevice::OpenMode how, ErrorNumber fallback)
{
    const qint16 number = nextFreeNumber(fileName);
    checkRegular(fileName);
    auto entry = std::make_unique<OpenFile>(fileName);
    Mode &mode = entry->mode.template emplace<Mode>();
    mode.file.setFileName(fullPath(fileName));
    errno = 0;
    bool opened;
    if constexpr (std::is_same_v<decltype(mode.file), QSaveFile>)
        opened = mode.file.open(how);
    else
        opened = mode.file.open(how, OwnerOnly); // the permissions of a file it creates
    if (!opened)
        fail(errno, fallback, fileName);
    m_files[number] = std::move(entry);
    FileNo = number;
    return mode;
}

void DataFiles::OpenRandomFile(const QString &fileName, qint16 recordLength, Access access)
{
    if (recordLength < 1)
        throw NumberedError(ErrorNumber::InvalidCall, fileName);
    // Unbuffered, so a failed write shows at once and putRecord can undo it.
    const bool readOnly = access == Access::ReadOnly;
    auto &random = openAs<OpenFile::Random>(fileName,
        (readOnly ? QIODevice::ReadOnly : QIODevice::ReadWrite) | QIODevice::Unbuffered,
        readOnly ? ErrorNumber::FileNotFound : ErrorNumber::PathFileAccess);
    random.recordLength = recordLength;
    // A file written to is its owner's alone, however it was made; a file of another owner
    // keeps its mode.
    if (!readOnly && random.file.permissions() != OwnerOnly)
        random.file.setPermissions(OwnerOnly);
}

void DataFiles::OpenInputFile(const QString &fileName)
{
    openAs<OpenFile::Input>(fileName, QIODevice::ReadOnly, ErrorNumber::FileNotFound);
}

void DataFiles::OpenOutputFile(const QString &fileName)
{
    auto &output = openAs<OpenFile::Output>(
        fileName, QIODevice::WriteOnly | QIODevice::Unbuffered, ErrorNumber::PathFileAccess);
    // QSaveFile would carry over the old file's permissions; a data file is its owner's alone.
    output.file.setPermissions(OwnerOnly);
}

void DataFiles::DeleteDataFile(const QString &fileName)
{
    closeAll();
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

bool DataFiles::DataFileExists(const QString &fileName)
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

void DataFiles::closeAll()
{
    std::optional<NumberedError> firstError;
    for (auto &entry : m_files) {
        if (!entry)
            continue;
        if (auto *output = std::get_if<OpenFile::Output>(&entry->mode)) {
            if (output->failed) {
                output->file.cancelWriting();
            } else {
                errno = 0;
                if (!output->file.commit() && !firstError)
                    firstError.emplace(
                        numberFor(errno, ErrorNumber::PathFileAccess), entry->fileName);
            }
        }
        entry.reset();
    }
    if (firstError)
        throw *firstError;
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
    // Regular files only: a link, a folder or anything else under such a name is not ours.
    const QStringList entries = QDir(m_folder).entryList(QDir::Files | QDir::NoSymLinks);
    for (const QString &entry : entries) {
        for (const QString &fileName : fileNames) {
            // A leftover that cannot be removed does no harm where it is: the start goes on.
            if (isTemporaryOf(entry, fileName))
                QFile::remove(fullPath(entry));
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

void DataFiles::getRecord(qint16 fileNo, qint32 recordNo, char *record)
{
    OpenFile &entry = open(fileNo);
    auto &random = entry.as<OpenFile::Random>();
    if (recordNo < 1)
        throw NumberedError(ErrorNumber::BadRecordNumber, entry.fileName);
    const qint64 length = random.recordLength;
    std::memset(record, ' ', std::size_t(length));
    const qint64 offset = (qint64(recordNo) - 1) * length;
    // Past the end the read finds nothing and the record stays blank. Records are mostly read
    // one after the other (a print run reads thousands), and the file then already stands where
    // the next one starts: each system call saved is one per record.
    QFile &file = random.file;
    errno = 0;
    if ((file.pos() != offset && !file.seek(offset)) || file.read(record, length) < 0)
        fail(errno, ErrorNumber::DeviceIO, entry.fileName);
}

qint16 DataFiles::recordLength(qint16 fileNo)
{
    OpenFile &entry = open(fileNo);
    auto &random = entry.as<OpenFile::Random>();
    return random.recordLength;
}

void DataFiles::putRecord(qint16 fileNo, qint32 recordNo, const char *record)
{
    OpenFile &entry = open(fileNo);
    auto &random = entry.as<OpenFile::Random>();
    if (recordNo < 1)
        throw NumberedError(ErrorNumber::BadRecordNumber, entry.fileName);
    QFile &file = random.file;
    const qint64 length = random.recordLength;
    const qint64 offset = (qint64(recordNo) - 1) * length;
    const qint64 oldLength = file.size();

    // The bytes this record replaces, to put back when the write stops half-way.
    QByteArray replaced;
    if (offset < oldLength) {
        errno = 0;
        if (!file.seek(offset))
            fail(errno, ErrorNumber::DeviceIO, entry.fileName);
        replaced = file.read(qMin(length, oldLength - offset));
        if (replaced.size() != qMin(length, oldLength - offset))
            fail(errno, ErrorNumber::DeviceIO, entry.fileName);
    }

    // A record placed past the end is preceded by spaces, the register's pad byte, rather than
    // by the zero bytes the file system would leave.
    QByteArray bytes;
    const qint64 gap = qMax<qint64>(0, offset - oldLength);
    bytes.reserve(gap + length);
    bytes.fill(' ', gap);
    bytes.append(record, length);
    const qint64 start = offset - gap;

    errno = 0;
    qint64 written = -1;
    if (file.seek(start))
        written = file.write(bytes);
    if (written == bytes.size())
        return;
    // A short write without an errno is a file that could grow no further.
    const int error = errno;
    if (!replaced.isEmpty() && file.seek(offset))
        file.write(replaced);
    file.resize(oldLength);
    fail(error, ErrorNumber::DiskFull, entry.fileName);
}

QByteArray DataFiles::lineInput(qint16 fileNo)
{
    OpenFile &entry = open(fileNo);
    auto &input = entry.as<OpenFile::Input>();
    errno = 0;
    QByteArray line = input.file.readLine();
    if (input.file.error() != QFileDevice::NoError)
        fail(errno, ErrorNumber::DeviceIO, entry.fileName);
    if (line.endsWith('\n'))
        line.chop(line.endsWith("\r\n") ? 2 : 1);
    return line;
}

bool DataFiles::atEnd(qint16 fileNo)
{
    OpenFile &entry = open(fileNo);
    auto &input = entry.as<OpenFile::Input>();
    return input.file.atEnd();
}

void DataFiles::printLine(qint16 fileNo, QByteArrayView line)
{
    OpenFile &entry = open(fileNo);
    auto &output = entry.as<OpenFile::Output>();
    if (output.failed)
        throw NumberedError(ErrorNumber::DeviceIO, entry.fileName);
    QByteArray bytes;
    bytes.reserve(line.size() + 2);
    bytes.append(line).append("\r\n");
    errno = 0;
    if (output.file.write(bytes) != bytes.size()) {
        output.failed = true;
        fail(errno, ErrorNumber::DiskFull, entry.fileName);
    }
}

} // namespace Payquill
