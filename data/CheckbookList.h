// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DataFileNames.h"
#include "SettingsFile.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

namespace Payquill {

class DataFiles;

// The checkbooks of a data folder. The first keeps its files in the data folder itself, where
// they have always been; each further one keeps the same files, in the same formats, in a folder
// of its own inside it ("Checkbook 2", "Checkbook 3" and on, named once and never renamed, so a
// backup made by hand still finds it), where the user can read them and back them up by hand.
// The journal of printed checks and the printers' offsets stay in the data folder, shared.
//
// The list of the checkbooks and the one used last is kept in the data folder
// (CheckbooksFileName), UTF-8 text, CR LF:
//   Payquill checkbooks
//   Last used: Checkbook 2
//   .<TAB>
//   Checkbook 2<TAB>Household
// a checkbook a line, in the order they were made: its folder ("." for the data folder itself),
// a tab, and the name the user gave it, if any. The folders are what counts: a folder holding a
// checkbook that the list does not name is put on it, so no checkbook is ever lost to a list that
// is damaged, missing or behind.

struct CheckbookEntry
{
    QString folder; // its folder's name in the data folder; empty for the data folder itself
    QString name; // the name the user gave it; empty: it goes by its bank and account

    friend bool operator==(const CheckbookEntry &, const CheckbookEntry &) = default;
};

struct CheckbookList
{
    QList<CheckbookEntry> checkbooks;
    QString lastUsed; // the folder of the checkbook used last

    // Where the checkbook of the folder is on the list; -1 when it is not.
    qsizetype indexOf(const QString &folder) const;
    friend bool operator==(const CheckbookList &, const CheckbookList &) = default;
};

QByteArray checkbookListBytes(const CheckbookList &list);
// The list the bytes hold; nothing when they are not such a list, and then damagedLine, when
// asked for, is the number of the first line that is not (1 for a file that is no list at all)
// and readable holds what the lines before it said.
std::optional<CheckbookList> parseCheckbookList(
    QByteArrayView bytes, int *damagedLine = nullptr, CheckbookList *readable = nullptr);

// Whether the list may name the folder for a further checkbook: a folder right inside the data
// folder, not Backup.
bool isCheckbookFolderName(const QString &folder);

// A checkbook's name as the main menu offers it: the name the user gave it; else its bank, then
// the last four digits of its account number ("First Prairie Bank ...6789"); else, before it is
// set up, its folder's name ("Checkbook 1" for the data folder's).
QString checkbookName(
    const CheckbookEntry &entry, const std::optional<CheckbookSettings> &settings);

// The same with the settings the checkbook's folder holds, looked at without restoring anything.
QString checkbookNameIn(const DataFiles &files, const CheckbookEntry &entry);

struct FoundCheckbooks
{
    CheckbookList list;
    QString notice; // what the user is told of a list made again; empty when it was as it is
    bool changed = false; // the list differs from its file, which is then written again
};

// The data folder's checkbooks: the list as its file keeps it, every folder holding a checkbook
// that it does not name added (its settings, waiting checks or the record of a print run), and
// those whose folder has gone left out. A list that is damaged, or missing beside further
// checkbooks, is made again from the folders. Without any other, the data folder's checkbook is
// found as the settings load finds it, restored from Backup. The list is not written here.
FoundCheckbooks findCheckbooks(const DataFiles &files);

// The full paths of the further checkbooks' folders: those the list names, as far as it can be
// read, and every "Checkbook N" folder. Only looked at, for what must never be written over.
QStringList furtherCheckbookFolders(const QString &dataFolder);

// Replaces the list's file, whole and owner-only; throws NumberedError naming it, leaving it as
// it was, when it cannot.
void writeCheckbookList(const DataFiles &files, const CheckbookList &list);

// A folder for a new checkbook: the data folder itself for the first of all (the list is empty
// and the data folder holds none), else "Checkbook N", numbered past every such folder there is, so
// a new checkbook never takes the files a deleted one left behind.
QString newCheckbookFolder(const DataFiles &files, const CheckbookList &list);

} // namespace Payquill
