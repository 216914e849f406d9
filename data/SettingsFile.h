// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

class DataFiles;

inline const QString SettingsFileName = QStringLiteral("Payquill.txt");

// The one checkbook, as the main menu's five controls hold it.
struct CheckbookSettings
{
    QString bankName;
    QString accountNo;
    QString checkNo;
    QString checksOnFirstForm;
    QString checkStyle; // empty when no style is selected

    friend bool operator==(const CheckbookSettings &, const CheckbookSettings &) = default;
};

// Five quoted lines, CR LF, one byte per character in Windows-1252. The whole new file is
// written first and then replaces the old one; on failure the old file stays and a NumberedError
// naming the file is thrown.
void WriteSettingsFile(DataFiles &files, const CheckbookSettings &settings);
// Nothing when neither the folder nor Backup has the file. A value is the text between the first
// and the last double quote of its line; missing lines load as empty texts.
std::optional<CheckbookSettings> ReadSettingsFile(DataFiles &files);
