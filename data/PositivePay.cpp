// SPDX-License-Identifier: GPL-3.0-or-later
#include "PositivePay.h"

#include "CheckJournal.h"
#include "DataFiles.h"
#include "ExportFile.h"
#include "NumberedError.h"

#include <QFileInfo>
#include <QIODevice>

#include <set>
#include <utility>

namespace Payquill {

namespace {

    using CheckKey = std::pair<QString, QString>;

    // Quoted only where RFC 4180 needs it; nothing else is changed.
    QString field(const QString &text)
    {
        // The whole field is quoted as soon as any one of the four characters appears, with each
        // double quote inside it doubled: Smith, "Jr" becomes "Smith, ""Jr""" within outer quotes.
        // A text with none of them, the empty text included, is returned as it is.
        for (const QChar c : text) {
            if (c == u',' || c == u'"' || c == u'\r' || c == u'\n') {
                QString quoted = text;
                quoted.replace(u'"', QStringLiteral("\"\""));
                return u'"' + quoted + u'"';
            }
        }
        return text;
    }

    QString day(const QDate &date)
    {
        return date.toString(Qt::ISODate);
    }

    // The lines to write, each check once.
    QByteArray lines(const std::vector<PositivePayCheck> &checks, qint64 &written)
    {
        // First pass: every account and number that is given as void at least once. This lets the
        // second pass drop an issued line for that check even when the issued line comes before
        // the void one.
        std::set<CheckKey> voided;
        for (const PositivePayCheck &check : checks)
            if (check.voided)
                voided.insert({ check.account, check.checkNo });
        std::set<CheckKey> voidWritten;
        QString text
            = QStringLiteral("Account,CheckNumber,Amount,IssueDate,Payee,Status,VoidDate\r\n");
        written = 0;
        for (const PositivePayCheck &check : checks) {
            const CheckKey key { check.account, check.checkNo };
            // Example: check 101 given as issued, then void, then void. The issued line is skipped
            // because its key is voided. The first void line inserts the key and is written. The
            // second fails the insert and is skipped. A check never voided is written each time it
            // appears.
            if (voided.contains(key) && (!check.voided || !voidWritten.insert(key).second))
                continue;
            // Account, number and payee go through field for quoting; the amount and dates are put
            // in unquoted. An issued check has an empty VoidDate, so its line ends in a comma.
            const QStringList fields = { field(check.account), field(check.checkNo),
                centsText(check.cents), day(check.issued), field(check.payee),
                check.voided ? QStringLiteral("V") : QStringLiteral("I"),
                check.voided ? day(*check.voided) : QString() };
            text += fields.join(u',') + QStringLiteral("\r\n");
            // Counts data lines only, not the header, so the header-only file of an empty list
            // counts 0.
            ++written;
        }
        // The text is built whole and encoded once as UTF-8; toUtf8 adds no byte order mark.
        return text.toUtf8();
    }

} // namespace

QByteArray positivePayCsv(const std::vector<PositivePayCheck> &checks)
{
    // The count is dropped; the bytes are the same ones writePositivePay writes.
    qint64 written = 0;
    return lines(checks, written);
}

qint64 writePositivePay(QIODevice &out, const std::vector<PositivePayCheck> &checks)
{
    qint64 written = 0;
    const QByteArray bytes = lines(checks, written);
    // A short write throws DeviceIO with the device's error text, so a part-written file is never
    // reported as a count.
    if (out.write(bytes) != bytes.size())
        throw NumberedError(ErrorNumber::DeviceIO, out.errorString());
    return written;
}

std::optional<QString> positivePayAccount(const std::optional<CheckbookSettings> &book)
{
    // Only a gap in the account number itself gives nothing; other gaps in the checkbook do not
    // stop the account being named.
    if (!book)
        return std::nullopt;
    for (const CheckbookGap &gap : checkbookGaps(*book)) {
        if (gap.setting == CheckbookSetting::AccountNo)
            return std::nullopt;
    }
    return book->accountNo;
}

std::vector<PositivePayCheck> positivePayChecks(
    const CheckJournal &journal, const PositivePayRange &range)
{
    std::vector<PositivePayCheck> checks;
    // Each check is stored under the range's account number and the date part of its print time;
    // the void day goes in only when isVoid is set.
    for (const JournalCheck &check : journal.accountChecks(range.accountNo, range.from, range.to)) {
        // An amount text that did not read as cents stops the whole export, rather than leaving
        // the check out or sending a zero.
        if (!check.cents)
            throw NumberedError(ErrorNumber::TypeMismatch,
                QStringLiteral("check %1 has the amount \"%2\", which is no amount")
                    .arg(check.checkNo, check.amount));
        checks.push_back({ range.accountNo, check.checkNo, *check.cents, check.printed.date(),
            check.payee, check.isVoid ? std::optional(check.voidedOn) : std::optional<QDate>() });
    }
    return checks;
}

qint64 exportPositivePay(const DataFiles &files, const PositivePayRange &range, const QString &path)
{
    // The data folder goes to writeExportFile so it can refuse paths among the program's files;
    // the real work runs inside the callback, where a throw leaves nothing written.
    return writeExportFile(
        files.folder(), path, [&](QIODevice &out) { return exportPositivePay(files, range, out); });
}

qint64 exportPositivePay(const DataFiles &files, const PositivePayRange &range, QIODevice &out)
{
    // Checking for the journal first means that without one it is never opened, and the file is
    // the header alone with a count of 0.
    if (!CheckJournal::exists(files))
        return writePositivePay(out, {});
    const CheckJournal journal(files);
    return writePositivePay(out, positivePayChecks(journal, range));
}

qint64 exportPositivePay(
    const CheckJournal &journal, const PositivePayRange &range, const QString &path)
{
    // The folder of the open journal's file stands as the data folder for writeExportFile's
    // refusals.
    return writeExportFile(QFileInfo(journal.path()).absolutePath(), path,
        [&](QIODevice &out) { return writePositivePay(out, positivePayChecks(journal, range)); });
}

} // namespace Payquill
