// SPDX-License-Identifier: GPL-3.0-or-later
#include "CheckJournal.h"
#include "CheckStyle.h"
#include "DataTestSupport.h"
#include "JournalRows.h"
#include "JournalStates.h"
#include "SettingsFile.h"

#include <QBuffer>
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

// The three days the fixture's runs are printed on; filter cases build their day ranges from
// these, so Dec1.addDays(1) to Dec10.addDays(-1) covers only days with no checks.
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

// With every argument left out the filter has no search text and no day bounds, so it shows every
// check in the journal.
JournalFilter filterOf(const QString &search = {}, std::optional<QDate> from = std::nullopt,
    std::optional<QDate> to = std::nullopt)
{
    return { search, from, to };
}

// Each test gets the data folder from DataFolderTest and works on the journal file inside it
// through `files`; tests reopen CheckJournal in fresh scopes so that every write is closed before
// the file is read again.
class JournalTest : public DataFolderTest
{
protected:
    // Engaged only by the checkup's locked case, so that another connection holds the journal; the
    // loop resets it after each checkup, before the file is read and removed.
    std::optional<JournalLock> lock;

    // The rows, each day's checks as one printed run.
    void record(std::span<const Row> rows)
    {
        // A CheckJournal of its own, closed on return, so a test that opens the journal afterwards
        // sees every run and void this helper wrote.
        CheckJournal journal(files);
        // journalRows groups the rows by day, one printed run per day, each stamped 10:15, so
        // Journal becomes three runs.
        ASSERT_TRUE(journalRows(journal, rows, QTime(10, 15)));
        // A check is matched to its row by check number alone, so if two rows shared a number and
        // one of them were void, both checks would be voided.
        for (const JournalCheck &c : journal.checks()) {
            for (const Row &row : rows) {
                if (row.isVoid && c.checkNo == QString::fromUtf8(row.checkNo)) {
                    // Every void made here carries the reason "Spoiled" and the day Dec17, so
                    // 104's void falls on the last printed day.
                    ASSERT_TRUE(journal.voidCheck(c.id, QStringLiteral("Spoiled"), Dec17));
                }
            }
        }
    }
    // The check numbers a filter and order show, in their order; by default the order is date
    // ascending, which for the fixture is the order written.
    QStringList numbers(const CheckJournal &journal, const JournalFilter &filter,
        const JournalOrder &order = { JournalColumn::Date, Qt::AscendingOrder }) const
    {
        QStringList found;
        for (const JournalCheck &c : journal.checks(filter, order))
            found << c.checkNo;
        return found;
    }
};

// One run holding one check with non-ASCII payee and memo text is recorded, read back field by
// field, found again by id, and its file mode and schema version are checked.
TEST_F(JournalTest, ARunIsKeptOnceWithEveryFieldInAFileOfItsOwnersAlone)
{
    CheckJournal journal(files);
    CheckRecord r = recordOf(Journal[0]);
    r.payTo = QStringLiteral("Crème Brûlée Café");
    r.memo = QStringLiteral("€ for May");
    const JournalRun run { QStringLiteral("run-1"), QDateTime(Dec1, QTime(10, 15, 30)),
        checkStyleName(CheckStyle::Wallet), QStringLiteral("Office Printer"), { r } };
    // The second recordRun of the same run returns false and adds nothing, which is why exactly
    // one check is found below.
    EXPECT_TRUE(journal.recordRun(run));
    EXPECT_FALSE(journal.recordRun(run));

    const std::vector<JournalCheck> checks = journal.checks();
    ASSERT_EQ(checks.size(), 1u);
    // The cents column is 12000, worked out from the amount text "120.00"; the last three fields
    // are the void flag and the two void fields, empty for a printed check.
    const JournalCheck expected { checks[0].id, QStringLiteral("101"), QStringLiteral("12/1/2026"),
        QDateTime(Dec1, QTime(10, 15, 30)), QStringLiteral("Crème Brûlée Café"),
        QStringLiteral("120.00"), 12000, QStringLiteral("€ for May"),
        checkStyleName(CheckStyle::Wallet), QStringLiteral("Office Printer"), false, {}, {} };
    EXPECT_EQ(checks[0], expected);
    EXPECT_EQ(journal.check(checks[0].id), expected);
    // An id one past the only check's id finds nothing, so check() returns an empty optional
    // instead of a nearby row.
    EXPECT_FALSE(journal.check(checks[0].id + 1));
    // 0600 gives read and write to the file's owner alone; no group or other bits are set.
    EXPECT_EQ(permissionBits(path(JournalFileName)), 0600u);

    QSqlQuery version(journal.database());
    ASSERT_TRUE(version.exec(QStringLiteral("PRAGMA user_version")) && version.next());
    EXPECT_EQ(version.value(0).toInt(), CheckJournal::SchemaVersion);
}

TEST_F(JournalTest, TheFilterFindsPayeeOrMemoAndDaysPrintedAndCountsWhatItShows)
{
    // After record(Journal), check 104 is void and the other five are printed.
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
    // printedDays gives the first and last day with a printed run: Dec1 and Dec17 for the fixture.
    EXPECT_EQ(journal.printedDays(), std::pair(Dec1, Dec17));
}

