// SPDX-License-Identifier: GPL-3.0-or-later
#include "CheckJournal.h"

#include "CheckRegister.h"
#include "CheckbookList.h"
#include "Currency.h"
#include "DataFiles.h"
#include "ExportFile.h"
#include "NumberedError.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlRecord>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <span>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Payquill {

namespace {

    // The name under which Qt knows its SQLite driver; the constructor checks it is loadable
    // before it touches the file.
    const QString Driver = QStringLiteral("QSQLITE");
    // These two texts must match the schema's CHECK on status and the texts the triggers compare;
    // a row with any other status would be refused.
    const QString Printed = QStringLiteral("Printed");
    const QString Void = QStringLiteral("Void");
    // Days as year-month-day text, so comparing texts in SQL compares days. An ISO date-time in
    // printed_at begins with the same text, so "printed_at >= day" takes in that whole day.
    const QString DayFormat = QStringLiteral("yyyy-MM-dd");
    // The files SQLite keeps beside the database while it writes.
    const char *const SideFiles[] = { "-journal", "-wal", "-shm" };

    // Version 1. The running sums are kept by the database itself, so no way of adding or
    // voiding a check can leave them wrong.
    const char *const Schema[] = {
        "CREATE TABLE runs ("
        " run_id TEXT PRIMARY KEY NOT NULL,"
        " printed_at TEXT NOT NULL,"
        " checks INTEGER NOT NULL)",
        "CREATE TABLE checks ("
        " id INTEGER PRIMARY KEY,"
        " run_id TEXT NOT NULL REFERENCES runs (run_id),"
        " position INTEGER NOT NULL,"
        " check_no TEXT NOT NULL,"
        " written TEXT NOT NULL,"
        " printed_at TEXT NOT NULL,"
        " payee TEXT NOT NULL,"
        " amount_text TEXT NOT NULL,"
        " amount_cents INTEGER,"
        " memo TEXT NOT NULL,"
        " check_style TEXT NOT NULL,"
        " printer_name TEXT NOT NULL,"
        " status TEXT NOT NULL DEFAULT 'Printed' CHECK (status IN ('Printed', 'Void')),"
        " void_reason TEXT,"
        " voided_on TEXT,"
        " UNIQUE (run_id, position))",
        "CREATE INDEX checks_by_printed ON checks (printed_at)",
        "CREATE TABLE sums ("
        " one INTEGER PRIMARY KEY CHECK (one = 1),"
        " checks INTEGER NOT NULL,"
        " cents INTEGER NOT NULL,"
        " voids INTEGER NOT NULL)",
        "INSERT INTO sums VALUES (1, 0, 0, 0)",
        "CREATE TRIGGER checks_added AFTER INSERT ON checks BEGIN"
        " UPDATE sums SET"
        "  checks = checks + (NEW.status = 'Printed'),"
        "  cents = cents"
        "   + CASE NEW.status WHEN 'Printed' THEN coalesce(NEW.amount_cents, 0) ELSE 0 END,"
        "  voids = voids + (NEW.status = 'Void');"
        " END",
        "CREATE TRIGGER checks_changed AFTER UPDATE OF status, amount_cents ON checks BEGIN"
        " UPDATE sums SET"
        "  checks = checks - (OLD.status = 'Printed') + (NEW.status = 'Printed'),"
        "  cents = cents"
        "   - CASE OLD.status WHEN 'Printed' THEN coalesce(OLD.amount_cents, 0) ELSE 0 END"
        "   + CASE NEW.status WHEN 'Printed' THEN coalesce(NEW.amount_cents, 0) ELSE 0 END,"
        "  voids = voids - (OLD.status = 'Void') + (NEW.status = 'Void');"
        " END",
        "CREATE TRIGGER checks_removed AFTER DELETE ON checks BEGIN"
        " UPDATE sums SET"
        "  checks = checks - (OLD.status = 'Printed'),"
        "  cents = cents"
        "   - CASE OLD.status WHEN 'Printed' THEN coalesce(OLD.amount_cents, 0) ELSE 0 END,"
        "  voids = voids - (OLD.status = 'Void');"
        " END",
    };

    // Version 2: the checkbook each check was written from, its bank and account number, so
    // that a journal can serve more than one. Checks journaled before have none (NULL).
    const char *const ToVersion2[] = {
        "ALTER TABLE checks ADD COLUMN bank_name TEXT",
        "ALTER TABLE checks ADD COLUMN account_no TEXT",
    };

    // Version 3: the number of the void check a check replaces, and the checks of an account
    // found by number, so that a number is looked up among the checks of its own account (a new
    // bank's checks may start again at 1001).
    const char *const ToVersion3[] = {
        "ALTER TABLE checks ADD COLUMN replaces_no TEXT",
        "CREATE INDEX checks_by_number ON checks (account_no, check_no)",
    };

    // One step of the layout: its number and the statements that bring a journal from the step
    // before up to it.
    struct Migration
    {
        int version;
        std::span<const char *const> statements;
    };
    // In ascending order; migrate runs, in this order, every step above the version the journal
    // has, all inside one transaction.
    const Migration Migrations[] = { { 1, Schema }, { 2, ToVersion2 }, { 3, ToVersion3 } };

    // The order here sets the indexes checkOf reads by. The first seven follow the JournalColumn
    // values and the rest follow CheckJournal's field constants, so a column moved here must move
    // there too.
    const QString SelectedColumns = QStringLiteral(
        "check_no, written, payee, amount_cents, memo, printed_at, status, amount_text, "
        "void_reason, voided_on, id, check_style, printer_name, bank_name, account_no, "
        "replaces_no");

