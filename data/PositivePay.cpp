// SPDX-License-Identifier: GPL-3.0-or-later
#include "PositivePay.h"

#include "CheckJournal.h"
#include "NumberedError.h"

#include <QIODevice>

#include <set>
#include <utility>

namespace Payquill {

namespace {

    using CheckKey = std::pair<QString, QString>;

    // Quoted only where RFC 4180 needs it; nothing else is changed.
    QString field(const QString &text)
    {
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
            if (voided.contains(key) && (!check.voided || !voidWritten.insert(key).second))
                continue;
            const QStringList fields = { field(check.account), field(check.checkNo),
                centsText(check.cents), day(check.issued), field(check.payee),
                check.voided ? QStringLiteral("V") : QStringLiteral("I"),
                check.voided ? day(*check.voided) : QString() };
            text += fields.join(u',') + QStringLiteral("\r\n");
            ++written;
        }
        return text.toUtf8();
    }

} // namespace

QByteArray positivePayCsv(const std::vector<PositivePayCheck> &checks)
{
    qint64 written = 0;
    return lines(checks, written);
}

qint64 writePositivePay(QIODevice &out, const std::vector<PositivePayCheck> &checks)
{
    qint64 written = 0;
    const QByteArray bytes = lines(checks, written);
    if (out.write(bytes) != bytes.size())
        throw NumberedError(ErrorNumber::DeviceIO, out.errorString());
    return written;
}

} // namespace Payquill
