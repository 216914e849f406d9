// SPDX-License-Identifier: GPL-3.0-or-later
#include "QtPrinter.h"

#include "core/NumberedError.h"

#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPrinterInfo>

#include <cups/cups.h>

namespace Payquill {

namespace {

    constexpr double TwipsPerInch = 1440;

    QPageSize pageSizeFor(int PaperSize)
    {
        switch (PaperSize) {
        case Printer::Letter:
            return QPageSize(QPageSize::Letter);
        case Printer::Legal:
            return QPageSize(QPageSize::Legal);
        case Printer::A4:
            return QPageSize(QPageSize::A4);
        }
        throw NumberedError(
            ErrorNumber::InvalidCall, QStringLiteral("paper size %1").arg(PaperSize));
    }

    QColor colorFor(qint32 rgb)
    {
        // Red in the low byte, as colour numbers are written.
        return QColor(rgb & 0xff, (rgb >> 8) & 0xff, (rgb >> 16) & 0xff);
    }

} // namespace

QtPrinter::QtPrinter(QPrinter::PrinterMode mode)
    : m_printer(mode)
{
    // The check font has always been asked for as "Ariel"; let that name find Arial or one of
    // its metric twins rather than whatever face the system falls back to.
    QFont::insertSubstitutions(QStringLiteral("Ariel"),
        { QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("Arimo") });
}

QtPrinter::~QtPrinter()
{
    discardDocument();
}

void QtPrinter::confirmPrinter()
{
    // A new choice of printer starts a new run: what a failed run left open must not print
    // under or over the new checks.
    discardDocument();
    m_printerChosen = true;
    m_fontSettings.reset(); // another printer may have another resolution
}

void QtPrinter::discardDocument()
{
    if (!m_painter)
        return;
    m_printer.abort();
    m_painter->end();
    m_painter.reset();
    m_pendingPages = 0;
    if (m_printer.outputFormat() == QPrinter::PdfFormat && !m_printer.outputFileName().isEmpty())
        QFile::remove(m_printer.outputFileName());
    CurrentX = 0;
    CurrentY = 0;
}

void QtPrinter::printToPdf(const QString &fileName)
{
    discardDocument();
    m_printer.setOutputFormat(QPrinter::PdfFormat);
    m_printer.setOutputFileName(fileName);
    confirmPrinter();
}

const QFontMetricsF &QtPrinter::fontMetrics()
{
    const FontSettings wanted { FontName, FontSize, FontBold, FontUnderline };
    if (m_fontSettings != wanted) {
        QFont font(FontName);
        font.setPointSizeF(FontSize > 0 ? FontSize : 1);
        font.setBold(FontBold);
        font.setUnderline(FontUnderline);
        // Widths must add up the same when measured and when drawn.
        font.setHintingPreference(QFont::PreferNoHinting);
        font.setKerning(false);
        m_font = QFont(font, &m_printer);
        m_metrics.emplace(m_font, &m_printer);
        m_twipsToDeviceX = m_printer.logicalDpiX() / TwipsPerInch;
        m_twipsToDeviceY = m_printer.logicalDpiY() / TwipsPerInch;
        m_fontSettings = wanted;
    }
    return *m_metrics;
}

float QtPrinter::TextWidth(const QString &text)
{
    const QFontMetricsF &metrics = fontMetrics();
    return float(metrics.horizontalAdvance(text) / m_twipsToDeviceX);
}

float QtPrinter::lineHeight()
{
    const QFontMetricsF &metrics = fontMetrics();
    return float(metrics.lineSpacing() / m_twipsToDeviceY);
}

void QtPrinter::drawText(float x, float y, const QString &text)
{
    if (!m_painter)
        beginDocument();
    startPendingPages(0);
    const QFontMetricsF &metrics = fontMetrics();
    if (m_painter->font() != m_font)
        m_painter->setFont(m_font);
    const QColor color = colorFor(ForeColor);
    if (m_painter->pen().color() != color)
        m_painter->setPen(color);
    // The position is the text's top; the painter wants its base line.
    m_painter->drawText(
        QPointF(x * m_twipsToDeviceX, y * m_twipsToDeviceY + metrics.ascent()), text);
}

void QtPrinter::NewPage()
{
    if (!m_painter)
        beginDocument();
    // The next page begins with its first output, so that EndDoc right after adds no blank.
    ++m_pendingPages;
    CurrentX = 0;
    CurrentY = 0;
}

void QtPrinter::EndDoc()
{
    if (!m_painter)
        return;
    startPendingPages(1);
    m_pendingPages = 0;
    const bool ended = m_painter->end();
    m_painter.reset();
    CurrentX = 0;
    CurrentY = 0;
    if (!ended || m_printer.printerState() == QPrinter::Error)
        fail(QStringLiteral("the document could not be finished"));
    // Ending the document submitted it on this thread, and libcups keeps each thread's last answer.
    if (printsThroughSpooler() && cupsLastError() > IPP_STATUS_OK_CONFLICTING)
        fail(QStringLiteral("the printer did not take the document: %1")
                 .arg(QString::fromUtf8(cupsLastErrorString())));
}

QString QtPrinter::printerName() const
{
    if (m_printer.outputFormat() == QPrinter::PdfFormat || !m_printer.outputFileName().isEmpty())
        return m_printer.outputFileName();
    return followsSystemDefault() ? QPrinterInfo::defaultPrinterName() : m_printer.printerName();
}

bool QtPrinter::followsSystemDefault() const
{
    return TrackDefault && !m_printerChosen && m_printer.outputFormat() == QPrinter::NativeFormat
        && !QPrinterInfo::defaultPrinterName().isEmpty();
}

void QtPrinter::beginDocument()
{
    if (followsSystemDefault()) {
        const QString systemDefault = QPrinterInfo::defaultPrinterName();
        if (systemDefault != m_printer.printerName())
            m_printer.setPrinterName(systemDefault);
    }
    m_printer.setFullPage(false);
    m_printer.setColorMode(ColorMode == Monochrome ? QPrinter::GrayScale : QPrinter::Color);
    m_printer.setPageSize(pageSizeFor(PaperSize));
    m_printer.setPageOrientation(
        Orientation == Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    // Each check is a form of its own: never more than one copy.
    m_printer.setCopyCount(1);
    m_fontSettings.reset();
    // Refusing now, before anything is drawn, spares the user a run that could not print.
    if (printsThroughSpooler())
        requireAcceptingPrinter();

    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(&m_printer))
        fail(QStringLiteral("the printer could not start a document"));
    m_painter = std::move(painter);
    m_pendingPages = 0;
}

bool QtPrinter::printsThroughSpooler() const
{
    // A native document with a file name goes into that file, never to the spooler.
    return m_printer.outputFormat() == QPrinter::NativeFormat
        && m_printer.outputFileName().isEmpty();
}

void QtPrinter::requireAcceptingPrinter() const
{
    if (m_printer.printerName().isEmpty())
        fail(QStringLiteral("no printer is chosen"));
    // Whether jobs are taken belongs to the queue, not to an instance of it ("queue/instance").
    const QByteArray queue = m_printer.printerName().section(u'/', 0, 0).toLocal8Bit();
    cups_dest_t *dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.constData(), nullptr);
    if (!dest) {
        fail(QStringLiteral("the printer cannot be reached: %1")
                 .arg(QString::fromUtf8(cupsLastErrorString())));
    }
    const char *accepting
        = cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    const bool refuses = accepting && qstrcmp(accepting, "false") == 0;
    cupsFreeDests(1, dest);
    if (refuses)
        fail(QStringLiteral("the printer is not accepting jobs"));
}

void QtPrinter::startPendingPages(int keep)
{
    for (; m_pendingPages > keep; --m_pendingPages) {
        if (!m_printer.newPage())
            fail(QStringLiteral("the printer could not start a page"));
    }
}

void QtPrinter::fail(const QString &what) const
{
    const QString where = m_printer.outputFormat() == QPrinter::PdfFormat
        ? m_printer.outputFileName()
        : m_printer.printerName();
    throw NumberedError(ErrorNumber::PrinterError, QStringLiteral("%1 (%2)").arg(what, where));
}

} // namespace Payquill
