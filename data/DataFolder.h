// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace Payquill {

// Where the program keeps its files, decided in this one place: beside the program when it may
// write there (a folder of its own, as it has always been), else the per-user data folder the
// desktop names for it (under ~/.local/share), which is made, readable by its owner only, when
// it is first needed. Backup is looked for in the chosen folder. Throws NumberedError when
// neither can be used.
QString chooseDataFolder(const QString &applicationFolder);

// The same decision without making anything: where the files are, or would be.
QString dataFolderFor(const QString &applicationFolder);

// The per-user data folder, whether or not it is used.
QString perUserDataFolder();

} // namespace Payquill
