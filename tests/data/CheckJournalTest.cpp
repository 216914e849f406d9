// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/CheckJournal.h"
#include "DataTestSupport.h"
#include "JournalRows.h"
#include "data/CheckStyle.h"
#include "data/SettingsFile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QSqlQuery>
#include <QStandardPaths>

#include <limits>
#include <span>

using namespace Payquill;

namespace {

using Row = JournalRow;

const QDate Dec1(2026, 12, 1);
const QDate Dec10(2026, 12, 10);
const QDate Dec17(2026, 12, 17);

// Three runs, one a day; check 104 was voided later.
const Row Journal[] = {
    { "101", "Alpha Plumbing", "Pipes", "120.00", Dec1 },
    { "102", "Bravo Bakery", "Bread", "15.50", Dec1 },
    { "103", "City Water", "plumbing bill", "40.25", Dec10 },
    { "104", "Delta Dental", "Cleaning", "250", Dec10, true },
    { "105", "Echo 100%_off", "Sale", "9.99", Dec17 },
    { "1000", "Foxtrot Fuel", "Oil", "1000000", Dec17 },
};

JournalFilter filterOf(const QString &search = {}, std::optional<QDate> from = std::nullopt,
    std::optional<QDate> to = std::nullopt)
{
    return { search, from, to };
}

class JournalTest : public DataFolderTest
{
protected:
    // The rows, each day's checks as one printed run.
    void record(std::span<const Row> rows)
    {
        CheckJournal journal(files);
        ASSERT_TRUE(journalRows(journal, rows, QTime(10, 15)));
        for (const JournalCheck &c : journal.checks()) {
            for (const Row &row : rows) {
                if (row.isVoid && c.checkNo == QString::fromUtf8(row.checkNo)) {
                    ASSERT_TRUE(journal.voidCheck(c.id, QStringLiteral("Spoiled"), Dec17));
                }
            }
        }
    }
    QStringList numbers(const CheckJournal &journal, const JournalFilter &filter,
        const JournalOrder &order = { JournalColumn::Date, Qt::AscendingOrder }) const
    {
        QStringList found;
        for (const JournalCheck &c : journal.checks(filter, order))
            found << c.checkNo;
        return found;
    }
};

TEST_F(JournalTest, ARunIsKeptOnceWithEveryFieldInAFileOfItsOwnersAlone)
{
    CheckJournal journal(files);
    CheckRecord r = recordOf(Journal[0]);
    r.PayTo = QStringLiteral("Crème Brûlée Café");
    r.Memo = QStringLiteral("€ for May");
    const JournalRun run { QStringLiteral("run-1"), QDateTime(Dec1, QTime(10, 15, 30)),
        checkStyleName(CheckStyle::Wallet), QStringLiteral("Office Printer"), { r } };
    EXPECT_TRUE(journal.recordRun(run));
    EXPECT_FALSE(journal.recordRun(run));

    const std::vector<JournalCheck> checks = journal.checks();
    ASSERT_EQ(checks.size(), 1u);
    const JournalCheck expected { checks[0].id, QStringLiteral("101"), QStringLiteral("12/1/2026"),
        QDateTime(Dec1, QTime(10, 15, 30)), QStringLiteral("Crème Brûlée Café"),
        QStringLiteral("120.00"), 12000, QStringLiteral("€ for May"),
        checkStyleName(CheckStyle::Wallet), QStringLiteral("Office Printer"), false, {}, {} };
    EXPECT_EQ(checks[0], expected);
    EXPECT_EQ(journal.check(checks[0].id), expected);
    EXPECT_FALSE(journal.check(checks[0].id + 1));
    EXPECT_EQ(permissionBits(path(JournalFileName)), 0600u);

    QSqlQuery version(journal.database());
    ASSERT_TRUE(version.exec(QStringLiteral("PRAGMA user_version")) && version.next());
    EXPECT_EQ(version.value(0).toInt(), CheckJournal::SchemaVersion);
}

TEST_F(JournalTest, TheFilterFindsPayeeOrMemoAndDaysPrintedAndCountsWhatItShows)
{
    record(Journal);
    const struct
    {
        const char *name;
        JournalFilter filter;
        QStringList shown;
        JournalTotals totals;
    } cases[] = {
        { "everything", filterOf(), { "101", "102", "103", "104", "105", "1000" },
            { 5, 12000 + 1550 + 4025 + 999 + 100000000, 1 } },
        { "payee or memo, either case", filterOf("plumb"), { "101", "103" }, { 2, 16025, 0 } },
        { "in capitals", filterOf("PLUMB"), { "101", "103" }, { 2, 16025, 0 } },
        { "a percent sign is a character", filterOf("%"), { "105" }, { 1, 999, 0 } },
        { "so is an underscore", filterOf("_"), { "105" }, { 1, 999, 0 } },
        { "from a day", filterOf({}, Dec10), { "103", "104", "105", "1000" },
            { 3, 4025 + 999 + 100000000, 1 } },
        { "up to a day", filterOf({}, {}, Dec1), { "101", "102" }, { 2, 13550, 0 } },
        { "days without checks", filterOf({}, Dec1.addDays(1), Dec10.addDays(-1)), {},
            { 0, 0, 0 } },
        { "text and one day", filterOf("a", Dec10, Dec10), { "103", "104" }, { 1, 4025, 1 } },
        { "nothing found", filterOf("zebra"), {}, { 0, 0, 0 } },
    };
    const CheckJournal journal(files);
    for (const auto &c : cases) {
        EXPECT_EQ(numbers(journal, c.filter), c.shown) << c.name;
        EXPECT_EQ(journal.totals(c.filter), c.totals) << c.name;
    }
    // The running sums say what counting every check says.
    EXPECT_EQ(journal.totals({}), journal.totals(filterOf({}, QDate(1900, 1, 1))));
    EXPECT_EQ(journal.printedDays(), std::pair(Dec1, Dec17));
}

TEST_F(JournalTest, ChecksAreOrderedByAnyColumnTheOrderWrittenBreakingTies)
{
    record(Journal);
    const struct
    {
        const char *name;
        JournalOrder order;
        QStringList shown;
    } cases[] = {
        { "newest first", {}, { "1000", "105", "104", "103", "102", "101" } },
        { "check numbers as numbers", { JournalColumn::CheckNo, Qt::AscendingOrder },
            { "101", "102", "103", "104", "105", "1000" } },
        { "payee", { JournalColumn::Payee, Qt::DescendingOrder },
            { "1000", "105", "104", "103", "102", "101" } },
        { "amount", { JournalColumn::Amount, Qt::AscendingOrder },
            { "105", "102", "103", "101", "104", "1000" } },
        { "memo", { JournalColumn::Memo, Qt::AscendingOrder },
            { "102", "104", "1000", "101", "103", "105" } },
        { "day printed, ties as written", { JournalColumn::Printed, Qt::AscendingOrder },
            { "101", "102", "103", "104", "105", "1000" } },
        { "status", { JournalColumn::Status, Qt::DescendingOrder },
            { "104", "1000", "105", "103", "102", "101" } },
    };
    const CheckJournal journal(files);
    for (const auto &c : cases)
        EXPECT_EQ(numbers(journal, {}, c.order), c.shown) << c.name;
}

TEST_F(JournalTest, AVoidedCheckKeepsItsRowAndLeavesTheTotal)
{
    record(Journal);
    CheckJournal journal(files);
    const JournalTotals before = journal.totals();
    const JournalCheck bakery = journal.checks()[1];
    ASSERT_EQ(bakery.payee, u"Bravo Bakery");

    EXPECT_TRUE(journal.voidCheck(bakery.id, QStringLiteral("Lost in the mail"), Dec17));
    const std::optional<JournalCheck> voided = journal.check(bakery.id);
    ASSERT_TRUE(voided);
    EXPECT_TRUE(voided->isVoid);
    EXPECT_EQ(voided->voidReason, u"Lost in the mail");
    EXPECT_EQ(voided->voidedOn, Dec17);
    EXPECT_EQ(voided->payee, bakery.payee);
    EXPECT_EQ(journal.checks().size(), std::size(Journal));
    EXPECT_EQ(journal.totals(),
        (JournalTotals { before.checks - 1, before.cents - 1550, before.voids + 1 }));
    EXPECT_EQ(journal.totals(), journal.totals(filterOf({}, QDate(1900, 1, 1))));

    EXPECT_FALSE(journal.voidCheck(bakery.id, QStringLiteral("again"), Dec17));
    EXPECT_FALSE(journal.voidCheck(99999, QStringLiteral("none"), Dec17));
    EXPECT_EQ(journal.check(bakery.id)->voidReason, u"Lost in the mail");
}

TEST_F(JournalTest, ALinkOrAFolderUnderItsNamesIsRefused)
{
    QTemporaryDir elsewhere;
    const QString outside = elsewhere.filePath(QStringLiteral("target"));
    writeBytes(outside, "not yours");
    const struct
    {
        const char *name;
        std::function<void()> plant;
    } cases[] = {
        { "the journal a link", [&] { QFile::link(outside, path(JournalFileName)); } },
        { "its rollback journal a link",
            [&] { QFile::link(outside, path(JournalFileName + QStringLiteral("-journal"))); } },
        { "a dangling link", [&] { QFile::link(outside + u'x', path(JournalFileName)); } },
        { "a folder", [&] { QDir(dir.path()).mkdir(JournalFileName); } },
    };
    for (const auto &c : cases) {
        c.plant();
        EXPECT_EQ(errorOf([&] { CheckJournal journal(files); }), ErrorNumber::PathFileAccess)
            << c.name;
        EXPECT_EQ(readBytes(outside), "not yours") << c.name;
        for (const QString &name :
            QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
            QFile::remove(path(name));
            QDir(dir.path()).rmdir(name);
        }
    }
}

TEST_F(JournalTest, AJournalOfALaterLayoutIsLeftAlone)
{
    {
        CheckJournal journal(files);
        QSqlQuery(journal.database()).exec(QStringLiteral("PRAGMA user_version = 2"));
    }
    const QByteArray before = readBytes(path(JournalFileName));
    try {
        CheckJournal journal(files);
        ADD_FAILURE() << "a later layout was opened";
    } catch (const NumberedError &e) {
        EXPECT_TRUE(e.text().contains(u"later Payquill")) << e.text().toStdString();
    }
    EXPECT_EQ(readBytes(path(JournalFileName)), before);
}

TEST(JournalAmounts, AnAmountTextInWholeCents)
{
    const struct
    {
        const char *text;
        std::optional<qint64> cents;
    } cases[] = {
        { "1234.56", 123456 },
        { "5", 500 },
        { "12.3", 1230 },
        { "  7 ", 700 },
        { "0.005", 1 },
        { "0.0049", 0 },
        { "-5", -500 },
        { "-0.005", -1 },
        { "1.2.3", std::nullopt },
        { "", std::nullopt },
        { "abc", std::nullopt },
    };
    for (const auto &c : cases)
        EXPECT_EQ(centsOf(QString::fromLatin1(c.text)), c.cents) << c.text;
}

TEST(JournalAmounts, WholeCentsAsAPlainDecimal)
{
    const struct
    {
        qint64 cents;
        const char *text;
    } cases[] = {
        { 0, "0.00" },
        { 5, "0.05" },
        { -5, "-0.05" },
        { 123456, "1234.56" },
        { 100000000, "1000000.00" },
        { std::numeric_limits<qint64>::min(), "-92233720368547758.08" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(centsText(c.cents), QString::fromLatin1(c.text)) << c.cents;
}

// The fields of a CSV file as an independent reader reads them: Python's csv module.
std::optional<std::vector<QStringList>> readCsv(const QString &file)
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        return std::nullopt;
    QProcess reader;
    reader.start(python,
        { QStringLiteral("-c"),
            QStringLiteral("import csv, json, sys\n"
                           "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
                           "    rows = list(csv.reader(f, strict=True))\n"
                           "sys.stdout.write(json.dumps(rows))\n"),
            file });
    if (!reader.waitForFinished(30000) || reader.exitCode() != 0) {
        ADD_FAILURE() << "the reader failed: " << reader.readAllStandardError().toStdString();
        return std::vector<QStringList> {};
    }
    std::vector<QStringList> rows;
    for (const QJsonValue &row : QJsonDocument::fromJson(reader.readAllStandardOutput()).array())
        rows.push_back(row.toVariant().toStringList());
    return rows;
}

const QStringList CsvHeader { "Check No", "Date", "Payee", "Amount", "Memo", "Printed", "Status",
    "Void Reason", "Voided", "Check Style", "Printer" };

TEST_F(JournalTest, CsvFieldsComeBackAsTheyWereThroughACsvReader)
{
    const struct
    {
        const char *name;
        QString payee;
        QString memo;
        QString amount;
        QString voidReason; // free text, not held to the register's code page
        QString printer;
        QString csvAmount;
    } cases[] = {
        { "plain", "Alpha Plumbing", "Pipes", "120", {}, "Office", "120.00" },
        { "commas", "Smith, John", "rent, May", "1234.5", {}, "Office", "1234.50" },
        { "quotes", "\"Bud\" Jones", "say \"hi\"", "0.07", "he said \"void\"", "Office", "0.07" },
        { "line breaks", "Two\r\nLines", "one\ntwo", "5", "torn\r\nin two", "Office", "5.00" },
        { "non-ASCII", "Crème Brûlée Café", "€ for Zoë", "99.99", "Łódź ✓ 払い戻し", "Drucker Büro",
            "99.99" },
        { "no amount", "Blank", "memo", "1.2.3", {}, "Office", "1.2.3" },
    };
    {
        CheckJournal journal(files);
        JournalRun run { QStringLiteral("run"), QDateTime(Dec17, QTime(9, 5, 7)),
            checkStyleName(CheckStyle::ThreeOnAPage), {}, {} };
        int n = 0;
        for (const auto &c : cases) {
            CheckRecord r;
            r.CheckNo = QString::number(201 + n++);
            r.CheckDate = QStringLiteral("12/17/2026");
            r.PayTo = c.payee;
            r.Amount = c.amount;
            r.Memo = c.memo;
            JournalRun one = run;
            one.runId += QString::number(n);
            one.printerName = c.printer;
            one.checks = { r };
            ASSERT_TRUE(journal.recordRun(one));
        }
        for (const JournalCheck &c : journal.checks()) {
            const auto &row = cases[size_t(c.checkNo.toInt() - 201)];
            if (!row.voidReason.isEmpty()) {
                ASSERT_TRUE(journal.voidCheck(c.id, row.voidReason, Dec17));
            }
        }
    }
    const QString csv = dir.filePath(QStringLiteral("history.csv"));
    EXPECT_EQ(exportJournal(files, csv), qint64(std::size(cases)));
    EXPECT_EQ(permissionBits(csv), 0600u);
    EXPECT_TRUE(readBytes(csv).startsWith("Check No,Date,Payee,Amount,Memo,Printed,Status,"
                                          "Void Reason,Voided,Check Style,Printer\r\n"));

    const std::optional<std::vector<QStringList>> rows = readCsv(csv);
    if (!rows)
        GTEST_SKIP() << "python3 is not installed (scripts/setup.sh installs it)";
    ASSERT_EQ(rows->size(), std::size(cases) + 1);
    EXPECT_EQ(rows->front(), CsvHeader);
    int n = 0;
    for (const auto &c : cases) {
        const bool isVoid = !c.voidReason.isEmpty();
        const QStringList expected { QString::number(201 + n), "12/17/2026", c.payee, c.csvAmount,
            c.memo, "2026-12-17T09:05:07", isVoid ? "Void" : "Printed", c.voidReason,
            isVoid ? "2026-12-17" : "", checkStyleName(CheckStyle::ThreeOnAPage), c.printer };
        EXPECT_EQ((*rows)[size_t(++n)], expected) << c.name;
    }
}

TEST_F(JournalTest, AFolderWithoutAJournalExportsTheHeaderAloneAndMakesNone)
{
    const QString csv = dir.filePath(QStringLiteral("history.csv"));
    EXPECT_EQ(exportJournal(files, csv), 0);
    EXPECT_EQ(readBytes(csv),
        "Check No,Date,Payee,Amount,Memo,Printed,Status,Void Reason,Voided,Check Style,"
        "Printer\r\n");
    EXPECT_FALSE(CheckJournal::exists(files));
}

// Only a CSV file, or a new one, is written: never one of the program's files beside it, nor
// anything in a folder that is not there.
TEST_F(JournalTest, AnExportNeverReplacesTheProgramsOwnFiles)
{
    record(Journal);
    writeBytes(path(SettingsFileName), "\"settings\"\r\n");
    writeBytes(path(QStringLiteral("payquill")), "the program");
    const QByteArray journal = readBytes(path(JournalFileName));
    const struct
    {
        QString target;
        ErrorNumber error;
    } cases[] = {
        { path(SettingsFileName), ErrorNumber::PathFileAccess },
        { path(JournalFileName), ErrorNumber::PathFileAccess },
        { path(QStringLiteral("TempRegister.txt")), ErrorNumber::PathFileAccess },
        { path(QStringLiteral("payquill")), ErrorNumber::PathFileAccess },
        { path(QStringLiteral("missing/history.csv")), ErrorNumber::FileNotFound },
    };
    for (const auto &c : cases)
        EXPECT_EQ(errorOf([&] { exportJournal(files, c.target); }), c.error)
            << c.target.toStdString();
    EXPECT_EQ(readBytes(path(SettingsFileName)), "\"settings\"\r\n");
    EXPECT_EQ(readBytes(path(QStringLiteral("payquill"))), "the program");
    EXPECT_EQ(readBytes(path(JournalFileName)), journal);
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("TempRegister.txt"))));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("missing"))));
    // A CSV file beside them is written.
    EXPECT_EQ(exportJournal(files, path(QStringLiteral("history.csv"))), 6);
}

} // namespace
