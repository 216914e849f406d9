// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrinterOffsets.h"

#include "DataFiles.h"
#include "NumberedError.h"
#include "Printer.h"

#include <QStringDecoder>

#include <cstdlib>

namespace Payquill {

namespace {

    // A hundredth of an inch is 1440 / 100 = 14.4 twips, so an offset of 10 hundredths moves the
    // print by 144 twips, a tenth of an inch.
    constexpr float TwipsPerHundredth = 14.4f;
    // Far more than any number of printers needs; a larger file is not one this program wrote.
    constexpr qint64 MostBytes = 1 << 20;

    // A name is refused when it is empty or holds any control character. A tab or line end inside
    // a name would break the tab-separated, one-line-a-printer format that toBytes writes and
    // fromBytes reads.
    bool validName(const QString &name)
    {
        if (name.isEmpty())
            return false;
        for (const QChar c : name) {
            if (c.category() == QChar::Other_Control)
                return false;
        }
        return true;
    }

    // The sign is always written, then whole inches and exactly two decimals: -5 gives "-0.05",
    // 100 gives "+1.00" and 0 gives "+0.00". Since set keeps values within MostOffset, whole / 100
    // is 0 or 1, the single digit hundredths expects.
    QByteArray inches(int hundredths)
    {
        const int whole = std::abs(hundredths);
        return (hundredths < 0 ? "-" : "+") + QByteArray::number(whole / 100) + '.'
            + QByteArray::number(whole % 100).rightJustified(2, '0');
    }

    // "+0.10", "-1.00" or "0.05": a sign if any, one digit, two decimals, at most one inch.
    std::optional<int> hundredths(QByteArrayView text)
    {
        // A leading sign is taken off before the shape check, so "-1.00" is checked as "1.00" and
        // comes back as -100.
        int sign = 1;
        if (!text.isEmpty() && (text.front() == '+' || text.front() == '-')) {
            sign = text.front() == '-' ? -1 : 1;
            text = text.sliced(1);
        }
        const auto digit = [](char c) { return c >= '0' && c <= '9'; };
        if (text.size() != 4 || !digit(text[0]) || text[1] != '.' || !digit(text[2])
            || !digit(text[3]))
            return std::nullopt;
        // For "0.05" this is 0*100 + 0*10 + 5 = 5, and for "1.00" it is 100.
        const int value = (text[0] - '0') * 100 + (text[2] - '0') * 10 + (text[3] - '0');
        // A value past one inch marks the line as damaged rather than being clamped, which matches
        // what set refuses.
        if (value > MostOffset)
            return std::nullopt;
        return sign * value;
    }

    std::optional<QString> utf8(QByteArrayView bytes)
    {
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString text = decoder(bytes);
        // Invalid UTF-8 gives no name, so the line counts as damaged instead of being read with
        // replacement characters.
        if (decoder.hasError())
            return std::nullopt;
        return text;
    }

} // namespace

void applyOffset(Printer &printer, PrintOffset offset)
{
    // For example, right 10 and down -5 give offsetX 144 and offsetY -72 twips.
    printer.offsetX = float(offset.right) * TwipsPerHundredth;
    printer.offsetY = float(offset.down) * TwipsPerHundredth;
}

PrintOffset PrinterOffsets::of(const QString &printer) const
{
    // A printer with no entry gets a default PrintOffset, which is 0, 0.
    return m_offsets.value(printer);
}

void PrinterOffsets::set(const QString &printer, PrintOffset offset)
{
    if (!validName(printer))
        throw NumberedError(ErrorNumber::InvalidCall, QStringLiteral("printer name"));
    if (std::abs(offset.right) > MostOffset || std::abs(offset.down) > MostOffset)
        throw NumberedError(ErrorNumber::InvalidCall, QStringLiteral("offset of ") + printer);
    // An offset of 0, 0 removes the entry instead of storing it. m_offsets therefore holds only
    // nonzero offsets, and toBytes writes no line for such a printer.
    if (offset == PrintOffset {})
        m_offsets.remove(printer);
    else
        m_offsets.insert(printer, offset);
}

QByteArray PrinterOffsets::toBytes() const
{
    QByteArray bytes;
    // QMap iterates in key order, so printers are written sorted by name and the same offsets
    // always give the same bytes.
    for (auto it = m_offsets.cbegin(); it != m_offsets.cend(); ++it)
        bytes += inches(it->right) + '\t' + inches(it->down) + '\t' + it.key().toUtf8() + '\n';
    return bytes;
}

std::optional<PrinterOffsets> PrinterOffsets::fromBytes(QByteArrayView bytes, int *damagedLine)
{
    PrinterOffsets read;
    int number = 0;
    // Records the number of the line being read, counted from 1, before giving up on the whole
    // file.
    const auto damaged = [&] {
        if (damagedLine)
            *damagedLine = number;
        return std::nullopt;
    };
    while (!bytes.isEmpty()) {
        ++number;
        const QByteArrayView line = takeLine(bytes);
        const qsizetype tab1 = line.indexOf('\t');
        // tab2 is searched in the part after the first tab, so it counts from tab1 + 1. For
        // "+0.10\t-0.05\tOffice", tab1 = 5 and tab2 = 5: down is the 5 bytes from 6, and the name
        // starts at 12.
        const qsizetype tab2 = tab1 < 0 ? -1 : line.sliced(tab1 + 1).indexOf('\t');
        if (tab2 < 0)
            return damaged();
        const auto right = hundredths(line.first(tab1));
        const auto down = hundredths(line.sliced(tab1 + 1, tab2));
        const auto name = utf8(line.sliced(tab1 + 1 + tab2 + 1));
        // A name given twice marks the file as damaged rather than letting one line win over the
        // other.
        if (!right || !down || !name || !validName(*name) || read.m_offsets.contains(*name))
            return damaged();
        // Every value here has already passed the checks set makes, so set does not throw.
        read.set(*name, { *right, *down });
    }
    return read;
}

LoadedOffsets readPrinterOffsets(const DataFiles &files)
{
    const QString path = files.fullPath(PrinterOffsetsFileName);
    const QString afterwards = QStringLiteral(
        "\r\nEvery printer prints without offsets until they are set again under Alignment.");
    try {
        // The size is checked before the read, so an oversized file is never loaded into memory.
        if (files.fileLength(PrinterOffsetsFileName) > MostBytes)
            return { {},
                QStringLiteral("The printer offsets in %1 are damaged: the file is far "
                               "too long.")
                        .arg(path)
                    + afterwards };
        const std::optional<QByteArray> bytes = files.readFile(PrinterOffsetsFileName);
        // No bytes is taken as no file: no offsets and no problem to report.
        if (!bytes)
            return {};
        int line = 0;
        if (std::optional<PrinterOffsets> read = PrinterOffsets::fromBytes(*bytes, &line))
            return { std::move(*read), {} };
        return { {},
            QStringLiteral("The printer offsets in %1 are damaged at line %2.").arg(path).arg(line)
                + afterwards };
    } catch (const NumberedError &e) {
        // A read failure, like damage, falls back to empty offsets, and the user is told why.
        return { {},
            QStringLiteral("The printer offsets in %1 cannot be read: %2").arg(path, e.text())
                + afterwards };
    }
}

void writePrinterOffsets(const DataFiles &files, const PrinterOffsets &offsets)
{
    // The whole set is written anew each time; no single printer's line is edited in place.
    files.replaceFile(PrinterOffsetsFileName, offsets.toBytes());
}

} // namespace Payquill
