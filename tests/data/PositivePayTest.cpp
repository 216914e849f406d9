// SPDX-License-Identifier: GPL-3.0-or-later
#include "PositivePay.h"

#include "CheckJournal.h"
#include "DataTestSupport.h"
#include "ErrorOf.h"
#include "JournalRows.h"
#include "NumberedError.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Payquill;
using namespace Qt::StringLiterals;

namespace {

// Every check built by issued and voided is dated may1, and every voided one carries may9 as its
// void date. The journal fixture reuses both as run days.
const QDate may1(2026, 5, 1);
const QDate may9(2026, 5, 9);

PositivePayCheck issued(const QString &number, qint64 cents, const QString &payee)
{
    return { u"00012345"_s, number, cents, may1, payee, std::nullopt };
}

// A void date makes the row status V, with VoidDate written as 2026-05-09.
PositivePayCheck voided(const QString &number, qint64 cents, const QString &payee)
{
    return { u"00012345"_s, number, cents, may1, payee, may9 };
}

TEST(PositivePay, WritesTheBanksColumnsWithCrLfAndNoByteOrderMark)
{
    // Amounts go in as cents and come out with two decimals and no thousands separator: 123456
    // gives 1234.56, 5 gives 0.05 and 100000000 gives 1000000.00. The é goes out as its UTF-8
    // bytes C3 A9, and nothing comes before the header.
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
    // Each case pairs a payee given to the writer with the exact field expected between the issue
    // date and the status.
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
    // Only the end of the file is compared, so the header need not be repeated. The leading "\r\n"
    // proves the row starts on its own line even when a quoted payee holds its own CRLF.
    for (const auto &c : cases) {
        const QByteArray file
            = positivePayCsv({ issued(u"7"_s, 100, QString::fromUtf16(c.payee)) });
        const QByteArray want = "00012345,7,1.00,2026-05-01," + QByteArray(c.field) + ",I,\r\n";
        EXPECT_TRUE(file.endsWith("\r\n" + want)) << c.field << "\n" << file.toStdString();
    }
}

TEST(PositivePay, WritesAVoidedCheckOnceAsVoid)
{
    // A row is keyed by account and check number. A repeated key is written once, in the place of
    // its last entry: in IssuedThenVoided, check 1 moves after check 2 and comes out void. Two
    // voids of one check make one row. The same number under another account stays a separate row.
    // No checks give the header alone.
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
        // The count returned is data rows only, without the header. The buffer must end up holding
        // the same bytes that positivePayCsv returns.
        EXPECT_EQ(writePositivePay(out, c.checks), qint64(c.lines.size())) << c.name;
        EXPECT_EQ(out.data(), want) << c.name;
        EXPECT_EQ(positivePayCsv(c.checks), want) << c.name;
    }
}

TEST(PositivePay, ADeviceThatTakesNothingIsAnError)
{
    // The buffer is never opened, so the write cannot take any bytes and must raise DeviceIO.
    QBuffer closed;
    EXPECT_EQ(errorOf([&] { writePositivePay(closed, { issued(u"1"_s, 100, u"A"_s) }); }),
        ErrorNumber::DeviceIO);
}

// A reader no one here wrote: Python's csv module gives back every field as it was given.
TEST(PositivePay, ReadsBackThroughPythonsCsvModule)
{
    const QString python = QStandardPaths::findExecutable(u"python3"_s);
    // Without python3 the test fails rather than skips.
    ASSERT_FALSE(python.isEmpty()) << "python3 is needed to read the file back";
    const std::vector<PositivePayCheck> checks = {
        issued(u"1001"_s, 123456, u"Smith, John"_s),
        issued(u"1002"_s, 1, u"5\" Pipe \"Co\""_s),
        voided(u"1003"_s, 99999999, u"Zo\u00eb Caf\u00e9 \u20ac"_s),
        issued(u"1004"_s, 250, u"=1+1"_s),
        issued(u"1005"_s, 10, u" a;b "_s),
        issued(u"1006"_s, 700, u"two\r\nlines"_s),
    };
    // The file goes to disk so that Python reads exactly the bytes written to a real device.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(u"positive-pay.csv"_s);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    writePositivePay(file, checks);
    file.close();

    QProcess reader;
    // newline='' lets the csv module see CRLF inside quoted fields. strict=True makes bad quoting
    // raise an error, which ends Python with a nonzero exit code that the next assertions report
    // with stderr.
    reader.start(python,
        { u"-c"_s,
            u"import csv, json, sys\n"
            "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
            "    json.dump(list(csv.reader(f, strict=True)), sys.stdout)\n"_s,
            path });
    ASSERT_TRUE(reader.waitForFinished(30000));
    ASSERT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
    const QJsonArray rows = QJsonDocument::fromJson(reader.readAllStandardOutput()).array();
    // There is one row per check plus the header, since all six check numbers differ and none
    // merge.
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
        // An issued check must come back with an empty VoidDate field.
        EXPECT_EQ(row[6].toString(), c.voided ? c.voided->toString(Qt::ISODate) : QString()) << i;
    }
}

