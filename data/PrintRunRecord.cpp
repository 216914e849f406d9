// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrintRunRecord.h"

#include "CheckJournal.h"
#include "CheckRegister.h"
#include "DataFiles.h"
#include "core/NumberedError.h"

#include <QUuid>

#include <map>

namespace Payquill {

namespace {

    const QByteArray Heading = "Payquill print run";
    const QByteArray PrintingState = "Printing";
    const QByteArray PrintedState = "Printed";
    const QByteArray CheckbookAfter = "Checkbook after the run:";

    // A value kept on one line, whatever text the printer's name brings.
    QByteArray oneLine(const QString &text)
    {
        QString line = text;
        line.replace(u'\r', u' ').replace(u'\n', u' ');
        return line.toUtf8();
    }

    QByteArray bytesOf(const PrintRunRecord &record)
    {
        QByteArray bytes = Heading + "\r\n";
        const auto line = [&bytes](const char *key, const QByteArray &value) {
            bytes += key + QByteArray(": ") + value + "\r\n";
        };
        line(
            "State", record.state == PrintRunRecord::State::Printed ? PrintedState : PrintingState);
        line("Began", record.began.toString(Qt::ISODate).toLatin1());
        line("Register bytes", QByteArray::number(record.registerBytes));
        line("Checks", QByteArray::number(record.checks));
        line("Run", oneLine(record.runId));
        line("Check style", oneLine(record.with.checkStyle));
        line("Printer", oneLine(record.with.printerName));
        if (record.state == PrintRunRecord::State::Printed)
            bytes += CheckbookAfter + "\r\n" + settingsFileBytes(record.after);
        return bytes;
    }

    std::optional<PrintRunRecord> recordOf(const QByteArray &bytes)
    {
        PrintRunRecord record;
        qsizetype start = 0;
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
        if (!state || !began || !registerBytes || !checks)
            return std::nullopt;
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
        if (*state == PrintedState) {
            if (!checkbookFollows)
                return std::nullopt;
            record.state = PrintRunRecord::State::Printed;
            record.after = parseSettingsFileBytes(QByteArrayView(bytes).sliced(start));
        } else if (*state != PrintingState) {
            return std::nullopt;
        }
        return record;
    }

    QString newRunId()
    {
        return QUuid::createUuid().toString(QUuid::WithoutBraces);
    }

    // The id a run is known by in the journal. A record from before runs had ids is named by
    // what it holds, the same at every try.
    QString runIdOf(const PrintRunRecord &record)
    {
        if (!record.runId.isEmpty())
            return record.runId;
        return QStringLiteral("%1/%2/%3")
            .arg(record.began.toString(Qt::ISODate))
            .arg(record.registerBytes)
            .arg(record.checks);
    }

    // The run's checks as the register holds them before they are taken out: its first ones.
    JournalRun journalRunOf(const PrintRunRecord &record, const QByteArray &registerBytes)
    {
        JournalRun run { runIdOf(record), record.began, record.with.checkStyle,
            record.with.printerName, {} };
        const qint64 whole = registerBytes.size() / CheckRecord::Length;
        for (qint64 i = 0; i < qMin(record.checks, whole); ++i) {
            CheckRecord check;
            check.fromBytes(registerBytes.constData() + i * CheckRecord::Length);
            run.checks.push_back(check);
        }
        return run;
    }

} // namespace

void beginPrintRun(DataFiles &files, qint64 checks, const QDateTime &began, const PrintedWith &with)
{
    PrintRunRecord record;
    record.began = began;
    record.registerBytes = files.fileLength(RegisterFileName);
    record.checks = checks;
    record.runId = newRunId();
    record.with = with;
    files.replaceFile(PrintRunFileName, bytesOf(record));
}

void recordPrintedRun(DataFiles &files, qint64 printed, const CheckbookSettings &after)
{
    PrintRunRecord record = readPrintRun(files).value_or(PrintRunRecord {});
    if (record.registerBytes == 0)
        record.registerBytes = files.fileLength(RegisterFileName);
    // A beginning that could not be read still printed: the run gets an id and a day now.
    if (record.runId.isEmpty())
        record.runId = newRunId();
    if (!record.began.isValid())
        record.began = QDateTime::currentDateTime();
    record.state = PrintRunRecord::State::Printed;
    record.checks = printed;
    record.after = after;
    files.replaceFile(PrintRunFileName, bytesOf(record));
}

std::optional<PrintRunRecord> finishPrintedRun(DataFiles &files)
{
    const std::optional<PrintRunRecord> record = readPrintRun(files);
    if (!record || record->state != PrintRunRecord::State::Printed)
        return std::nullopt;

    // The register still as the run found it has the printed checks first; any other length
    // means they are out already, and in the journal, which takes them before they go.
    files.closeAll();
    const bool registerAsFound
        = record->registerBytes > 0 && files.fileLength(RegisterFileName) == record->registerBytes;
    QByteArray bytes;
    if (registerAsFound) {
        bytes = files.readFile(RegisterFileName).value_or(QByteArray());
        // A journal that cannot take them keeps everything as it is: the checks wait in the
        // register with the record, and the next try journals them once.
        try {
            journalPrintedRun(files, journalRunOf(*record, bytes));
        } catch (const NumberedError &e) {
            throw journalCannotTake(e);
        }
    }

    // The checkbook is saved whole, not advanced, so saving it again changes nothing.
    std::optional<NumberedError> unsaved;
    try {
        writeSettingsFile(files, record->after);
    } catch (const NumberedError &error) {
        unsaved = error;
    }
    if (registerAsFound) {
        const qint64 printedBytes = record->checks * CheckRecord::Length;
        if (printedBytes >= record->registerBytes)
            files.DeleteDataFile(RegisterFileName);
        else
            files.replaceFile(RegisterFileName, QByteArrayView(bytes).sliced(printedBytes));
    }
    if (unsaved)
        throw *unsaved;
    files.removeFile(PrintRunFileName);
    return record;
}

NumberedError journalCannotTake(const NumberedError &why)
{
    return NumberedError(why.number(),
        QStringLiteral("the journal of printed checks cannot take them: %1; they wait in the "
                       "register until it can")
            .arg(why.detail()));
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
        return run.checks == 1 ? QStringLiteral("1 check")
                               : QStringLiteral("%1 checks").arg(run.checks);
    }

} // namespace

QString finishedRunNotice(const PrintRunRecord &run, RunLeftBy leftBy)
{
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
    return what.arg(checksPrinted(run))
        + QStringLiteral("\r\n%1\r\n%2\r\nPayquill tries again each time the main menu opens; no "
                         "checks can be written until then.")
              .arg(why.text(), checkbookAfter(run));
}

} // namespace Payquill