    // Checks of an account not known count for every account: those journaled before accounts
    // were kept (NULL), and those of a checkbook without one.
    const QString OfAccount
        = QStringLiteral("(account_no = :account OR account_no IS NULL OR account_no = '')");

    // A failure SQLite reported, with its result code, so that a damaged or locked journal can be
    // told from the rest.
    class SqliteFailure : public NumberedError
    {
    public:
        // The message carries the path for the user, while why and code keep SQLite's own words
        // and primary code, so that checkup can sort the failure.
        SqliteFailure(
            ErrorNumber number, const QString &path, const QString &sqliteWhy, int primaryCode)
            : NumberedError(number, path + QStringLiteral(": ") + sqliteWhy)
            , why(sqliteWhy)
            , code(primaryCode)
        { }
        QString why;
        // The low byte of SQLite's extended code, as numberFor also takes it.
        int code; // the primary result code
    };

    // SQLite's primary result codes that checkup compares with SqliteFailure::code: the two that
    // mean a lock is held, and the two that mean the file is damaged or not a database.
    constexpr int SqliteBusy = 5;
    constexpr int SqliteLocked = 6;
    constexpr int SqliteCorrupt = 11;
    constexpr int SqliteNotADatabase = 26;

    // What PRAGMA quick_check says of the first fault it finds, without its heading.
    QString firstFault(const QString &found)
    {
        // quick_check's headings start with "***" and are passed over; the first other line is the
        // fault. When every line is a heading, the whole text is shown trimmed.
        for (const QString &line : found.split(u'\n', Qt::SkipEmptyParts)) {
            if (!line.startsWith(QStringLiteral("***")))
                return line.trimmed();
        }
        return found.trimmed();
    }

    // Each CheckJournal needs a connection name of its own, since Qt's addDatabase with a name
    // already in use replaces that connection. The atomic counter keeps names distinct even across
    // threads.
    QString newConnectionName()
    {
        static std::atomic<int> counter = 0;
        return QStringLiteral("payquill-journal-%1").arg(++counter);
    }

    // SQLite's result codes, the primary code being the low byte of an extended one.
    ErrorNumber numberFor(const QSqlError &error)
    {
        // An extended code such as 266 gives 266 & 0xff = 10, SQLITE_IOERR. A code that is missing
        // reads as 0 and, like every code not listed, ends as PathFileAccess.
        switch (error.nativeErrorCode().toInt() & 0xff) {
        case 13: // SQLITE_FULL
            return ErrorNumber::DiskFull;
        case 3: // SQLITE_PERM
        case 8: // SQLITE_READONLY
        case 23: // SQLITE_AUTH
            return ErrorNumber::PermissionDenied;
        case 10: // SQLITE_IOERR
        case 11: // SQLITE_CORRUPT
        case 26: // SQLITE_NOTADB
            return ErrorNumber::DeviceIO;
        default:
            return ErrorNumber::PathFileAccess;
        }
    }

    // Qt binds a null text as SQL's NULL; an empty one is what is meant.
    QString notNull(const QString &text)
    {
        // The columns are NOT NULL, so a null text would make the insert fail; a non-null empty
        // text is stored instead.
        return text.isNull() ? QStringLiteral("") : text;
    }

    // Only trailing spaces go; leading spaces and any other whitespace stay as they are.
    QString trimmedEnd(const QString &text)
    {
        qsizetype end = text.size();
        while (end > 0 && text[end - 1] == u' ')
            --end;
        return text.left(end);
    }