// Every letter of the register's code page with a case pair in it, the capital first.
TEST_F(JournalTest, TheSearchFindsEveryLetterOfTheRegisterInEitherCase)
{
    // Both strings must stay the same length and in pair order, because index i pairs capitals[i]
    // with smalls[i].
    const QString capitals
        = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖØÙÚÛÜÝÞŠŒŽŸ");
    const QString smalls
        = QStringLiteral("abcdefghijklmnopqrstuvwxyzàáâãäåæçèéêëìíîïðñòóôõöøùúûüýþšœžÿ");
    ASSERT_EQ(capitals.size(), smalls.size());
    {
        // For each pair, one check with the small letter as its payee, one with the capital as
        // its memo: a search for either letter finds those two alone.
        CheckJournal journal(files);
        // One run holds two checks per letter pair, so for the full alphabet above the run has
        // twice as many checks as there are letters.
        JournalRun run { QStringLiteral("letters"), QDateTime(Dec1, QTime(9, 0)),
            checkStyleName(CheckStyle::ThreeOnAPage), QStringLiteral("Office"), {} };
        for (qsizetype i = 0; i < capitals.size(); ++i) {
            CheckRecord payee;
            // Pair i uses check numbers 1000 + 2i and 1001 + 2i; for i = 0 the letters A and a
            // give checks 1000 and 1001.
            payee.checkNo = QString::number(1000 + 2 * i);
            payee.payTo = QString(smalls[i]);
            payee.amount = QStringLiteral("1");
            CheckRecord memo = payee;
            memo.checkNo = QString::number(1001 + 2 * i);
            // The memo check's payee "#" is not a letter, so only its memo can match the search.
            memo.payTo = QStringLiteral("#");
            memo.memo = QString(capitals[i]);
            run.checks.insert(run.checks.end(), { payee, memo });
        }
        // Closing this scope closes the journal before the search below reopens it as a const
        // CheckJournal.
        ASSERT_TRUE(journal.recordRun(run));
    }
    const CheckJournal journal(files);
    for (qsizetype i = 0; i < capitals.size(); ++i) {
        const QStringList pair { QString::number(1000 + 2 * i), QString::number(1001 + 2 * i) };
        for (const QString &letter : { QString(capitals[i]), QString(smalls[i]) }) {
            EXPECT_EQ(numbers(journal, filterOf(letter)), pair) << letter.toStdString();
            // Each check's amount "1" is 100 cents, so two matches total 200 cents with no voids.
            EXPECT_EQ(journal.totals(filterOf(letter)), (JournalTotals { 2, 200, 0 }))
                << letter.toStdString();
        }
    }
}

TEST_F(JournalTest, TheSearchFoldsWordsAndTakesEveryOtherCharacterAsItself)
{
    // Rows 1 and 3 differ only in accents, so a search for one must not find the other.
    const Row rows[] = {
        { "1", "Zoë Dupré", "Crème brûlée", "1", Dec1 },
        { "2", "ŒUVRE Straße", "µ-meter", "1", Dec1 },
        { "3", "Zoe Dupre", "Creme brulee", "1", Dec1 },
        { "4", "Star * Sign", "what? [draft]", "1", Dec1 },
        { "5", "Stars and signs", "what draft", "1", Dec1 },
    };
    // Each row is printed on Dec1, so record() makes one run of all five checks.
    record(rows);
    const struct
    {
        const char *search;
        QStringList found;
    } cases[] = {
        { "ZOË DUPRÉ", { "1" } },
        { "zoe", { "3" } },
        { "CRÈME BRÛLÉE", { "1" } },
        { "œuvre", { "2" } },
        { "STRASSE", {} }, // a letter is not two
        { "straße", { "2" } },
        { "µ-METER", { "2" } },
        // Composed first, as the register stores it.
        { "zoe\u0308", { "1" } },
        { "*", { "4" } },
        { "r * s", { "4" } },
        { "?", { "4" } },
        { "[draft]", { "4" } },
        { "]", { "4" } },
        { "[", { "4" } },
    };
    const CheckJournal journal(files);
    for (const auto &c : cases)
        EXPECT_EQ(numbers(journal, filterOf(QString::fromUtf8(c.search))), c.found) << c.search;
}