// The journal of two checkbooks, and a check printed before the journal kept accounts.
class PositivePayJournal : public DataFolderTest
{
protected:
    void SetUp() override
    {
        // Seven runs go into a fresh journal, one per day at 23:59. The account is set per run;
        // the empty account on the May 2 run belongs to check 100, which is then made legacy
        // below.
        CheckJournal journal(files);
        // One run a day, each from its account.
        const struct
        {
            QDate day;
            const char *account;
            std::vector<JournalRow> rows;
        } runs[] = {
            { QDate(2026, 4, 28), "00012345", { { "204", "Caf\u00e9 Z\u00f6e", "m", "7", {} } } },
            { may1, "00012345", { { "201", "Acme", "m", "10", {} } } },
            { QDate(2026, 5, 2), "", { { "100", "Old Payee", "m", "1.5", {} } } },
            { QDate(2026, 5, 2), "999", { { "301", "Other Bank", "m", "2", {} } } },
            { QDate(2026, 5, 5), "00012345",
                { { "202", "Smith, John", "m", "1234.56", {} }, { "203", "Bolt", "m", "5", {} } } },
            { may9, "00012345", { { "205", "\"Dee\" =1", "m", "0.05", {} } } },
            { QDate(2026, 5, 10), "00012345", { { "206", "Late", "m", "100000", {} } } },
        };
        // n gives the runs the ids "1" to "7" in the order listed.
        int n = 0;
        for (const auto &run : runs) {
            JournalRun r { QString::number(++n), QDateTime(run.day, QTime(23, 59)),
                u"Deluxe 3-On-A-Page"_s, u"Office"_s, {}, u"First Bank"_s,
                QString::fromUtf8(run.account) };
            for (const JournalRow &row : run.rows)
                r.checks.push_back(recordOf(row));
            ASSERT_TRUE(journal.recordRun(r));
        }
        // Before the journal kept accounts, the one checkbook there was wrote it.
        QSqlQuery legacy(journal.database());
        // With a NULL account, check 100 is listed under whichever account is asked for: the cases
        // below expect it under both 00012345 and 999, bearing the asked account.
        ASSERT_TRUE(legacy.exec(u"UPDATE checks SET account_no = NULL WHERE check_no = '100'"_s));
        // Checks 202, 204 and 205 are each voided after the day they were printed. Only their void
        // dates can bring them into a range that misses their print days.
        for (const auto &[number, on] : { std::pair { "202", QDate(2026, 5, 6) },
                 { "204", QDate(2026, 5, 3) }, { "205", QDate(2026, 5, 20) } }) {
            // A check's id comes only from the journal, so each number is found by scanning every
            // check.
            for (const JournalCheck &c : journal.checks()) {
                if (c.checkNo == QLatin1String(number)) {
                    ASSERT_TRUE(journal.voidCheck(c.id, u"Spoiled"_s, on));
                }
            }
        }
    }
};

