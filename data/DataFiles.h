// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "NumberedError.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <optional>

namespace Payquill {

// The program's data files all live in its data folder, each read whole, replaced whole or added
// to at its end. The files of a checkbook (CheckbookFileNames) live in that checkbook's folder:
// the data folder itself for the first checkbook, a folder inside it for each further one; the
// rest are the data folder's. A file missing where it lives is restored from the "Backup"
// subfolder beside it when dataFileExists looks for it; the program never writes into Backup.
//
// A data file must be a regular file in the folder: a symbolic link or anything else under a data
// file's name is refused, so nothing is ever read or written elsewhere through it. Files the
// program writes are its owner's alone (mode 0600), whether it creates them or writes to them.
//
// Every failure throws NumberedError naming the file.
class DataFiles
{
public:
    // The data folder's files, with those of the checkbook in checkbookFolder: a folder of the
    // data folder named by its name alone, or the data folder itself when empty.
    explicit DataFiles(QString folder, QString checkbookFolder = {});

    const QString &folder() const { return m_folder; }
    // The same data folder with another checkbook's files.
    DataFiles forCheckbook(const QString &checkbookFolder) const;
    const QString &checkbookFolder() const { return m_checkbookFolder; }
    // The full path of the folder the file lives in.
    QString folderOf(const QString &fileName) const;
    QString fullPath(const QString &fileName) const;
    QString backupPath(const QString &fileName) const;

    // Finds the file in the folder, restoring it from Backup when only a copy there exists.
    bool dataFileExists(const QString &fileName) const;
    // Deletes the file from the folder when it is there; a copy in Backup is not restored to be
    // deleted, and stays.
    void deleteDataFile(const QString &fileName) const;
    // Length in bytes of a data file in the folder (0 when missing).
    qint64 fileLength(const QString &fileName) const;

    // The file's bytes; nothing when it is missing. Backup is not looked at.
    std::optional<QByteArray> readFile(const QString &fileName) const;
    // Replaces the file with the bytes: the whole new file or the old one, never a mix.
    void replaceFile(const QString &fileName, QByteArrayView bytes) const;
    // Adds the bytes at the end, creating the file when missing, and writes them through to the
    // disk. When the write fails, the file is put back to its old length: nothing is half-added.
    void appendToFile(const QString &fileName, QByteArrayView bytes) const;
    // Cuts the file to the length.
    void resizeFile(const QString &fileName, qint64 length) const;
    // Removes the file when it is there; Backup is not looked at.
    void removeFile(const QString &fileName) const;
    // Gives the file a new name in the folder. Never replaces a file: a name that is taken fails.
    void renameFile(const QString &fileName, const QString &newName) const;
    // Throws PathFileAccess when something other than a regular file stands under the name.
    void checkRegular(const QString &fileName) const;
    // Removes what a copy ended between writing a replacement for one of the named files and
    // renaming it over the old one left beside it: the regular file "<name>.XXXXXX", the name
    // Qt gives a file it writes before renaming. Only the copy holding the folder's lock may ask
    // it, or a running copy's replacement could go. Backup is not looked at.
    void removeLeftoverTemporaries(const QStringList &fileNames) const;

private:
    QString m_folder;
    QString m_checkbookFolder;
};

// The error a failed file operation stands for, from the errno it left: a full disk, a refused
// permission, a missing file, too many open files or a failing device; fallback for any other.
// Every file the program keeps, and the files it exports, report their failures through it.
ErrorNumber fileErrorNumber(int error, ErrorNumber fallback = ErrorNumber::PathFileAccess);

// Takes the first line off the bytes of a text file and gives it back without its CR LF or LF.
// Many editors save a last line without its line feed; it is a line all the same. Payquill
// replaces its files whole, so a line of its own is never cut short.
QByteArrayView takeLine(QByteArrayView &bytes);

} // namespace Payquill
