// SPDX-License-Identifier: GPL-3.0-or-later
#include "SettingsFile.h"

#include "DataFiles.h"
#include "Windows1252.h"

#include <array>

namespace {

// The value of one line: between the first and the last double quote, so a value holding a
// quote reads back as it was saved. A line with a single quote holds what follows it; a line
// without quotes holds its text, blanks around it left out.
QByteArray valueOf(QByteArrayView line)
{
    const qsizetype first = line.indexOf('"');
    if (first < 0)
        return line.trimmed().toByteArray();
    const qsizetype last = line.lastIndexOf('"');
    if (last == first)
        return line.sliced(first + 1).toByteArray();
    return line.sliced(first + 1, last - first - 1).toByteArray();
}

} // namespace

void WriteSettingsFile(DataFiles &files, const CheckbookSettings &settings)
{
    // Nothing escaped, trimmed or checked: the values go between quotes as they are.
    std::array<QByteArray, 5> lines;
    const std::array<const QString *, 5> values = { &settings.bankName, &settings.accountNo,
        &settings.checkNo, &settings.checksOnFirstForm, &settings.checkStyle };
    for (std::size_t i = 0; i < lines.size(); ++i)
        lines[i] = '"' + toWindows1252(*values[i]) + '"';

    files.CloseAll();
    // The new file replaces the old one when it is closed whole; until then the old one stays.
    files.OpenOutputFile(SettingsFileName);
    const qint16 fileNo = files.FileNo;
    try {
        for (const QByteArray &line : lines)
            files.PrintLine(fileNo, line);
    } catch (...) {
        files.CloseAll(); // drops the unfinished file
        throw;
    }
    files.CloseAll();
}

std::optional<CheckbookSettings> ReadSettingsFile(DataFiles &files)
{
    if (!files.DataFileExists(SettingsFileName))
        return std::nullopt;
    files.OpenInputFile(SettingsFileName);
    const qint16 fileNo = files.FileNo;
    CheckbookSettings settings;
    const std::array<QString *, 5> values = { &settings.bankName, &settings.accountNo,
        &settings.checkNo, &settings.checksOnFirstForm, &settings.checkStyle };
    try {
        // A short file leaves the later values empty; lines after the fifth are not read.
        for (QString *value : values) {
            if (files.AtEnd(fileNo))
                break;
            *value = fromWindows1252(valueOf(files.LineInput(fileNo)));
        }
    } catch (...) {
        files.CloseAll();
        throw;
    }
    files.CloseAll();
    return settings;
}
