// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrintRunRecord.h"

#include "DataFiles.h"
#include "NumberedError.h"

#include <QCryptographicHash>
#include <QUuid>

#include <algorithm>
#include <map>

namespace Payquill {

namespace {

    // The record's fixed texts: its first line, the three spellings of State, and the line after
    // which the checkbook settings follow. Reading compares lines with these byte for byte, so any
    // change makes records already written unreadable.
    const QByteArray Heading = "Payquill print run";
    const QByteArray PrintingState = "Printing";
    const QByteArray UnansweredState = "Printed, waiting for the answer";
    const QByteArray PrintedState = "Printed";
    const QByteArray CheckbookAfter = "Checkbook after the run:";

    // A value kept on one line, whatever text the printer's name brings.
    QByteArray oneLine(const QString &text)
    {
        // Each value ends at the first CR LF when read back, so carriage returns and line feeds
        // become spaces: a printer name with CR LF inside is stored with two spaces there.
        QString line = text;
        line.replace(u'\r', u' ').replace(u'\n', u' ');
        return line.toUtf8();
    }

    QByteArray stateName(PrintRunRecord::State state)
    {
        // Printing falls out of the switch to the final return, so every path gives a name.
        switch (state) {
        case PrintRunRecord::State::Printing:
            break;
        case PrintRunRecord::State::Unanswered:
            return UnansweredState;
        case PrintRunRecord::State::Printed:
            return PrintedState;
        }
        return PrintingState;
    }

    QByteArray bytesOf(const PrintRunRecord &record)
    {
        // Layout: the heading, then "Key: value" lines each ending in CR LF, then for a printed
        // run the CheckbookAfter line and the settings bytes to the end of the file.
        QByteArray bytes = Heading + "\r\n";
        const auto line = [&bytes](const char *key, const QByteArray &value) {
            bytes += key + QByteArray(": ") + value + "\r\n";
        };
        line("State", stateName(record.state));
        line("Began", record.began.toString(Qt::ISODate).toLatin1());
        line("Register bytes", QByteArray::number(record.registerBytes));
        line("Register digest", record.registerDigest.toLatin1());
        line("Checks", QByteArray::number(record.checks));
        line("Run", oneLine(record.runId));
        line("Check style", oneLine(record.with.checkStyle));
        line("Printer", oneLine(record.with.printerName));
        line("Checks on 1st form", QByteArray::number(record.with.checksOnFirstForm));
        // Spoiled places are written only once the run is answered, separated by spaces: places 2
        // and 5 give "Spoiled: 2 5", and none gives an empty value.
        if (record.state == PrintRunRecord::State::Printed) {
            QByteArrayList places;
            for (const qint64 place : record.spoiled)
                places << QByteArray::number(place);
            line("Spoiled", places.join(' '));
        }
        // The checkbook goes last because recordOf hands everything after CheckbookAfter to the
        // settings parser.
        if (record.printed())
            bytes += CheckbookAfter + "\r\n" + settingsFileBytes(record.after);
        return bytes;
    }

