// SPDX-License-Identifier: GPL-3.0-or-later
#include "CheckbookOptions.h"

#include "DataFiles.h"
#include "NumberedError.h"

#include <QList>

namespace Payquill {

namespace {

    // Only this exact "Yes" turns the choice on; any other value, such as "yes", reads as off.
    const QByteArray Yes = "Yes";
    const QByteArray No = "No";
    const QByteArray Separator = ": ";

    // The file's lines without their ends; a last line without one counts too.
    QList<QByteArray> linesOf(QByteArrayView bytes)
    {
        QList<QByteArray> lines;
        // Splitting on LF and chopping one CR reads both CR LF and bare LF endings.
        for (QByteArray line : bytes.toByteArray().split('\n')) {
            if (line.endsWith('\r'))
                line.chop(1);
            lines.append(line);
        }
        // A final line ending leaves one empty piece. Dropping it keeps each rewrite from adding a
        // blank line.
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }

    bool isProtectionLine(const QByteArray &line)
    {
        // The match is on the name followed by ": ", so a longer name beginning the same way does
        // not match.
        return line.startsWith(QByteArray(AmountProtectionLine) + Separator);
    }

} // namespace

bool amountProtectionOf(QByteArrayView bytes)
{
    for (const QByteArray &line : linesOf(bytes)) {
        // The first matching line decides, and later ones are ignored. sizeof counts the
        // terminating NUL, hence the -1.
        if (isProtectionLine(line))
            return line.sliced(qsizetype(sizeof AmountProtectionLine) - 1 + Separator.size())
                == Yes;
    }
    return false;
}

QByteArray withAmountProtection(QByteArrayView bytes, bool on)
{
    const QByteArray ours = AmountProtectionLine + Separator + (on ? Yes : No);
    QList<QByteArray> lines = linesOf(bytes);
    bool replaced = false;
    for (QByteArray &line : lines) {
        // Only the first matching line is replaced. Later duplicates stay as they were, unread by
        // amountProtectionOf.
        if (isProtectionLine(line) && !replaced) {
            line = ours;
            replaced = true;
        }
    }
    // Every line is written back with CR LF, whatever ending it had.
    if (!replaced)
        lines.append(ours);
    QByteArray out;
    for (const QByteArray &line : lines)
        out += line + "\r\n";
    return out;
}

bool readAmountProtection(DataFiles &files)
{
    if (!files.dataFileExists(CheckbookOptionsFileName))
        return false;
    const std::optional<QByteArray> bytes = files.readFile(CheckbookOptionsFileName);
    // Found a moment ago: gone now is a failure, not a checkbook without the choice.
    if (!bytes)
        throw NumberedError(ErrorNumber::FileNotFound, CheckbookOptionsFileName);
    return amountProtectionOf(*bytes);
}

void writeAmountProtection(DataFiles &files, bool on)
{
    QByteArray bytes;
    if (files.dataFileExists(CheckbookOptionsFileName))
        bytes = files.readFile(CheckbookOptionsFileName).value_or(QByteArray());
    files.replaceFile(CheckbookOptionsFileName, withAmountProtection(bytes, on));
}

} // namespace Payquill
