// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CheckRecord.h"
#include "DataFileNames.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

class QIODevice;
class QSqlError;

namespace Payquill {

class DataFiles;

// The journal of printed checks: which check number paid whom, for how much, on which day. One
// SQLite database beside the settings file (JournalFileName), one row per printed check; a check
// voided later keeps its row, marked Void with the reason and the day. A printed run's checks go
// in together in one transaction, once: the run's id is kept, and a run the journal holds
// already adds nothing.
//
// The file is refused when a symbolic link or anything but a regular file stands under its name
// (or under the names of SQLite's side files), and it is its owner's alone, as every data file;
// SQLite gives its side files the database's mode. PRAGMA user_version holds the schema's
// version, so a later Payquill can move an older journal on.
//
// Qt loads its SQLite driver as a plugin, which needs a QCoreApplication. Every failure throws
// NumberedError naming the file.

// The checks one printed run printed, as the journal receives them: the register's records in
// the order they printed, what the run printed them with, and the checkbook's bank and account
// they were written on. A check the user found spoiled when it came out is kept all the same,
// Void for SpoiledInPrinting on the day the run printed: its number reached paper.
struct JournalRun
{
    QString runId;
    QDateTime printed;
    QString checkStyle;
    QString printerName;
    std::vector<CheckRecord> checks;
    QString bankName = {};
    QString accountNo = {};
    std::vector<qint64> spoiled = {}; // places in checks, the first being 1
};

// Why a check that came out spoiled is void.
inline const QString SpoiledInPrinting = QStringLiteral("Spoiled in printing");

// One check as the journal keeps it. Texts are as the register held them, without the pad.
struct JournalCheck
{
    qint64 id = 0;
    QString checkNo;
    QString written; // the date on the check
    QDateTime printed;
    QString payee;
    QString amount; // the stored amount text
    std::optional<qint64> cents; // nothing for a text that is no amount
    QString memo;
    QString checkStyle;
    QString printerName;
    bool isVoid = false;
    QString voidReason;
    QDate voidedOn;
    QString bankName = {};
    QString accountNo = {};
    QString replacesNo = {}; // the number of the void check this one replaces, if any

    friend bool operator==(const JournalCheck &, const JournalCheck &) = default;
};

// The journal's columns as the history shows them, in that order.
enum class JournalColumn { CheckNo, Date, Payee, Amount, Memo, Printed, Status };
inline constexpr int JournalColumns = 7;

// Which checks to show: a text found in the payee or the memo (letters of either case, accented
// ones too), and the days printed, each end included, and the checkbook they were written from,
// by its account number. An empty text or a missing end or account limits nothing. Checks
// without an account (journaled before the journal kept accounts) were written from the first
// checkbook, the data folder's own, and are shown with its checks when withUnmarked.
struct JournalFilter
{
    QString search;
    std::optional<QDate> from;
    std::optional<QDate> to;
    std::optional<QString> accountNo = std::nullopt;
    bool withUnmarked = false;

    bool narrows() const { return !search.isEmpty() || from || to || accountNo; }
    friend bool operator==(const JournalFilter &, const JournalFilter &) = default;
};

// The order of the shown checks: by one column, checks alike in it in the order they were written.
// The Date column is that order itself, which needs no sorting: the journal's newest first is
// what opens at once whatever its size.
struct JournalOrder
{
    JournalColumn column = JournalColumn::Date;
    Qt::SortOrder order = Qt::DescendingOrder;

    friend bool operator==(const JournalOrder &, const JournalOrder &) = default;
};

// The shown checks counted: those still good with their sum, and the void ones apart.
struct JournalTotals
{
    qint64 checks = 0;
    qint64 cents = 0;
    qint64 voids = 0;

    friend bool operator==(const JournalTotals &, const JournalTotals &) = default;
};

// What a look at the journal found before checks are added to it.
struct JournalCheckup
{
    enum class State {
        Ready, // it can take them
        Damaged, // SQLite finds it is no database, or its pages do not read whole
        Locked // another program holds it locked
    };
    State state = State::Ready;
    QString why; // SQLite's own words, when it is not ready
};

class CheckJournal
{
public:
    // Opens the journal of the data folder, creating it when missing.
    explicit CheckJournal(const DataFiles &files);
    ~CheckJournal();
    CheckJournal(const CheckJournal &) = delete;
    CheckJournal &operator=(const CheckJournal &) = delete;

    static bool exists(const DataFiles &files);
    // 3: each check keeps the number of the check it replaces.
    static constexpr int SchemaVersion = 3;

    // Whether the journal of the data folder can take a run's checks now: it opens with its
    // layout moved on to this Payquill's, its pages read whole, and a write can begin, which
    // finds a lock another program holds; the write is taken back. A journal not yet made can
    // take them, and none is made. A damaged or locked journal is told in the answer; any other
    // failure (a later Payquill's journal, a folder in its place) throws NumberedError as
    // opening it does.
    static JournalCheckup checkup(const DataFiles &files);

    const QString &path() const { return m_path; }
    // For a model over select(); it must be gone before the journal is.
    QSqlDatabase database() const;

