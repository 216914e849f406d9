// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Printer.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPrinter>

#include <memory>
#include <optional>

class QPainter;

namespace Payquill {

// The printer surface on a QPrinter. The painter's origin is the printable area's top-left
// corner, as a QPrinter not in full-page mode gives it, and lines are one line spacing of the
// current font apart. A document begins with its first output and takes the page settings then.
// A print spooler that does not take the job makes a print error: at the first output when the
// queue is not accepting jobs, else when the document ends.
class QtPrinter final : public Printer
{
public:
    explicit QtPrinter(QPrinter::PrinterMode mode = QPrinter::HighResolution);
    // Draws on a print preview's printer, which shows the pages and never prints them: nothing
    // goes to a spooler or a file, and the preview's printer stays the one it is.
    struct Preview
    {
    };
    QtPrinter(QPrinter &previewDevice, Preview);
    ~QtPrinter() override;
    QtPrinter(const QtPrinter &) = delete;
    QtPrinter &operator=(const QtPrinter &) = delete;

    // The QPrinter the print dialog sets up, so that a run prints where the user confirmed. It
    // is made when first needed: making one asks the print system for its printers, which a
    // program that has not printed yet need not wait for.
    QPrinter &device() const;
    // The printer now set on device() is the user's choice: documents go there, not to the
    // system default. A document left open is discarded: this is a new run.
    void confirmPrinter();
    // Documents go to this PDF file instead of a printer.
    void printToPdf(const QString &fileName);
    // Drops a document left open (after a failed run whose sheet needed no ejecting), so a later
    // run starts on a fresh page instead of printing over it. A PDF file is removed; a job that
    // the printer cannot take back (Qt's CUPS printers cannot) goes out as it is. Also done
    // when the printer goes away.
    void discardDocument();
    // The distance from one line's top to the next one's, in twips, in the current font.
    float lineSpacing() { return lineHeight(); }

    // The queue the next document goes to, or PdfFilePrinterName for a PDF file.
    QString printerName() const override;
    float textWidth(const QString &text) override;
    void newPage() override;
    void endDoc() override;

protected:
    void drawText(float x, float y, const QString &text) override;
    void drawLine(float x1, float y1, float x2, float y2) override;
    float lineHeight() override;

private:
    struct FontSettings
    {
        QString name;
        float size;
        bool bold;
        bool underline;
        friend bool operator==(const FontSettings &, const FontSettings &) = default;
    };
    const QFontMetricsF &fontMetrics();
    void beginDocument();
    // The painter of the open document, on the page now being drawn, beginning either.
    QPainter &page();
    // A document begun now goes to the system's default printer, not to one the user chose.
    bool followsSystemDefault() const;
    // Qt hands a printer's finished document to CUPS and never looks at the answer, so a queue
    // that refuses jobs would look like a printed run; these ask CUPS themselves.
    bool printsThroughSpooler() const;
    void requireAcceptingPrinter() const;
    void startPendingPages(int keep);
    [[noreturn]] void fail(const QString &what) const;

    QPrinter::PrinterMode m_mode = QPrinter::HighResolution;
    QPrinter *m_preview = nullptr; // a print preview's printer, drawn on instead of our own
    mutable std::unique_ptr<QPrinter> m_ownPrinter; // made when first needed
    std::unique_ptr<QPainter> m_painter; // while a document is open
    int m_pendingPages = 0; // pages ended by newPage whose successor has not begun
    bool m_printerChosen = false;

    // The resolved font and its metrics, kept while the font settings stay the same.
    std::optional<FontSettings> m_fontSettings;
    QFont m_font;
    std::optional<QFontMetricsF> m_metrics;
    double m_twipsToDeviceX = 1;
    double m_twipsToDeviceY = 1;
    // The widths measured in that font, in twips.
    static constexpr qsizetype MaxRememberedWidths = 1024;
    QHash<QString, float> m_widths;
};

} // namespace Payquill
