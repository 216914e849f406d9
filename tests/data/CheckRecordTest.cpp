// SPDX-License-Identifier: GPL-3.0-or-later
#include "CheckRegister.h"
#include "DataTestSupport.h"
#include "TableRows.h"

#include <QCryptographicHash>

#include <limits>
#include <vector>

using namespace Payquill;

namespace {

// Builds a check whose payee and memo hold non-ASCII letters and an en dash, and whose amount is
// shorter than its field. Tests built on it therefore show both the one-byte code-page encoding
// and the trailing pad spaces.
CheckRecord sampleCheck(const QString &checkNo)
{
    CheckRecord record;
    record.checkNo = checkNo;
    record.checkDate = QStringLiteral("12/17/2026");
    record.payTo = QStringLiteral("Café Ünter");
    record.amount = QStringLiteral("1234.5");
    record.memo = QStringLiteral("Rent – March");
    record.status = QStringLiteral("Printed");
    return record;
}

QByteArray bytesOf(const CheckRecord &record)
{
    // The buffer is sized to CheckRecord::Length before toBytes writes through the raw pointer, so
    // the result is always one whole record. That makes it comparable byte for byte with slices of
    // the register file.
    QByteArray bytes(CheckRecord::Length, '\0');
    record.toBytes(bytes.data());
    return bytes;
}

class RegisterTest : public DataFolderTest
{
protected:
    const QString registerPath = path(RegisterFileName);