TEST_F(JournalTest, ChecksAreOrderedByAnyColumnTheOrderWrittenBreakingTies)
{
    // The checks are written in number order 101 to 1000 over three days, so order written equals
    // day order and number order.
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

// Banks number business checks far past the program's counters: those numbers are kept, ordered
// and exported as the numbers they are.
TEST_F(JournalTest, CheckNumbersUpToTheLastOneAreKeptOrderedAndExportedAsNumbers)
{
    // Check numbers here run well past 32767 and up to nine digits, so they must be kept and
    // compared as 64-bit numbers.
    const Row numbered[] = {
        { "999999999", "Last Form", "Rent", "10", Dec1 },
        { "100234", "Business Form", "Rent", "10", Dec1 },
        { "32768", "Past The Counters", "Rent", "10", Dec10 },
        { "2001", "Wallet Form", "Rent", "10", Dec10 },
    };
    record(numbered);
    const CheckJournal journal(files);
    // Sorted by number, 2001 comes first even though as text it would follow 100234.
    EXPECT_EQ(numbers(journal, {}, { JournalColumn::CheckNo, Qt::AscendingOrder }),
        QStringList({ "2001", "32768", "100234", "999999999" }));
    QBuffer csv;
    csv.open(QIODevice::WriteOnly);
    // exportJournal returns the count of check rows it wrote, which excludes the header.
    EXPECT_EQ(exportJournal(files, csv), 4);
    QStringList firstFields;
    // Skipping the header, each line is cut at its first comma; a check number written unquoted,
    // as a number, comes back with no quote marks.
    for (const QByteArray &line : csv.data().split('\n').mid(1, 4))
        firstFields << QString::fromUtf8(line.left(line.indexOf(',')));
    // The export lists checks in the order written, the Dec1 run first, regardless of any
    // on-screen sort.
    EXPECT_EQ(firstFields, QStringList({ "999999999", "100234", "32768", "2001" }));
}

// Each check carries the checkbook it was written from: the history shows one checkbook's by its
// account, those journaled without one going with the data folder's own checkbook.
TEST_F(JournalTest, TheFilterFindsTheChecksOfOneCheckbook)
{
    {
        CheckJournal journal(files);
        // Every run has one check to "Ann" for 5.00 (500 cents) on the same day, and differs only
        // in its id, account and check number.
        const auto run = [&](const char *id, const char *account, const char *checkNo) {
            CheckRecord r = recordOf({ checkNo, "Ann", "Rent", "5", Dec1 });
            ASSERT_TRUE(journal.recordRun({ QString::fromLatin1(id), QDateTime(Dec1, QTime(9, 0)),
                checkStyleName(CheckStyle::Wallet), QStringLiteral("Office"), { r },
                QStringLiteral("Bank"), QString::fromLatin1(account) }));
        };
        // An empty account number stands for a check journaled with no checkbook known.
        run("before", "", "98");
        run("first", "12345678", "101");
        run("second", "0042-7731", "2001");
    }
    const CheckJournal journal(files);
    const struct
    {
        const char *name;
        JournalFilter filter;
        QStringList shown;
        qint64 cents;
    } cases[] = {
        { "every checkbook's", {}, { "98", "101", "2001" }, 1500 },
        { "the first's with the unmarked ones", { {}, {}, {}, QStringLiteral("12345678"), true },
            { "98", "101" }, 1000 },
        { "the first's alone", { {}, {}, {}, QStringLiteral("12345678"), false }, { "101" }, 500 },
        { "the second's", { {}, {}, {}, QStringLiteral("0042-7731"), false }, { "2001" }, 500 },
        { "with a search", { QStringLiteral("ann"), {}, {}, QStringLiteral("0042-7731"), true },
            { "98", "2001" }, 1000 },
        { "an account without checks", { {}, {}, {}, QStringLiteral("999"), false }, {}, 0 },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(numbers(journal, c.filter), c.shown) << c.name;
        EXPECT_EQ(journal.totals(c.filter).cents, c.cents) << c.name;
    }
}

TEST_F(JournalTest, AVoidedCheckKeepsItsRowAndLeavesTheTotal)
{
    record(Journal);
    CheckJournal journal(files);
    const JournalTotals before = journal.totals();
    // With no order given, checks() returns the order written here, so index 1 is check 102, Bravo
    // Bakery.
    const JournalCheck bakery = journal.checks()[1];
    ASSERT_EQ(bakery.payee, u"Bravo Bakery");

    EXPECT_TRUE(journal.voidCheck(bakery.id, QStringLiteral("Lost in the mail"), Dec17));
    const std::optional<JournalCheck> voided = journal.check(bakery.id);
    ASSERT_TRUE(voided);
    EXPECT_TRUE(voided->isVoid);
    EXPECT_EQ(voided->voidReason, u"Lost in the mail");
    EXPECT_EQ(voided->voidedOn, Dec17);
    EXPECT_EQ(voided->payee, bakery.payee);
    // Voiding keeps the row, so the journal still holds all six checks.
    EXPECT_EQ(journal.checks().size(), std::size(Journal));
    // The void moves 102's 1550 cents out of the totals: one check fewer, one void more.
    EXPECT_EQ(journal.totals(),
        (JournalTotals { before.checks - 1, before.cents - 1550, before.voids + 1 }));
    // The running sums, updated by the void, must still match a count of the rows.
    EXPECT_EQ(journal.totals(), journal.totals(filterOf({}, QDate(1900, 1, 1))));

    // A check that is already void cannot be voided again; the first reason stays, as the check
    // below confirms.
    EXPECT_FALSE(journal.voidCheck(bakery.id, QStringLiteral("again"), Dec17));
    // An id with no check gives false and changes nothing.
    EXPECT_FALSE(journal.voidCheck(99999, QStringLiteral("none"), Dec17));
    EXPECT_EQ(journal.check(bakery.id)->voidReason, u"Lost in the mail");
}

TEST_F(JournalTest, ALinkOrAFolderUnderItsNamesIsRefused)
{
    // The link target sits in a separate temporary folder, so if it were written to, the check on
    // its bytes would show it.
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
        // Constructing the journal must throw with PathFileAccess, not follow the link or open the
        // folder.
        EXPECT_EQ(errorOf([&] { CheckJournal journal(files); }), ErrorNumber::PathFileAccess)
            << c.name;
        EXPECT_EQ(readBytes(outside), "not yours") << c.name;
        // Every entry is cleared before the next case: QFile::remove takes a link or file away and
        // rmdir takes the planted folder, so the cases do not stack.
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
        // Setting user_version one past the current layout makes the file look like it was written
        // by a later program.
        QSqlQuery(journal.database())
            .exec(QStringLiteral("PRAGMA user_version = %1").arg(CheckJournal::SchemaVersion + 1));
    }
    const QByteArray before = readBytes(path(JournalFileName));
    // Opening must throw a NumberedError whose text names the later program; if the constructor
    // returns instead, the test fails.
    try {
        CheckJournal journal(files);
        ADD_FAILURE() << "a later layout was opened";
    } catch (const NumberedError &e) {
        EXPECT_TRUE(e.text().contains(u"later Payquill")) << e.text().toStdString();
    }
    // The refused open leaves the file's bytes exactly as they were.
    EXPECT_EQ(readBytes(path(JournalFileName)), before);
}