    // The file is made owner-only before SQLite first opens it, since SQLite creates a database
    // with the umask's mode and its side files with the database's.
    void makeOwnerOnly(const QString &path)
    {
        const QByteArray name = QFile::encodeName(path);
        errno = 0;
        // O_CREAT without O_TRUNC keeps an existing journal's contents. O_NOFOLLOW refuses a link
        // at the path, and 0600 applies only when the file is made here.
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            // errno is read at once, before strerror or anything else can change it.
            const int error = errno;
            throw NumberedError(fileErrorNumber(error),
                path + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error)));
        }
        ::fchmod(fd, 0600); // another owner's file keeps its mode; SQLite then says what fails
        ::close(fd);
    }

    // SQLite's LIKE folds the case of ASCII letters only, so "ZOË" would miss "Zoë". GLOB, with
    // each letter a class of its cases ("*[zZ][oO][ëË]*"), folds every letter the register can
    // hold; its own wildcards match themselves inside brackets. GLOB tries its classes at every
    // character, though, where LIKE skips ahead to its first letter: LIKE, with "_" for a letter
    // it cannot fold, picks the candidates quickly, and GLOB decides.
    struct SearchPatterns
    {
        // A pattern for LIKE that may match more than it should and narrows the rows cheaply.
        QString like;
        // A pattern for GLOB that decides exactly, among the rows LIKE let through.
        QString glob;
    };

    // For example, "zoë" gives like "%zo_%" and glob "*[zZ][oO][ëË]*", and "50%" gives like
    // "%50\%%" and glob "*50%*".
    SearchPatterns searchPatterns(const QString &search)
    {
        SearchPatterns p { QStringLiteral("%"), QStringLiteral("*") };
        const auto add = [](QString &to, char32_t c) { to += QString::fromUcs4(&c, 1); };
        // Composed, as the register stores its texts.
        for (const char32_t c : search.normalized(QString::NormalizationForm_C).toUcs4()) {
            const char32_t lower = QChar::toLower(c);
            const char32_t upper = QChar::toUpper(c);
            // LIKE's own wildcards and its escape character get a backslash, the escape
            // whereClause names with ESCAPE '\'.
            if (c == U'%' || c == U'_' || c == U'\\')
                p.like += u'\\';
            // ASCII letters stay as they are because LIKE folds their case itself; a character
            // with no case stays too. Any other letter becomes "_", which matches any one
            // character.
            if (c < 0x80 || (lower == c && upper == c))
                add(p.like, c);
            else
                p.like += u'_';
            // A character without case goes as itself, except GLOB's wildcards, which go into
            // brackets where they match only themselves.
            if (lower == c && upper == c && c != U'*' && c != U'?' && c != U'[') {
                add(p.glob, c);
                continue;
            }
            p.glob += u'[';
            add(p.glob, c);
            // upper != lower keeps a letter from being listed twice in its class.
            if (lower != c)
                add(p.glob, lower);
            if (upper != c && upper != lower)
                add(p.glob, upper);
            p.glob += u']';
        }
        p.like += u'%';
        p.glob += u'*';
        return p;
    }

    // The placeholder names here must match the ones bindFilter binds, and both tests look at the
    // same members of the filter; a condition with no bound value would fail to execute.
    QString whereClause(const JournalFilter &filter)
    {
        QStringList conditions;
        if (!filter.search.isEmpty())
            conditions << QStringLiteral("((payee LIKE :like ESCAPE '\\' AND payee GLOB :glob)"
                                         " OR (memo LIKE :like ESCAPE '\\' AND memo GLOB :glob))");
        if (filter.from)
            conditions << QStringLiteral("printed_at >= :from");
        // The "to" day counts whole: printed_at must lie before the day after it, which bindFilter
        // binds as :after.
        if (filter.to)
            conditions << QStringLiteral("printed_at < :after");
        // withUnmarked also takes in checks of no known account, as OfAccount describes.
        if (filter.accountNo)
            conditions << (filter.withUnmarked ? OfAccount
                                               : QStringLiteral("account_no = :account"));
        return conditions.isEmpty() ? QString()
                                    : QStringLiteral(" WHERE ") + conditions.join(u" AND ");
    }

    void bindFilter(QSqlQuery &query, const JournalFilter &filter)
    {
        if (!filter.search.isEmpty()) {
            const SearchPatterns patterns = searchPatterns(filter.search);
            query.bindValue(QStringLiteral(":like"), patterns.like);
            query.bindValue(QStringLiteral(":glob"), patterns.glob);
        }
        if (filter.from)
            query.bindValue(QStringLiteral(":from"), filter.from->toString(DayFormat));
        if (filter.to)
            query.bindValue(QStringLiteral(":after"), filter.to->addDays(1).toString(DayFormat));
        if (filter.accountNo)
            query.bindValue(QStringLiteral(":account"), *filter.accountNo);
    }

    // The column text comes only from the literals in this switch, so the ORDER BY clause is built
    // by joining texts.
    QString orderClause(const JournalOrder &order)
    {
        const char *by = "id";
        switch (order.column) {
        case JournalColumn::CheckNo:
            by = "CAST(check_no AS INTEGER)";
            break;
        case JournalColumn::Date:
            by = "id";
            break;
        case JournalColumn::Payee:
            by = "payee COLLATE NOCASE";
            break;
        case JournalColumn::Amount:
            by = "amount_cents";
            break;
        case JournalColumn::Memo:
            by = "memo COLLATE NOCASE";
            break;
        case JournalColumn::Printed:
            by = "printed_at";
            break;
        case JournalColumn::Status:
            by = "status";
            break;
        }
        const QString direction
            = order.order == Qt::AscendingOrder ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
        QString clause = QStringLiteral(" ORDER BY ") + QLatin1String(by) + direction;
        // id breaks ties in the same direction, so rows with equal keys keep a fixed order from
        // one query to the next; the Date column already sorts by id.
        if (order.column != JournalColumn::Date)
            clause += QStringLiteral(", id") + direction;
        return clause;
    }

    JournalCheck checkOf(const QSqlQuery &q)
    {
        JournalCheck c;
        c.checkNo = q.value(int(JournalColumn::CheckNo)).toString();
        c.written = q.value(int(JournalColumn::Date)).toString();
        c.payee = q.value(int(JournalColumn::Payee)).toString();
        const QVariant cents = q.value(int(JournalColumn::Amount));
        // A NULL amount_cents, for an amount centsOf could not read, leaves cents empty rather
        // than 0.
        if (!cents.isNull())
            c.cents = cents.toLongLong();
        c.memo = q.value(int(JournalColumn::Memo)).toString();
        c.printed
            = QDateTime::fromString(q.value(int(JournalColumn::Printed)).toString(), Qt::ISODate);
        c.isVoid = q.value(int(JournalColumn::Status)).toString() == Void;
        c.amount = q.value(CheckJournal::AmountText).toString();
        c.voidReason = q.value(CheckJournal::VoidReason).toString();
        c.voidedOn = QDate::fromString(q.value(CheckJournal::VoidedOn).toString(), Qt::ISODate);
        c.id = q.value(CheckJournal::Id).toLongLong();
        c.checkStyle = q.value(CheckJournal::CheckStyleField).toString();
        c.printerName = q.value(CheckJournal::PrinterField).toString();
        c.bankName = q.value(CheckJournal::BankNameField).toString();
        c.accountNo = q.value(CheckJournal::AccountNoField).toString();
        c.replacesNo = q.value(CheckJournal::ReplacesField).toString();
        return c;
    }

    // The columns in the order csvLineOf writes its 13 fields.
    const QStringList CsvHeader { QStringLiteral("Check No"), QStringLiteral("Date"),
        QStringLiteral("Payee"), QStringLiteral("Amount"), QStringLiteral("Memo"),
        QStringLiteral("Printed"), QStringLiteral("Status"), QStringLiteral("Void Reason"),
        QStringLiteral("Voided"), QStringLiteral("Check Style"), QStringLiteral("Printer"),
        QStringLiteral("Replaces No."), QStringLiteral("Checkbook") };

    QByteArray csvRow(const QStringList &fields)
    {
        // The fields are joined as given: each caller quotes a text with csvField first. Rows end
        // in CR LF, as RFC 4180 has them.
        return fields.join(u',').toUtf8() + "\r\n";
    }

    // The header row, after the byte order mark by which a spreadsheet knows the file's UTF-8
    // ("Zoë €" opens as typed, not as the system's code page reads its bytes).
    QByteArray csvHeader()
    {
        QStringList fields;
        for (const QString &field : CsvHeader)
            fields << csvField(field);
        return "\xEF\xBB\xBF" + csvRow(fields);
    }

    // A check number as the program writes it: a whole number, perhaps negative.
    bool isWholeNumber(const QString &text)
    {
        // A lone "-" or an empty text is not a number, while "007" and "-5" are.
        const QStringView digits = QStringView(text).mid(text.startsWith(u'-') ? 1 : 0);
        return !digits.isEmpty() && std::all_of(digits.begin(), digits.end(), [](QChar c) {
            return c >= u'0' && c <= u'9';
        });
    }

    // The checkbook a check was written from, named as the main menu names it by its bank and
    // account; none for a check journaled before the journal kept them.
    QString checkbookOf(const JournalCheck &c)
    {
        // Checks journaled before the journal kept bank and account have neither, and get an empty
        // Checkbook field.
        if (c.bankName.isEmpty() && c.accountNo.isEmpty())
            return {};
        // Only the bank and account number are journaled, so the other settings are left empty.
        return checkbookName({}, CheckbookSettings { c.bankName, c.accountNo, {}, {}, {} });
    }

    QByteArray csvLineOf(const QSqlQuery &q)
    {
        // Check numbers and amounts go unquoted for a spreadsheet to read as numbers, but only
        // when they are plain numbers. An amount centsOf could not read is written as its typed
        // text, quoted.
        const JournalCheck c = checkOf(q);
        // Numbers go as they are, for a spreadsheet to read as numbers; every text is a text.
        return csvRow(
            { isWholeNumber(c.checkNo) ? c.checkNo : csvField(c.checkNo), csvField(c.written),
                csvField(c.payee), c.cents ? centsText(*c.cents) : csvField(c.amount),
                csvField(c.memo), csvField(c.printed.toString(Qt::ISODate)),
                c.isVoid ? Void : Printed, csvField(c.voidReason),
                c.voidedOn.isValid() ? c.voidedOn.toString(DayFormat) : QString(),
                csvField(c.checkStyle), csvField(c.printerName),
                isWholeNumber(c.replacesNo) ? c.replacesNo : csvField(c.replacesNo),
                csvField(checkbookOf(c)) });
    }

} // namespace

