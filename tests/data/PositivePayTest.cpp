// SPDX-License-Identifier: GPL-3.0-or-later
#include "PositivePay.h"

#include "ErrorOf.h"
#include "NumberedError.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Payquill;
using namespace Qt::StringLiterals;

namespace {

const QDate may1(2026, 5, 1);
const QDate may9(2026, 5, 9);

PositivePayCheck issued(const QString &number, qint64 cents, const QString &payee)
{
    return { u"00012345"_s, number, cents, may1, payee, std::nullopt };
}

PositivePayCheck voided(const QString &number, qint64 cents, const QString &payee)
{
    return { u"00012345"_s, number, cents, may1, payee, may9 };
}

TEST(PositivePay, WritesTheBanksColumnsWithCrLfAndNoByteOrderMark)
{
    const QByteArray file = positivePayCsv({ issued(u"1001"_s, 123456, u"Acme"_s),
        voided(u"1002"_s, 5, u"Bolt"_s), issued(u"1003"_s, 100000000, u"Caf\u00e9"_s) });
    EXPECT_EQ(file,
        QByteArray("Account,CheckNumber,Amount,IssueDate,Payee,Status,VoidDate\r\n"
                   "00012345,1001,1234.56,2026-05-01,Acme,I,\r\n"
                   "00012345,1002,0.05,2026-05-01,Bolt,V,2026-05-09\r\n"
                   "00012345,1003,1000000.00,2026-05-01,Caf\xC3\xA9,I,\r\n"));
}

// Quotes only where RFC 4180 needs them; what a spreadsheet would take for a formula stays as
// printed, since the bank compares it with the check.
TEST(PositivePay, QuotesOnlyWhereNeededAndKeepsThePayeeAsPrinted)
{
    const struct
    {
        const char16_t *payee;
        const char *field;
    } cases[] = {
        { u"Acme Supply", "Acme Supply" },
        { u"Smith, John", "\"Smith, John\"" },
        { u"5\" Pipe Co", "\"5\"\" Pipe Co\"" },
        { u"\"Quoted\"", "\"\"\"Quoted\"\"\"" },
        { u"=SUM(A1)", "=SUM(A1)" },
        { u"-Dash", "-Dash" },
        { u"@home", "@home" },
        { u"  blanks  ", "  blanks  " },
        { u"a;b", "a;b" },
        { u"two\r\nlines", "\"two\r\nlines\"" },
    };
    for (const auto &c : cases) {
        const QByteArray file
            = positivePayCsv({ issued(u"7"_s, 100, QString::fromUtf16(c.payee)) });
        const QByteArray want = "00012345,7,1.00,2026-05-01," + QByteArray(c.field) + ",I,\r\n";
        EXPECT_TRUE(file.endsWith("\r\n" + want)) << c.field << "\n" << file.toStdString();
    }
}

TEST(PositivePay, WritesAVoidedCheckOnceAsVoid)
{
    const struct
    {
        const char *name;
        std::vector<PositivePayCheck> checks;
        std::vector<QByteArray> lines;
    } cases[] = {
        { "IssuedThenVoided",
            { issued(u"1"_s, 100, u"A"_s), issued(u"2"_s, 200, u"B"_s),
                voided(u"1"_s, 100, u"A"_s) },
            { "00012345,2,2.00,2026-05-01,B,I,", "00012345,1,1.00,2026-05-01,A,V,2026-05-09" } },
        { "VoidedTwice", { voided(u"1"_s, 100, u"A"_s), voided(u"1"_s, 100, u"A"_s) },
            { "00012345,1,1.00,2026-05-01,A,V,2026-05-09" } },
        { "SameNumberOtherAccount",
            { issued(u"1"_s, 100, u"A"_s), { u"999"_s, u"1"_s, 300, may1, u"C"_s, may9 } },
            { "00012345,1,1.00,2026-05-01,A,I,", "999,1,3.00,2026-05-01,C,V,2026-05-09" } },
        { "None", {}, {} },
    };
    for (const auto &c : cases) {
        QByteArray want = "Account,CheckNumber,Amount,IssueDate,Payee,Status,VoidDate\r\n";
        for (const QByteArray &line : c.lines)
            want += line + "\r\n";
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        EXPECT_EQ(writePositivePay(out, c.checks), qint64(c.lines.size())) << c.name;
        EXPECT_EQ(out.data(), want) << c.name;
        EXPECT_EQ(positivePayCsv(c.checks), want) << c.name;
    }
}

TEST(PositivePay, ADeviceThatTakesNothingIsAnError)
{
    QBuffer closed;
    EXPECT_EQ(errorOf([&] { writePositivePay(closed, { issued(u"1"_s, 100, u"A"_s) }); }),
        ErrorNumber::DeviceIO);
}

// A reader no one here wrote: Python's csv module gives back every field as it was given.
TEST(PositivePay, ReadsBackThroughPythonsCsvModule)
{
    const QString python = QStandardPaths::findExecutable(u"python3"_s);
    ASSERT_FALSE(python.isEmpty()) << "python3 is needed to read the file back";
    const std::vector<PositivePayCheck> checks = {
        issued(u"1001"_s, 123456, u"Smith, John"_s),
        issued(u"1002"_s, 1, u"5\" Pipe \"Co\""_s),
        voided(u"1003"_s, 99999999, u"Zo\u00eb Caf\u00e9 \u20ac"_s),
        issued(u"1004"_s, 250, u"=1+1"_s),
        issued(u"1005"_s, 10, u" a;b "_s),
        issued(u"1006"_s, 700, u"two\r\nlines"_s),
    };
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(u"positive-pay.csv"_s);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    writePositivePay(file, checks);
    file.close();

    QProcess reader;
    reader.start(python,
        { u"-c"_s,
            u"import csv, json, sys\n"
            "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
            "    json.dump(list(csv.reader(f, strict=True)), sys.stdout)\n"_s,
            path });
    ASSERT_TRUE(reader.waitForFinished(30000));
    ASSERT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
    const QJsonArray rows = QJsonDocument::fromJson(reader.readAllStandardOutput()).array();
    ASSERT_EQ(rows.size(), qsizetype(checks.size()) + 1);
    EXPECT_EQ(rows[0].toArray().toVariantList(),
        QVariantList({ u"Account"_s, u"CheckNumber"_s, u"Amount"_s, u"IssueDate"_s, u"Payee"_s,
            u"Status"_s, u"VoidDate"_s }));
    for (std::size_t i = 0; i < checks.size(); ++i) {
        const PositivePayCheck &c = checks[i];
        const QJsonArray row = rows[qsizetype(i) + 1].toArray();
        ASSERT_EQ(row.size(), 7) << i;
        EXPECT_EQ(row[0].toString(), c.account) << i;
        EXPECT_EQ(row[1].toString(), c.checkNo) << i;
        // Python reads the amount back as the same number of cents.
        EXPECT_EQ(qRound64(row[2].toString().toDouble() * 100), c.cents) << i;
        EXPECT_EQ(row[2].toString(),
            QStringLiteral("%1.%2").arg(c.cents / 100).arg(c.cents % 100, 2, 10, QLatin1Char('0')))
            << i;
        EXPECT_EQ(QDate::fromString(row[3].toString(), Qt::ISODate), c.issued) << i;
        EXPECT_EQ(row[4].toString(), c.payee) << i;
        EXPECT_EQ(row[5].toString(), c.voided ? u"V"_s : u"I"_s) << i;
        EXPECT_EQ(row[6].toString(), c.voided ? c.voided->toString(Qt::ISODate) : QString()) << i;
    }
}

} // namespace
