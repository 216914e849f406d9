// SPDX-License-Identifier: GPL-3.0-or-later
// Prints three checks through a CUPS queue, as a user who picked that queue in the print dialog
// would, then waits for the queue's output file and checks every text is where the layout puts
// it relative to that printer's printable area.
//   cups_print_run <queue> <output file> <3-On-A-Page|Wallet> <left> <top>
// with the printable area's corner, in inches, as the queue's printer description gives it.
#include "PdfLayout.h"
#include "core/MessageBox.h"
#include "core/Regional.h"
#include "data/CheckRegister.h"
#include "data/DataFiles.h"
#include "printing/PrintDialog.h"
#include "printing/PrintRun.h"
#include "printing/qt/QtPrinter.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QThread>

#include <cmath>
#include <cstdio>

namespace {

// The queue the user would have confirmed; no dialog is shown.
class QueueChoice final : public PrintDialog
{
public:
    QueueChoice(QtPrinter &printer, QString queue)
        : m_printer(printer)
        , m_queue(std::move(queue))
    { }
    void ShowPrinter() override
    {
        m_printer.device().setPrinterName(m_queue);
        m_printer.confirmPrinter();
    }

private:
    QtPrinter &m_printer;
    QString m_queue;
};

class ReportingMessageBox final : public MessageBoxService
{
public:
    MsgAnswer show(const QString &text, MsgButtons, const QString &title, MsgIcon) override
    {
        std::fprintf(stderr, "message box \"%s\": %s\n", qPrintable(title), qPrintable(text));
        return MsgAnswer::No;
    }
};

struct Entered
{
    const char *payee;
    const char *amount;
    const char *printedAmount;
    const char *memo;
};

const Entered Checks[] = {
    { "Alpha Plumbing", "1234.56", "$1,234.56", "Pipes and valves" },
    { "Bravo Bakery", "987654.32", "$987,654.32", "Bread for May" },
    { "Charlie Fuel", "19.99", "$19.99", "Heating oil" },
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 6) {
        std::fprintf(
            stderr, "usage: %s <queue> <output file> <3-On-A-Page|Wallet> <left> <top>\n", argv[0]);
        return 2;
    }
    const QString queue = QString::fromLocal8Bit(argv[1]);
    const QString output = QString::fromLocal8Bit(argv[2]);
    const bool threeOnAPage = QByteArray(argv[3]) != "Wallet";
    const QPointF describedCorner(QByteArray(argv[4]).toDouble(), QByteArray(argv[5]).toDouble());

    QTemporaryDir folder;
    DataFiles files(folder.path());
    for (const Entered &e : Checks) {
        CheckRecord r;
        r.PayTo = QString::fromUtf8(e.payee);
        r.Amount = QString::fromUtf8(e.amount);
        r.Memo = QString::fromUtf8(e.memo);
        r.Status = QStringLiteral("Printed");
        AppendRegisterRecord(files, r);
    }

    QtPrinter printer;
    QueueChoice dialog(printer, queue);
    ReportingMessageBox messageBox;
    FixedRegional regional(QDate(2027, 3, 14));
    const QString style = threeOnAPage ? QStringLiteral("Deluxe 3-On-A-Page")
                                       : QStringLiteral("Deluxe Wallet-Size");
    PrintContext context { printer, dialog, messageBox, files, regional, style,
        QStringLiteral("0042-77"), QStringLiteral("3") };
    if (PrintChecks(context, 3).outcome != PrintOutcome::Printed) {
        std::fprintf(stderr, "the run did not print\n");
        return 1;
    }
    const QRectF printable = printer.device().pageLayout().paintRect(QPageLayout::Inch);
    const double lineSpacing = printer.lineSpacing() / 1440;
    std::printf("printed on %s; printable area from %.3f in, %.3f in\n", qPrintable(queue),
        printable.left(), printable.top());
    if (std::abs(printable.left() - describedCorner.x()) > 0.001
        || std::abs(printable.top() - describedCorner.y()) > 0.001) {
        std::fprintf(stderr, "the printer describes its printable area from %.3f in, %.3f in\n",
            describedCorner.x(), describedCorner.y());
        return 1;
    }

    // The spooler writes the file when the job has passed its filters.
    PdfPages pdf;
    QElapsedTimer waited;
    waited.start();
    do {
        QThread::msleep(200);
        pdf = readPdf(output);
    } while ((!pdf.error.isEmpty() || pdf.pages.empty()) && waited.elapsed() < 60000);
    if (!pdf.error.isEmpty() || pdf.pages.empty()) {
        std::fprintf(stderr, "no document from the queue: %s\n", qPrintable(pdf.error));
        return 1;
    }
    if (pdf.pages.size() != 1) {
        std::fprintf(stderr, "%zu pages instead of one\n", pdf.pages.size());
        return 1;
    }

    int problems = 0;
    for (int slot = 1; slot <= 3; ++slot) {
        const Entered &e = Checks[slot - 1];
        const CheckTexts texts { QStringLiteral("3/14/2027"), QString::fromUtf8(e.payee),
            QString::fromUtf8(e.printedAmount), QString::fromUtf8(e.memo),
            QStringLiteral("0042-77") };
        const std::vector<Placement> expected
            = checkPlacements(threeOnAPage, slot, texts, lineSpacing);
        const WordsBox box = wordsBox(threeOnAPage, slot);
        for (const std::string &problem :
            misplaced(pdf.pages[0], expected, printable.left(), printable.top(), 0.02)) {
            std::fprintf(stderr, "slot %d: %s\n", slot, problem.c_str());
            ++problems;
        }
        if (wordsLines(pdf.pages[0], box, printable.left(), printable.top(), lineSpacing, 0.02)
                .empty()) {
            std::fprintf(stderr, "slot %d: the amount in words is not in its box\n", slot);
            ++problems;
        }
    }
    if (problems)
        return 1;
    std::printf("every text is where the layout puts it\n");
    return 0;
}
