// SPDX-License-Identifier: GPL-3.0-or-later
#include "CheckImport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Payquill;
using namespace Qt::StringLiterals;

// Rows shown by their texts when a comparison fails; in the namespace of the rows, where
// GoogleTest looks for them.
namespace Payquill {

// The check prints as payee, amount text, memo and cents.
void PrintTo(const ImportedCheck &c, std::ostream *os)
{
    *os << '{' << c.payTo.toStdString() << " | " << c.amount.toStdString() << " | "
        << c.memo.toStdString() << " | " << c.cents << '}';
}

// A problem prints the way describeProblem writes it for the user.
void PrintTo(const ImportProblem &p, std::ostream *os)
{
    *os << describeProblem(p).toStdString();
}

} // namespace Payquill

namespace {

// The UTF-8 bytes of the byte order mark U+FEFF, put in front of a file or doubled by the cases.
const QByteArray bom("\xEF\xBB\xBF");

// A file that must import with no problems, giving exactly these checks in file order; the name
// labels the test instance.
struct ReadCase
{
    const char *name;
    QByteArray file;
    std::vector<ImportedCheck> checks;
};

// Only the name is printed, so a failing instance is named rather than dumped as bytes.
void PrintTo(const ReadCase &c, std::ostream *os)
{
    *os << c.name;
}

class ImportReads : public testing::TestWithParam<ReadCase>
{
};

// The total must equal the sum of the expected checks' cents, so it is computed over the rows
// read.
TEST_P(ImportReads, EveryRowAsACheck)
{
    const ReadCase &c = GetParam();
    const CheckImport read = readCheckImport(c.file);
    EXPECT_EQ(read.problems, std::vector<ImportProblem> {});
    EXPECT_EQ(read.checks, c.checks);
    qint64 total = 0;
    for (const ImportedCheck &check : c.checks)
        total += check.cents;
    EXPECT_EQ(read.totalCents, total);
}

// The amount keeps its text as read, with the cents beside it: "12.50" gives 1250, and "3" gives
// 300 while its text stays "3".
const ImportedCheck acme { u"Acme"_s, u"12.50"_s, u"Rent"_s, 1250 };
const ImportedCheck bolt { u"Bolt & Co"_s, u"3"_s, u"Nuts"_s, 300 };

// The columns are found by header name in any order and any case, with extra columns ignored. The
// separator, comma or semicolon, comes from the file. CRLF, LF and a lone CR all end lines. A "$",
// group commas and surrounding blanks leave the amount text, but leading zeros stay. Bytes that
// are not UTF-8 read as Windows-1252, so 0x80 is the euro sign. Payee, amount and memo may fill
// 25, 15 and 35 characters. Trailing blank or empty rows are skipped.
INSTANTIATE_TEST_SUITE_P(Files, ImportReads,
    testing::Values(
        ReadCase { "CrLf", "Payee,Amount,Memo\r\nAcme,12.50,Rent\r\nBolt & Co,3,Nuts\r\n",
            { acme, bolt } },
        ReadCase { "LfWithoutLastLineEnd", "Payee,Amount,Memo\nAcme,12.50,Rent\nBolt & Co,3,Nuts",
            { acme, bolt } },
        ReadCase {
            "LoneCr", "Payee,Amount,Memo\rAcme,12.50,Rent\rBolt & Co,3,Nuts\r", { acme, bolt } },
        ReadCase { "Semicolons", "Payee;Amount;Memo\r\nAcme;12.50;Rent\r\nBolt & Co;3;Nuts\r\n",
            { acme, bolt } },
        ReadCase { "SemicolonsWithCommasInTexts",
            "Payee;Amount;Memo\r\nSmith, John;1,234.56;Rent, May\r\n",
            { { u"Smith, John"_s, u"1234.56"_s, u"Rent, May"_s, 123456 } } },
        ReadCase { "OtherOrderCaseAndExtraColumns",
            "memo,Date,AMOUNT,Ref,pAyEe\r\nRent,2026-01-02,12.50,77,Acme\r\n", { acme } },
        ReadCase { "HeaderNamesInQuotesAndBlanks",
            "\"Payee\", Amount ,\"Memo\"\r\nAcme,12.50,Rent\r\n", { acme } },
        ReadCase { "Utf8WithByteOrderMark",
            bom + "Payee,Amount,Memo\r\nZo\xC3\xAB Caf\xC3\xA9,1,\xE2\x82\xAC\r\n",
            { { u"Zoë Café"_s, u"1"_s, u"€"_s, 100 } } },
        ReadCase { "Utf8WithoutByteOrderMark", "Payee,Amount,Memo\r\nZo\xC3\xAB,1,Caf\xC3\xA9\r\n",
            { { u"Zoë"_s, u"1"_s, u"Café"_s, 100 } } },
        // A program that adds a mark to a file that had one leaves two.
        ReadCase {
            "TwoByteOrderMarks", bom + bom + "Payee,Amount,Memo\r\nAcme,12.50,Rent\r\n", { acme } },
        ReadCase { "Windows1252", "Payee,Amount,Memo\r\nZo\xEB,1,\x80 Caf\xE9\r\n",
            { { u"Zoë"_s, u"1"_s, u"€ Café"_s, 100 } } },
        ReadCase { "AmountForms",
            "Payee,Amount,Memo\r\na,\"$1,234,567.8\",m\r\nb, 12.5 ,m\r\nc,007,m\r\nd,12.,m\r\n"
            "e,.05,m\r\nf,$3,m\r\n",
            { { u"a"_s, u"1234567.8"_s, u"m"_s, 123456780 }, { u"b"_s, u"12.5"_s, u"m"_s, 1250 },
                { u"c"_s, u"007"_s, u"m"_s, 700 }, { u"d"_s, u"12."_s, u"m"_s, 1200 },
                { u"e"_s, u".05"_s, u"m"_s, 5 }, { u"f"_s, u"3"_s, u"m"_s, 300 } } },
        ReadCase { "BlankLinesAtTheEnd", "Payee,Amount,Memo\r\nAcme,12.50,Rent\r\n\r\n,,\r\n  \r\n",
            { acme } },
        // The same rules as a typed check: blanks are text, and the fields' widths are full.
        ReadCase { "FullFieldsAndBlanks",
            "Payee,Amount,Memo\r\n1234567890123456789012345,123456789012.34,"
            "12345678901234567890123456789012345\r\n\" \",1, \r\n",
            { { u"1234567890123456789012345"_s, u"123456789012.34"_s,
                  u"12345678901234567890123456789012345"_s, 12345678901234 },
                { u" "_s, u"1"_s, u" "_s, 100 } } },
        // A letter and its combining accent are the one letter the register keeps.
        ReadCase { "DecomposedAccentsCountOnce",
            "Payee,Amount,Memo\r\n123456789012345678901234e\xCC\x81,1,m\r\n",
            { { u"123456789012345678901234e\u0301"_s, u"1"_s, u"m"_s, 100 } } }),
    [](const auto &row) { return std::string(row.param.name); });

// In quotes a comma, a semicolon and the blanks around a text survive, and a doubled quote stands
// for one. The amount " 2 " is still trimmed to "2".
TEST(ImportReads, QuotedTextsKeepTheirCommasQuotesAndBlanks)
{
    // The separator is the comma, so the quoted ";" memo is text.
    const CheckImport read = readCheckImport(
        "Payee,Amount,Memo\r\n\"Smith, John\",\"1,234.56\",\"Invoice \"\"7\"\"\"\r\n"
        "\" Lee \",\" 2 \",\";\"\r\n");
    EXPECT_EQ(read.problems, std::vector<ImportProblem> {});
    const std::vector<ImportedCheck> want = {
        { u"Smith, John"_s, u"1234.56"_s, u"Invoice \"7\""_s, 123456 },
        { u" Lee "_s, u"2"_s, u";"_s, 200 },
    };
    EXPECT_EQ(read.checks, want);
}

// A file that must be refused whole, with every problem it has listed in this order.
struct RefusalCase
{
    const char *name;
    QByteArray file;
    std::vector<ImportProblem> problems;
};

void PrintTo(const RefusalCase &c, std::ostream *os)
{
    *os << c.name;
}

class ImportRefuses : public testing::TestWithParam<RefusalCase>
{
};

// Any single problem means nothing is imported: no checks, a zero total and ok() false.
TEST_P(ImportRefuses, NamingEveryWrongRowAndImportingNothing)
{
    const RefusalCase &c = GetParam();
    const CheckImport read = readCheckImport(c.file);
    EXPECT_EQ(read.problems, c.problems);
    EXPECT_TRUE(read.checks.empty());
    EXPECT_EQ(read.totalCents, 0);
    EXPECT_FALSE(read.ok());
}

QByteArray withRow(const QByteArray &row)
{
    return "Payee,Amount,Memo\r\nAcme,12.50,Rent\r\n" + row + "\r\nBolt,3,Nuts\r\n";
}

// One expected problem, on the line that withRow gives the row under test.
std::vector<ImportProblem> onLine3(const char *reason)
{
    return { { 3, QString::fromUtf8(reason) } };
}

// The one reason shared by every amount written in a form other than dollars and cents.
const char *const notAnAmount
    = "The amount is not written in dollars and cents, such as 1234.56 or 1,234.56.";

INSTANTIATE_TEST_SUITE_P(Files, ImportRefuses,
    testing::Values(RefusalCase { "Empty", "", { { 0, u"The file is empty."_s } } },
        RefusalCase {
            "HeaderOnly", "Payee,Amount,Memo\r\n\r\n", { { 0, u"The file holds no checks."_s } } },
        RefusalCase { "NoHeader", "Acme,12.50,Rent\r\n",
            { { 1, u"The header row has no Payee column."_s },
                { 1, u"The header row has no Amount column."_s },
                { 1, u"The header row has no Memo column."_s } } },
        RefusalCase { "MissingColumn", "Payee;Amount;Notes\r\nAcme;1;x\r\n",
            { { 1, u"The header row has no Memo column."_s } } },
        RefusalCase { "ColumnTwice", "Payee,Amount,Memo,amount\r\nAcme,1,x,2\r\n",
            { { 1, u"The header row names the Amount column twice."_s } } },
        RefusalCase { "AmountEmpty", withRow("a,,m"), onLine3("The amount is empty.") },
        RefusalCase { "AmountLetters", withRow("a,12a,m"), onLine3(notAnAmount) },
        RefusalCase { "AmountNegative", withRow("a,-5,m"), onLine3(notAnAmount) },
        RefusalCase { "AmountInParentheses", withRow("a,(5),m"), onLine3(notAnAmount) },
        RefusalCase { "AmountTwoPoints", withRow("a,1.2.3,m"), onLine3(notAnAmount) },
        RefusalCase { "AmountOtherCurrency",
            withRow("a,\xE2\x82\xAC"
                    "5,m"),
            onLine3(notAnAmount) },
        RefusalCase { "AmountDecimalComma", withRow("a,\"1,23\",m"), onLine3(notAnAmount) },
        RefusalCase { "AmountEuropeanGroups", withRow("a,\"1.234,56\",m"), onLine3(notAnAmount) },
        RefusalCase { "AmountBadGroups", withRow("a,\"12,34,567\",m"), onLine3(notAnAmount) },
        RefusalCase { "AmountLonePoint", withRow("a,.,m"), onLine3(notAnAmount) },
        RefusalCase { "AmountSignAlone", withRow("a,$,m"), onLine3(notAnAmount) },
        RefusalCase { "AmountThreeDecimals", withRow("a,1.005,m"),
            onLine3("The amount has more than two decimals.") },
        RefusalCase { "AmountTooLong", withRow("a,1234567890123.45,m"),
            onLine3("The amount is longer than the 15 characters a check keeps.") },
        RefusalCase { "AmountTooLarge", withRow("a,99999999999999,m"),
            onLine3("The amount is more than a check can carry.") },
        RefusalCase { "AmountZero", withRow("a,$0.00,m"), onLine3("The amount is zero.") },
        RefusalCase { "PayeeEmpty", withRow(",1,m"), onLine3("The payee is empty.") },
        RefusalCase { "MemoEmpty", withRow("a,1,\"\""), onLine3("The memo is empty.") },
        RefusalCase { "PayeeTooLong", withRow("12345678901234567890123456,1,m"),
            onLine3("The payee is longer than 25 characters.") },
        RefusalCase { "MemoTooLong", withRow("a,1,123456789012345678901234567890123456"),
            onLine3("The memo is longer than 35 characters.") },
        RefusalCase { "PayeeLineBreak", withRow("\"a\r\nb\",1,m"),
            onLine3("The payee holds a line break, which a check cannot carry.") },
        RefusalCase { "MemoTabAndSign", withRow("a,1,\"\t\xE2\x9C\x93\""),
            onLine3("The memo holds a tab, \"\xE2\x9C\x93\", which a check cannot carry.") },
        RefusalCase { "PayeeControlCharacter", withRow("a\x07,1,m"),
            onLine3("The payee holds the control character U+0007, which a check cannot "
                    "carry.") },
        RefusalCase { "EveryFaultOfARow", withRow(",0,"),
            { { 3, u"The payee is empty."_s }, { 3, u"The amount is zero."_s },
                { 3, u"The memo is empty."_s } } },
        RefusalCase { "UnquotedComma", withRow("Smith, John,5,m"),
            onLine3("The row has 4 columns where the header row has 3; a text with a comma "
                    "must be in double quotes.") },
        RefusalCase { "UnquotedSemicolon", "Payee;Amount;Memo\r\nA;1;m;x\r\n",
            { { 2,
                u"The row has 4 columns where the header row has 3; a text with a semicolon "
                "must be in double quotes."_s } } },
        RefusalCase { "QuoteInUnquotedText", withRow("5\" Pipe,1,m"),
            onLine3("A double quote stands in a text that is not in double quotes.") },
        RefusalCase { "TextAfterClosingQuote", withRow("\"a\"b,1,m"),
            onLine3("Text follows the closing double quote.") },
        RefusalCase { "QuoteNeverClosed",
            "Payee,Amount,Memo\r\nAcme,1,m\r\n\"Bolt,2,n\r\nC,3,o\r\n",
            { { 3, u"A double quote opened here is never closed."_s } } },
        RefusalCase { "BlankRowBetweenChecks", withRow(""), onLine3("The row is empty.") },
        // Past the start of the file it is a character, which the register cannot keep.
        RefusalCase { "ByteOrderMarkStartingAText",
            withRow("\xEF\xBB\xBF"
                    "a,1,m"),
            onLine3("The payee holds \"\xEF\xBB\xBF\", which a check cannot carry.") },
        RefusalCase { "ByteOrderMarkStartingATextAfterOne",
            bom + "Payee,Amount,Memo\r\na,1,\"\xEF\xBB\xBFm\"\r\n",
            { { 2, u"The memo holds \"\uFEFF\", which a check cannot carry."_s } } },
        RefusalCase { "ByteOrderMarkButNotUtf8",
            bom + "Payee,Amount,Memo\r\nAcme,1,m\r\nCaf\xE9,2,m\r\n",
            { { 3, u"The file starts as UTF-8 but this line is not UTF-8."_s } } }),
    [](const auto &row) { return std::string(row.param.name); });

// A quoted line break makes a row take two lines: the rows after it are named by the line
// they start on, whatever line ends the file uses.
TEST(ImportRefuses, NamesTheLineWhereEachRowStarts)
{
    // A row is numbered by the line it starts on. CRLF counts as one line end, and a lone LF or CR
    // inside quotes each count as one.
    const QByteArray file = "Payee,Amount,Memo\r\n"
                            "\"Ann\r\nLee\",5,Rent\r\n" // lines 2 and 3
                            "Bob,x,Rent\r\n" // line 4
                            "Cy,5,\"a\nb\rc\"\n" // lines 5 to 7
                            "Dee,,Rent\r\n" // line 8
                            "Eve,5,Rent\r\n"; // line 9, a good check
    // The problems come in file order. Eve's good row adds none, and two rows of two and three
    // lines shift the numbers of those after them.
    const std::vector<ImportProblem> want = {
        { 2, u"The payee holds a line break, which a check cannot carry."_s },
        { 4, QString::fromUtf8(notAnAmount) },
        { 5, u"The memo holds a line break, which a check cannot carry."_s },
        { 8, u"The amount is empty."_s },
    };
    EXPECT_EQ(readCheckImport(file).problems, want);
}

TEST(ImportRefuses, DescribesEachProblemWithItsLine)
{
    EXPECT_EQ(describeProblem({ 12, u"The amount is zero."_s }), u"Line 12: The amount is zero."_s);
    EXPECT_EQ(describeProblem({ 0, u"The file is empty."_s }), u"The file is empty."_s);
}

} // namespace

