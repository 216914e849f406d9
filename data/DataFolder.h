// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

namespace Payquill {

// How this copy of the program was installed, which its build decides: as a folder of its own,
// where the checkbook files may live beside the program, or by the system's package, whose
// program folder (/usr/bin) is never a place for them, whoever runs it.
enum class Installation { OwnFolder, SystemPackage };
Installation thisInstallation();

// Where the program keeps its files, and what keeps it from using them.
struct DataFolder
{
    QString path; // empty when no folder can be named at all
    // Empty when the folder can be used; else, in sentences for the user, which folder, what is
    // wrong with it and where.
    QString problem;
};

// Where the program keeps its files, decided in this one place: installed as a folder of its
// own, beside the program when it may write there (as it has always been); else in the
// per-user data folder, which is made, readable by its owner only, when it is first needed.
// Backup is looked for in the chosen folder.
DataFolder chooseDataFolder(
    const QString &applicationFolder, Installation installation = thisInstallation());

// The same decision without making anything: where the files are, or would be, and what is
// already wrong with a folder that is there.
DataFolder dataFolderFor(
    const QString &applicationFolder, Installation installation = thisInstallation());

// The per-user data folder by the XDG rules, whether or not it is used; empty when there is no
// home to put it in.
QString perUserDataFolder();

// The rule itself, on the values it reads: Payquill in XDG_DATA_HOME when that is a full path,
// else in .local/share of the home folder, which is HOME when that is a full path, else the one
// the password database gives the user (asked only then).
QString perUserDataFolder(
    const QString &xdgDataHome, const QString &home, const std::function<QString()> &passwordHome);

} // namespace Payquill