// A journal as the Payquill before accounts were kept wrote it: version 1 of the layout, with
// checks 101 and 102, the second void.
void writeFirstLayout(const QString &file, const QStringList &more = {})
{
    // A named connection keeps this setup apart from the default one; it is removed only after the
    // QSqlDatabase and QSqlQuery in the inner scope are gone, since removeDatabase needs no live
    // handles.
    const QString connection = QStringLiteral("first-layout");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(file);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        // The sums row holds the running totals for this data: one printed check of 12000 cents
        // and one void, check 102.
        const QStringList statements = QStringList {
            "CREATE TABLE runs (run_id TEXT PRIMARY KEY NOT NULL, printed_at TEXT NOT NULL, "
            "checks INTEGER NOT NULL)",
            "CREATE TABLE checks (id INTEGER PRIMARY KEY, run_id TEXT NOT NULL REFERENCES runs "
            "(run_id), position INTEGER NOT NULL, check_no TEXT NOT NULL, written TEXT NOT NULL, "
            "printed_at TEXT NOT NULL, payee TEXT NOT NULL, amount_text TEXT NOT NULL, "
            "amount_cents INTEGER, memo TEXT NOT NULL, check_style TEXT NOT NULL, printer_name "
            "TEXT NOT NULL, status TEXT NOT NULL DEFAULT 'Printed' CHECK (status IN ('Printed', "
            "'Void')), void_reason TEXT, voided_on TEXT, UNIQUE (run_id, position))",
            "CREATE INDEX checks_by_printed ON checks (printed_at)",
            "CREATE TABLE sums (one INTEGER PRIMARY KEY CHECK (one = 1), checks INTEGER NOT NULL, "
            "cents INTEGER NOT NULL, voids INTEGER NOT NULL)",
            "INSERT INTO sums VALUES (1, 1, 12000, 1)",
            "INSERT INTO runs VALUES ('run-1', '2026-12-01T10:15:00', 2)",
            "INSERT INTO checks (run_id, position, check_no, written, printed_at, payee, "
            "amount_text, amount_cents, memo, check_style, printer_name) VALUES ('run-1', 1, "
            "'101', '12/1/2026', '2026-12-01T10:15:00', 'Alpha Plumbing', '120.00', 12000, "
            "'Pipes', 'Deluxe 3-On-A-Page', 'Office Printer')",
            "INSERT INTO checks (run_id, position, check_no, written, printed_at, payee, "
            "amount_text, amount_cents, memo, check_style, printer_name, status, void_reason, "
            "voided_on) VALUES ('run-1', 2, '102', '12/1/2026', '2026-12-01T10:15:00', 'Bravo "
            "Bakery', '15.50', 1550, 'Bread', 'Deluxe 3-On-A-Page', 'Office Printer', 'Void', "
            "'Torn', '2026-12-02')",
            "PRAGMA user_version = 1",
        } + more;
        // Statements from `more` run after the version 1 layout is written, so a caller can move
        // it on to a later layout or plant something in the way.
        for (const QString &statement : statements)
            ASSERT_TRUE(q.exec(statement)) << statement.toStdString();
    }
    // Called after the inner scope has closed the database handle and query.
    QSqlDatabase::removeDatabase(connection);
}

// An older journal moves to this layout when it is first opened, its checks as they were: those
// journaled before accounts were kept stay of no account known, those after keep theirs.
TEST_F(JournalTest, AnOlderJournalMovesOnKeepingItsChecks)
{
    const struct
    {
        const char *name;
        QStringList toLayout;
        const char *bank;
        const char *account;
    } cases[] = {
        { "the first layout", {}, "", "" },
        { "the layout with accounts",
            { "ALTER TABLE checks ADD COLUMN bank_name TEXT",
                "ALTER TABLE checks ADD COLUMN account_no TEXT",
                "UPDATE checks SET bank_name = 'First Federal', account_no = '12345678'",
                "PRAGMA user_version = 2" },
            "First Federal", "12345678" },
    };
    for (const auto &c : cases) {
        // Each case starts from an empty folder, so the journal written in the last case never
        // reaches the next.
        for (const QString &name : filesInFolder())
            QFile::remove(path(name));
        // The second case adds columns to the version 1 file and sets every check's bank and
        // account, as in layout 2.
        writeFirstLayout(path(JournalFileName), c.toLayout);
        const CheckJournal journal(files);
        QSqlQuery version(journal.database());
        ASSERT_TRUE(version.exec(QStringLiteral("PRAGMA user_version")) && version.next());
        // Opening an older journal must move it to the current SchemaVersion.
        EXPECT_EQ(version.value(0).toInt(), CheckJournal::SchemaVersion) << c.name;
        const std::vector<JournalCheck> checks = journal.checks();
        ASSERT_EQ(checks.size(), 2u) << c.name;
        EXPECT_EQ(checks[0].payee, u"Alpha Plumbing") << c.name;
        EXPECT_EQ(checks[0].cents, 12000) << c.name;
        EXPECT_TRUE(checks[1].isVoid) << c.name;
        EXPECT_EQ(checks[1].voidReason, u"Torn") << c.name;
        for (const JournalCheck &check : checks) {
            EXPECT_EQ(check.bankName, QLatin1String(c.bank)) << c.name;
            EXPECT_EQ(check.accountNo, QLatin1String(c.account)) << c.name;
            // replacesNo is empty for each moved check; neither older layout has a column for it.
            EXPECT_TRUE(check.replacesNo.isEmpty()) << c.name;
        }
        // The totals read after the move are the sums written in the version 1 file.
        EXPECT_EQ(journal.totals(), (JournalTotals { 1, 12000, 1 })) << c.name;
    }
}