CheckJournal::CheckJournal(const DataFiles &files)
    : m_path(files.fullPath(JournalFileName))
    , m_connection(newConnectionName())
{
    // SQLite would follow a link under any of its names.
    QStringList names { m_path };
    // SQLite's side files are checked under the same rule as the journal itself.
    for (const char *side : SideFiles)
        names << m_path + QLatin1String(side);
    for (const QString &name : names) {
        const QFileInfo info(name);
        // A directory, a device or a link at any of these names is refused before anything is
        // created.
        if (info.isSymLink() || (info.exists() && !info.isFile()))
            throw NumberedError(
                ErrorNumber::PathFileAccess, name + QStringLiteral(": not a regular file"));
    }
    // Checked before makeOwnerOnly, so a missing driver leaves no empty journal file behind.
    if (!QSqlDatabase::isDriverAvailable(Driver))
        throw NumberedError(ErrorNumber::PathFileAccess,
            m_path
                + QStringLiteral(": Qt's SQLite driver cannot be loaded (it comes with the "
                                 "package libqt6sql6-sqlite)"));
    makeOwnerOnly(m_path);
    try {
        QSqlDatabase db = QSqlDatabase::addDatabase(Driver, m_connection);
        db.setDatabaseName(m_path);
        // Another copy writing (the command line's export) is waited for, not failed on.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        if (!db.open())
            fail(db.lastError());
        // A rollback journal written through to the disk at every commit: a run is in the
        // journal whole, or not at all, however the program stops.
        exec(QStringLiteral("PRAGMA journal_mode = DELETE"));
        exec(QStringLiteral("PRAGMA synchronous = FULL"));
        exec(QStringLiteral("PRAGMA foreign_keys = ON"));
        migrate();
    } catch (...) {
        // db, declared inside the try, is gone by now, so no handle keeps the connection in use
        // while it is closed and removed. Leaving it would keep the name registered with Qt.
        QSqlDatabase::database(m_connection, false).close();
        QSqlDatabase::removeDatabase(m_connection);
        throw;
    }
}

CheckJournal::~CheckJournal()
{
    // Closes and drops this object's own connection; each journal has a name of its own, so other
    // journals stay open.
    QSqlDatabase::database(m_connection, false).close();
    QSqlDatabase::removeDatabase(m_connection);
}

bool CheckJournal::exists(const DataFiles &files)
{
    // A dangling link counts too, so callers go on to the constructor, which refuses it, rather
    // than taking the journal as not yet made.
    return QFileInfo::exists(files.fullPath(JournalFileName))
        || QFileInfo(files.fullPath(JournalFileName)).isSymLink();
}

QSqlDatabase CheckJournal::database() const
{
    return QSqlDatabase::database(m_connection, false);
}

void CheckJournal::fail(const QSqlError &error) const
{
    // databaseText is SQLite's own message; Qt's text stands in when that is empty.
    QString why = error.databaseText();
    if (why.isEmpty())
        why = error.text();
    throw SqliteFailure(numberFor(error), m_path, why, error.nativeErrorCode().toInt() & 0xff);
}

