// SPDX-License-Identifier: GPL-3.0-or-later
#include "CheckImport.h"

#include "CheckRecord.h"
#include "Currency.h"
#include "DataFiles.h"
#include "NumberedError.h"
#include "TypedAmount.h"
#include "Windows1252.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cerrno>
#include <optional>

namespace Payquill {

namespace {

    // The offset of the first byte that does not belong to well-formed UTF-8 (RFC 3629: no
    // overlong forms, no surrogates, nothing past U+10FFFF), or -1 when every byte does.
    qsizetype firstNonUtf8Byte(QByteArrayView bytes)
    {
        const auto *b = reinterpret_cast<const unsigned char *>(bytes.data());
        const qsizetype n = bytes.size();
        qsizetype i = 0;
        while (i < n) {
            const unsigned char c = b[i];
            if (c < 0x80) {
                ++i;
                continue;
            }
            int more = 0;
            unsigned char low = 0x80, high = 0xBF; // the range of the second byte
            if (c >= 0xC2 && c <= 0xDF) {
                more = 1;
            } else if (c >= 0xE0 && c <= 0xEF) {
                more = 2;
                if (c == 0xE0)
                    low = 0xA0;
                else if (c == 0xED)
                    high = 0x9F;
            } else if (c >= 0xF0 && c <= 0xF4) {
                more = 3;
                if (c == 0xF0)
                    low = 0x90;
                else if (c == 0xF4)
                    high = 0x8F;
            } else {
                return i;
            }
            for (int k = 1; k <= more; ++k) {
                if (i + k >= n)
                    return i;
                const unsigned char next = b[i + k];
                if (k == 1 ? (next < low || next > high) : (next < 0x80 || next > 0xBF))
                    return i;
            }
            i += 1 + more;
        }
        return -1;
    }