// The move is one transaction: one that fails half way leaves the older journal as it was, for
// the Payquill that wrote it.
TEST_F(JournalTest, AMoveThatFailsLeavesTheOlderJournalAsItWas)
{
    // An index of the name the move gives its own stops it after the columns are added.
    writeFirstLayout(
        path(JournalFileName), { "CREATE INDEX checks_by_number ON checks (check_no)" });
    // A byte-for-byte copy, so any write by the failed move, even one rolled back with changed
    // pages, would show.
    const QByteArray before = readBytes(path(JournalFileName));
    // Opening is expected to fail partway through the move.
    EXPECT_TRUE(errorOrNothing([&] { CheckJournal journal(files); }));
    EXPECT_EQ(readBytes(path(JournalFileName)), before);
    // SQLite's rollback journal is gone after the failure, so nothing is left for SQLite to replay
    // on the next open.
    EXPECT_FALSE(QFileInfo::exists(path(JournalFileName + QStringLiteral("-journal"))));
}

// A number is used once it may have reached paper, printed or void, among the checks of its own
// account: a new bank's checks may start again at a number another account used. A check of an
// account not known may have been of any.
TEST_F(JournalTest, UsedNumbersAreLookedUpAmongTheChecksOfTheirAccount)
{
    {
        CheckJournal journal(files);
        // Each run's checks copy Journal[0] but take the given numbers and the run's account.
        const auto run = [&](const char *id, const char *account, const QStringList &numbers) {
            JournalRun r { QString::fromLatin1(id), QDateTime(Dec1, QTime(9, 0)),
                checkStyleName(CheckStyle::ThreeOnAPage), QStringLiteral("Office"), {},
                QStringLiteral("Bank"), QString::fromLatin1(account) };
            for (const QString &number : numbers) {
                CheckRecord check = recordOf(Journal[0]);
                check.checkNo = number;
                r.checks.push_back(check);
            }
            ASSERT_TRUE(journal.recordRun(r));
        };
        run("a", "1111", { "101", "102", "103" });
        run("b", "2222", { "1001", "1002" });
        run("unknown", "", { "500" });
        // checks()[1] is check 102 of account 1111; a void check's number still counts as used.
        ASSERT_TRUE(journal.voidCheck(journal.checks()[1].id, QStringLiteral("Torn"), Dec1));
    }
    const struct
    {
        const char *account;
        QStringList asked;
        QStringList used;
        std::optional<qint64> highest;
    } cases[] = {
        { "1111", { "104", "101", "102", "500", "1001" }, { "101", "102", "500" }, 500 },
        { "2222", { "101", "1001", " 1002 " }, { "1001", "1002" }, 1002 },
        { "3333", { "101", "1001", "500" }, { "500" }, 500 },
        { "1111", {}, {}, 500 },
    };
    const CheckJournal journal(files);
    for (const auto &c : cases) {
        EXPECT_EQ(journal.usedNumbers(QLatin1String(c.account), c.asked), c.used) << c.account;
        // usedCheckNumbers takes the data folder in place of an open journal and must give the
        // same answer.
        EXPECT_EQ(usedCheckNumbers(files, QLatin1String(c.account), c.asked), c.used) << c.account;
        EXPECT_EQ(journal.highestNumber(QLatin1String(c.account)), c.highest) << c.account;
    }
}

TEST_F(JournalTest, AFolderWithoutAJournalHasNoUsedNumbersAndMakesNone)
{
    // Looking up numbers in a folder with no journal gives an empty list.
    EXPECT_TRUE(usedCheckNumbers(files, QStringLiteral("1111"), { "101" }).isEmpty());
    // exists() is false afterwards, so the lookup above did not create the file.
    EXPECT_FALSE(CheckJournal::exists(files));
    const CheckJournal journal(files);
    // An opened journal with no checks has no highest number for any account.
    EXPECT_FALSE(journal.highestNumber(QStringLiteral("1111")));
}

struct CheckupCase
{
    const char *name;
    std::function<void()> arrange;
    JournalCheckup::State state;
    // Compared with contains(), so an empty string matches any text.
    const char *why; // a part of SQLite's words
};

// What stands between the journal and a run's checks is found before they are added, and
// looking changes nothing in the file.
TEST_F(JournalTest, ACheckupFindsAJournalThatCannotTakeARunAndChangesNothing)
{
    using State = JournalCheckup::State;
    // Each case empties the folder and then builds the journal state it names before the checkup
    // runs.
    const CheckupCase cases[] = {
        { "in order", [this] { record(Journal); }, State::Ready, "" },
        { "no database at all", [this] { writeBytes(path(JournalFileName), NotADatabase); },
            State::Damaged, "not a database" },
        { "a page that does not read",
            [this] {
                record(Journal);
                {
                    CheckJournal journal(files);
                    // 40 runs of 20 checks make the file span many pages, so damaging the last
                    // page hits check data and not the header.
                    for (int run = 0; run < 40; ++run)
                        ASSERT_TRUE(journal.recordRun({ QString::number(run), {}, {}, {},
                            std::vector<CheckRecord>(20, recordOf(Journal[0])) }));
                }
                // No exact SQLite message is expected here, since how the damage is reported can
                // vary; only the Damaged state is checked.
                ASSERT_TRUE(damageLastPage(path(JournalFileName)));
            },
            State::Damaged, "" },
        { "locked by another program",
            [this] {
                record(Journal);
                // JournalLock holds the file from another connection, so the checkup finds it
                // locked rather than damaged.
                lock.emplace(path(JournalFileName));
                ASSERT_TRUE(lock->held());
            },
            State::Locked, "locked" },
    };
    for (const CheckupCase &c : cases) {
        for (const QString &name : filesInFolder())
            QFile::remove(path(name));
        c.arrange();
        // Read before the checkup so the bytes can be compared once it is done.
        const QByteArray before = readBytes(path(JournalFileName));

        const JournalCheckup found = CheckJournal::checkup(files);

        EXPECT_EQ(found.state, c.state) << c.name << ": " << found.why.toStdString();
        EXPECT_TRUE(found.why.contains(QLatin1String(c.why)))
            << c.name << ": " << found.why.toStdString();
        // A reason is given exactly when the state is not Ready.
        EXPECT_EQ(found.why.isEmpty(), c.state == State::Ready) << c.name;
        // The lock is released before the file is read and the folder listed.
        lock.reset();
        EXPECT_EQ(readBytes(path(JournalFileName)), before) << c.name;
        // The checkup leaves no side file behind: the journal is the only entry in the folder.
        EXPECT_EQ(filesInFolder(), QStringList { JournalFileName }) << c.name;
    }
}