// The checks read go into the register as Accept stores a typed check: the amount as it would
// have been typed, the next numbers in the order of the file, today's date, "Printed".
TEST(ImportedChecks, AreStoredAsTypedChecksWithTheNextNumbers)
{
    // The header lists the columns in the order Memo, Amount, Payee; the checks still take each
    // column by its name.
    const CheckImport read = readCheckImport("Memo,Amount,Payee\r\n"
                                             "Rent,\"$1,234.50\",Zo\xC3\xAB Caf\xC3\xA9\r\n"
                                             "Nuts,3,\"Bolt, Inc\"\r\n");
    ASSERT_TRUE(read.ok());
    // checkRecordsOf numbers the checks from the given first number in file order and stamps each
    // with the given date.
    const std::vector<CheckRecord> records = checkRecordsOf(read.checks, 1001, u"5/1/2026"_s);
    // Each record is fixed width and padded with blanks. The text is stored as Windows-1252 bytes,
    // so ë and é are single bytes. The amount is stored as it would have been typed, so
    // "$1,234.50" becomes "1234.50".
    const QByteArray want[] = {
        "1001                5/1/2026  Zo\xEB Caf\xE9                 1234.50        "
        "Rent                               Printed   ",
        "1002                5/1/2026  Bolt, Inc                3              "
        "Nuts                               Printed   ",
    };
    // ASSERT stops the test before the loop could index past want.
    ASSERT_EQ(records.size(), std::size(want));
    for (std::size_t i = 0; i < records.size(); ++i) {
        // The buffer starts as zero bytes, so any byte toBytes leaves unwritten shows as \0 in the
        // comparison.
        QByteArray bytes(CheckRecord::Length, '\0');
        records[i].toBytes(bytes.data());
        EXPECT_EQ(bytes, want[i]) << i;
    }
}