    // The line an offset lies on; CR LF, a lone CR and a lone LF each end one.
    int lineAt(QByteArrayView bytes, qsizetype offset)
    {
        int line = 1;
        for (qsizetype i = 0; i < offset; ++i) {
            if (bytes[i] == '\n'
                || (bytes[i] == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n')))
                ++line;
        }
        return line;
    }

    // The file is read as bytes: in UTF-8 and in Windows-1252 alike, the quotes, separators and
    // line breaks that shape the rows are the ASCII bytes themselves and never part of another
    // character. Only the fields a check needs are made into texts, so a long file costs the
    // same per row as a short one: no copy of the whole file is made.
    enum class Encoding { Utf8, Windows1252 };

    // Where a field's text lies in the file; a quoted field's text is between its quotes, with
    // a doubled quote standing for one.
    struct Field
    {
        qsizetype start = 0;
        qsizetype size = 0;
        bool doubledQuotes = false;
    };

    struct Row
    {
        int line = 0;
        std::vector<Field> fields;
        QString fault;
    };

    bool isAsciiSpace(char c)
    {
        return c == ' ' || (c >= '\t' && c <= '\r');
    }

    // RFC 4180's records, read one at a time. A line ends at CR LF, CR or LF; within double
    // quotes a line break, a separator and a doubled quote are the text's own.
    class CsvReader
    {
    public:
        CsvReader(QByteArrayView bytes, Encoding encoding, char separator)
            : m_bytes(bytes)
            , m_encoding(encoding)
            , m_separator(separator)
        { }

        bool atEnd() const { return m_pos >= m_bytes.size(); }

        // Reads the next row into row, whose fields keep their room from one row to the next.
        void next(Row &row)
        {
            row.line = m_line;
            row.fields.clear();
            row.fault.clear();
            for (;;) {
                row.fields.push_back(field(row));
                if (atEnd())
                    break;
                if (m_bytes[m_pos] == m_separator) {
                    ++m_pos;
                    continue;
                }
                lineBreak();
                break;
            }
        }

        QString text(const Field &field) const
        {
            const QByteArrayView bytes = m_bytes.sliced(field.start, field.size);
            QString text = m_encoding == Encoding::Utf8 ? QString(m_utf8.decode(bytes))
                                                        : fromWindows1252(bytes);
            if (field.doubledQuotes)
                text.replace(QStringLiteral("\"\""), QStringLiteral("\""));
            return text;
        }

        // Whether the field holds nothing but blanks.
        bool isBlank(const Field &field) const
        {
            for (const char c : m_bytes.sliced(field.start, field.size)) {
                if (static_cast<unsigned char>(c) >= 0x80)
                    return text(field).trimmed().isEmpty(); // a blank of another script
                if (!isAsciiSpace(c))
                    return false;
            }
            return true;
        }

        bool isBlank(const Row &row) const
        {
            return row.fault.isEmpty()
                && std::all_of(row.fields.begin(), row.fields.end(),
                    [this](const Field &field) { return isBlank(field); });
        }

    private:
        bool atLineEnd() const
        {
            return atEnd() || m_bytes[m_pos] == '\r' || m_bytes[m_pos] == '\n';
        }

        void lineBreak()
        {
            if (m_bytes[m_pos] == '\r' && m_pos + 1 < m_bytes.size() && m_bytes[m_pos + 1] == '\n')
                ++m_pos;
            ++m_pos;
            ++m_line;
        }

        // The rest of a field gone wrong, up to the next separator or line end.
        void skipField()
        {
            while (!atLineEnd() && m_bytes[m_pos] != m_separator)
                ++m_pos;
        }

        Field field(Row &row)
        {
            if (atEnd() || m_bytes[m_pos] != '"') {
                const qsizetype start = m_pos;
                skipField();
                const Field unquoted { start, m_pos - start };
                if (m_bytes.sliced(start, unquoted.size).contains('"') && row.fault.isEmpty())
                    row.fault = QStringLiteral(
                        "A double quote stands in a text that is not in double quotes.");
                return unquoted;
            }
            Field quoted { ++m_pos, 0 };
            for (;;) {
                if (atEnd()) {
                    if (row.fault.isEmpty())
                        row.fault = QStringLiteral("A double quote opened here is never closed.");
                    quoted.size = m_pos - quoted.start;
                    return quoted;
                }
                const char c = m_bytes[m_pos];
                if (c == '"') {
                    if (m_pos + 1 < m_bytes.size() && m_bytes[m_pos + 1] == '"') {
                        quoted.doubledQuotes = true;
                        m_pos += 2;
                        continue;
                    }
                    quoted.size = m_pos - quoted.start;
                    ++m_pos;
                    break;
                }
                if (c == '\n'
                    || (c == '\r' && !(m_pos + 1 < m_bytes.size() && m_bytes[m_pos + 1] == '\n')))
                    ++m_line;
                ++m_pos;
            }
            if (!atLineEnd() && m_bytes[m_pos] != m_separator) {
                if (row.fault.isEmpty())
                    row.fault = QStringLiteral("Text follows the closing double quote.");
                skipField();
            }
            return quoted;
        }

        QByteArrayView m_bytes;
        Encoding m_encoding;
        // Each field on its own; the file's byte order mark is gone, so one starting a field is
        // a character of the field's text.
        mutable QStringDecoder m_utf8 { QStringDecoder::Utf8,
            QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom };
        char m_separator;
        qsizetype m_pos = 0;
        int m_line = 1;
    };

    enum Column { Payee, Amount, Memo };
    constexpr std::array<QStringView, 3> columnNames = { u"Payee", u"Amount", u"Memo" };

    struct Header
    {
        std::array<qsizetype, 3> index = { -1, -1, -1 };
        qsizetype columns = 0;
        QList<int> twice;

        int found() const
        {
            return int(
                std::count_if(index.begin(), index.end(), [](qsizetype i) { return i >= 0; }));
        }
    };

    Header readHeader(const CsvReader &reader, const Row &row)
    {
        Header header;
        header.columns = qsizetype(row.fields.size());
        for (qsizetype i = 0; i < header.columns; ++i) {
            const QString name = reader.text(row.fields[std::size_t(i)]).trimmed();
            for (int c = 0; c < int(columnNames.size()); ++c) {
                if (name.compare(columnNames[std::size_t(c)], Qt::CaseInsensitive) != 0)
                    continue;
                if (header.index[std::size_t(c)] >= 0) {
                    if (!header.twice.contains(c))
                        header.twice << c;
                } else {
                    header.index[std::size_t(c)] = i;
                }
            }
        }
        return header;
    }

    // Why a payee or a memo cannot go into its field as it is, or nothing.
    std::optional<QString> textFault(const QString &text, const QString &what, qsizetype width)
    {
        if (text.isEmpty())
            return QStringLiteral("The %1 is empty.").arg(what);
        // Printable ASCII, nearly every payee and memo, is stored a byte a character.
        if (std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u' ' && c <= u'~'; }))
            return text.size() > width ? std::optional(
                       QStringLiteral("The %1 is longer than %2 characters.").arg(what).arg(width))
                                       : std::nullopt;
        if (!isStorableText(text))
            return QStringLiteral("The %1 holds %2, which a check cannot carry.")
                .arg(what, unstorableCharacterNames(text).join(QStringLiteral(", ")));
        if (toWindows1252(text).size() > width)
            return QStringLiteral("The %1 is longer than %2 characters.").arg(what).arg(width);
        return std::nullopt;
    }