// A folder without a journal has nothing in the way, and the checkup makes none.
TEST_F(JournalTest, ACheckupOfNoJournalMakesNone)
{
    // With no journal file there is nothing in the way, so the state is Ready.
    EXPECT_EQ(CheckJournal::checkup(files).state, JournalCheckup::State::Ready);
    // The checkup must not create a journal of its own.
    EXPECT_FALSE(CheckJournal::exists(files));
}

// A later Payquill's journal, or a folder in its place, is neither damaged nor locked: the
// checkup fails as opening it does, and leaves it alone.
TEST_F(JournalTest, ACheckupOfALaterLayoutOrAFolderFailsAsOpeningDoes)
{
    {
        CheckJournal journal(files);
        QSqlQuery(journal.database())
            .exec(QStringLiteral("PRAGMA user_version = %1").arg(CheckJournal::SchemaVersion + 1));
    }
    const QByteArray before = readBytes(path(JournalFileName));
    // The checkup throws the same error that opening throws, instead of returning Damaged or
    // Locked.
    try {
        CheckJournal::checkup(files);
        ADD_FAILURE() << "a later layout passed";
    } catch (const NumberedError &e) {
        EXPECT_TRUE(e.text().contains(u"later Payquill")) << e.text().toStdString();
    }
    EXPECT_EQ(readBytes(path(JournalFileName)), before);

    QFile::remove(path(JournalFileName));
    QDir(dir.path()).mkdir(JournalFileName);
    // A folder with the journal's name gives PathFileAccess, as opening does.
    EXPECT_EQ(errorOf([&] { CheckJournal::checkup(files); }), ErrorNumber::PathFileAccess);
}

// A damaged journal is set aside under the day's name with its side file, deleting nothing;
// a second one the same day takes a name of its own, and the first stays as it was.
TEST_F(JournalTest, ADamagedJournalIsSetAsideUnderTheDaysNameAndNeverReplaced)
{
    // SQLite's rollback journal, which must move along with the damaged file.
    const QString sideName = JournalFileName + QStringLiteral("-journal");
    const struct
    {
        QByteArray journal;
        QByteArray side;
        const char *name;
    } cases[] = {
        { NotADatabase, "the first's rollback journal", "PayquillJournal 2026-12-17.damaged.db" },
        { NotADatabase + "again", {}, "PayquillJournal 2026-12-17 (2).damaged.db" },
        { NotADatabase + "and again", "the third's", "PayquillJournal 2026-12-17 (3).damaged.db" },
    };
    for (const auto &c : cases) {
        writeBytes(path(JournalFileName), c.journal);
        if (!c.side.isEmpty())
            writeBytes(path(sideName), c.side);
        // The name holds the given day; when that name is taken, " (2)" and then " (3)" are added,
        // as the expected names show.
        const QString name = damagedJournalName(files, Dec17);
        EXPECT_EQ(name, QLatin1String(c.name));

        // The journal and its side file move to the chosen name, and the journal's own name is
        // left free.
        setAsideJournal(files, name);

        EXPECT_FALSE(QFileInfo::exists(path(JournalFileName))) << c.name;
        EXPECT_FALSE(QFileInfo::exists(path(sideName))) << c.name;
        EXPECT_EQ(readBytes(path(name)), c.journal) << c.name;
        EXPECT_EQ(readBytes(path(name + QStringLiteral("-journal"))), c.side) << c.name;
    }
    // Each kept as it was set aside.
    EXPECT_EQ(readBytes(path(QLatin1String(cases[0].name))), cases[0].journal);
    EXPECT_EQ(
        readBytes(path(QLatin1String(cases[0].name) + QStringLiteral("-journal"))), cases[0].side);
    // Five entries: three set-aside journals and the two side files from the first and third
    // cases.
    EXPECT_EQ(filesInFolder().size(), 5);
    // A new journal is made in its place when next opened.
    record(Journal);
    EXPECT_EQ(CheckJournal::checkup(files).state, JournalCheckup::State::Ready);
}

