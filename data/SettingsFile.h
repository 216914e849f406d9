// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DataFileNames.h"

#include <QList>
#include <QString>

#include <optional>

namespace Payquill {

class DataFiles;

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

// What the checkbook information's boxes hold until the user fills them in: instructions, never
// a checkbook's values.
namespace CheckbookInstruction {
    inline constexpr char BankName[] = "Enter your Bank,s Name here";
    inline constexpr char AccountNo[] = "Enter your Checkbook Account No";
    inline constexpr char CheckNo[] = "Enter the number of the first check on your Check Forms";
} // namespace CheckbookInstruction

// The settings in the order the checkbook information asks for them.
enum class CheckbookSetting { BankName, AccountNo, ChecksOnFirstForm, CheckStyle, CheckNo };

// The setting's name as the checkbook information labels its box.
QString checkbookSettingName(CheckbookSetting setting);

// A setting checks cannot be written with yet.
struct CheckbookGap
{
    CheckbookSetting setting;
    // What is wrong with its value, in a sentence naming the setting and its text; empty when
    // the setting is only to be filled in (it is empty or still holds its instruction).
    QString reason;

    friend bool operator==(const CheckbookGap &, const CheckbookGap &) = default;
};

// The largest check number: business checkbooks are numbered far past the program's 16-bit
// counters, so check numbers are not counters but whole numbers up to this.
inline constexpr qint32 LastCheckNo = 999'999'999;
// It as the messages write it, "999,999,999".
QString lastCheckNoText();

// What keeps checks from being written with this checkbook, in the order the checkbook
// information asks for the settings; none when nothing does. A bank and an account number are
// needed on every check, the next check number must be a whole number from 1 to LastCheckNo,
// the blank checks on the first form one from 1 to 3, the style one of the two.
QList<CheckbookGap> checkbookGaps(const CheckbookSettings &settings);
// The same for the user: a line naming every setting to fill in, then the sentence of each wrong
// value; empty when there are no gaps.
QString checkbookProblem(const QList<CheckbookGap> &gaps);

// Five quoted lines, CR LF, one byte per character in Windows-1252. The whole new file is
// written first and then replaces the old one; on failure the old file stays and a NumberedError
// naming the file is thrown. A value holding a line break is refused (InvalidCall, naming the
// setting): the file keeps its five lines whatever reaches it.
void writeSettingsFile(DataFiles &files, const CheckbookSettings &settings);
// The file's bytes for the settings, and the settings those bytes hold: the file's, and those of
// a checkbook kept inside another file.
QByteArray settingsFileBytes(const CheckbookSettings &settings);
CheckbookSettings parseSettingsFileBytes(QByteArrayView bytes);
// Nothing when neither the folder nor Backup has the file. A value is the text between the first
// and the last double quote of its line; missing lines load as empty texts.
std::optional<CheckbookSettings> readSettingsFile(DataFiles &files);

} // namespace Payquill