    std::optional<PrintRunRecord> recordOf(const QByteArray &bytes)
    {
        PrintRunRecord record;
        qsizetype start = 0;
        // Gives the bytes up to the next CR LF and moves start past it. Trailing bytes without a
        // CR LF are not a line, and start then stays where it was.
        const auto nextLine = [&]() -> std::optional<QByteArray> {
            if (start >= bytes.size())
                return std::nullopt;
            qsizetype end = bytes.indexOf("\r\n", start);
            if (end < 0)
                return std::nullopt;
            QByteArray line = bytes.sliced(start, end - start);
            start = end + 2;
            return line;
        };
        if (nextLine() != Heading)
            return std::nullopt;
        // "Key: value" lines up to the checkbook of a printed run. The run's id, style and
        // printer came later than the rest: a record without them still reads.
        std::map<QByteArray, QByteArray> values;
        // Reading stops at the CheckbookAfter line with start on the first settings byte. A line
        // without ": " makes the whole record unreadable, and a key given twice keeps its last
        // value.
        bool checkbookFollows = false;
        while (const std::optional<QByteArray> line = nextLine()) {
            if (*line == CheckbookAfter) {
                checkbookFollows = true;
                break;
            }
            const qsizetype colon = line->indexOf(": ");
            if (colon < 0)
                return std::nullopt;
            values[line->left(colon)] = line->sliced(colon + 2);
        }
        const auto value = [&](const char *key) -> std::optional<QByteArray> {
            const auto it = values.find(key);
            return it == values.end() ? std::nullopt : std::optional(it->second);
        };
        const auto state = value("State");
        const auto began = value("Began");
        const auto registerBytes = value("Register bytes");
        const auto checks = value("Checks");
        // Only these four are required; Run, Check style, Printer, Register digest and Spoiled
        // read as empty when absent, so older records still load.
        if (!state || !began || !registerBytes || !checks)
            return std::nullopt;
        // Both conversions must succeed; "Checks: 3x" makes the record unreadable. An unparsable
        // Began is kept as an invalid date, which recordPrintedRun replaces with the current time.
        bool numbers = true;
        bool ok = false;
        record.registerBytes = registerBytes->toLongLong(&ok);
        numbers = numbers && ok;
        record.checks = checks->toLongLong(&ok);
        numbers = numbers && ok;
        record.began = QDateTime::fromString(QString::fromLatin1(*began), Qt::ISODate);
        if (!numbers)
            return std::nullopt;
        record.runId = QString::fromUtf8(value("Run").value_or(QByteArray()));
        record.with.checkStyle = QString::fromUtf8(value("Check style").value_or(QByteArray()));
        record.with.printerName = QString::fromUtf8(value("Printer").value_or(QByteArray()));
        record.registerDigest
            = QString::fromLatin1(value("Register digest").value_or(QByteArray()));
        record.with.checksOnFirstForm = value("Checks on 1st form").value_or("0").toLongLong();
        // Empty pieces are skipped, so an empty value or a doubled space adds no place; any piece
        // that is not a number rejects the record.
        for (const QByteArray &place : value("Spoiled").value_or(QByteArray()).split(' ')) {
            if (place.isEmpty())
                continue;
            record.spoiled.push_back(place.toLongLong(&ok));
            if (!ok)
                return std::nullopt;
        }
        // An answered or unanswered run is unreadable without its checkbook. Any State other than
        // the three names is rejected.
        if (*state == PrintedState || *state == UnansweredState) {
            if (!checkbookFollows)
                return std::nullopt;
            record.state = *state == PrintedState ? PrintRunRecord::State::Printed
                                                  : PrintRunRecord::State::Unanswered;
            record.after = parseSettingsFileBytes(QByteArrayView(bytes).sliced(start));
        } else if (*state != PrintingState) {
            return std::nullopt;
        }
        return record;
    }

