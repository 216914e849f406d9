// SPDX-License-Identifier: GPL-3.0-or-later
#include "CheckbookStore.h"

#include "CheckRecord.h"
#include "CheckbookOptions.h"
#include "DataFiles.h"
#include "NumberedError.h"
#include "PrintRunRecord.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace Payquill {

namespace {

    [[noreturn]] void refuse(const QString &why)
    {
        // Every refusal is an InvalidCall, carrying its reason for the user.
        throw NumberedError(ErrorNumber::InvalidCall, why);
    }

    // A further checkbook's folder, its owner's alone like the files in it.
    void makeCheckbookFolder(const QString &path)
    {
        // mkdir fails when the path already exists, so a folder already there is never taken over.
        // The mode is narrowed further by the umask.
        if (::mkdir(QFile::encodeName(path).constData(), 0700) != 0) {
            const int error = errno;
            throw NumberedError(fileErrorNumber(error),
                path + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error)));
        }
    }

    // Takes a folder out again when nothing is left in it; one still holding anything stays.
    void removeFolderIfEmpty(const QString &path)
    {
        ::rmdir(QFile::encodeName(path).constData());
    }

} // namespace

QString CheckbookStore::open()
{
    FoundCheckbooks found = findCheckbooks(m_files);
    m_list = found.list;
    // The checkbook used last becomes the current one before any cleanup, and nothing is in use.
    m_files = m_files.forCheckbook(m_list.lastUsed);
    m_inUse.reset();
    m_open = true;
    // The data folder's own are the start's to remove, with the files the checkbooks share.
    for (const CheckbookEntry &entry : m_list.checkbooks) {
        if (!entry.folder.isEmpty())
            m_files.forCheckbook(entry.folder).removeLeftoverTemporaries(CheckbookFileNames);
    }
    // A list that is as its file keeps it is not written again.
    if (!found.changed)
        return found.notice;
    try {
        writeCheckbookList(m_files, m_list);
    } catch (const NumberedError &e) {
        // The folders are found again at the next start: nothing is lost, only said again.
        return found.notice
            + QStringLiteral("\r\nThe list of checkbooks cannot be written: %1").arg(e.text());
    }
    return found.notice;
}

const QString &CheckbookStore::current() const
{
    return m_files.checkbookFolder();
}

QString CheckbookStore::nameOf(const QString &folder) const
{
    const qsizetype at = m_list.indexOf(folder);
    // A folder not on the list is named as an entry without a name of its own.
    return checkbookNameIn(m_files, at < 0 ? CheckbookEntry { folder, {} } : m_list.checkbooks[at]);
}

std::optional<CheckbookSettings> CheckbookStore::saved() const
{
    return readSettingsFile(m_files);
}

void CheckbookStore::save(const CheckbookSettings &settings)
{
    // The settings are written first; the list changes only when the current folder is not yet on
    // it.
    writeSettingsFile(m_files, settings);
    // The first checkbook of all is set up where the data folder has always kept it.
    if (m_list.indexOf(current()) < 0) {
        CheckbookList list = m_list;
        list.checkbooks.append({ current(), {} });
        list.lastUsed = current();
        // The list file is written only when a list is needed, as needsList decides.
        if (needsList(list))
            writeCheckbookList(m_files, list);
        // m_list changes only after every write has succeeded, so a throw leaves the store as it
        // was.
        m_list = list;
    }
}

bool CheckbookStore::needsList(const CheckbookList &list) const
{
    // The data folder's checkbook alone needs none, as before there could be more; a list once
    // written is kept up to date.
    return list.checkbooks.size() != 1 || !list.checkbooks.first().folder.isEmpty()
        || !list.checkbooks.first().name.isEmpty()
        || QFileInfo::exists(m_files.fullPath(CheckbooksFileName));
}

bool CheckbookStore::protectsAmounts() const
{
    return readAmountProtection(m_files);
}

void CheckbookStore::saveAmountProtection(bool on)
{
    writeAmountProtection(m_files, on);
}

QString CheckbookStore::switchRefusal() const
{
    const QString name = nameOf(current());
    if (m_inUse)
        return QStringLiteral("Payquill cannot go to another checkbook while checks are being "
                              "written with %1.")
            .arg(name);
    // Only a run that has printed blocks the switch; an unprinted run record does not.
    if (const std::optional<PrintRunRecord> run = readPrintRun(m_files); run && run->printed())
        return QStringLiteral("Payquill cannot go to another checkbook while a print run of %1 "
                              "is still to be recorded (%2).")
            .arg(name, m_files.fullPath(PrintRunFileName));
    return {};
}

void CheckbookStore::switchTo(const QString &folder)
{
    // Going to the current checkbook does nothing, even while it is in use.
    if (folder == current())
        return;
    if (m_list.indexOf(folder) < 0)
        refuse(QStringLiteral("no checkbook in the folder \"%1\"").arg(folder));
    if (const QString why = switchRefusal(); !why.isEmpty())
        refuse(why);
    CheckbookList list = m_list;
    list.lastUsed = folder;
    // The list is written before m_list and m_files change, so a failed write leaves the store
    // where it was.
    writeCheckbookList(m_files, list);
    m_list = list;
    m_files = m_files.forCheckbook(folder);
}