// A name taken since it was chosen is never replaced.
TEST_F(JournalTest, SettingAsideNeverReplacesAFile)
{
    writeBytes(path(JournalFileName), NotADatabase);
    const QString name = damagedJournalName(files, Dec17);
    // The chosen name is taken after damagedJournalName returned it, before setAsideJournal runs.
    writeBytes(path(name), "someone else's");
    // The move is refused with PathFileAccess instead of overwriting the file that now holds that
    // name.
    EXPECT_EQ(errorOf([&] { setAsideJournal(files, name); }), ErrorNumber::PathFileAccess);
    EXPECT_EQ(readBytes(path(name)), "someone else's");
    // Both files keep their bytes: nothing was moved.
    EXPECT_EQ(readBytes(path(JournalFileName)), NotADatabase);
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
    // Without python3 the function returns nullopt and the caller skips its last checks instead of
    // failing.
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        return std::nullopt;
    QProcess reader;
    // utf-8-sig drops the byte-order mark, newline='' lets the csv module see the quoted line
    // breaks itself, and strict=True makes any malformed quoting end the script with an error.
    reader.start(python,
        { QStringLiteral("-c"),
            QStringLiteral("import csv, json, sys\n"
                           "with open(sys.argv[1], newline='', encoding='utf-8-sig') as f:\n"
                           "    rows = list(csv.reader(f, strict=True))\n"
                           "sys.stdout.write(json.dumps(rows))\n"),
            file });
    // A reader that times out or exits with an error records a test failure and returns an empty
    // list, so the size check that follows fails too instead of skipping.
    if (!reader.waitForFinished(30000) || reader.exitCode() != 0) {
        ADD_FAILURE() << "the reader failed: " << reader.readAllStandardError().toStdString();
        return std::vector<QStringList> {};
    }
    std::vector<QStringList> rows;
    // The rows come back as a JSON array of arrays of strings.
    for (const QJsonValue &row : QJsonDocument::fromJson(reader.readAllStandardOutput()).array())
        rows.push_back(row.toVariant().toStringList());
    return rows;
}

