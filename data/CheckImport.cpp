// SPDX-License-Identifier: GPL-3.0-or-later
#include "CheckImport.h"

#include "CheckRecord.h"
#include "Currency.h"
#include "TypedAmount.h"
#include "Windows1252.h"

#include <QStringList>

#include <algorithm>
#include <array>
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
    template<typename Text> int lineAt(const Text &text, qsizetype offset)
    {
        int line = 1;
        for (qsizetype i = 0; i < offset; ++i) {
            if (text[i] == '\n'
                || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n')))
                ++line;
        }
        return line;
    }

    struct Row
    {
        int line = 0;
        QStringList fields;
        QString fault;

        bool isBlank() const
        {
            for (const QString &field : fields)
                if (!field.trimmed().isEmpty())
                    return false;
            return fault.isEmpty();
        }
    };

    // RFC 4180's records, read one at a time. A line ends at CR LF, CR or LF; within double
    // quotes a line break, a separator and a doubled quote are the text's own.
    class CsvReader
    {
    public:
        CsvReader(QStringView text, QChar separator)
            : m_text(text)
            , m_separator(separator)
        { }

        bool atEnd() const { return m_pos >= m_text.size(); }

        Row next()
        {
            Row row;
            row.line = m_line;
            for (;;) {
                row.fields << field(row);
                if (atEnd())
                    break;
                const QChar c = m_text[m_pos];
                if (c == m_separator) {
                    ++m_pos;
                    continue;
                }
                lineBreak();
                break;
            }
            return row;
        }

    private:
        bool atLineEnd() const
        {
            return atEnd() || m_text[m_pos] == u'\r' || m_text[m_pos] == u'\n';
        }

        void lineBreak()
        {
            if (m_text[m_pos] == u'\r' && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == u'\n')
                ++m_pos;
            ++m_pos;
            ++m_line;
        }

        // The rest of a field gone wrong, up to the next separator or line end.
        void skipField()
        {
            while (!atLineEnd() && m_text[m_pos] != m_separator)
                ++m_pos;
        }

        QString field(Row &row)
        {
            if (atEnd() || m_text[m_pos] != u'"') {
                const qsizetype start = m_pos;
                skipField();
                const QStringView text = m_text.sliced(start, m_pos - start);
                if (text.contains(u'"') && row.fault.isEmpty())
                    row.fault = QStringLiteral(
                        "A double quote stands in a text that is not in double quotes.");
                return text.toString();
            }
            QString text;
            ++m_pos;
            for (;;) {
                if (atEnd()) {
                    if (row.fault.isEmpty())
                        row.fault = QStringLiteral("A double quote opened here is never closed.");
                    return text;
                }
                const QChar c = m_text[m_pos];
                if (c == u'"') {
                    if (m_pos + 1 < m_text.size() && m_text[m_pos + 1] == u'"') {
                        text += u'"';
                        m_pos += 2;
                        continue;
                    }
                    ++m_pos;
                    break;
                }
                if (c == u'\n'
                    || (c == u'\r' && !(m_pos + 1 < m_text.size() && m_text[m_pos + 1] == u'\n')))
                    ++m_line;
                text += c;
                ++m_pos;
            }
            if (!atLineEnd() && m_text[m_pos] != m_separator) {
                if (row.fault.isEmpty())
                    row.fault = QStringLiteral("Text follows the closing double quote.");
                skipField();
            }
            return text;
        }

        QStringView m_text;
        QChar m_separator;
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

    Header readHeader(const Row &row)
    {
        Header header;
        header.columns = row.fields.size();
        for (qsizetype i = 0; i < row.fields.size(); ++i) {
            const QString name = row.fields[i].trimmed();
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

    QString decode(QByteArrayView bytes, std::vector<ImportProblem> &problems)
    {
        constexpr QByteArrayView bom("\xEF\xBB\xBF");
        if (bytes.startsWith(bom)) {
            const QByteArrayView rest = bytes.sliced(bom.size());
            const qsizetype bad = firstNonUtf8Byte(rest);
            if (bad >= 0) {
                problems.push_back({ lineAt(rest, bad),
                    QStringLiteral("The file starts as UTF-8 but this line is not UTF-8.") });
                return {};
            }
            return QString::fromUtf8(rest);
        }
        if (firstNonUtf8Byte(bytes) < 0)
            return QString::fromUtf8(bytes);
        return fromWindows1252(bytes);
    }

} // namespace

CheckImport readCheckImport(QByteArrayView bytes)
{
    CheckImport result;
    const QString text = decode(bytes, result.problems);
    if (!result.ok())
        return result;

    // The separator is the one with which the header row names more of the columns.
    CsvReader commas(text, u',');
    CsvReader semicolons(text, u';');
    const Row byCommas = commas.next();
    const Row bySemicolons = semicolons.next();
    const bool semicolon = readHeader(bySemicolons).found() > readHeader(byCommas).found();
    CsvReader &reader = semicolon ? semicolons : commas;
    const Row &headerRow = semicolon ? bySemicolons : byCommas;
    const QString separatorName = semicolon ? QStringLiteral("semicolon") : QStringLiteral("comma");

    if (text.isEmpty()) {
        result.problems.push_back({ 0, QStringLiteral("The file is empty.") });
        return result;
    }
    if (!headerRow.fault.isEmpty()) {
        result.problems.push_back({ headerRow.line, headerRow.fault });
        return result;
    }
    const Header header = readHeader(headerRow);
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

    result.checks.reserve(std::size_t(text.count(u'\n') + text.count(u'\r')));
    std::vector<int> blankLines; // blank rows not yet followed by a check
    bool totalFits = true;
    while (!reader.atEnd()) {
        const Row row = reader.next();
        if (row.isBlank()) {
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
        if (row.fields.size() != header.columns) {
            result.problems.push_back({ row.line,
                QStringLiteral("The row has %1 columns where the header row has %2; a text with "
                               "a %3 must be in double quotes.")
                    .arg(row.fields.size())
                    .arg(header.columns)
                    .arg(separatorName) });
            continue;
        }
        const CheckRecord record;
        const QString &payTo = row.fields[header.index[Payee]];
        const QString &memo = row.fields[header.index[Memo]];
        const AmountRead amount = readAmount(row.fields[header.index[Amount]]);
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

QString describeProblem(const ImportProblem &problem)
{
    if (problem.line <= 0)
        return problem.reason;
    return QStringLiteral("Line %1: %2").arg(problem.line).arg(problem.reason);
}

} // namespace Payquill