    // Commas, if any, stand between groups of three digits before the point.
    bool groupsWell(QStringView amount)
    {
        const qsizetype point = amount.indexOf(u'.');
        const QStringView whole = point < 0 ? amount : amount.first(point);
        if (point >= 0 && amount.sliced(point).contains(u','))
            return false;
        const qsizetype first = whole.indexOf(u',');
        if (first < 0)
            return true;
        if (first == 0 || first > 3)
            return false;
        for (qsizetype i = first; i < whole.size(); i += 4) {
            if (whole[i] != u',' || i + 4 > whole.size())
                return false;
            for (qsizetype k = 1; k <= 3; ++k)
                if (whole[i + k] == u',')
                    return false;
        }
        return true;
    }

    // The amount as it would have been typed, or why there is none.
    struct AmountRead
    {
        QString typed;
        QString fault;
    };

    AmountRead readAmount(const QString &cell)
    {
        QStringView amount = QStringView(cell).trimmed();
        if (amount.isEmpty())
            return { {}, QStringLiteral("The amount is empty.") };
        if (amount.startsWith(u'$'))
            amount = amount.sliced(1);
        const QString notAnAmount
            = QStringLiteral("The amount is not written in dollars and cents, such as 1234.56 "
                             "or 1,234.56.");
        if (!groupsWell(amount))
            return { {}, notAnAmount };
        QString typed = amount.toString();
        typed.remove(u',');
        if (typed.isEmpty() || typed == u"." || !isTypableAmount(typed)) {
            const qsizetype point = typed.indexOf(u'.');
            const bool digitsOnly = point >= 0 && typed.lastIndexOf(u'.') == point
                && std::all_of(typed.begin(), typed.end(),
                    [](QChar c) { return c == u'.' || (c >= u'0' && c <= u'9'); });
            if (digitsOnly && typed.size() - point - 1 > 2)
                return { {}, QStringLiteral("The amount has more than two decimals.") };
            return { {}, notAnAmount };
        }
        if (typed.size() > CheckRecord {}.amount.width)
            return { {},
                QStringLiteral("The amount is longer than the %1 characters a check keeps.")
                    .arg(CheckRecord {}.amount.width) };
        if (!isWritableAmount(typed))
            return { {}, QStringLiteral("The amount is more than a check can carry.") };
        if (readTypedAmount(typed) == 0)
            return { {}, QStringLiteral("The amount is zero.") };
        return { typed, {} };
    }

