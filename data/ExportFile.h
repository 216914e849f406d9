// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

class QIODevice;

namespace Payquill {

// A file the user names for an export (the check history as CSV), from the window or the
// command line. The export goes where the user says, but replaces nothing other than a regular
// file the user keeps, or makes a new one. Refused, each with one line naming the file:
// - a symbolic link, a folder, a device, a pipe or a socket under the name;
// - a file of the data folder or of a further checkbook's folder (CheckbookList.h) other than a CSV
//   file, and a name of the program's own files there (the folders are found by identity,
//   however the path spells them);
// - the same file under another name (a hard link), for any of those and for anything in Backup;
// - any name inside those folders' Backup, at any depth, which the program only reads.
//
// The file is written whole or not at all: a new file beside it, renamed over the name. A new
// file is its owner's alone (mode 0600); a file replaced keeps its permission bits, as the user
// set them. An existing file the user may not write is not replaced.
//
// write puts the contents into the device and gives back what it counts (rows); what it throws
// goes on, with nothing written. Every failure throws NumberedError naming the file.
qint64 writeExportFile(const QString &dataFolder, const QString &path,
    const std::function<qint64(QIODevice &)> &write);

} // namespace Payquill
