// SPDX-License-Identifier: GPL-3.0-or-later
// A print run must cost little more than drawing its texts. Prints a register of 3,000 checks
// into a PDF file through the whole run (dialog, setup, the register's checks read, layout,
// amount in words, QtPrinter), and, side by side in alternating rounds, a bare loop that draws
// the same texts at the same places with QPainter into the same kind of PDF: the floor. Then
// reports the peak memory of runs of a short and of a 32,767-check register, each in a fresh
// process: the run holds its checks at once, so it may grow by about the register's size (at
// most 3.8 MB), and by nothing more. The last line is
//   print_overhead_ratio <median run time / median floor time>
// Options: --checks N (3000), --rounds N (5), --memory-checks N (32767), --small-checks N (1000).
#include "BenchSupport.h"
#include "CheckRegister.h"
#include "DataFiles.h"
#include "MessageBox.h"
#include "NumberedError.h"
#include "PrintDialog.h"
#include "PrintRun.h"
#include "Printer.h"
#include "QtPrinter.h"
#include "Regional.h"

#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

using namespace Payquill;
using namespace Payquill::Bench;

namespace {

using Clock = std::chrono::steady_clock;
// The wallet form draws the most.
const Checkbook Book = Checkbook::fromSettings(
    { QStringLiteral("First Federal"), QStringLiteral("0042-77"), QStringLiteral("1000"),
        QStringLiteral("3"), QStringLiteral("Deluxe Wallet-Size") })
                           .value();

class Confirm final : public PrintDialog
{
public:
    void showPrinter() override { }
};

class NoMessages final : public MessageBoxService
{
public:
    MsgAnswer show(const QString &text, MsgButtons, const QString &, MsgIcon) override
    {
        std::fprintf(stderr, "unexpected message box: %s\n", qPrintable(text));
        std::exit(1);
    }
};

// Writes a register of n checks in pieces, so that making it costs no memory either.
void writeRegister(DataFiles &files, int n)
{
    static const char *const payees[] = { "Acme Office Supply", "City Water Department",
        "Northside Hardware", "Dr. Elena Marsh" };
    static const char *const amounts[] = { "1234.56", "87.10", "987654.32", "15" };
    QFile file(files.fullPath(RegisterFileName));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "cannot write the register\n");
        std::exit(1);
    }
    QByteArray chunk;
    for (int i = 0; i < n; ++i) {
        CheckRecord r;
        r.checkNo = QString::number(1000 + i);
        r.checkDate = QStringLiteral("12/17/2026");
        r.payTo = QString::fromLatin1(payees[i % 4]);
        r.amount = QString::fromLatin1(amounts[i % 4]);
        r.memo = QStringLiteral("Invoice %1").arg(4400 + i);
        r.status = QStringLiteral("Printed");
        char bytes[CheckRecord::Length];
        r.toBytes(bytes);
        chunk.append(bytes, CheckRecord::Length);
        if (chunk.size() > 1 << 16 || i == n - 1) {
            file.write(chunk);
            chunk.clear();
        }
    }
}

// Runs the whole print path into a PDF file.
double timePrintRun(DataFiles &files, const QString &pdf, int checks)
{
    QtPrinter printer;
    printer.printToPdf(pdf);
    Confirm dialog;
    NoMessages messages;
    const FixedRegional regional(QDate(2027, 3, 14));
    PrintContext context { printer, dialog, messages, files, regional, Book };
    const auto start = Clock::now();
    const PrintOutcome outcome = printChecks(context, qint16(checks)).outcome;
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (outcome != PrintOutcome::Printed) {
        std::fprintf(stderr, "the print run did not print\n");
        std::exit(1);
    }
    return seconds;
}

// What the floor draws: each text at its top-left point in twips, page by page.
struct Placed
{
    float x;
    float y;
    QString text;
};
using Pages = std::vector<std::vector<Placed>>;

// A printer that keeps what the run would draw, measuring with the same font on the same kind
// of device as the QtPrinter, so the floor draws the very same texts at the very same places.
class Capture final : public Printer
{
public:
    explicit Capture(QPrinter &device)
        : m_device(device)
    { }
    Pages pages { {} };
    const QFont &font() { return metrics(), m_font; }

    QString printerName() const override { return m_device.printerName(); }
    float textWidth(const QString &text) override
    {
        return float(metrics().horizontalAdvance(text) * 1440 / m_device.logicalDpiX());
    }
    void newPage() override
    {
        pages.emplace_back();
        currentX = currentY = 0;
    }
    void endDoc() override { }

protected:
    void drawText(float x, float y, const QString &text) override
    {
        pages.back().push_back({ x, y, text });
    }
    void drawLine(float, float, float, float) override { }
    float lineHeight() override
    {
        return float(metrics().lineSpacing() * 1440 / m_device.logicalDpiY());
    }

private:
    const QFontMetricsF &metrics()
    {
        if (!m_metrics) {
            QFont font(fontName);
            font.setPointSizeF(fontSize);
            font.setHintingPreference(QFont::PreferNoHinting);
            font.setKerning(false);
            m_font = QFont(font, &m_device);
            m_metrics.emplace(m_font, &m_device);
        }
        return *m_metrics;
    }
    QPrinter &m_device;
    QFont m_font;
    std::optional<QFontMetricsF> m_metrics;
};