// Each check of the account printed or voided in the range, once, with its state today; in the
// order the checks were written.
TEST_F(PositivePayJournal, TellsTheChecksOfTheAccountPrintedOrVoidedInTheRange)
{
    const QByteArray header = "Account,CheckNumber,Amount,IssueDate,Payee,Status,VoidDate\r\n";
    // The string is split before "e" because a \x escape takes every hex digit that follows it,
    // and e is one.
    const QByteArray c204 = "00012345,204,7.00,2026-04-28,Caf\xC3\xA9 Z\xC3\xB6"
                            "e,V,2026-05-03\r\n";
    const QByteArray c201 = "00012345,201,10.00,2026-05-01,Acme,I,\r\n";
    const QByteArray c100 = "00012345,100,1.50,2026-05-02,Old Payee,I,\r\n";
    const QByteArray c202 = "00012345,202,1234.56,2026-05-05,\"Smith, John\",V,2026-05-06\r\n";
    const QByteArray c203 = "00012345,203,5.00,2026-05-05,Bolt,I,\r\n";
    const QByteArray c205 = "00012345,205,0.05,2026-05-09,\"\"\"Dee\"\" =1\",V,2026-05-20\r\n";
    const QByteArray c206 = "00012345,206,100000.00,2026-05-10,Late,I,\r\n";
    const struct
    {
        const char *name;
        PositivePayRange range;
        QByteArray lines;
    } cases[] = {
        { "Everything", { u"00012345"_s, {}, {} }, c204 + c201 + c100 + c202 + c203 + c205 + c206 },
        { "AWeek", { u"00012345"_s, may1, may9 }, c204 + c201 + c100 + c202 + c203 + c205 },
        { "OneDay", { u"00012345"_s, QDate(2026, 5, 5), QDate(2026, 5, 5) }, c202 + c203 },
        { "VoidedOnTheDay", { u"00012345"_s, QDate(2026, 5, 20), QDate(2026, 5, 20) }, c205 },
        { "FromADay", { u"00012345"_s, QDate(2026, 5, 10), {} }, c205 + c206 },
        { "ToADay", { u"00012345"_s, {}, QDate(2026, 4, 30) }, c204 },
        { "NothingInIt", { u"00012345"_s, QDate(2026, 6, 1), {} }, {} },
        { "AnotherAccount", { u"999"_s, {}, {} },
            "999,100,1.50,2026-05-02,Old Payee,I,\r\n999,301,2.00,2026-05-02,Other Bank,I,\r\n" },
    };
    const CheckJournal journal(files);
    for (const auto &c : cases)
        EXPECT_EQ(positivePayCsv(positivePayChecks(journal, c.range)), header + c.lines) << c.name;

    // The file is written from the AWeek range, and 6 is its number of rows without the header.
    const QString csv = dir.filePath(u"positive-pay.csv"_s);
    EXPECT_EQ(exportPositivePay(files, cases[1].range, csv), 6);
    EXPECT_EQ(readBytes(csv), header + cases[1].lines);
}

// A check whose amount is no amount stops the file: the bank is never told a wrong amount.
TEST_F(PositivePayJournal, RefusesACheckWhoseAmountIsNoAmount)
{
    CheckJournal journal(files);
    // Check 207 gets an amount that cannot be parsed. The SQL update then files it under the
    // account, so that the export reaches it.
    ASSERT_TRUE(journalRows(journal,
        std::vector<JournalRow> { { "207", "Typo", "m", "12a", QDate(2026, 5, 11) } },
        QTime(9, 0)));
    QSqlQuery mine(journal.database());
    ASSERT_TRUE(mine.exec(u"UPDATE checks SET account_no = '00012345' WHERE check_no = '207'"_s));
    // Reaching ADD_FAILURE means the bad amount went through without an exception. The catch
    // checks both the error number and the exact wording.
    try {
        positivePayChecks(journal, { u"00012345"_s, {}, {} });
        ADD_FAILURE() << "no error raised";
    } catch (const NumberedError &e) {
        EXPECT_EQ(e.number(), ErrorNumber::TypeMismatch);
        EXPECT_EQ(e.detail(), u"check 207 has the amount \"12a\", which is no amount"_s);
    }
    // A range ending on May 10 leaves 207 out and gives back the seven good checks without error.
    EXPECT_EQ(positivePayChecks(journal, { u"00012345"_s, {}, QDate(2026, 5, 10) }).size(), 7u);
}

TEST(PositivePayWithoutAJournal, IsTheHeaderAloneAndMakesNone)
{
    QTemporaryDir folder;
    // The folder is empty: exporting must write the header alone, report 0 rows and leave no
    // journal file behind.
    const DataFiles files(folder.path());
    const QString csv = folder.filePath(u"positive-pay.csv"_s);
    EXPECT_EQ(exportPositivePay(files, { u"1"_s, {}, {} }, csv), 0);
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "Account,CheckNumber,Amount,IssueDate,Payee,Status,VoidDate\r\n");
    EXPECT_FALSE(CheckJournal::exists(files));
}

} // namespace
