// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QStringList>

#include <sys/stat.h>

namespace Payquill {

// Everything under the folders as the system has it, one line an entry, in order: its kind and
// mode, its device number, where a link points, and a file's inode and a digest of its bytes. Two
// of them differ when anything was made, removed, replaced or changed there. Pipes and devices are
// not opened. A digest, not the bytes themselves: a folder may hold a copy of the program, tens of
// megabytes under the sanitizers, which read whole and spelled out cost seconds a call.
inline QStringList fileTree(const QStringList &folders)
{
    QStringList entries;
    for (const QString &folder : folders) {
        QDirIterator it(folder,
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
            QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            struct stat info
            {
            };
            if (::lstat(QFile::encodeName(path).constData(), &info) != 0) {
                entries << path + QStringLiteral(" gone");
                continue;
            }
            QString entry = QStringLiteral("%1 mode %2 rdev %3")
                                .arg(path)
                                .arg(info.st_mode, 0, 8)
                                .arg(info.st_rdev);
            if (S_ISLNK(info.st_mode))
                entry += QStringLiteral(" -> ") + QFile::symLinkTarget(path);
            if (S_ISREG(info.st_mode)) {
                QFile file(path);
                QCryptographicHash digest(QCryptographicHash::Sha256);
                entry += QStringLiteral(" inode %1 ").arg(info.st_ino)
                    + QString::fromLatin1(file.open(QIODevice::ReadOnly) && digest.addData(&file)
                            ? digest.result().toHex()
                            : "unreadable");
            }
            entries << entry;
        }
    }
    entries.sort();
    return entries;
}

} // namespace Payquill
