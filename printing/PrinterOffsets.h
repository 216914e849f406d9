// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DataFileNames.h"

#include <QByteArray>
#include <QMap>
#include <QString>

#include <optional>

namespace Payquill {

class DataFiles;
class Printer;

// How far a printer's print must move to land on the forms, in whole hundredths of an inch, to
// the right and down; negative moves left and up. Whole hundredths, so that a value saved is the
// value read back and the value printed with.
struct PrintOffset
{
    int right = 0;
    int down = 0;
    friend bool operator==(const PrintOffset &, const PrintOffset &) = default;
};
inline constexpr int MostOffset = 100; // one inch either way

// Moves everything the printer draws from now on by the offset.
void applyOffset(Printer &printer, PrintOffset offset);

// The offsets of the printers the user has aligned, by printer name (PdfFilePrinterName for a
// PDF file). Kept beside the checkbook in a file of their own (PrinterOffsetsFileName), one line
// a printer in UTF-8: the offsets right and down in inches with two decimals, then the printer's
// name, separated by tabs ("+0.10\t-0.05\tOffice_Laser\n"). A printer without a line prints
// without offsets.

class PrinterOffsets
{
public:
    // Offsets 0 for a printer without offsets of its own.
    PrintOffset of(const QString &printer) const;
    // Throws NumberedError InvalidCall for an empty name, one holding a control character, or
    // an offset past MostOffset.
    void set(const QString &printer, PrintOffset offset);
    const QMap<QString, PrintOffset> &all() const { return m_offsets; }

    QByteArray toBytes() const;
    // Nothing when the bytes are not lines as toBytes writes them: damaged. Sets the number of
    // the first damaged line.
    static std::optional<PrinterOffsets> fromBytes(
        QByteArrayView bytes, int *damagedLine = nullptr);

private:
    QMap<QString, PrintOffset> m_offsets; // only printers with an offset other than 0
};

struct LoadedOffsets
{
    PrinterOffsets offsets;
    QString problem; // empty, or what to tell the user, naming the file
};

// A missing file is no offsets. A file that is damaged or cannot be read gives no offsets and a
// message naming the file, so every printer prints as if never aligned; nothing else is lost.
LoadedOffsets readPrinterOffsets(const DataFiles &files);
// Replaces the file, whole and owner-only, or throws NumberedError naming it and leaves it as it
// was.
void writePrinterOffsets(const DataFiles &files, const PrinterOffsets &offsets);

} // namespace Payquill