void CheckbookStore::create(const CheckbookSettings &settings, bool protectsAmounts)
{
    const QString folder = newCheckbookFolder(m_files, m_list);
    const DataFiles book = m_files.forCheckbook(folder);
    CheckbookList list = m_list;
    list.checkbooks.append({ folder, {} });
    list.lastUsed = folder;
    // The folder is made before any of its files. The data folder's own checkbook needs none.
    if (!folder.isEmpty())
        makeCheckbookFolder(book.folderOf(SettingsFileName));
    try {
        DataFiles files = book;
        writeSettingsFile(files, settings);
        writeAmountProtection(files, protectsAmounts);
        if (needsList(list))
            writeCheckbookList(book, list);
    } catch (...) {
        // For a further checkbook, the two files that may have been written go, and the folder
        // goes if it is then empty. The data folder's files are left as they are, and the error is
        // thrown on.
        if (!folder.isEmpty()) {
            for (const QString &name : { SettingsFileName, CheckbookOptionsFileName })
                QFile::remove(book.fullPath(name));
            removeFolderIfEmpty(book.folderOf(SettingsFileName));
        }
        throw;
    }
    // The store moves to the new checkbook only once everything is written.
    m_list = list;
    m_files = book;
    m_inUse.reset();
}

void CheckbookStore::rename(const QString &folder, const QString &name)
{
    const qsizetype at = m_list.indexOf(folder);
    if (at < 0)
        refuse(QStringLiteral("no checkbook in the folder \"%1\"").arg(folder));
    // Blanks around the name are dropped. An empty result brings back the bank-and-account name.
    const QString trimmed = name.trimmed();
    for (const QChar c : trimmed) {
        if (c.category() == QChar::Other_Control)
            refuse(QStringLiteral("a checkbook's name holds no control character"));
    }
    CheckbookList list = m_list;
    list.checkbooks[at].name = trimmed;
    writeCheckbookList(m_files, list);
    m_list = list;
}

QString CheckbookStore::deleteRefusal(const QString &folder) const
{
    if (m_list.indexOf(folder) < 0)
        return QStringLiteral("There is no checkbook in the folder \"%1\".").arg(folder);
    const QString name = nameOf(folder);
    if (folder == current() && m_inUse)
        return QStringLiteral("%1 cannot be deleted while checks are being written with it.")
            .arg(name);
    DataFiles book = m_files.forCheckbook(folder);
    // Integer division counts whole checks only: a register shorter than one record gives 0 and
    // does not block.
    const qint64 waiting = book.fileLength(RegisterFileName) / CheckRecord::Length;
    if (waiting > 0)
        return QStringLiteral("%1 cannot be deleted: %2 waiting to be printed in %3.\r\nPrint "
                              "them, or leave them unprinted with the check entry screen's "
                              "Menu, first.")
            .arg(name,
                waiting == 1 ? QStringLiteral("1 check is")
                             : QStringLiteral("%1 checks are").arg(waiting),
                book.fullPath(RegisterFileName));
    // Any run record blocks deletion, printed or not, unlike switchRefusal.
    if (readPrintRun(book))
        return QStringLiteral("%1 cannot be deleted while a print run of its checks is still to "
                              "be finished (%2).")
            .arg(name, book.fullPath(PrintRunFileName));
    return {};
}

void CheckbookStore::remove(const QString &folder)
{
    if (const QString why = deleteRefusal(folder); !why.isEmpty())
        refuse(why);
    CheckbookList list = m_list;
    // deleteRefusal has already checked that the folder is on the list, so the index is valid.
    list.checkbooks.removeAt(list.indexOf(folder));
    if (list.indexOf(list.lastUsed) < 0)
        list.lastUsed = list.checkbooks.isEmpty() ? QString() : list.checkbooks.first().folder;
    // Off the list first: should the files not go, the next start finds them again as a
    // checkbook, never a list naming a checkbook half deleted.
    writeCheckbookList(m_files, list);
    m_list = list;
    // When the current checkbook goes, the store moves to the new last-used one.
    if (folder == current())
        m_files = m_files.forCheckbook(list.lastUsed);

    const DataFiles book = m_files.forCheckbook(folder);
    book.removeFile(SettingsFileName);
    book.removeFile(CheckbookOptionsFileName);
    // A register without a whole check holds none, but the bytes of an unfinished one are kept.
    if (book.fileLength(RegisterFileName) > 0)
        book.appendToFile(
            DamagedTailFileName, book.readFile(RegisterFileName).value_or(QByteArray()));
    book.removeFile(RegisterFileName);
    book.removeLeftoverTemporaries(CheckbookFileNames);
    // The folder stays while anything is left in it, such as Backup or the damaged tail.
    if (!folder.isEmpty())
        removeFolderIfEmpty(book.folderOf(SettingsFileName));
}

} // namespace Payquill
