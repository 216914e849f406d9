// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrintRunRecord.h"

#include "CheckRegister.h"
#include "DataFiles.h"
#include "core/NumberedError.h"

namespace Payquill {

namespace {

    const QByteArray Heading = "Payquill print run";
    const QByteArray PrintingState = "Printing";
    const QByteArray PrintedState = "Printed";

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
        if (record.state == PrintRunRecord::State::Printed)
            bytes += "Checkbook after the run:\r\n" + settingsFileBytes(record.after);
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
        const auto value = [&](const char *key) -> std::optional<QByteArray> {
            const std::optional<QByteArray> line = nextLine();
            const QByteArray prefix = key + QByteArray(": ");
            if (!line || !line->startsWith(prefix))
                return std::nullopt;
            return line->sliced(prefix.size());
        };
        if (nextLine() != Heading)
            return std::nullopt;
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
        if (*state == PrintedState) {
            if (nextLine() != "Checkbook after the run:")
                return std::nullopt;
            record.state = PrintRunRecord::State::Printed;
            record.after = parseSettingsFileBytes(QByteArrayView(bytes).sliced(start));
        } else if (*state != PrintingState) {
            return std::nullopt;
        }
        return record;
    }

} // namespace

void beginPrintRun(DataFiles &files, qint64 checks, const QDateTime &began)
{
    PrintRunRecord record;
    record.began = began;
    record.registerBytes = files.fileLength(RegisterFileName);
    record.checks = checks;
    files.replaceFile(PrintRunFileName, bytesOf(record));
}

void recordPrintedRun(DataFiles &files, qint64 printed, const CheckbookSettings &after)
{
    PrintRunRecord record = readPrintRun(files).value_or(PrintRunRecord {});
    if (record.registerBytes == 0)
        record.registerBytes = files.fileLength(RegisterFileName);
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

    // The checkbook is saved whole, not advanced, so saving it again changes nothing.
    std::optional<NumberedError> unsaved;
    try {
        writeSettingsFile(files, record->after);
    } catch (const NumberedError &error) {
        unsaved = error;
    }
    // The register still as the run found it has the printed checks first; any other length
    // means they are out already.
    files.closeAll();
    if (record->registerBytes > 0 && files.fileLength(RegisterFileName) == record->registerBytes) {
        const qint64 printedBytes = record->checks * CheckRecord::Length;
        if (printedBytes >= record->registerBytes) {
            files.DeleteDataFile(RegisterFileName);
        } else {
            const QByteArray bytes = files.readFile(RegisterFileName).value_or(QByteArray());
            files.replaceFile(RegisterFileName, QByteArrayView(bytes).sliced(printedBytes));
        }
    }
    if (unsaved)
        throw *unsaved;
    files.removeFile(PrintRunFileName);
    return record;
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

} // namespace

QString finishedRunNotice(const PrintRunRecord &run)
{
    return QStringLiteral("The last print run printed %1 checks but was stopped before Payquill "
                          "had recorded it. It is recorded now: the printed checks are out of the "
                          "register.\r\n%2")
        .arg(run.checks)
        .arg(checkbookAfter(run));
}

QString unfinishedRunNotice(const PrintRunRecord &run, const NumberedError &why)
{
    return QStringLiteral("The last print run printed %1 checks, but Payquill could not finish "
                          "recording it:\r\n%2\r\n%3\r\nPayquill tries again each time the "
                          "main menu opens; no checks can be written until then.")
        .arg(run.checks)
        .arg(why.text(), checkbookAfter(run));
}

} // namespace Payquill