// The bare loop: the captured texts drawn with a QPainter into a PDF file.
double timeFloor(const Pages &pages, const QFont &captured, const QString &pdf)
{
    const auto start = Clock::now();
    QPrinter device(QPrinter::HighResolution);
    device.setOutputFormat(QPrinter::PdfFormat);
    device.setOutputFileName(pdf);
    device.setPageSize(QPageSize(QPageSize::Letter));
    QPainter painter(&device);
    const QFont font(captured, &device);
    painter.setFont(font);
    const double sx = device.logicalDpiX() / 1440.0;
    const double sy = device.logicalDpiY() / 1440.0;
    const double ascent = QFontMetricsF(font, &device).ascent();
    for (size_t p = 0; p < pages.size(); ++p) {
        if (p > 0)
            device.newPage();
        for (const Placed &t : pages[p])
            painter.drawText(QPointF(t.x * sx, t.y * sy + ascent), t.text);
    }
    painter.end();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The high-water mark of this process's resident memory. Unlike getrusage's, it starts afresh
// with the program, not with the parent it was forked from.
long peakKib()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    // Files under /proc have no size, so read them whole rather than up to an end.
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// The peak memory of a fresh process that prints a register of n checks.
long peakOfRunInChild(const QString &self, int n)
{
    QProcess child;
    child.start(self, { QStringLiteral("--peak-of"), QString::number(n) });
    if (!child.waitForFinished(-1) || child.exitCode() != 0) {
        std::fprintf(
            stderr, "the %d-check run failed: %s\n", n, child.readAllStandardError().constData());
        std::exit(1);
    }
    return child.readAllStandardOutput().trimmed().toLong();
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir folder;
    DataFiles files(folder.path());
    const QString pdf = folder.filePath(QStringLiteral("checks.pdf"));

    if (const int n = intOption(argc, argv, "--peak-of", 0); n > 0) {
        writeRegister(files, n);
        timePrintRun(files, pdf, n);
        std::printf("%ld\n", peakKib());
        return 0;
    }

    const int checks = std::clamp(intOption(argc, argv, "--checks", 3000), 1, 32767);
    const int rounds = std::max(1, intOption(argc, argv, "--rounds", 5));
    const int memoryChecks = std::clamp(intOption(argc, argv, "--memory-checks", 32767), 1, 32767);
    const int smallChecks = std::clamp(intOption(argc, argv, "--small-checks", 1000), 1, 32767);

    writeRegister(files, checks);
    // What the run draws, captured once through the same layout.
    QPrinter device(QPrinter::HighResolution);
    device.setOutputFormat(QPrinter::PdfFormat);
    Capture capture(device);
    {
        Confirm dialog;
        NoMessages messages;
        const FixedRegional regional(QDate(2027, 3, 14));
        PrintContext context { capture, dialog, messages, files, regional, Book };
        printChecks(context, qint16(checks));
    }
    size_t texts = 0;
    for (const auto &page : capture.pages)
        texts += page.size();

    std::vector<double> floorTimes, runTimes;
    timeFloor(capture.pages, capture.font(), pdf); // warm the font caches
    for (int r = 0; r < rounds; ++r) {
        // Alternate which goes first, so neither always runs on a warmer machine.
        if (r % 2 == 0) {
            floorTimes.push_back(timeFloor(capture.pages, capture.font(), pdf));
            runTimes.push_back(timePrintRun(files, pdf, checks));
        } else {
            runTimes.push_back(timePrintRun(files, pdf, checks));
            floorTimes.push_back(timeFloor(capture.pages, capture.font(), pdf));
        }
    }
    const double floorSeconds = median(floorTimes);
    const double runSeconds = median(runTimes);

    const QString self = QCoreApplication::applicationFilePath();
    const long smallPeak = peakOfRunInChild(self, smallChecks);
    const long largePeak = peakOfRunInChild(self, memoryChecks);

    std::printf("checks %d, %zu texts on %zu pages, median of %d rounds\n", checks, texts,
        capture.pages.size(), rounds);
    std::printf("floor_seconds %.4f\n", floorSeconds);
    std::printf("print_run_seconds %.4f\n", runSeconds);
    std::printf("peak_rss_kib_%d_checks %ld\n", smallChecks, smallPeak);
    std::printf("peak_rss_kib_%d_checks %ld\n", memoryChecks, largePeak);
    std::printf("peak_rss_growth_kib %ld\n", largePeak - smallPeak);
    std::printf("print_overhead_ratio %.3f\n", runSeconds / floorSeconds);
    return 0;
}
