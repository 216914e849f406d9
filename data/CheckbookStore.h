// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Checkbook.h"
#include "CheckbookList.h"
#include "SettingsFile.h"

#include <optional>
#include <utility>

namespace Payquill {

class DataFiles;

// The checkbooks as the screens share them: which there are, and the current one, whose
// settings file's five texts the main menu shows and saves, and the checkbook the user goes to
// write checks with, which the main menu hands over once it has checked it and the check entry
// screen and its print run take from here.
//
// The current checkbook's files are the ones the data folder's DataFiles gives every screen and
// the print session (its settings, register, run record and side files): going to another
// checkbook points them at its folder. Without a checkbook yet, the current one is the data
// folder's own, to be set up.
class CheckbookStore
{
public:
    explicit CheckbookStore(DataFiles &files)
        : m_files(files)
    { }

    // Finds the data folder's checkbooks (findCheckbooks) and goes to the one used last. A list
    // that had to be made again or put right is written again, and what a stopped copy left of
    // a replacement in a further checkbook's folder is removed. Gives back what the user is to
    // be told of it; empty when nothing. Only the copy holding the data folder's lock opens the
    // checkbooks, since it may write.
    QString open();
    bool isOpen() const { return m_open; }

    // The checkbooks in the order they were made, and the current one's folder.
    const QList<CheckbookEntry> &checkbooks() const { return m_list.checkbooks; }
    const QString &current() const;
    // A checkbook's name as the main menu offers it (checkbookName).
    QString nameOf(const QString &folder) const;

    // The current checkbook's settings file; nothing when there is none.
    std::optional<CheckbookSettings> saved() const;
    // Saves the five texts of the current checkbook. Throws NumberedError when the file cannot
    // be written; the old file then stays as it was.
    void save(const CheckbookSettings &settings);
    // Whether the checkbook prints its amounts protected (CheckbookOptions.h): off until the user
    // turns it on. Saving it throws NumberedError when the file cannot be written, leaving the
    // old choice.
    bool protectsAmounts() const;
    void saveAmountProtection(bool on);

    // The checkbook checks are written with now; nothing until the user goes to write them,
    // and again once the user has left writing them.
    const std::optional<Checkbook> &inUse() const { return m_inUse; }
    void use(const Checkbook &book) { m_inUse = book; }
    void stopUsing() { m_inUse.reset(); }

    // What keeps the user from going to another checkbook now, for the user; empty when nothing
    // does. Checks being written with the current one, or a printed run of it still to be
    // finished, belong to it.
    QString switchRefusal() const;
    // Goes to the checkbook, remembered as the one used last. Throws NumberedError, staying
    // where it is: InvalidCall when refused (with the refusal) or no checkbook is there, a file
    // error when the list cannot be written.
    void switchTo(const QString &folder);

    // Makes a new checkbook with the settings and the choice of protected amounts, in a folder
    // of its own (newCheckbookFolder), and goes to it. Throws NumberedError when it cannot be
    // made whole, leaving nothing of it behind.
    void create(const CheckbookSettings &settings, bool protectsAmounts);
    // Gives the checkbook a name of its own; an empty one (blanks around it left out) gives it
    // its bank's and account's again. Throws NumberedError InvalidCall for a name holding a
    // control character or for no such checkbook, a file error when the list cannot be written.
    void rename(const QString &folder, const QString &name);

    // What keeps the checkbook from being deleted, for the user; empty when nothing does. Its
    // waiting checks and a print run of it still to be finished would be lost with it, and so
    // would the checks being written with it.
    QString deleteRefusal(const QString &folder) const;
    // Deletes the checkbook: off the list first, then its settings and its choices (what it set
    // aside, a damaged record's bytes and its Backup stay, and so does its folder while they
    // are in it). The checks it printed stay in the journal. When it was the current one, the
    // first left becomes the current one. Throws NumberedError as switchTo does; a failure after
    // the list was written leaves files the next start finds again as a checkbook.
    void remove(const QString &folder);

    // The checks waiting are to be printed now (copies of spoiled checks the user chose to print
    // at once): the check entry screen opens on its ready-to-print frame, once.
    void askToPrintAtOnce() { m_printAtOnce = true; }
    bool takePrintAtOnce() { return std::exchange(m_printAtOnce, false); }

private:
    bool needsList(const CheckbookList &list) const;

    DataFiles &m_files;
    CheckbookList m_list;
    bool m_open = false;
    std::optional<Checkbook> m_inUse;
    bool m_printAtOnce = false;
};

} // namespace Payquill