    QString newRunId()
    {
        // A fresh random UUID per run, so journal entries of different runs never share an id.
        return QUuid::createUuid().toString(QUuid::WithoutBraces);
    }

} // namespace

QString registerDigestOf(QByteArrayView registerBytes)
{
    // SHA-256 as lowercase hex; an empty register still gets the digest of zero bytes, not an
    // empty text.
    return QString::fromLatin1(
        QCryptographicHash::hash(registerBytes, QCryptographicHash::Sha256).toHex());
}

// The register's length and digest are taken before any check prints; finishPrintedRun compares
// them to tell whether the printed checks are still at its front.
void beginPrintRun(DataFiles &files, qint64 checks, const QDateTime &began, const PrintedWith &with)
{
    PrintRunRecord record;
    record.began = began;
    const QByteArray registerBytes = files.readFile(RegisterFileName).value_or(QByteArray());
    record.registerBytes = registerBytes.size();
    record.registerDigest = registerDigestOf(registerBytes);
    record.checks = checks;
    record.runId = newRunId();
    record.with = with;
    files.replaceFile(PrintRunFileName, bytesOf(record));
}

void recordPrintedRun(DataFiles &files, qint64 printed, const Checkbook &after)
{
    // A missing or unreadable record starts from an empty one. A length of 0 means the beginning
    // was not read or the register was empty, so the register is measured now.
    PrintRunRecord record = readPrintRun(files).value_or(PrintRunRecord {});
    if (record.registerBytes == 0) {
        const QByteArray registerBytes = files.readFile(RegisterFileName).value_or(QByteArray());
        record.registerBytes = registerBytes.size();
        record.registerDigest = registerDigestOf(registerBytes);
    }
    // A beginning that could not be read still printed: the run gets an id and a day now.
    if (record.runId.isEmpty())
        record.runId = newRunId();
    if (!record.began.isValid())
        record.began = QDateTime::currentDateTime();
    // The count from the beginning gives way to the checks actually printed, and spoiled places
    // are cleared until the run is answered.
    record.state = PrintRunRecord::State::Unanswered;
    record.checks = printed;
    record.after = after.settings();
    record.spoiled.clear();
    files.replaceFile(PrintRunFileName, bytesOf(record));
}

bool answerPrintedRun(DataFiles &files, const std::vector<qint64> &spoiled)
{
    // Only an unanswered run takes an answer; otherwise it returns false and leaves the file
    // alone, so a second answer is refused.
    std::optional<PrintRunRecord> record = readPrintRun(files);
    if (!record || record->state != PrintRunRecord::State::Unanswered)
        return false;
    record->state = PrintRunRecord::State::Printed;
    record->spoiled.clear();
    // Places outside 1..checks and repeats are dropped, then sorted: with 3 checks, 3, 0, 3, 1, 7
    // become 1, 3.
    for (const qint64 place : spoiled) {
        if (place >= 1 && place <= record->checks
            && std::find(record->spoiled.begin(), record->spoiled.end(), place)
                == record->spoiled.end())
            record->spoiled.push_back(place);
    }
    std::sort(record->spoiled.begin(), record->spoiled.end());
    files.replaceFile(PrintRunFileName, bytesOf(*record));
    return true;
}

std::optional<PrintRunRecord> readPrintRun(DataFiles &files)
{
    const std::optional<QByteArray> bytes = files.readFile(PrintRunFileName);
    if (!bytes)
        return std::nullopt;
    // A record that cannot be read tells no more than that a run began.
    return recordOf(*bytes).value_or(PrintRunRecord {});
}

void forgetPrintRun(DataFiles &files)
{
    files.removeFile(PrintRunFileName);
}

namespace {

    QString checkbookAfter(const PrintRunRecord &run)
    {
        return QStringLiteral(
            "The Next Check # after them is %1 and the # of Checks on 1st Form %2.")
            .arg(run.after.checkNo, run.after.checksOnFirstForm);
    }

    QString checksPrinted(const PrintRunRecord &run)
    {
        // One check reads "1 check", any other count "N checks".
        return run.checks == 1 ? QStringLiteral("1 check")
                               : QStringLiteral("%1 checks").arg(run.checks);
    }

} // namespace

QString finishedRunNotice(const PrintRunRecord &run, RunLeftBy leftBy)
{
    // leftBy only picks the first sentence; the rest, joined with CR LF, is the same for a run
    // left by a stop and for one just printed.
    const QString what = leftBy == RunLeftBy::StoppedProgram
        ? QStringLiteral("The last print run printed %1, but Payquill was stopped before it "
                         "had finished recording it.")
        : QStringLiteral("The print run just now printed %1, but Payquill could not finish "
                         "recording it at once.");
    return what.arg(checksPrinted(run))
        + QStringLiteral(" It is recorded now: the printed checks are out of the register.\r\n")
        + checkbookAfter(run);
}

QString unfinishedRunNotice(const PrintRunRecord &run, const NumberedError &why, RunLeftBy leftBy)
{
    const QString what = leftBy == RunLeftBy::StoppedProgram
        ? QStringLiteral("The last print run printed %1, but Payquill could not finish "
                         "recording it:")
        : QStringLiteral("The print run just now printed %1, but Payquill could not finish "
                         "recording it:");
    // The reason's full text and the checkbook after the run go on their own lines before the
    // retry sentence.
    return what.arg(checksPrinted(run))
        + QStringLiteral("\r\n%1\r\n%2\r\nPayquill tries again each time the main menu opens; no "
                         "checks can be written until then.")
              .arg(why.text(), checkbookAfter(run));
}

} // namespace Payquill
