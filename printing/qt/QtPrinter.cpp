// SPDX-License-Identifier: GPL-3.0-or-later
#include "QtPrinter.h"

#include "NumberedError.h"

#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPrinterInfo>

#include <cups/cups.h>
#include <dlfcn.h>

#include <type_traits>

namespace Payquill {

namespace {

    constexpr double TwipsPerInch = 1440;

    QPageSize pageSizeFor(int paperSize)
    {
        switch (paperSize) {
        case Printer::Letter:
            return QPageSize(QPageSize::Letter);
        case Printer::Legal:
            return QPageSize(QPageSize::Legal);
        case Printer::A4:
            return QPageSize(QPageSize::A4);
        }
        throw NumberedError(
            ErrorNumber::InvalidCall, QStringLiteral("paper size %1").arg(paperSize));
    }

    QColor colorFor(qint32 rgb)
    {
        // Red in the low byte, as colour numbers are written.
        return QColor(rgb & 0xff, (rgb >> 8) & 0xff, (rgb >> 16) & 0xff);
    }

    // libcups, opened only when a document goes to the spooler: by then the print system's own
    // plug-in has loaded it, and a program that has not printed does not wait for it and the
    // many libraries it needs at every start.
    struct Cups
    {
        decltype(&cupsGetNamedDest) getNamedDest = nullptr;
        decltype(&cupsGetOption) getOption = nullptr;
        decltype(&cupsFreeDests) freeDests = nullptr;
        decltype(&cupsLastError) lastError = nullptr;
        decltype(&cupsLastErrorString) lastErrorString = nullptr;
    };

    const Cups &cups()
    {
        static const Cups library = [] {
            Cups found;
            void *handle = ::dlopen("libcups.so.2", RTLD_LAZY | RTLD_LOCAL);
            if (!handle)
                return found;
            const auto resolve = [handle](auto &function, const char *name) {
                function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(
                    ::dlsym(handle, name));
            };
            resolve(found.getNamedDest, "cupsGetNamedDest");
            resolve(found.getOption, "cupsGetOption");
            resolve(found.freeDests, "cupsFreeDests");
            resolve(found.lastError, "cupsLastError");
            resolve(found.lastErrorString, "cupsLastErrorString");
            return found;
        }();
        return library;
    }

} // namespace

namespace {

