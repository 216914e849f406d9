// SPDX-License-Identifier: GPL-3.0-or-later
#include "SettingsFile.h"

#include "CheckStyle.h"
#include "DataFiles.h"
#include "NumberedError.h"
#include "WholeNumbers.h"
#include "Windows1252.h"

#include <QLocale>
#include <QStringList>

#include <array>
#include <cmath>

namespace Payquill {

namespace {

    // The value of one line: between the first and the last double quote, so a value holding a
    // quote reads back as it was saved. A line with a single quote holds what follows it; a line
    // without quotes holds its text, blanks around it left out.
    QByteArray valueOf(QByteArrayView line)
    {
        const qsizetype first = line.indexOf('"');
        QByteArray value;
        if (first < 0) {
            value = line.trimmed().toByteArray();
        } else {
            const qsizetype last = line.lastIndexOf('"');
            value = last == first ? line.sliced(first + 1).toByteArray()
                                  : line.sliced(first + 1, last - first - 1).toByteArray();
        }
        // No value holds a line break: a carriage return left inside a line is damage, not text.
        return value.replace('\r', QByteArray());
    }

    std::array<QString *, 5> valuesOf(CheckbookSettings &settings)
    {
        return { &settings.bankName, &settings.accountNo, &settings.checkNo,
            &settings.checksOnFirstForm, &settings.checkStyle };
    }

    std::array<QByteArray, 5> linesOf(const CheckbookSettings &settings)
    {
        static const char *const names[] = { "bank name", "account number", "next check number",
            "checks on the first form", "check style" };
        // Nothing escaped, trimmed or checked but line breaks: the values go between quotes as
        // they are.
        CheckbookSettings copy = settings;
        const std::array<QString *, 5> values = valuesOf(copy);
        std::array<QByteArray, 5> lines;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (values[i]->contains(u'\r') || values[i]->contains(u'\n'))
                throw NumberedError(ErrorNumber::InvalidCall,
                    QStringLiteral("a line break in the %1 of %2").arg(names[i], SettingsFileName));
            lines[i] = '"' + toWindows1252(*values[i]) + '"';
        }
        return lines;
    }

} // namespace

QByteArray settingsFileBytes(const CheckbookSettings &settings)
{
    QByteArray bytes;
    for (const QByteArray &line : linesOf(settings))
        bytes += line + "\r\n";
    return bytes;
}

CheckbookSettings parseSettingsFileBytes(QByteArrayView bytes)
{
    CheckbookSettings settings;
    qsizetype start = 0;
    // A short file leaves the later values empty; lines after the fifth are not read. A line
    // ends with LF or CR LF, the last one with the file too.
    for (QString *value : valuesOf(settings)) {
        if (start >= bytes.size())
            break;
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        QByteArrayView line = bytes.sliced(start, end - start);
        if (line.endsWith('\r'))
            line.chop(1);
        *value = fromWindows1252(valueOf(line));
        start = end + 1;
    }
    return settings;
}

void writeSettingsFile(DataFiles &files, const CheckbookSettings &settings)
{
    files.replaceFile(SettingsFileName, settingsFileBytes(settings));
}

std::optional<CheckbookSettings> readSettingsFile(DataFiles &files)
{
    if (!files.dataFileExists(SettingsFileName))
        return std::nullopt;
    const std::optional<QByteArray> bytes = files.readFile(SettingsFileName);
    // Found a moment ago: gone now is a failure, not a first run.
    if (!bytes)
        throw NumberedError(ErrorNumber::FileNotFound, SettingsFileName);
    return parseSettingsFileBytes(*bytes);
}

QString lastCheckNoText()
{
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(LastCheckNo);
}

QString checkbookSettingName(CheckbookSetting setting)
{
    switch (setting) {
    case CheckbookSetting::BankName:
        return QStringLiteral("Bank Name");
    case CheckbookSetting::AccountNo:
        return QStringLiteral("Account Number");
    case CheckbookSetting::ChecksOnFirstForm:
        return QStringLiteral("# of Checks on 1st Form");
    case CheckbookSetting::CheckStyle:
        return QStringLiteral("Check Style");
    case CheckbookSetting::CheckNo:
        return QStringLiteral("Next Check #");
    }
    return {};
}

QList<CheckbookGap> checkbookGaps(const CheckbookSettings &settings)
{
    const auto wholeNumber = [](const QString &text, double from, double to) {
        const std::optional<double> value = readNumberText(text);
        return value && *value == std::trunc(*value) && *value >= from && *value <= to;
    };
    // A box left empty or holding its instruction only wants filling in; a value that is there
    // but wrong is named with its text, so the user sees what was taken for it.
    const auto unfilled = [](const QString &text, const char *instruction = nullptr) {
        return text.isEmpty() || (instruction && text == QLatin1String(instruction));
    };
    QList<CheckbookGap> gaps;
    if (unfilled(settings.bankName, CheckbookInstruction::BankName))
        gaps.append({ CheckbookSetting::BankName, {} });
    if (unfilled(settings.accountNo, CheckbookInstruction::AccountNo))
        gaps.append({ CheckbookSetting::AccountNo, {} });
    if (unfilled(settings.checksOnFirstForm))
        gaps.append({ CheckbookSetting::ChecksOnFirstForm, {} });
    else if (!wholeNumber(settings.checksOnFirstForm, 1, 3))
        gaps.append({ CheckbookSetting::ChecksOnFirstForm,
            QStringLiteral(
                "The # of Checks on 1st Form setting \"%1\" is not a whole number from 1 "
                "to 3.")
                .arg(settings.checksOnFirstForm) });
    if (unfilled(settings.checkStyle))
        gaps.append({ CheckbookSetting::CheckStyle, {} });
    else if (settings.checkStyle != checkStyleName(CheckStyle::ThreeOnAPage)
        && settings.checkStyle != checkStyleName(CheckStyle::Wallet))
        gaps.append({ CheckbookSetting::CheckStyle,
            QStringLiteral("The Check Style setting \"%1\" is neither \"%2\" nor \"%3\".")
                .arg(settings.checkStyle, checkStyleName(CheckStyle::ThreeOnAPage),
                    checkStyleName(CheckStyle::Wallet)) });
    if (unfilled(settings.checkNo, CheckbookInstruction::CheckNo))
        gaps.append({ CheckbookSetting::CheckNo, {} });
    else if (!wholeNumber(settings.checkNo, 1, LastCheckNo))
        gaps.append({ CheckbookSetting::CheckNo,
            QStringLiteral("The Next Check # setting \"%1\" is not a whole number from 1 to %2.")
                .arg(settings.checkNo, lastCheckNoText()) });
    return gaps;
}

QString checkbookProblem(const QList<CheckbookGap> &gaps)
{
    if (gaps.isEmpty())
        return {};
    QStringList names;
    QStringList lines;
    for (const CheckbookGap &gap : gaps) {
        names << checkbookSettingName(gap.setting);
        if (!gap.reason.isEmpty())
            lines << gap.reason;
    }
    lines.prepend(QStringLiteral("Please fill in: %1.").arg(names.join(QStringLiteral(", "))));
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace Payquill