JournalCheckup CheckJournal::checkup(const DataFiles &files)
{
    // A journal not yet made is made when the checks are added, as for the first run ever.
    if (!exists(files))
        return {};
    try {
        const CheckJournal journal(files);
        // Every page read once: a journal damaged inside is found now, not when the checks
        // printed are added. One fault is enough to know.
        QSqlQuery pages(journal.database());
        // quick_check(1) stops at the first fault, and a single row comes back with "ok" or the
        // fault.
        if (!pages.exec(QStringLiteral("PRAGMA quick_check(1)")) || !pages.next())
            journal.fail(pages.lastError());
        const QString found = pages.value(0).toString();
        // finish releases the statement, so no read is left open when the write lock is asked for
        // below.
        pages.finish();
        if (found != u"ok")
            return { JournalCheckup::State::Damaged, firstFault(found) };
        // BEGIN IMMEDIATE takes the write lock, so a journal another process holds is reported
        // now, after the busy timeout, and nothing is written before the ROLLBACK.
        journal.exec(QStringLiteral("BEGIN IMMEDIATE"));
        journal.exec(QStringLiteral("ROLLBACK"));
    } catch (const SqliteFailure &e) {
        // Failures while opening land here too, as a file that is not a database does; any code
        // other than these four is passed on.
        switch (e.code) {
        case SqliteCorrupt:
        case SqliteNotADatabase:
            return { JournalCheckup::State::Damaged, e.why };
        case SqliteBusy:
        case SqliteLocked:
            return { JournalCheckup::State::Locked, e.why };
        default:
            throw;
        }
    }
    return {};
}

void CheckJournal::exec(const QString &sql) const
{
    QSqlQuery query(database());
    // Every statement that fails becomes a thrown SqliteFailure, so callers never test a result.
    if (!query.exec(sql))
        fail(query.lastError());
}

QSqlQuery CheckJournal::prepare(const QString &sql) const
{
    QSqlQuery query(database());
    if (!query.prepare(sql))
        fail(query.lastError());
    return query;
}

// The version is read once without a lock, so a current journal costs no write lock. It is read
// again inside the transaction, since another process may have moved it meanwhile.
void CheckJournal::migrate()
{
    QSqlQuery version(database());
    if (!version.exec(QStringLiteral("PRAGMA user_version")) || !version.next())
        fail(version.lastError());
    const int found = version.value(0).toInt();
    version.finish();
    if (found == SchemaVersion)
        return;
    // A newer layout is refused rather than changed, since this code does not know its columns.
    if (found > SchemaVersion)
        throw NumberedError(ErrorNumber::PathFileAccess,
            m_path
                + QStringLiteral(": the journal was written by a later Payquill (version %1 of "
                                 "its layout; this Payquill knows %2)")
                      .arg(found)
                      .arg(SchemaVersion));
    // The version is part of the transaction: the layout is there whole, with its number, or
    // not at all.
    exec(QStringLiteral("BEGIN IMMEDIATE"));
    try {
        QSqlQuery again(database());
        if (!again.exec(QStringLiteral("PRAGMA user_version")) || !again.next())
            fail(again.lastError());
        const int from = again.value(0).toInt();
        again.finish();
        for (const Migration &step : Migrations) {
            // Steps already applied are skipped. A new file has user_version 0 and gets all three
            // steps, while one at version 1 gets ToVersion2 and ToVersion3.
            if (step.version <= from)
                continue;
            for (const char *statement : step.statements)
                exec(QString::fromLatin1(statement));
        }
        if (from < SchemaVersion)
            exec(QStringLiteral("PRAGMA user_version = %1").arg(SchemaVersion));
        exec(QStringLiteral("COMMIT"));
    } catch (...) {
        // The ROLLBACK's own result is ignored, so the exception that brought the code here is the
        // one passed on.
        QSqlQuery(database()).exec(QStringLiteral("ROLLBACK"));
        throw;
    }
}