    void substituteCheckFont()
    {
        // The check font has always been asked for as "Ariel"; let that name find Arial or one
        // of its metric twins rather than whatever face the system falls back to.
        QFont::insertSubstitutions(QStringLiteral("Ariel"),
            { QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                QStringLiteral("Arimo") });
    }

} // namespace

QtPrinter::QtPrinter(QPrinter::PrinterMode mode)
    : m_mode(mode)
{
    substituteCheckFont();
}

QtPrinter::QtPrinter(QPrinter &previewDevice, Preview)
    : m_preview(&previewDevice)
    , m_printerChosen(true)
{
    substituteCheckFont();
}

QtPrinter::~QtPrinter()
{
    discardDocument();
}

QPrinter &QtPrinter::device() const
{
    if (m_preview)
        return *m_preview;
    if (!m_ownPrinter)
        m_ownPrinter = std::make_unique<QPrinter>(m_mode);
    return *m_ownPrinter;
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
    if (!m_preview)
        device().abort();
    m_painter->end();
    m_painter.reset();
    m_pendingPages = 0;
    if (device().outputFormat() == QPrinter::PdfFormat && !device().outputFileName().isEmpty())
        QFile::remove(device().outputFileName());
    currentX = 0;
    currentY = 0;
}

void QtPrinter::printToPdf(const QString &fileName)
{
    discardDocument();
    device().setOutputFormat(QPrinter::PdfFormat);
    device().setOutputFileName(fileName);
    confirmPrinter();
}

const QFontMetricsF &QtPrinter::fontMetrics()
{
    const FontSettings wanted { fontName, fontSize, fontBold, fontUnderline };
    if (m_fontSettings != wanted) {
        // A font without a family cannot go into a print preview's pages: Qt's own family
        // stands in for an empty name.
        QFont font;
        if (!fontName.isEmpty())
            font.setFamily(fontName);
        font.setPointSizeF(fontSize > 0 ? fontSize : 1);
        font.setBold(fontBold);
        font.setUnderline(fontUnderline);
        // Widths must add up the same when measured and when drawn.
        font.setHintingPreference(QFont::PreferNoHinting);
        font.setKerning(false);
        m_font = QFont(font, &device());
        m_metrics.emplace(m_font, &device());
        m_twipsToDeviceX = device().logicalDpiX() / TwipsPerInch;
        m_twipsToDeviceY = device().logicalDpiY() / TwipsPerInch;
        m_fontSettings = wanted;
        m_widths.clear();
    }
    return *m_metrics;
}

float QtPrinter::textWidth(const QString &text)
{
    const QFontMetricsF &metrics = fontMetrics();
    // A run measures the same texts over and over (the date twice a check, the payee on body and
    // stub, the lines the words wrap into), and shaping a text is most of what measuring costs.
    if (const auto known = m_widths.constFind(text); known != m_widths.cend())
        return *known;
    // Few texts come back after long, so forgetting them all now and then keeps a long run's
    // memory flat.
    if (m_widths.size() >= MaxRememberedWidths)
        m_widths.clear();
    const float width = float(metrics.horizontalAdvance(text) / m_twipsToDeviceX);
    m_widths.insert(text, width);
    return width;
}

float QtPrinter::lineHeight()
{
    const QFontMetricsF &metrics = fontMetrics();
    return float(metrics.lineSpacing() / m_twipsToDeviceY);
}

QPainter &QtPrinter::page()
{
    if (!m_painter)
        beginDocument();
    startPendingPages(0);
    return *m_painter;
}

void QtPrinter::drawText(float x, float y, const QString &text)
{
    QPainter &painter = page();
    const QFontMetricsF &metrics = fontMetrics();
    if (painter.font() != m_font)
        painter.setFont(m_font);
    const QColor color = colorFor(foreColor);
    if (painter.pen().color() != color)
        painter.setPen(color);
    // The position is the text's top; the painter wants its base line.
    painter.drawText(QPointF(x * m_twipsToDeviceX, y * m_twipsToDeviceY + metrics.ascent()), text);
}

void QtPrinter::drawLine(float x1, float y1, float x2, float y2)
{
    QPainter &painter = page();
    fontMetrics(); // the device's scale
    // Half a point wide: fine, yet seen on every printer.
    const QPen pen(colorFor(foreColor), device().logicalDpiX() / 144.0, Qt::SolidLine, Qt::FlatCap);
    if (painter.pen() != pen)
        painter.setPen(pen);
    painter.drawLine(QPointF(x1 * m_twipsToDeviceX, y1 * m_twipsToDeviceY),
        QPointF(x2 * m_twipsToDeviceX, y2 * m_twipsToDeviceY));
}

void QtPrinter::newPage()
{
    if (!m_painter)
        beginDocument();
    // The next page begins with its first output, so that endDoc right after adds no blank.
    ++m_pendingPages;
    currentX = 0;
    currentY = 0;
}

void QtPrinter::endDoc()
{
    if (!m_painter)
        return;
    startPendingPages(1);
    m_pendingPages = 0;
    const bool ended = m_painter->end();
    m_painter.reset();
    currentX = 0;
    currentY = 0;
    if (!ended || device().printerState() == QPrinter::Error)
        fail(QStringLiteral("the document could not be finished"));
    // Ending the document submitted it on this thread, and libcups keeps each thread's last answer.
    if (printsThroughSpooler() && cups().lastError && cups().lastErrorString
        && cups().lastError() > IPP_STATUS_OK_CONFLICTING)
        fail(QStringLiteral("the printer did not take the document: %1")
                 .arg(QString::fromUtf8(cups().lastErrorString())));
}

QString QtPrinter::printerName() const
{
    // A PDF file is one printer, whatever the file.
    if (device().outputFormat() == QPrinter::PdfFormat || !device().outputFileName().isEmpty())
        return PdfFilePrinterName;
    return followsSystemDefault() ? QPrinterInfo::defaultPrinterName() : device().printerName();
}

bool QtPrinter::followsSystemDefault() const
{
    return trackDefault && !m_printerChosen && !m_preview
        && device().outputFormat() == QPrinter::NativeFormat
        && !QPrinterInfo::defaultPrinterName().isEmpty();
}

void QtPrinter::beginDocument()
{
    if (followsSystemDefault()) {
        const QString systemDefault = QPrinterInfo::defaultPrinterName();
        if (systemDefault != device().printerName())
            device().setPrinterName(systemDefault);
    }
    device().setFullPage(false);
    device().setColorMode(colorMode == Monochrome ? QPrinter::GrayScale : QPrinter::Color);
    device().setPageSize(pageSizeFor(paperSize));
    device().setPageOrientation(
        orientation == Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    // Each check is a form of its own: never more than one copy.
    device().setCopyCount(1);
    m_fontSettings.reset();
    // Refusing now, before anything is drawn, spares the user a run that could not print.
    if (printsThroughSpooler())
        requireAcceptingPrinter();

    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(&device()))
        fail(QStringLiteral("the printer could not start a document"));
    m_painter = std::move(painter);
    m_pendingPages = 0;
}

bool QtPrinter::printsThroughSpooler() const
{
    // A native document with a file name goes into that file, never to the spooler; a preview
    // goes nowhere.
    return !m_preview && device().outputFormat() == QPrinter::NativeFormat
        && device().outputFileName().isEmpty();
}

void QtPrinter::requireAcceptingPrinter() const
{
    if (device().printerName().isEmpty())
        fail(QStringLiteral("no printer is chosen"));
    // Whether jobs are taken belongs to the queue, not to an instance of it ("queue/instance").
    const Cups &library = cups();
    if (!library.getNamedDest || !library.getOption || !library.freeDests
        || !library.lastErrorString)
        fail(QStringLiteral("the print system's library libcups.so.2 cannot be loaded"));
    const QByteArray queue = device().printerName().section(u'/', 0, 0).toLocal8Bit();
    cups_dest_t *dest = library.getNamedDest(CUPS_HTTP_DEFAULT, queue.constData(), nullptr);
    if (!dest) {
        fail(QStringLiteral("the printer cannot be reached: %1")
                 .arg(QString::fromUtf8(library.lastErrorString())));
    }
    const char *accepting
        = library.getOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    const bool refuses = accepting && qstrcmp(accepting, "false") == 0;
    library.freeDests(1, dest);
    if (refuses)
        fail(QStringLiteral("the printer is not accepting jobs"));
}

void QtPrinter::startPendingPages(int keep)
{
    for (; m_pendingPages > keep; --m_pendingPages) {
        if (!device().newPage())
            fail(QStringLiteral("the printer could not start a page"));
    }
}

void QtPrinter::fail(const QString &what) const
{
    const QString where = device().outputFormat() == QPrinter::PdfFormat ? device().outputFileName()
                                                                         : device().printerName();
    throw NumberedError(ErrorNumber::PrinterError, QStringLiteral("%1 (%2)").arg(what, where));
}

} // namespace Payquill