    // Adds the run's checks, all or none. False when the journal holds the run already.
    bool recordRun(const JournalRun &run);
    // Marks a printed check void, keeping its row. False when there is no such check or it is
    // void already.
    bool voidCheck(qint64 id, const QString &reason, QDate on);

    // The numbers among these that the journal holds for checks of the account, printed or
    // void, in the order asked: a number that may have reached paper is never used again. A
    // check whose account is not known (one printed before the journal kept accounts, with no
    // checkbook to take it from) counts for every account.
    QStringList usedNumbers(const QString &accountNo, const QStringList &numbers) const;
    // The highest check number the journal holds for the account; nothing when it holds none.
    std::optional<qint64> highestNumber(const QString &accountNo) const;

    std::optional<JournalCheck> check(qint64 id) const;
    // The shown checks counted. Without a filter the journal's running sums answer, so the
    // count costs the same for any size of journal.
    JournalTotals totals(const JournalFilter &filter = {}) const;
    // The first and the last day a check was printed; nothing for an empty journal.
    std::optional<std::pair<QDate, QDate>> printedDays() const;

    // The shown checks, fetched as they are read: the seven columns in their order, then the
    // fields of SelectedField.
    QSqlQuery select(const JournalFilter &filter, const JournalOrder &order) const;
    enum SelectedField {
        AmountText = JournalColumns,
        VoidReason,
        VoidedOn,
        Id,
        CheckStyleField,
        PrinterField,
        BankNameField,
        AccountNoField,
        ReplacesField
    };
    std::vector<JournalCheck> checks(const JournalFilter &filter = {},
        const JournalOrder &order = { JournalColumn::Date, Qt::AscendingOrder }) const;

    // What was written to whom from the account, for the check entry screen to offer again:
    // each payee as spelt, with the memo of its latest check, and each memo, the latest first.
    // Checks journaled before the journal kept accounts were written from the one checkbook
    // there was, and count for every account.
    std::vector<std::pair<QString, QString>> payeesWritten(const QString &accountNo) const;
    QStringList memosWritten(const QString &accountNo) const;
    // The checks written from the account that were printed, or voided, on a day from `from` to
    // `to`, each end included (a missing end limits nothing), in the order they were written;
    // a check whose account is not known counts for every account, as above.
    std::vector<JournalCheck> accountChecks(
        const QString &accountNo, std::optional<QDate> from, std::optional<QDate> to) const;

    // The shown checks as CSV (RFC 4180, UTF-8 after a byte order mark, CR LF, a header row);
    // gives back how many. Amounts and check numbers are plain numbers; a text that a
    // spreadsheet would run as a formula is made text (see csvField).
    qint64 writeCsv(QIODevice &out, const JournalFilter &filter, const JournalOrder &order) const;

private:
    void exec(const QString &sql) const;
    QSqlQuery prepare(const QString &sql) const;
    [[noreturn]] void fail(const QSqlError &error) const;
    void migrate();

    QString m_path;
    QString m_connection;
};

// A damaged journal is set aside under a name of its own in the data folder, carrying the day:
// "PayquillJournal 2026-12-17.damaged.db", then "PayquillJournal 2026-12-17 (2).damaged.db" and
// on when that day's is taken, so none is ever replaced. damagedJournalName gives the first free
// one; setAsideJournal renames the journal, with the side files SQLite keeps beside it, to it,
// deleting nothing, and throws NumberedError when it cannot. A new journal is made when next
// opened.
QString damagedJournalName(const DataFiles &files, QDate day);
void setAsideJournal(const DataFiles &files, const QString &name);

// Adds a printed run to the journal of the data folder, once; throws when it cannot, leaving the
// journal as it was.
void journalPrintedRun(const DataFiles &files, const JournalRun &run);

// The numbers among these that the journal of the data folder holds for the account, as
// CheckJournal::usedNumbers; none, and no journal made, when there is none.
QStringList usedCheckNumbers(
    const DataFiles &files, const QString &accountNo, const QStringList &numbers);

// Writes the whole journal of the data folder, in the order the checks were written, as a CSV
// file, to a file only where writeExportFile allows it: the whole new file or nothing. A folder
// without a journal gives the header row alone, and no journal is made. Gives back how many
// checks.
qint64 exportJournal(const DataFiles &files, const QString &csvPath);
// The same into a device, such as the standard output, as it is read.
qint64 exportJournal(const DataFiles &files, QIODevice &out);
// The shown checks of an open journal, as a CSV file.
qint64 exportJournal(const CheckJournal &journal, const QString &csvPath,
    const JournalFilter &filter, const JournalOrder &order);

// An amount text in whole cents, a half cent rounding away from zero; nothing for a text that is
// no amount.
std::optional<qint64> centsOf(const QString &amount);
// Whole cents as a plain decimal with two places: "1234.50", "-0.05".
QString centsText(qint64 cents);
// One CSV text field: quoted, with its quotes doubled, when it holds a comma, a quote or a line
// break. A text starting with "=", "+", "-", "@", a tab or a carriage return, which a spreadsheet
// would run as a formula, gets an apostrophe before it, and quotes.
QString csvField(const QString &text);

} // namespace Payquill
