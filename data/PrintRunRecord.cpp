// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrintRunRecord.h"

#include "CheckRegister.h"
#include "DataFiles.h"
#include "core/NumberedError.h"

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
    line("State", record.state == PrintRunRecord::State::Printed ? PrintedState : PrintingState);
    line("Began", record.began.toString(Qt::ISODate).toLatin1());
    line("Register bytes", QByteArray::number(record.registerBytes));
    line("Checks", QByteArray::number(record.checks));
    if (record.state == PrintRunRecord::State::Printed)
        bytes += "Checkbook after the run:\r\n" + SettingsFileBytes(record.after);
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
        record.after = ParseSettingsFileBytes(QByteArrayView(bytes).sliced(start));
    } else if (*state != PrintingState) {
        return std::nullopt;
    }
    return record;
}

} // namespace

void BeginPrintRun(DataFiles &files, qint64 checks, const QDateTime &began)
{
    PrintRunRecord record;
    record.began = began;
    record.registerBytes = files.FileLen(RegisterFileName);
    record.checks = checks;
    files.ReplaceFile(PrintRunFileName, bytesOf(record));
}

void RecordPrintedRun(DataFiles &files, qint64 printed, const CheckbookSettings &after)
{
    PrintRunRecord record = ReadPrintRun(files).value_or(PrintRunRecord {});
    if (record.registerBytes == 0)
        record.registerBytes = files.FileLen(RegisterFileName);
    record.state = PrintRunRecord::State::Printed;
    record.checks = printed;
    record.after = after;
    files.ReplaceFile(PrintRunFileName, bytesOf(record));
}

std::optional<PrintRunRecord> FinishPrintedRun(DataFiles &files)
{
    const std::optional<PrintRunRecord> record = ReadPrintRun(files);
    if (!record || record->state != PrintRunRecord::State::Printed)
        return std::nullopt;

    // The checkbook is saved whole, not advanced, so saving it again changes nothing.
    std::optional<NumberedError> unsaved;
    try {
        WriteSettingsFile(files, record->after);
    } catch (const NumberedError &error) {
        unsaved = error;
    }
    // The register still as the run found it has the printed checks first; any other length
    // means they are out already.
    files.CloseAll();
    if (record->registerBytes > 0 && files.FileLen(RegisterFileName) == record->registerBytes) {
        const qint64 printedBytes = record->checks * CheckRecord::Length;
        if (printedBytes >= record->registerBytes) {
            files.DeleteDataFile(RegisterFileName);
        } else {
            const QByteArray bytes = files.ReadFile(RegisterFileName).value_or(QByteArray());
            files.ReplaceFile(RegisterFileName, QByteArrayView(bytes).sliced(printedBytes));
        }
    }
    if (unsaved)
        throw *unsaved;
    files.RemoveFile(PrintRunFileName);
    return record;
}

std::optional<PrintRunRecord> ReadPrintRun(DataFiles &files)
{
    const std::optional<QByteArray> bytes = files.ReadFile(PrintRunFileName);
    if (!bytes)
        return std::nullopt;
    // A record that cannot be read tells no more than that a run began.
    return recordOf(*bytes).value_or(PrintRunRecord {});
}

void ForgetPrintRun(DataFiles &files)
{
    files.RemoveFile(PrintRunFileName);
}