bool CheckJournal::recordRun(const JournalRun &run)
{
    // The whole run goes in one transaction: its row in runs and every check, or none of them.
    exec(QStringLiteral("BEGIN IMMEDIATE"));
    try {
        QSqlQuery known = prepare(QStringLiteral("SELECT 1 FROM runs WHERE run_id = :run"));
        known.bindValue(QStringLiteral(":run"), notNull(run.runId));
        if (!known.exec())
            fail(known.lastError());
        // A run id already journaled leaves the journal as it was and returns false, so recording
        // the same run twice adds nothing.
        if (known.next()) {
            // finish releases the SELECT before the ROLLBACK.
            known.finish();
            exec(QStringLiteral("ROLLBACK"));
            return false;
        }
        const QString printed = run.printed.toString(Qt::ISODate);
        QSqlQuery addRun = prepare(QStringLiteral(
            "INSERT INTO runs (run_id, printed_at, checks) VALUES (:run, :printed, :checks)"));
        addRun.bindValue(QStringLiteral(":run"), notNull(run.runId));
        addRun.bindValue(QStringLiteral(":printed"), notNull(printed));
        addRun.bindValue(QStringLiteral(":checks"), qint64(run.checks.size()));
        if (!addRun.exec())
            fail(addRun.lastError());

        QSqlQuery add = prepare(QStringLiteral(
            "INSERT INTO checks (run_id, position, check_no, written, printed_at, payee, "
            "amount_text, amount_cents, memo, check_style, printer_name, bank_name, account_no, "
            "replaces_no, status, void_reason, voided_on) VALUES (:run, :position, :checkNo, "
            ":written, :printed, :payee, :amount, :cents, :memo, :style, :printer, :bank, "
            ":account, :replaces, :status, :reason, :voidedOn)"));
        // A null variant of type QString binds as SQL NULL, for the columns that may be empty:
        // replaces_no, void_reason and voided_on.
        const QVariant noText = QVariant(QMetaType(QMetaType::QString));
        // Positions count from 1 within the run; run.spoiled names checks by the same numbers, and
        // the schema keeps (run_id, position) unique.
        qint64 position = 0;
        for (const CheckRecord &r : run.checks) {
            const QString amount = trimmedEnd(r.amount.text());
            // An amount that does not read as money binds NULL, which the triggers count as 0 in
            // the sums.
            const std::optional<qint64> cents = centsOf(amount);
            add.bindValue(QStringLiteral(":run"), notNull(run.runId));
            add.bindValue(QStringLiteral(":position"), ++position);
            add.bindValue(QStringLiteral(":checkNo"), notNull(r.checkNo.text().trimmed()));
            add.bindValue(QStringLiteral(":written"), notNull(r.checkDate.text().trimmed()));
            add.bindValue(QStringLiteral(":printed"), notNull(printed));
            add.bindValue(QStringLiteral(":payee"), notNull(trimmedEnd(r.payTo.text())));
            add.bindValue(QStringLiteral(":amount"), notNull(amount));
            add.bindValue(QStringLiteral(":cents"),
                cents ? QVariant(*cents) : QVariant(QMetaType(QMetaType::LongLong)));
            add.bindValue(QStringLiteral(":memo"), notNull(trimmedEnd(r.memo.text())));
            add.bindValue(QStringLiteral(":style"), notNull(run.checkStyle));
            add.bindValue(QStringLiteral(":printer"), notNull(run.printerName));
            add.bindValue(QStringLiteral(":bank"), notNull(run.bankName));
            add.bindValue(QStringLiteral(":account"), notNull(run.accountNo));
            const std::optional<QString> replaces = replacedCheckNo(r);
            add.bindValue(QStringLiteral(":replaces"), replaces ? QVariant(*replaces) : noText);
            // position was already incremented when it was bound, so here it is the 1-based
            // position of r.
            const bool spoiled
                = std::find(run.spoiled.begin(), run.spoiled.end(), position) != run.spoiled.end();
            add.bindValue(QStringLiteral(":status"), spoiled ? Void : Printed);
            add.bindValue(
                QStringLiteral(":reason"), spoiled ? QVariant(SpoiledInPrinting) : noText);
            // A check spoiled in printing counts as voided on the day the run printed.
            add.bindValue(QStringLiteral(":voidedOn"),
                spoiled ? QVariant(run.printed.date().toString(DayFormat)) : noText);
            if (!add.exec())
                fail(add.lastError());
        }
        // finish releases the insert statement before the transaction ends.
        add.finish();
        exec(QStringLiteral("COMMIT"));
        return true;
    } catch (...) {
        QSqlQuery(database()).exec(QStringLiteral("ROLLBACK"));
        throw;
    }
}

bool CheckJournal::voidCheck(qint64 id, const QString &reason, QDate on)
{
    // Only a Printed check changes, so voiding a void check or an unknown id changes nothing and
    // returns false. The checks_changed trigger moves its amount out of the sums.
    QSqlQuery query = prepare(
        QStringLiteral("UPDATE checks SET status = 'Void', void_reason = :reason, voided_on = :on "
                       "WHERE id = :id AND status = 'Printed'"));
    query.bindValue(QStringLiteral(":reason"), notNull(reason));
    query.bindValue(QStringLiteral(":on"), on.toString(DayFormat));
    query.bindValue(QStringLiteral(":id"), id);
    if (!query.exec())
        fail(query.lastError());
    return query.numRowsAffected() == 1;
}

QStringList CheckJournal::usedNumbers(const QString &accountNo, const QStringList &numbers) const
{
    // One statement is prepared once and run for each number; the values are bound again each
    // round.
    QSqlQuery query
        = prepare(QStringLiteral("SELECT 1 FROM checks WHERE %1 AND check_no = :number LIMIT 1")
                      .arg(OfAccount));
    QStringList used;
    for (const QString &number : numbers) {
        query.bindValue(QStringLiteral(":account"), notNull(accountNo));
        query.bindValue(QStringLiteral(":number"), notNull(number.trimmed()));
        if (!query.exec())
            fail(query.lastError());
        // The trimmed number is reported, as it was compared.
        if (query.next())
            used << number.trimmed();
        // finish resets the statement before its next run.
        query.finish();
    }
    return used;
}

std::optional<qint64> CheckJournal::highestNumber(const QString &accountNo) const
{
    // Void checks count too, so a spoiled check's number is not handed out again.
    QSqlQuery query
        = prepare(QStringLiteral("SELECT max(CAST(check_no AS INTEGER)) FROM checks WHERE %1")
                      .arg(OfAccount));
    query.bindValue(QStringLiteral(":account"), notNull(accountNo));
    if (!query.exec() || !query.next())
        fail(query.lastError());
    // max over no rows is NULL, so an account with no checks yet gives nothing.
    if (query.value(0).isNull())
        return std::nullopt;
    return query.value(0).toLongLong();
}

std::optional<JournalCheck> CheckJournal::check(qint64 id) const
{
    QSqlQuery query
        = prepare(QStringLiteral("SELECT %1 FROM checks WHERE id = :id").arg(SelectedColumns));
    query.bindValue(QStringLiteral(":id"), id);
    if (!query.exec())
        fail(query.lastError());
    // An id no row has gives nothing rather than an error.
    if (!query.next())
        return std::nullopt;
    return checkOf(query);
}

