// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Checkbook.h"
#include "SettingsFile.h"

#include <optional>
#include <utility>

namespace Payquill {

class DataFiles;

// The checkbook as the screens share it: the settings file's five texts, which the main menu
// shows and saves, and the checkbook the user goes to write checks with, which the main menu
// hands over once it has checked it and the check entry screen and its print run take from here.
class CheckbookStore
{
public:
    explicit CheckbookStore(DataFiles &files)
        : m_files(files)
    { }

    // The settings file's checkbook; nothing when there is none.
    std::optional<CheckbookSettings> saved() const;
    // Saves the five texts. Throws NumberedError when the file cannot be written; the old file
    // then stays as it was.
    void save(const CheckbookSettings &settings);
    // Whether the checkbook prints its amounts protected (CheckbookOptions.h): off until the user
    // turns it on. Saving it throws NumberedError when the file cannot be written, leaving the
    // old choice.
    bool protectsAmounts() const;
    void saveAmountProtection(bool on);

    // The checkbook checks are written with now; nothing until the user goes to write them.
    const std::optional<Checkbook> &inUse() const { return m_inUse; }
    void use(const Checkbook &book) { m_inUse = book; }

    // The checks waiting are to be printed now (copies of spoiled checks the user chose to print
    // at once): the check entry screen opens on its ready-to-print frame, once.
    void askToPrintAtOnce() { m_printAtOnce = true; }
    bool takePrintAtOnce() { return std::exchange(m_printAtOnce, false); }

private:
    DataFiles &m_files;
    std::optional<Checkbook> m_inUse;
    bool m_printAtOnce = false;
};

} // namespace Payquill