    // The file's encoding, after a byte order mark if it has one; nothing when it starts as
    // UTF-8 but is not, which is told in problems.
    std::optional<Encoding> encodingOf(QByteArrayView &bytes, std::vector<ImportProblem> &problems)
    {
        constexpr QByteArrayView bom("\xEF\xBB\xBF");
        if (bytes.startsWith(bom)) {
            bytes = bytes.sliced(bom.size());
            // A second mark, as a program that adds one to a file that had one leaves, is no text.
            if (bytes.startsWith(bom))
                bytes = bytes.sliced(bom.size());
            const qsizetype bad = firstNonUtf8Byte(bytes);
            if (bad >= 0) {
                problems.push_back({ lineAt(bytes, bad),
                    QStringLiteral("The file starts as UTF-8 but this line is not UTF-8.") });
                return std::nullopt;
            }
            return Encoding::Utf8;
        }
        return firstNonUtf8Byte(bytes) < 0 ? Encoding::Utf8 : Encoding::Windows1252;
    }

} // namespace

CheckImport readCheckImport(QByteArrayView bytes)
{
    CheckImport result;
    const std::optional<Encoding> encoding = encodingOf(bytes, result.problems);
    if (!encoding)
        return result;

    // The separator is the one with which the header row names more of the columns.
    CsvReader commas(bytes, *encoding, ',');
    CsvReader semicolons(bytes, *encoding, ';');
    Row byCommas, bySemicolons;
    commas.next(byCommas);
    semicolons.next(bySemicolons);
    const bool semicolon
        = readHeader(semicolons, bySemicolons).found() > readHeader(commas, byCommas).found();
    CsvReader &reader = semicolon ? semicolons : commas;
    const Row &headerRow = semicolon ? bySemicolons : byCommas;
    const QString separatorName = semicolon ? QStringLiteral("semicolon") : QStringLiteral("comma");

    if (bytes.isEmpty()) {
        result.problems.push_back({ 0, QStringLiteral("The file is empty.") });
        return result;
    }
    if (!headerRow.fault.isEmpty()) {
        result.problems.push_back({ headerRow.line, headerRow.fault });
        return result;
    }
    const Header header = readHeader(reader, headerRow);
    for (std::size_t c = 0; c < columnNames.size(); ++c) {
        if (header.index[c] < 0)
            result.problems.push_back({ headerRow.line,
                QStringLiteral("The header row has no %1 column.").arg(columnNames[c]) });
    }
    for (const int c : header.twice)
        result.problems.push_back({ headerRow.line,
            QStringLiteral("The header row names the %1 column twice.")
                .arg(columnNames[std::size_t(c)]) });
    if (!result.ok())
        return result;

    // A row a line, nearly always: CR LF, LF and CR files alike.
    result.checks.reserve(std::size_t(std::max(bytes.count('\n'), bytes.count('\r'))));
    std::vector<int> blankLines; // blank rows not yet followed by a check
    bool totalFits = true;
    Row row;
    while (!reader.atEnd()) {
        reader.next(row);
        if (reader.isBlank(row)) {
            blankLines.push_back(row.line);
            continue;
        }
        for (const int line : blankLines)
            result.problems.push_back({ line, QStringLiteral("The row is empty.") });
        blankLines.clear();
        if (!row.fault.isEmpty()) {
            result.problems.push_back({ row.line, row.fault });
            continue;
        }
        if (qsizetype(row.fields.size()) != header.columns) {
            result.problems.push_back({ row.line,
                QStringLiteral("The row has %1 columns where the header row has %2; a text with "
                               "a %3 must be in double quotes.")
                    .arg(row.fields.size())
                    .arg(header.columns)
                    .arg(separatorName) });
            continue;
        }
        const CheckRecord record;
        const auto column = [&](Column c) {
            return reader.text(row.fields[std::size_t(header.index[std::size_t(c)])]);
        };
        const QString payTo = column(Payee);
        const QString memo = column(Memo);
        const AmountRead amount = readAmount(column(Amount));
        const std::optional<QString> payeeFault
            = textFault(payTo, QStringLiteral("payee"), record.payTo.width);
        const std::optional<QString> memoFault
            = textFault(memo, QStringLiteral("memo"), record.memo.width);
        for (const std::optional<QString> &fault : { payeeFault,
                 amount.fault.isEmpty() ? std::nullopt : std::optional(amount.fault), memoFault }) {
            if (fault)
                result.problems.push_back({ row.line, *fault });
        }
        if (payeeFault || memoFault || !amount.fault.isEmpty())
            continue;
        // Whole cents, as the checks were typed: the fixed point holds them exactly.
        const qint64 cents = Currency::fromText(amount.typed).raw() / (Currency::Scale / 100);
        totalFits
            = totalFits && !__builtin_add_overflow(result.totalCents, cents, &result.totalCents);
        result.checks.push_back({ payTo, amount.typed, memo, cents });
    }
    if (result.ok() && result.checks.empty())
        result.problems.push_back({ 0, QStringLiteral("The file holds no checks.") });
    if (result.ok() && !totalFits)
        result.problems.push_back(
            { 0, QStringLiteral("The checks add up to more than Payquill can count.") });
    if (!result.ok()) {
        result.checks.clear();
        result.totalCents = 0;
    }
    return result;
}

CheckImport readCheckImportFile(const QString &path)
{
    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::ReadOnly))
        throw NumberedError(fileErrorNumber(errno, ErrorNumber::FileNotFound),
            QStringLiteral("%1: %2").arg(path, file.errorString()));
    errno = 0;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw NumberedError(fileErrorNumber(errno, ErrorNumber::DeviceIO),
            QStringLiteral("%1: %2").arg(path, file.errorString()));
    return readCheckImport(bytes);
}

QString describeProblem(const ImportProblem &problem)
{
    if (problem.line <= 0)
        return problem.reason;
    return QStringLiteral("Line %1: %2").arg(problem.line).arg(problem.reason);
}

std::vector<CheckRecord> checkRecordsOf(
    const std::vector<ImportedCheck> &checks, qint64 firstCheckNo, const QString &date)
{
    std::vector<CheckRecord> records(checks.size());
    for (std::size_t i = 0; i < checks.size(); ++i) {
        CheckRecord &record = records[i];
        record.checkNo = QString::number(firstCheckNo + qint64(i));
        record.checkDate = date;
        record.payTo = checks[i].payTo;
        record.amount = checks[i].amount;
        record.memo = checks[i].memo;
        record.status = QStringLiteral("Printed");
    }
    return records;
}

} // namespace Payquill
