// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/NumberedError.h"

#include <QIODevice>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>

namespace Payquill {

// The program's data files all live in its application folder; a file missing there is restored
// from the folder's "Backup" subfolder whenever it is looked for. Files are opened under a file
// number, the lowest free one from 1 to 255, kept in FileNo; each caller closes every open file
// when it is done, so at most one is open at a time.
//
// A data file must be a regular file in the folder: a symbolic link or anything else under a data
// file's name is refused, so nothing is ever read or written elsewhere through it. Files the
// program writes are its owner's alone (mode 0600), whether it creates them or writes to them.
//
// Every failure throws NumberedError naming the file.
class DataFiles
{
public:
    explicit DataFiles(QString folder);
    ~DataFiles();
    DataFiles(const DataFiles &) = delete;
    DataFiles &operator=(const DataFiles &) = delete;

    const QString &folder() const { return m_folder; }
    QString fullPath(const QString &fileName) const;
    QString backupPath(const QString &fileName) const;

    // The file number the last open helper took.
    qint16 FileNo = 0;

    enum class Access { ReadWrite, ReadOnly };
    // Random access by record number, reading and writing; a missing file is created empty.
    // Read-only access needs the file to be there and never changes it.
    void OpenRandomFile(
        const QString &fileName, qint16 recordLength, Access access = Access::ReadWrite);
    // Sequential text input.
    void OpenInputFile(const QString &fileName);
    // Sequential text output. The new contents replace the old file atomically when the files
    // are closed; until then the old file stays as it was.
    void OpenOutputFile(const QString &fileName);
    // Closes every open file, then deletes the file when DataFileExists finds it.
    void DeleteDataFile(const QString &fileName);
    // Finds the file in the folder, restoring it from Backup when only a copy there exists.
    bool DataFileExists(const QString &fileName);
    // Closes every open file; output files are committed here. When a commit fails, the other
    // files are still closed and the error is thrown afterwards.
    void closeAll();

    // Length in bytes of a data file in the folder (0 when missing).
    qint64 fileLength(const QString &fileName) const;

    // Whole-file helpers for the files kept beside the data files (what a print run left to
    // finish, checks set aside). They use no file number and leave open files alone.
    // The file's bytes; nothing when it is missing.
    std::optional<QByteArray> readFile(const QString &fileName) const;
    // Replaces the file with the bytes: the whole new file or the old one, never a mix.
    void replaceFile(const QString &fileName, QByteArrayView bytes) const;
    // Adds the bytes at the end, creating the file when missing; written through to the disk.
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

    // Record n (from 1) of a random file, into a buffer of the file's record length. Bytes that
    // lie beyond the end of the file read as spaces.
    void getRecord(qint16 fileNo, qint32 recordNo, char *record);
    // Writes record n. When the write fails, the file is put back to its old length and the
    // error thrown: nothing is overwritten.
    void putRecord(qint16 fileNo, qint32 recordNo, const char *record);
    // The record length a random file was opened with.
    qint16 recordLength(qint16 fileNo);

    // Sequential text: one line without its line end (CR LF or LF), and end of file.
    QByteArray lineInput(qint16 fileNo);
    bool atEnd(qint16 fileNo);
    // Writes the bytes and CR LF.
    void printLine(qint16 fileNo, QByteArrayView line);

private:
    struct OpenFile;
    OpenFile &open(qint16 fileNo);
    // Opens the file in the given mode under the next free number, which becomes FileNo.
    template<class Mode>
    Mode &openAs(const QString &fileName, QIODevice::OpenMode how, ErrorNumber fallback);
    qint16 nextFreeNumber(const QString &fileName) const;

    QString m_folder;
    std::array<std::unique_ptr<OpenFile>, 256> m_files; // index 0 is never used
};

} // namespace Payquill