JournalTotals CheckJournal::totals(const JournalFilter &filter) const
{
    QSqlQuery query(database());
    // A filter that narrows nothing reads the single sums row the triggers keep, with no pass over
    // the checks.
    if (!filter.narrows()) {
        if (!query.exec(QStringLiteral("SELECT checks, cents, voids FROM sums")))
            fail(query.lastError());
    } else {
        // A narrowed filter sums the matching rows the way the triggers do; coalesce turns the
        // NULL of an empty match into 0.
        query = prepare(
            QStringLiteral(
                "SELECT coalesce(sum(status = 'Printed'), 0), coalesce(sum(CASE status WHEN "
                "'Printed' THEN coalesce(amount_cents, 0) ELSE 0 END), 0), coalesce(sum(status = "
                "'Void'), 0) FROM checks")
            + whereClause(filter));
        bindFilter(query, filter);
        if (!query.exec())
            fail(query.lastError());
    }
    if (!query.next())
        fail(query.lastError());
    return { query.value(0).toLongLong(), query.value(1).toLongLong(),
        query.value(2).toLongLong() };
}

std::optional<std::pair<QDate, QDate>> CheckJournal::printedDays() const
{
    // Two look-ups in the index, rather than one pass over every check.
    QSqlQuery query(database());
    // Both sub-selects read the end of the checks_by_printed index; both are NULL when the table
    // is empty.
    if (!query.exec(QStringLiteral("SELECT (SELECT min(printed_at) FROM checks), (SELECT "
                                   "max(printed_at) FROM checks)"))
        || !query.next())
        fail(query.lastError());
    if (query.value(0).isNull())
        return std::nullopt;
    // Only the day part of each printed date-time is kept.
    return std::pair { QDateTime::fromString(query.value(0).toString(), Qt::ISODate).date(),
        QDateTime::fromString(query.value(1).toString(), Qt::ISODate).date() };
}

QSqlQuery CheckJournal::select(const JournalFilter &filter, const JournalOrder &order) const
{
    // The query comes back executed and before its first row, for callers to step through with
    // next().
    QSqlQuery query = prepare(QStringLiteral("SELECT %1 FROM checks").arg(SelectedColumns)
        + whereClause(filter) + orderClause(order));
    bindFilter(query, filter);
    if (!query.exec())
        fail(query.lastError());
    return query;
}

std::vector<JournalCheck> CheckJournal::checks(
    const JournalFilter &filter, const JournalOrder &order) const
{
    QSqlQuery query = select(filter, order);
    std::vector<JournalCheck> found;
    while (query.next())
        found.push_back(checkOf(query));
    return found;
}

// Newest first, one entry for each payee, grouped by exact text. Checks with no account (NULL) are
// offered for every account.
std::vector<std::pair<QString, QString>> CheckJournal::payeesWritten(const QString &accountNo) const
{
    // SQLite takes the memo of the row max() picked.
    QSqlQuery query = prepare(QStringLiteral(
        "SELECT payee, memo, max(id) AS latest FROM checks WHERE account_no = :account OR "
        "account_no IS NULL GROUP BY payee ORDER BY latest DESC"));
    query.bindValue(QStringLiteral(":account"), notNull(accountNo));
    if (!query.exec())
        fail(query.lastError());
    std::vector<std::pair<QString, QString>> found;
    while (query.next())
        found.emplace_back(query.value(0).toString(), query.value(1).toString());
    return found;
}

QStringList CheckJournal::memosWritten(const QString &accountNo) const
{
    // Empty memos are left out; the rest are grouped by exact text, most recently used first.
    QSqlQuery query = prepare(
        QStringLiteral("SELECT memo, max(id) AS latest FROM checks WHERE (account_no = :account "
                       "OR account_no IS NULL) AND memo <> '' GROUP BY memo ORDER BY latest DESC"));
    query.bindValue(QStringLiteral(":account"), notNull(accountNo));
    if (!query.exec())
        fail(query.lastError());
    QStringList found;
    while (query.next())
        found << query.value(0).toString();
    return found;
}

std::vector<JournalCheck> CheckJournal::accountChecks(
    const QString &accountNo, std::optional<QDate> from, std::optional<QDate> to) const
{
    // "1" keeps the join from being empty, so with no from and no to every check of the account is
    // taken.
    QStringList printed { QStringLiteral("1") };
    // A check is taken when it was printed in the range or voided in it, so a check printed before
    // the range but voided inside it still shows.
    QStringList voided { QStringLiteral("voided_on IS NOT NULL") };
    if (from) {
        printed << QStringLiteral("printed_at >= :from");
        voided << QStringLiteral("voided_on >= :from");
    }
    if (to) {
        printed << QStringLiteral("printed_at < :after");
        // voided_on holds a day, so it compares with :to itself; printed_at holds a date-time and
        // needs the day after.
        voided << QStringLiteral("voided_on <= :to");
    }
    QSqlQuery query = prepare(
        QStringLiteral("SELECT %1 FROM checks WHERE %2 AND ((%3) OR (%4)) ORDER BY id")
            .arg(SelectedColumns, OfAccount, printed.join(u" AND "), voided.join(u" AND ")));
    query.bindValue(QStringLiteral(":account"), notNull(accountNo));
    if (from)
        query.bindValue(QStringLiteral(":from"), from->toString(DayFormat));
    if (to) {
        query.bindValue(QStringLiteral(":after"), to->addDays(1).toString(DayFormat));
        query.bindValue(QStringLiteral(":to"), to->toString(DayFormat));
    }
    if (!query.exec())
        fail(query.lastError());
    std::vector<JournalCheck> found;
    while (query.next())
        found.push_back(checkOf(query));
    // next() returns false on a failed step as at the end, so the error is checked after the loop.
    if (query.lastError().isValid())
        fail(query.lastError());
    return found;
}

