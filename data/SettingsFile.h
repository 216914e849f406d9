// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

namespace Payquill {

class DataFiles;

inline const QString SettingsFileName = QStringLiteral("Payquill.txt");

// The two styles of check form a checkbook prints on: business checks three to a page, and
// wallet checks with a stub beside each.
namespace CheckStyle {
    inline const QString ThreeOnAPage = QStringLiteral("Deluxe 3-On-A-Page");
    inline const QString Wallet = QStringLiteral("Deluxe Wallet-Size");
} // namespace CheckStyle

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

// What keeps checks from being written with this checkbook, in a sentence naming the setting
// and its text; empty when nothing does. The next check number must be a whole number from 1 to
// 32767, the blank checks on the first form one from 1 to 3, the style one of the two.
QString checkbookProblem(const CheckbookSettings &settings);

// Five quoted lines, CR LF, one byte per character in Windows-1252. The whole new file is
// written first and then replaces the old one; on failure the old file stays and a NumberedError
// naming the file is thrown. A value holding a line break is refused (InvalidCall, naming the
// setting): the file keeps its five lines whatever reaches it.
void writeSettingsFile(DataFiles &files, const CheckbookSettings &settings);
// The file's bytes for the settings, and the settings those bytes hold, for keeping a checkbook
// inside another file.
QByteArray settingsFileBytes(const CheckbookSettings &settings);
CheckbookSettings parseSettingsFileBytes(QByteArrayView bytes);
// Nothing when neither the folder nor Backup has the file. A value is the text between the first
// and the last double quote of its line; missing lines load as empty texts.
std::optional<CheckbookSettings> readSettingsFile(DataFiles &files);

} // namespace Payquill