    QByteArray registerBytes() const { return readBytes(registerPath); }
    QByteArray damagedBytes() const { return readBytes(path(DamagedTailFileName)); }
    void makeRegister(qint64 length)
    {
        // Every byte of record k is the letter 'A' + k % 26. With this, a record or tail that
        // lands at the wrong offset shows up as the wrong letter: for example, bytes 115 to 229
        // are all 'B'.
        QByteArray bytes(length, 'x');
        for (qint64 i = 0; i < length; ++i)
            bytes[i] = char('A' + (i / CheckRecord::Length) % 26);
        writeBytes(registerPath, bytes);
    }
    // The register's checks as the bytes of their records.
    std::vector<QByteArray> readBack(qint64 most = std::numeric_limits<qint64>::max()) const
    {
        // Reading goes through readRegisterRecords with a cap of most records, which defaults to
        // every record. Each check is turned back into its 115 bytes so it can be compared with
        // the file's own slices.
        std::vector<QByteArray> records;
        for (const CheckRecord &record : readRegisterRecords(files, most))
            records.push_back(bytesOf(record));
        return records;
    }
};

// One row of the 10-byte text-field table; name labels the row.
struct FieldCase
{
    const char *name;
    QString text;
    QByteArray stored; // at the width of a 10-byte field
};

class FixedTextField : public ::testing::TestWithParam<FieldCase>
{
};

// The expected stored bytes also set the expected text. text() decodes the stored bytes rather
// than returning the assigned string, so pad spaces come back and cut characters stay lost.
TEST_P(FixedTextField, IsPaddedWithSpacesOrCutAtItsWidth)
{
    FixedText<10> field;
    field = GetParam().text;
    EXPECT_EQ(QByteArray(field.bytes().data(), 10), GetParam().stored);
    EXPECT_EQ(field.text(), fromWindows1252(GetParam().stored));
}

// Each non-ASCII character in CodePage takes one byte, so its 7 characters plus 3 pad spaces make
// 10. In PairCountsAsOne, each emoji is a UTF-16 surrogate pair and becomes a single '?'. The 11th
// is cut, leaving 10.
INSTANTIATE_TEST_SUITE_P(Cases, FixedTextField,
    ::testing::Values(FieldCase { "Empty", QString(), "          " },
        FieldCase { "Short", QStringLiteral("Printed"), "Printed   " },
        FieldCase { "Exact", QStringLiteral("0123456789"), "0123456789" },
        FieldCase { "Long", QStringLiteral("0123456789abc"), "0123456789" },
        FieldCase { "OuterSpacesKept", QStringLiteral(" x "), " x        " },
        FieldCase { "CodePage", QStringLiteral("€ é “q”"), "\x80 \xE9 \x93q\x94   " },
        FieldCase { "PairCountsAsOne", QStringLiteral("😀😀😀😀😀😀😀😀😀😀😀"), "??????????" }),
    RowName());

// The six widths 20 + 10 + 25 + 15 + 35 + 10 add up to 115. The 29-character payee, the
// 17-character amount and the 40-character memo are each cut to their field width.
TEST(CheckRecordLayout, FieldsLieAtTheirOffsetsWithoutSeparators)
{
    CheckRecord record;
    record.checkNo = QStringLiteral("101");
    record.checkDate = QStringLiteral("12/17/2026");
    record.payTo = QStringLiteral("A payee of thirty characters.");
    record.amount = QStringLiteral("1234567890.123456");
    record.memo = QStringLiteral("A memo that runs to forty characters....");
    record.status = QStringLiteral("Printed");

    const QByteArray expected = "101                 " // checkNo, 20
                                "12/17/2026" // checkDate, 10
                                "A payee of thirty charac"
                                "t" // payTo, cut to 25
                                "1234567890.1234" // amount, cut to 15
                                "A memo that runs to forty character" // memo, cut to 35
                                "Printed   "; // status, 10
    // The byte comparison below only means something if the field widths add up to exactly one
    // record.
    ASSERT_EQ(expected.size(), CheckRecord::Length);
    EXPECT_EQ(bytesOf(record), expected);

    // Decoding gives back the stored bytes, cut and padded as they are, and not the longer or
    // shorter texts that were assigned.
    CheckRecord back;
    back.fromBytes(expected.constData());
    EXPECT_EQ(back.payTo.text(), QStringLiteral("A payee of thirty charact"));
    EXPECT_EQ(back.amount.text(), QStringLiteral("1234567890.1234"));
    EXPECT_EQ(back.status.text(), QStringLiteral("Printed   "));
}

TEST_F(RegisterTest, AppendsFollowOneAnotherFromOffsetZero)
{
    // Three appends to an empty folder must put the records at offsets 0, 115 and 230, so the file
    // totals 3 × 115 = 345 bytes.
    for (int n = 1; n <= 3; ++n)
        appendRegisterRecord(files, sampleCheck(QString::number(100 + n)));

    const QByteArray bytes = registerBytes();
    ASSERT_EQ(bytes.size(), 345);
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(bytes.mid((n - 1) * 115, 115), bytesOf(sampleCheck(QString::number(100 + n))));
    // The register is created readable and writable by its owner only.
    EXPECT_EQ(permissionBits(registerPath), 0600u);
}

TEST_F(RegisterTest, ReadingBackKeepsThePadSpaces)
{
    // The pads match the field widths: the payee has 10 characters plus 15 spaces (25), the amount
    // 6 plus 9 (15), and the memo 12 plus 23 (35).
    appendRegisterRecord(files, sampleCheck(QStringLiteral("101")));
    const std::vector<CheckRecord> checks = readRegisterRecords(files);
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_EQ(checks[0].payTo.text(), QStringLiteral("Café Ünter               "));
    EXPECT_EQ(checks[0].amount.text(), QStringLiteral("1234.5         "));
    EXPECT_EQ(checks[0].memo.text(), QStringLiteral("Rent – March                       "));
}

// The register reads back as its whole records, all of them or the first ones asked for; the
// bytes of an unfinished record at the end are no check. Reading changes nothing.
TEST_F(RegisterTest, ReadsItsWholeRecordsOnly)
{
    // A length of -1 means no file is made. Because only whole records count, 229 = 115 + 114
    // still reads as one record. The most column caps the count; a cap of 0 reads nothing even
    // from three records.
    const struct
    {
        qint64 length; // none: no register
        qint64 most;
        qint64 records;
    } rows[] = {
        { -1, 5, 0 },
        { 0, 5, 0 },
        { 57, 5, 0 },
        { 115, 5, 1 },
        { 172, 5, 1 }, // one record and 57 bytes of a second
        { 229, 5, 1 },
        { 345, 5, 3 },
        { 345, 2, 2 },
        { 345, 1, 1 },
        { 345, 0, 0 },
        { 345, std::numeric_limits<qint64>::max(), 3 },
    };
    for (const auto &row : rows) {
        // The file is removed first so one row's register cannot carry over into the next, in
        // particular into the no-file row.
        QFile::remove(registerPath);
        if (row.length >= 0)
            makeRegister(row.length);
        // The bytes are taken before reading so the test can show that reading moves no tail
        // aside, unlike counting.
        const QByteArray bytes = registerBytes();

        const std::vector<QByteArray> read = readBack(row.most);

        ASSERT_EQ(qint64(read.size()), row.records) << row.length << " bytes, " << row.most;
        for (size_t i = 0; i < read.size(); ++i)
            EXPECT_EQ(read[i], bytes.mid(qsizetype(i) * 115, 115)) << row.length << " bytes";
        EXPECT_EQ(registerBytes(), bytes) << row.length << " bytes";
        // Reading neither creates a missing register nor removes an empty or partial one.
        EXPECT_EQ(QFileInfo::exists(registerPath), row.length >= 0) << row.length << " bytes";
    }
}

// newOffset is where the appended record must start: the length rounded down to a multiple of 115.
// For example, 173 gives 115.
struct OddLength
{
    qint64 length;
    qint64 newOffset;
};

// Gives the parameter a readable form in test output, as its length in bytes.
void PrintTo(const OddLength &row, std::ostream *out)
{
    *out << row.length << " bytes";
}

class RegisterTail : public RegisterTest, public ::testing::WithParamInterface<OddLength>
{
};

// Only whole records count. The bytes of an unfinished record at the end are neither written
// over nor taken for a check: they go to their own file, and the new record follows the whole
// ones.
TEST_P(RegisterTail, TheNewRecordFollowsTheWholeRecordsAndTheTailIsKeptAside)
{
    makeRegister(GetParam().length);
    const QByteArray before = registerBytes();
    const CheckRecord check = sampleCheck(QStringLiteral("900"));

    // The returned count describes the register as found: its whole records and the size of the
    // tail moved aside.
    const RegisterCount found = appendRegisterRecord(files, check);

    const qint64 offset = GetParam().newOffset;
    const QByteArray after = registerBytes();
    // Worked through for length 173: the 58-byte tail goes aside, the register keeps 115 bytes,
    // and the new record brings it to 230.
    ASSERT_EQ(after.size(), offset + 115);
    EXPECT_EQ(after.left(offset), before.left(offset));
    EXPECT_EQ(after.mid(offset), bytesOf(check));
    EXPECT_EQ(found.records, offset / 115);
    EXPECT_EQ(found.damagedBytes, GetParam().length - offset);
    EXPECT_EQ(damagedBytes(), before.mid(offset));
    // The damaged-tail file exists only when there was a tail; a register of whole records leaves
    // none behind.
    EXPECT_EQ(QFileInfo::exists(path(DamagedTailFileName)), found.damagedBytes > 0);
}

// Each instance is named after its starting length.
INSTANTIATE_TEST_SUITE_P(Lengths, RegisterTail,
    ::testing::Values(OddLength { 0, 0 }, OddLength { 1, 0 }, OddLength { 57, 0 },
        OddLength { 58, 0 }, OddLength { 114, 0 }, OddLength { 115, 115 }, OddLength { 173, 115 },
        OddLength { 230, 230 }, OddLength { 231, 230 }, OddLength { 288, 230 },
        OddLength { 344, 230 }),
    [](const auto &row) { return std::to_string(row.param.length); });

TEST_F(RegisterTest, TailsSetAsideOneAfterAnotherAreAllKept)
{
    // One record plus 20 bytes; counting moves the 20 aside and cuts the register back to 115.
    makeRegister(115 + 20);
    const QByteArray first = registerBytes().mid(115);
    EXPECT_EQ(countRegisterRecords(files).damagedBytes, 20);
    QFile file(registerPath);
    ASSERT_TRUE(file.open(QIODevice::Append));
    // Another unfinished record is written straight onto the already-trimmed register, bypassing
    // the register functions.
    file.write("partial record");
    file.close();

    EXPECT_EQ(countRegisterRecords(files).damagedBytes, 14);

    // The second tail is added after the first in the damaged-tail file rather than replacing it.
    EXPECT_EQ(damagedBytes(), first + "partial record");
    EXPECT_EQ(files.fileLength(RegisterFileName), 115);
    EXPECT_EQ(permissionBits(path(DamagedTailFileName)), 0600u);
    // The message names both the register and the file the tail went to.
    EXPECT_TRUE(damagedTailMessage(files, { 1, 14 }).contains(registerPath));
    EXPECT_TRUE(damagedTailMessage(files, { 1, 14 }).contains(path(DamagedTailFileName)));
}

// The message speaks of the whole checks kept only when there are some, and counts them as a
// person would.
TEST_F(RegisterTest, TheDamagedTailMessageCountsTheKeptChecksInPlainWords)
{
    // The message's lines are split on CRLF. The first line gives the tail size and the second the
    // tail file's path. A third line about kept checks appears only when the count is above zero,
    // and it says "one" rather than "1".
    const struct
    {
        qint64 records;
        const char *kept; // the message's last line; none when it has no line about them
    } cases[] = {
        { 0, nullptr },
        { 1, "The one whole check in the register is kept." },
        { 2, "The 2 whole checks in the register are kept." },
        { 40, "The 40 whole checks in the register are kept." },
    };
    for (const auto &c : cases) {
        const QStringList lines
            = damagedTailMessage(files, { c.records, 58 }).split(QStringLiteral("\r\n"));
        // Zero records gives two lines; any other count in the table gives three.
        ASSERT_EQ(lines.size(), c.kept ? 3 : 2) << c.records;
        EXPECT_TRUE(lines[0].contains(u"58 bytes")) << c.records;
        EXPECT_TRUE(lines[1].contains(path(DamagedTailFileName))) << c.records;
        if (c.kept) {
            EXPECT_EQ(lines[2], QString::fromLatin1(c.kept)) << c.records;
        }
    }
}

struct LastRecord
{
    const char *name;
    qint64 length;
    bool appends;
};

class RegisterLimit : public RegisterTest, public ::testing::WithParamInterface<LastRecord>
{
};

TEST_P(RegisterLimit, RecordNumberStopsAt32767)
{
    {
        // resize fills the file to the requested length, so the limit can be tested without
        // writing tens of thousands of real records.
        QFile file(registerPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(GetParam().length));
    }
    // A hash stands in for a copy of the multi-megabyte register to show that a refused append
    // changes nothing.
    const QByteArray before = QCryptographicHash::hash(registerBytes(), QCryptographicHash::Sha1);

    const std::optional<ErrorNumber> error
        = errorOrNothing([&] { appendRegisterRecord(files, sampleCheck("32767")); });

    if (GetParam().appends) {
        EXPECT_EQ(error, std::nullopt);
        EXPECT_EQ(files.fileLength(RegisterFileName), 32767 * 115);
        // The tail moved aside is length % 115 bytes: 0, 57 or 58 in these rows. The append then
        // makes record 32767, the last one allowed.
        EXPECT_EQ(readBytes(path(DamagedTailFileName)).size(), GetParam().length % 115);
    } else {
        // With 32767 records already present, one more is refused with Overflow and the register
        // is left as it was.
        EXPECT_EQ(error, ErrorNumber::Overflow);
        EXPECT_EQ(QCryptographicHash::hash(registerBytes(), QCryptographicHash::Sha1), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Lengths, RegisterLimit,
    ::testing::Values(LastRecord { "Holding32766", 32766 * 115, true },
        LastRecord { "Holding32766AndAShortTail", 32766 * 115 + 57, true },
        LastRecord { "Holding32766AndALongTail", 32766 * 115 + 58, true },
        LastRecord { "Holding32767", 32767 * 115, false }),
    RowName());

TEST_F(RegisterTest, AfterDeletionABackupCopyIsContinued)
{
    // Appending again after the register is deleted continues the backup copy instead of starting
    // a new register, and the backup copy itself stays unchanged.
    appendRegisterRecord(files, sampleCheck(QStringLiteral("1")));
    const QByteArray copy = registerBytes();
    putInBackup(RegisterFileName, copy);
    files.deleteDataFile(RegisterFileName);
    ASSERT_FALSE(QFileInfo::exists(registerPath));

    appendRegisterRecord(files, sampleCheck(QStringLiteral("2")));

    EXPECT_EQ(registerBytes(), copy + bytesOf(sampleCheck(QStringLiteral("2"))));
    EXPECT_EQ(readBytes(backup(RegisterFileName)), copy);
}

TEST_F(RegisterTest, CountsItsWholeRecords)
{
    EXPECT_EQ(countRegisterRecords(files).records, 0);
    // Counting also trims the file to its whole records. For example, 229 bytes gives 1 record and
    // leaves a 115-byte file, with the 114 extra bytes moved aside.
    for (const auto &[length, records] : std::vector<std::pair<qint64, qint64>> {
             { 115, 1 }, { 172, 1 }, { 173, 1 }, { 229, 1 }, { 230, 2 }, { 345, 3 } }) {
        makeRegister(length);
        EXPECT_EQ(countRegisterRecords(files).records, records) << length;
        EXPECT_EQ(files.fileLength(RegisterFileName), records * 115) << length;
    }
    // A register kept only in Backup is restored and counted.
    QFile::remove(registerPath);
    // 230 spaces make two whole records; counting restores the file from Backup before counting.
    putInBackup(RegisterFileName, QByteArray(230, ' '));
    EXPECT_EQ(countRegisterRecords(files).records, 2);
    EXPECT_TRUE(QFileInfo::exists(registerPath));
}

// An empty register, or one holding only part of a record, holds no check: it goes.
TEST_F(RegisterTest, ARegisterWithoutAWholeRecordIsRemoved)
{
    // Both a 0-byte and a 58-byte register are removed. Only the 58-byte one adds to the
    // damaged-tail file, so it ends at 58 bytes.
    for (const qint64 length : { 0, 58 }) {
        makeRegister(length);
        EXPECT_EQ(countRegisterRecords(files).records, 0) << length;
        EXPECT_FALSE(QFileInfo::exists(registerPath)) << length;
    }
    EXPECT_EQ(damagedBytes().size(), 58);
}

// Check n of a register of four: numbered as the forms it would print on, to payee n.
CheckRecord numberedCheck(int n, const QString &checkNo)
{
    CheckRecord record = sampleCheck(checkNo);
    record.payTo = QStringLiteral("Payee %1").arg(n);
    return record;
}

// One set-aside row: the four numbers as appended, the 1-based position set aside, and the
// register expected afterwards.
struct SetAsideCase
{
    const char *name;
    std::vector<QString> numbers; // the four checks' numbers, as entered
    qint64 setAside;
    // The payees left, in order, and the numbers they then carry.
    std::vector<int> payees;
    std::vector<QString> numbersAfter;
};

class RegisterSetAside : public RegisterTest, public ::testing::WithParamInterface<SetAsideCase>
{
};

// A set-aside check leaves the register and is kept as it was entered, marked as set aside. The
// checks after it each take the number of the one before, so the numbers still run with the
// numbered forms the checks print on, and none is used twice.
TEST_P(RegisterSetAside, TheCheckIsKeptMarkedAndTheLaterChecksTakeTheNumbersBefore)
{
    const SetAsideCase &c = GetParam();
    for (int n = 1; n <= 4; ++n)
        appendRegisterRecord(files, numberedCheck(n, c.numbers[size_t(n - 1)]));
    const QByteArray before = registerBytes();

    // For example, setting aside check 2 of 1001 to 1004 leaves payees 1, 3 and 4 as 1001, 1002
    // and 1003. Number 1004 drops out of the register.
    setAsideRegisterRecord(files, c.setAside);

    // The set-aside record keeps the number it was entered with; only its status changes.
    CheckRecord kept = numberedCheck(int(c.setAside), c.numbers[size_t(c.setAside - 1)]);
    kept.status = QStringLiteral("Set aside");
    EXPECT_EQ(readBytes(path(SetAsideFileName)), bytesOf(kept));
    QByteArray expected;
    for (size_t i = 0; i < c.payees.size(); ++i)
        expected += bytesOf(numberedCheck(c.payees[i], c.numbersAfter[i]));
    EXPECT_EQ(registerBytes(), expected);
    // Everything but the numbers is as it was.
    for (size_t i = 0; i < c.payees.size(); ++i)
        EXPECT_EQ(registerBytes().mid(qsizetype(i) * 115 + 20, 95),
            before.mid(qsizetype(c.payees[i] - 1) * 115 + 20, 95))
            << "check " << i + 1;
    EXPECT_EQ(permissionBits(path(SetAsideFileName)), 0600u);
}

// The last row shows that numbers move as stored text: "A-12" and "0009" are carried over
// verbatim, not parsed or reformatted.
INSTANTIATE_TEST_SUITE_P(Cases, RegisterSetAside,
    ::testing::Values(SetAsideCase { "TheFirst", { "1001", "1002", "1003", "1004" }, 1, { 2, 3, 4 },
                          { "1001", "1002", "1003" } },
        SetAsideCase { "OneInTheMiddle", { "1001", "1002", "1003", "1004" }, 2, { 1, 3, 4 },
            { "1001", "1002", "1003" } },
        SetAsideCase { "TheLastMovesNoNumber", { "1001", "1002", "1003", "1004" }, 4, { 1, 2, 3 },
            { "1001", "1002", "1003" } },
        SetAsideCase { "NumbersMoveAsTheTextsTheyAre", { "7", "A-12", "0009", "13" }, 1,
            { 2, 3, 4 }, { "7", "A-12", "0009" } }),
    RowName());

TEST_F(RegisterTest, ChecksSetAsideOneAfterAnotherAreAllKeptAndTheLastTakesTheRegister)
{
    for (int n = 1; n <= 3; ++n)
        appendRegisterRecord(files, numberedCheck(n, QString::number(100 + n)));

    // Setting aside 2 (102) hands 102 to payee 3. Setting aside 1 (101) then hands 101 to payee 3.
    // The last call removes payee 3, now 101, and the emptied register goes away.
    setAsideRegisterRecord(files, 2);
    setAsideRegisterRecord(files, 1);
    setAsideRegisterRecord(files, 1);

    EXPECT_FALSE(QFileInfo::exists(registerPath));
    // Each set-aside record is appended to the same file, in the order the checks were set aside.
    const QByteArray kept = readBytes(path(SetAsideFileName));
    ASSERT_EQ(kept.size(), 3 * 115);
    // Payee 2 as entered, then payee 1, then payee 3 under the number it had taken from 2.
    const std::pair<const char *, const char *> expected[]
        = { { "102", "Payee 2" }, { "101", "Payee 1" }, { "101", "Payee 3" } };
    for (int i = 0; i < 3; ++i) {
        CheckRecord r;
        r.fromBytes(kept.constData() + i * 115);
        EXPECT_EQ(r.checkNo.text().trimmed(), QLatin1String(expected[i].first)) << i;
        EXPECT_EQ(r.payTo.text().trimmed(), QLatin1String(expected[i].second)) << i;
        EXPECT_EQ(r.status.text().trimmed(), u"Set aside") << i;
    }
    // With no register left, any record number is refused as bad.
    EXPECT_EQ(errorOf([&] { setAsideRegisterRecord(files, 1); }), ErrorNumber::BadRecordNumber);
}

// One failing append: the starting register length, the limits it runs under, and the error
// expected.
struct FailedAppend
{
    const char *name;
    qint64 length;
    ChildLimits limits;
    ErrorNumber error;
};

class RegisterAppendFailure : public RegisterTest,
                              public ::testing::WithParamInterface<FailedAppend>
{
};

TEST_P(RegisterAppendFailure, LeavesTheRegisterAsItWas)
{
    makeRegister(GetParam().length);
    const QByteArray before = registerBytes();
    // In the read-only row, the folder itself is made read-only instead of filling the disk.
    if (GetParam().limits.readOnlyFolder)
        makeReadOnly({ RegisterFileName });

    const std::optional<ErrorNumber> error = errorInChild(
        GetParam().limits, [&] { appendRegisterRecord(files, sampleCheck(QStringLiteral("3"))); });

    EXPECT_EQ(error, GetParam().error);
    // The whole records stay as they were; an unfinished one went aside before the append.
    const qint64 whole = GetParam().length / 115 * 115;
    EXPECT_EQ(registerBytes(), before.left(whole));
    EXPECT_EQ(readBytes(path(DamagedTailFileName)), before.mid(whole));
    QStringList expected { RegisterFileName };
    if (whole != GetParam().length)
        expected.prepend(DamagedTailFileName);
    // The folder holds nothing but the register and, if there was a tail, the damaged-tail file,
    // so a failed append leaves no other file behind.
    EXPECT_EQ(filesInFolder(), expected);
}

// Several checks go in at once, after the whole records, or none does.
struct ManyAppended
{
    const char *name;
    qint64 length; // of the register before
    qint64 checks; // appended
    ChildLimits limits;
    // No error means every check should have gone in.
    std::optional<ErrorNumber> error;
};

class RegisterAppendMany : public RegisterTest, public ::testing::WithParamInterface<ManyAppended>
{
};

TEST_P(RegisterAppendMany, AllFollowTheWholeRecordsOrNoneDoes)
{
    const ManyAppended &c = GetParam();
    makeRegister(c.length);
    const QByteArray before = registerBytes();
    std::vector<CheckRecord> checks;
    // Checks are numbered 501 onward and go to payees 1 to c.checks.
    for (qint64 n = 1; n <= c.checks; ++n)
        checks.push_back(numberedCheck(int(n), QString::number(500 + n)));

    const std::optional<ErrorNumber> error
        = errorInChild(c.limits, [&] { appendRegisterRecords(files, checks); });

    EXPECT_EQ(error, c.error);
    const qint64 whole = c.length / 115 * 115;
    QByteArray expected = before.left(whole);
    // On failure, the register must keep only its whole records from before, with none of the new
    // checks.
    if (!c.error) {
        for (const CheckRecord &check : checks)
            expected += bytesOf(check);
    }
    EXPECT_EQ(registerBytes(), expected);
    // The tail is moved aside whether or not the append succeeds.
    EXPECT_EQ(damagedBytes(), before.mid(whole));
}

// With 290 bytes, the 60-byte tail is moved aside and three records follow at 230. From 32760
// records, 7 more reach exactly 32767 while 8 would make 32768. Each disk-full row stops part way,
// yet leaves nothing appended.
INSTANTIATE_TEST_SUITE_P(Cases, RegisterAppendMany,
    ::testing::Values(ManyAppended { "AfterTwo", 230, 300, {}, std::nullopt },
        ManyAppended { "AfterAnUnfinishedOne", 290, 3, {}, std::nullopt },
        ManyAppended { "DiskFullAfterSomeOfThem", 230, 300, { .fileSize = 230 + 115 * 150 },
            ErrorNumber::DiskFull },
        ManyAppended { "DiskFullPartWayThroughOne", 230, 3, { .fileSize = 230 + 115 + 60 },
            ErrorNumber::DiskFull },
        // Numbers 1 to 32767: one more than that fits nowhere.
        ManyAppended { "FillingTheRegister", 115 * 32760, 7, {}, std::nullopt },
        ManyAppended { "PastTheLastRecordNumber", 115 * 32760, 8, {}, ErrorNumber::Overflow }),
    RowName());

// A failed first append leaves no empty register behind: that would be a register of no
// checks that still asked to be printed.
TEST_F(RegisterTest, AFailedFirstAppendLeavesNoRegister)
{
    // A 50-byte limit is too small for even one 115-byte record.
    const std::optional<ErrorNumber> error = errorInChild(
        { .fileSize = 50 }, [&] { appendRegisterRecord(files, sampleCheck(QStringLiteral("1"))); });
    EXPECT_EQ(error, ErrorNumber::DiskFull);
    // Not even an empty register or a tail file is left.
    EXPECT_TRUE(filesInFolder().isEmpty());
}

// In DiskFullAfterALongTail, a 70-byte tail goes aside, leaving 230 bytes. The 320-byte limit then
// leaves only 90 bytes, short of a 115-byte record.
INSTANTIATE_TEST_SUITE_P(Cases, RegisterAppendFailure,
    ::testing::Values(
        FailedAppend { "DiskFullHalfWay", 230, { .fileSize = 300 }, ErrorNumber::DiskFull },
        FailedAppend { "DiskFullAfterATail", 250, { .fileSize = 300 }, ErrorNumber::DiskFull },
        FailedAppend { "DiskFullAtOnce", 230, { .fileSize = 230 }, ErrorNumber::DiskFull },
        FailedAppend { "DiskFullAfterALongTail", 300, { .fileSize = 320 }, ErrorNumber::DiskFull },
        FailedAppend {
            "ReadOnlyFolder", 230, { .readOnlyFolder = true }, ErrorNumber::PermissionDenied }),
    RowName());

// A copy of a voided check carries the voided one's number in its status, whatever number it
// takes itself; no other check names one.
TEST(ReplacementCheck, CarriesTheNumberOfTheCheckItReplaces)
{
    const CheckRecord voided = sampleCheck(QStringLiteral("32767"));
    // The copy takes the new number 1207. Its 10-byte status becomes "Re #32767" plus one pad
    // space.
    const CheckRecord copy = replacementOf(voided, 1207);
    EXPECT_EQ(copy.checkNo.text().trimmed(), u"1207");
    EXPECT_EQ(copy.status.text(), u"Re #32767 ");
    EXPECT_EQ(replacedCheckNo(copy), u"32767");
    // Every field except the number and the status is byte-for-byte the voided check's.
    EXPECT_EQ(copy.payTo.bytes(), voided.payTo.bytes());
    EXPECT_EQ(copy.amount.bytes(), voided.amount.bytes());
    EXPECT_EQ(copy.memo.bytes(), voided.memo.bytes());
    EXPECT_EQ(copy.checkDate.bytes(), voided.checkDate.bytes());

    // The status field has room for the last check number, without the "Re ".
    const struct
    {
        const char *replaced;
        const char *status;
    } numbers[] = { { "100234", "Re #100234" }, { "1002345", "#1002345  " },
        { "999999999", "#999999999" } };
    for (const auto &n : numbers) {
        const CheckRecord copyOfLong
            = replacementOf(sampleCheck(QString::fromLatin1(n.replaced)), 1207);
        EXPECT_EQ(copyOfLong.status.text(), QString::fromLatin1(n.status)) << n.replaced;
        EXPECT_EQ(replacedCheckNo(copyOfLong), QString::fromLatin1(n.replaced)) << n.replaced;
    }
    // The highest check number, 999999999, fits in the number field of a copy.
    EXPECT_EQ(replacementOf(voided, 999999999).checkNo.text().trimmed(), u"999999999");

    // A status names a voided check only as "#" followed by digits, with or without a leading "Re
    // ". Plain statuses, a bare "Re #" or "#", and "Re 12" without a "#" give none.
    for (const char *status : { "Printed", "Set aside", "Re #", "", "Re 12", "#" }) {
        CheckRecord other = voided;
        other.status = QString::fromLatin1(status);
        EXPECT_FALSE(replacedCheckNo(other)) << status;
    }
}

// Renumbering gives the waiting checks the numbers from the first on, changing nothing else, and
// refuses, changing nothing, numbers past the last check number.
TEST_F(RegisterTest, RenumberingGivesTheChecksTheNumbersFromTheFirstOn)
{
    for (const char *number : { "101", "102", "103" })
        appendRegisterRecord(files, sampleCheck(QString::fromLatin1(number)));
    // Starting from 1207, the three checks become 1207, 1208 and 1209, and nothing else in their
    // records changes.
    renumberRegisterRecords(files, 1207);
    const std::vector<CheckRecord> checks = readRegisterRecords(files);
    ASSERT_EQ(checks.size(), 3u);
    for (size_t i = 0; i < checks.size(); ++i) {
        CheckRecord expected = sampleCheck(QString::number(1207 + i));
        EXPECT_EQ(bytesOf(checks[i]), bytesOf(expected)) << i;
    }
    EXPECT_EQ(permissionBits(registerPath), 0600u);

    const QByteArray before = registerBytes();
    // Starting at 999999998, three checks would need 1000000000, which is past the highest number.
    // Nothing is changed.
    EXPECT_EQ(errorOf([&] { renumberRegisterRecords(files, 999999998); }), ErrorNumber::Overflow);
    EXPECT_EQ(registerBytes(), before);
    // Starting at 999999997, the last check lands exactly on 999999999.
    renumberRegisterRecords(files, 999999997);
    EXPECT_EQ(readRegisterRecords(files).back().checkNo.text().trimmed(), u"999999999");

    // No register, nothing to renumber, and none is made.
    QFile::remove(registerPath);
    // Renumbering with no register does nothing and creates no file.
    renumberRegisterRecords(files, 5);
    EXPECT_FALSE(QFileInfo::exists(registerPath));
}

} // namespace