// The thirteen columns of the export, in the order exportJournal writes them.
const QStringList CsvHeader { "Check No", "Date", "Payee", "Amount", "Memo", "Printed", "Status",
    "Void Reason", "Voided", "Check Style", "Printer", "Replaces No.", "Checkbook" };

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
        QString bank = {}; // the checkbook's, none for a check journaled before they were kept
        QString account = {};
        QString csvCheckbook = {};
    } cases[] = {
        { "plain", "Alpha Plumbing", "Pipes", "120", {}, "Office", "120.00" },
        { "commas", "Smith, John", "rent, May", "1234.5", {}, "Office", "1234.50",
            "Smith, Jones & Co Bank", "123456789", "Smith, Jones & Co Bank ...6789" },
        { "quotes", "\"Bud\" Jones", "say \"hi\"", "0.07", "he said \"void\"", "Office", "0.07",
            "First Prairie Bank", "0042-7731", "First Prairie Bank ...7731" },
        { "line breaks", "Two\r\nLines", "one\ntwo", "5", "torn\r\nin two", "Office", "5.00" },
        { "non-ASCII", "Crème Brûlée Café", "€ for Zoë", "99.99", "Łódź ✓ 払い戻し", "Drucker Büro",
            "99.99", "Crédit Agricole", "12", "Crédit Agricole ...12" },
        { "no amount", "Blank", "memo", "1.2.3", {}, "Office", "1.2.3" },
    };
    {
        CheckJournal journal(files);
        JournalRun run { QStringLiteral("run"), QDateTime(Dec17, QTime(9, 5, 7)),
            checkStyleName(CheckStyle::ThreeOnAPage), {}, {} };
        int n = 0;
        for (const auto &c : cases) {
            CheckRecord r;
            // Check numbers 201 upward give each case's index back, which is how the void loop
            // below finds its row.
            r.checkNo = QString::number(201 + n++);
            r.checkDate = QStringLiteral("12/17/2026");
            r.payTo = c.payee;
            r.amount = c.amount;
            r.memo = c.memo;
            JournalRun one = run;
            // Each check goes in a run of its own, since every run carries one printer, bank and
            // account.
            one.runId += QString::number(n);
            one.printerName = c.printer;
            one.bankName = c.bank;
            one.accountNo = c.account;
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
    // Every case becomes one row.
    EXPECT_EQ(exportJournal(files, csv), qint64(std::size(cases)));
    EXPECT_EQ(permissionBits(csv), 0600u);
    // The file starts with a UTF-8 byte-order mark, and each line ends in CR LF.
    EXPECT_TRUE(readBytes(csv).startsWith("\xEF\xBB\xBF"
                                          "Check No,Date,Payee,Amount,Memo,Printed,Status,"
                                          "Void Reason,Voided,Check Style,Printer,"
                                          "Replaces No.,Checkbook\r\n"));

    const std::optional<std::vector<QStringList>> rows = readCsv(csv);
    if (!rows)
        GTEST_SKIP() << "python3 is not installed (scripts/setup.sh installs it)";
    ASSERT_EQ(rows->size(), std::size(cases) + 1);
    EXPECT_EQ(rows->front(), CsvHeader);
    int n = 0;
    for (const auto &c : cases) {
        const bool isVoid = !c.voidReason.isEmpty();
        // A void check's Status is "Void" and its Voided field holds the void day; a printed
        // check's Voided field is empty.
        const QStringList expected { QString::number(201 + n), "12/17/2026", c.payee, c.csvAmount,
            c.memo, "2026-12-17T09:05:07", isVoid ? "Void" : "Printed", c.voidReason,
            isVoid ? "2026-12-17" : "", checkStyleName(CheckStyle::ThreeOnAPage), c.printer, "",
            c.csvCheckbook };
        EXPECT_EQ((*rows)[size_t(++n)], expected) << c.name;
    }
}

// A spreadsheet opening the file shows what was typed and runs nothing: a text that starts as a
// formula starts with an apostrophe, quoted; numbers stay numbers.
TEST_F(JournalTest, TextsASpreadsheetWouldRunAreExportedAsText)
{
    const struct
    {
        const char *name;
        QString checkNo, payee, amount, memo, voidReason;
        QStringList
            read; // check number, payee, amount, memo, void reason as a CSV reader reads them
        // A prefix of the exported row, found by searching for it straight after a line's CR LF.
        QByteArray written; // how the row starts in the file
    } cases[] = {
        { "a link to follow", "301", "=HYPERLINK(\"http://x\")", "5", "Rent", {},
            { "301", "'=HYPERLINK(\"http://x\")", "5.00", "Rent", "" },
            "301,12/17/2026,\"'=HYPERLINK(\"\"http://x\"\")\",5.00,Rent," },
        { "a function", "302", "Ann", "5", "@SUM(1)", {}, { "302", "Ann", "5.00", "'@SUM(1)", "" },
            "302,12/17/2026,Ann,5.00,\"'@SUM(1)\"," },
        { "a command in the void reason", "303", "Ann", "5", "Rent", "=cmd|' /C calc'!A0",
            { "303", "Ann", "5.00", "Rent", "'=cmd|' /C calc'!A0" },
            "303,12/17/2026,Ann,5.00,Rent," },
        { "signs", "304", "+1+1", "5", "-2+3", {}, { "304", "'+1+1", "5.00", "'-2+3", "" },
            "304,12/17/2026,\"'+1+1\",5.00,\"'-2+3\"," },
        { "a tab and a carriage return first", "305", "\tTab", "5", "Rent", "\r\nTorn",
            { "305", "'\tTab", "5.00", "Rent", "'\r\nTorn" },
            "305,12/17/2026,\"'\tTab\",5.00,Rent," },
        { "a formula's sign further on", "306", "A=B", "5", "x@y", {},
            { "306", "A=B", "5.00", "x@y", "" }, "306,12/17/2026,A=B,5.00,x@y," },
        { "a negative amount is a number", "307", "Refund", "-5", "Back", {},
            { "307", "Refund", "-5.00", "Back", "" }, "307,12/17/2026,Refund,-5.00,Back," },
        { "a negative check number is a number", "-12", "Ann", "5", "Rent", {},
            { "-12", "Ann", "5.00", "Rent", "" }, "-12,12/17/2026,Ann,5.00,Rent," },
        { "a check number that is text", "=1+2", "Ann", "5", "Rent", {},
            { "'=1+2", "Ann", "5.00", "Rent", "" }, "\"'=1+2\",12/17/2026,Ann,5.00,Rent," },
        { "an amount that is text", "308", "Ann", "-1-", "Rent", {},
            { "308", "Ann", "'-1-", "Rent", "" }, "308,12/17/2026,Ann,\"'-1-\",Rent," },
        { "letters beyond ASCII", "309", "Zoë €", "5", "Crème", {},
            { "309", "Zoë €", "5.00", "Crème", "" }, "309,12/17/2026,Zoë €,5.00,Crème," },
    };
    {
        CheckJournal journal(files);
        int n = 0;
        for (const auto &c : cases) {
            CheckRecord r;
            r.checkNo = c.checkNo;
            r.checkDate = QStringLiteral("12/17/2026");
            r.payTo = c.payee;
            r.amount = c.amount;
            r.memo = c.memo;
            ASSERT_TRUE(
                journal.recordRun({ QStringLiteral("run%1").arg(++n), QDateTime(Dec17, QTime(9, 0)),
                    checkStyleName(CheckStyle::Wallet), QStringLiteral("Office"), { r } }));
            if (!c.voidReason.isEmpty()) {
                // checks().back() is the check just recorded, because checks are listed in the
                // order written.
                ASSERT_TRUE(journal.voidCheck(journal.checks().back().id, c.voidReason, Dec17));
            }
        }
    }
    const QString csv = dir.filePath(QStringLiteral("history.csv"));
    ASSERT_EQ(exportJournal(files, csv), qint64(std::size(cases)));
    const QByteArray bytes = readBytes(csv);
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"
                                 "Check No,"))
        << bytes.left(12).toHex().toStdString();
    // Each row must show up directly after a line break, exactly as written.
    for (const auto &c : cases)
        EXPECT_TRUE(bytes.contains("\r\n" + c.written)) << c.name;

    const std::optional<std::vector<QStringList>> rows = readCsv(csv);
    if (!rows)
        GTEST_SKIP() << "python3 is not installed (scripts/setup.sh installs it)";
    ASSERT_EQ(rows->size(), std::size(cases) + 1);
    EXPECT_EQ(rows->front(), CsvHeader);
    size_t row = 0;
    for (const auto &c : cases) {
        const QStringList &fields = (*rows)[++row];
        ASSERT_EQ(fields.size(), CsvHeader.size()) << c.name;
        // Fields 0, 2, 3, 4 and 7 are the check number, payee, amount, memo and void reason.
        EXPECT_EQ((QStringList { fields[0], fields[2], fields[3], fields[4], fields[7] }), c.read)
            << c.name;
    }
}

TEST_F(JournalTest, AFolderWithoutAJournalExportsTheHeaderAloneAndMakesNone)
{
    const QString csv = dir.filePath(QStringLiteral("history.csv"));
    // With no journal there are no rows to write, but the header is still written.
    EXPECT_EQ(exportJournal(files, csv), 0);
    EXPECT_EQ(readBytes(csv),
        "\xEF\xBB\xBF"
        "Check No,Date,Payee,Amount,Memo,Printed,Status,Void Reason,Voided,Check Style,"
        "Printer,Replaces No.,Checkbook\r\n");
    // Exporting did not create a journal.
    EXPECT_FALSE(CheckJournal::exists(files));
}

// Only a CSV file, or a new one, is written: never one of the program's files beside it, nor
// anything in a folder that is not there.
TEST_F(JournalTest, AnExportNeverReplacesTheProgramsOwnFiles)
{
    record(Journal);
    // A settings file and a file named like the program sit next to the journal, so refusing to
    // write them can be checked.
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
    // The refused, non-existent target was not created either.
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("TempRegister.txt"))));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("missing"))));
    // A CSV file beside them is written.
    EXPECT_EQ(exportJournal(files, path(QStringLiteral("history.csv"))), 6);
}

} // namespace