qint64 CheckJournal::writeCsv(
    QIODevice &out, const JournalFilter &filter, const JournalOrder &order) const
{
    // The count returned leaves out the header row; a short write throws, and the export stops
    // there.
    QSqlQuery query = select(filter, order);
    // One row at a time, so a large journal needs no more memory than a small one.
    const auto write = [&](const QByteArray &bytes) {
        if (out.write(bytes) != bytes.size())
            throw NumberedError(ErrorNumber::DeviceIO, out.errorString());
    };
    write(csvHeader());
    qint64 rows = 0;
    while (query.next()) {
        write(csvLineOf(query));
        ++rows;
    }
    if (query.lastError().isValid())
        fail(query.lastError());
    return rows;
}

QString damagedJournalName(const DataFiles &files, QDate day)
{
    const QString stem = QStringLiteral("PayquillJournal %1").arg(day.toString(DayFormat));
    // It tries "…damaged.db", then "… (2).damaged.db" and so on, until neither the name nor any of
    // its side files is in use; a dangling link counts as in use.
    for (int n = 1;; ++n) {
        const QString name = stem + (n == 1 ? QString() : QStringLiteral(" (%1)").arg(n))
            + QStringLiteral(".damaged.db");
        QStringList names { name };
        for (const char *side : SideFiles)
            names << name + QLatin1String(side);
        const bool taken = std::any_of(names.cbegin(), names.cend(), [&](const QString &each) {
            const QFileInfo info(files.fullPath(each));
            return info.exists() || info.isSymLink();
        });
        if (!taken)
            return name;
    }
}

void setAsideJournal(const DataFiles &files, const QString &name)
{
    // The side files go first: one left under the journal's name would be taken for the new
    // journal's, and SQLite would play it back into it.
    for (const char *side : SideFiles) {
        const QString sideName = JournalFileName + QLatin1String(side);
        const QFileInfo info(files.fullPath(sideName));
        if (info.exists() || info.isSymLink())
            files.renameFile(sideName, name + QLatin1String(side));
    }
    files.renameFile(JournalFileName, name);
}

void journalPrintedRun(const DataFiles &files, const JournalRun &run)
{
    CheckJournal journal(files);
    // A run already in the journal is left as it is; recordRun's false is not an error here.
    journal.recordRun(run);
}

QStringList usedCheckNumbers(
    const DataFiles &files, const QString &accountNo, const QStringList &numbers)
{
    // With no journal, no number is used yet, and none is made: opening one would create the file.
    if (!CheckJournal::exists(files))
        return {};
    const CheckJournal journal(files);
    return journal.usedNumbers(accountNo, numbers);
}

qint64 exportJournal(const DataFiles &files, const QString &csvPath)
{
    // The path overload hands writeExportFile a writer that calls the device overload below.
    return writeExportFile(
        files.folder(), csvPath, [&](QIODevice &out) { return exportJournal(files, out); });
}

qint64 exportJournal(const DataFiles &files, QIODevice &out)
{
    // With no journal, the export is the header alone, 0 rows, and no journal file is created.
    if (!CheckJournal::exists(files)) {
        const QByteArray header = csvHeader();
        if (out.write(header) != header.size())
            throw NumberedError(ErrorNumber::DeviceIO, out.errorString());
        return 0;
    }
    const CheckJournal journal(files);
    return journal.writeCsv(out, {}, { JournalColumn::Date, Qt::AscendingOrder });
}

qint64 exportJournal(const CheckJournal &journal, const QString &csvPath,
    const JournalFilter &filter, const JournalOrder &order)
{
    // The export is placed relative to the journal's own folder, and the caller's filter and order
    // are used.
    return writeExportFile(QFileInfo(journal.path()).absolutePath(), csvPath,
        [&](QIODevice &out) { return journal.writeCsv(out, filter, order); });
}

std::optional<qint64> centsOf(const QString &amount)
{
    try {
        // Currency::fromText throwing NumberedError means the text is no amount, and that is
        // returned as nothing.
        const qint64 raw = Currency::fromText(amount).raw(); // ten-thousandths
        const qint64 whole = raw / 100;
        const qint64 rest = raw % 100;
        // Halves round away from zero: 12.345 gives raw 123450, so whole 1234 and rest 50, giving
        // 1235. Because C++ division truncates, -12.345 gives rest -50 and then -1235.
        return whole + (rest >= 50 ? 1 : rest <= -50 ? -1 : 0);
    } catch (const NumberedError &) {
        return std::nullopt;
    }
}

QString centsText(qint64 cents)
{
    // Through unsigned, so the most negative amount has a magnitude too.
    const quint64 magnitude = cents < 0 ? 0 - quint64(cents) : quint64(cents);
    // For example, -1205 gives "-12.05" and 5 gives "0.05"; the cents always have two digits.
    return QStringLiteral("%1%2.%3")
        .arg(cents < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / 100)
        .arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

QString csvField(const QString &text)
{
    // A spreadsheet runs a field that starts as a formula does ("=HYPERLINK(...)", "@SUM(1)",
    // "+1", "-1+1", or after a tab or a carriage return): an apostrophe before it makes it text,
    // shown as it was typed.
    const bool formula = !text.isEmpty() && QStringView(u"=+-@\t\r").contains(text.front());
    // A text is quoted only when it holds a comma, a quote or a line break, or starts as a
    // formula: "a,b" becomes "\"a,b\"" and "=1+1" becomes "\"'=1+1\"".
    if (!formula && !text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n')
        && !text.contains(u'\r'))
        return text;
    QString quoted = formula ? u'\'' + text : text;
    // Each quote inside is doubled, so a field such as say "hi" keeps its quotes when a
    // spreadsheet reads it back.
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

} // namespace Payquill
