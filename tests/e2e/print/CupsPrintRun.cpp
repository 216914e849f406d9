// SPDX-License-Identifier: GPL-3.0-or-later
// Prints three checks through a CUPS queue, as a user who picked that queue in the print dialog
// would, then waits for the queue's output file and checks every text is where the layout puts
// it relative to that printer's printable area:
//   cups_print_run print <queue> <output file> <3-On-A-Page|Wallet> <left> <top> [<command>]
// with the printable area's corner, in inches, as the queue's printer description gives it. A
// command runs once the run has printed, before the document is awaited (the test resumes a
// stopped queue with it).
// Or checks that a queue refusing jobs makes a failed run that says why:
//   cups_print_run refused <queue> <command that makes the queue refuse jobs>
#include "CheckRegister.h"
#include "CheckStyle.h"
#include "DataFiles.h"
#include "MessageBox.h"
#include "NumberedError.h"
#include "PdfLayout.h"
#include "PrintDialog.h"
#include "PrintRun.h"
#include "QtPrinter.h"
#include "Regional.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <cmath>
#include <cstdio>
#include <optional>

using namespace Payquill;

namespace {

// The checkbook the runs print with, in the style named.
Checkbook checkbookFor(const QString &style)
{
    return Checkbook::fromSettings({ QStringLiteral("First Federal"), QStringLiteral("0042-77"),
                                       QStringLiteral("101"), QStringLiteral("3"), style })
        .value();
}

// The queue the user would have confirmed; no dialog is shown.
class QueueChoice final : public PrintDialog
{
public:
    QueueChoice(QtPrinter &printer, QString queue)
        : m_printer(printer)
        , m_queue(std::move(queue))
    { }
    void showPrinter() override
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
        titles.append(title);
        return MsgAnswer::No;
    }
    QStringList titles;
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

bool run(const QString &command)
{
    const int status
        = QProcess::execute(QStringLiteral("/bin/sh"), { QStringLiteral("-c"), command });
    if (status != 0)
        std::fprintf(stderr, "%s: exit status %d\n", qPrintable(command), status);
    return status == 0;
}

void enterChecks(DataFiles &files)
{
    for (const Entered &e : Checks) {
        CheckRecord r;
        r.payTo = QString::fromUtf8(e.payee);
        r.amount = QString::fromUtf8(e.amount);
        r.memo = QString::fromUtf8(e.memo);
        r.status = QStringLiteral("Printed");
        appendRegisterRecord(files, r);
    }
}

// The error a QtPrinter raises on a queue, named after the step that raised it.
struct Raised
{
    QString step;
    std::optional<NumberedError> error;
};

// A print error that names the queue and says why.
bool isPrintError(const Raised &raised, const QString &queue, const QString &why)
{
    if (!raised.error) {
        std::fprintf(stderr, "%s raised no error\n", qPrintable(raised.step));
        return false;
    }
    const NumberedError &e = *raised.error;
    std::printf("%s raised: %s\n", qPrintable(raised.step), qPrintable(e.text()));
    if (e.number() != ErrorNumber::PrinterError || !e.text().contains(queue)
        || !e.text().contains(why)) {
        std::fprintf(stderr, "not a print error naming %s and saying \"%s\"\n", qPrintable(queue),
            qPrintable(why));
        return false;
    }
    return true;
}

template<typename Step> Raised raisedBy(const char *name, Step step)
{
    Raised raised { QString::fromUtf8(name), std::nullopt };
    try {
        step();
    } catch (const NumberedError &e) {
        raised.error = e;
    }
    return raised;
}

// The queue starts refusing jobs while a document is open: the document it then refuses fails
// when it ends. Then a whole run on the refusing queue fails, and a printer asked to draw on it
// refuses before drawing.
int refused(const QString &queue, const QString &refuse)
{
    int problems = 0;
    {
        QtPrinter printer;
        QueueChoice(printer, queue).showPrinter();
        printer.print(QStringLiteral("Alpha Plumbing"));
        if (!run(refuse))
            return 1;
        if (!isPrintError(raisedBy("ending the document", [&] { printer.endDoc(); }), queue,
                QStringLiteral("did not take the document")))
            ++problems;
    }

    QTemporaryDir folder;
    DataFiles files(folder.path());
    enterChecks(files);
    QtPrinter printer;
    QueueChoice dialog(printer, queue);
    ReportingMessageBox messageBox;
    FixedRegional regional(QDate(2027, 3, 14));
    PrintContext context { printer, dialog, messageBox, files, regional,
        checkbookFor(QStringLiteral("Deluxe 3-On-A-Page")) };
    if (printChecks(context, 3).outcome != PrintOutcome::Failed) {
        std::fprintf(stderr, "the run on a refusing queue did not fail\n");
        ++problems;
    }
    if (!messageBox.titles.contains(QStringLiteral("Print Error"))) {
        std::fprintf(stderr, "the failed run reported no print error\n");
        ++problems;
    }

    QtPrinter refusing;
    QueueChoice(refusing, queue).showPrinter();
    if (!isPrintError(
            raisedBy("the first text", [&] { refusing.print(QStringLiteral("Alpha Plumbing")); }),
            queue, QStringLiteral("not accepting jobs")))
        ++problems;
    return problems ? 1 : 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args[1] == QLatin1String("refused"))
        return refused(args[2], args[3]);
    if ((args.size() != 7 && args.size() != 8) || args[1] != QLatin1String("print")) {
        std::fprintf(stderr,
            "usage: %s print <queue> <output file> <3-On-A-Page|Wallet> <left> <top> [<command>]\n"
            "       %s refused <queue> <command>\n",
            argv[0], argv[0]);
        return 2;
    }
    const QString queue = args[2];
    const QString output = args[3];
    const CheckStyle style
        = args[4] == QLatin1String("Wallet") ? CheckStyle::Wallet : CheckStyle::ThreeOnAPage;
    const QPointF describedCorner(args[5].toDouble(), args[6].toDouble());
    const QString afterPrinting = args.value(7);

    QTemporaryDir folder;
    DataFiles files(folder.path());
    enterChecks(files);

    QtPrinter printer;
    QueueChoice dialog(printer, queue);
    ReportingMessageBox messageBox;
    FixedRegional regional(QDate(2027, 3, 14));
    PrintContext context { printer, dialog, messageBox, files, regional,
        checkbookFor(checkStyleName(style)) };
    if (printChecks(context, 3).outcome != PrintOutcome::Printed) {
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

    if (!afterPrinting.isEmpty() && !run(afterPrinting))
        return 1;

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
        const PrintedTexts texts { QStringLiteral("3/14/2027"), QString::fromUtf8(e.payee),
            QString::fromUtf8(e.printedAmount), QString::fromUtf8(e.memo),
            QStringLiteral("0042-77") };
        const std::vector<Placement> expected = checkPlacements(style, slot, texts, lineSpacing);
        const WordsBox box = wordsBox(style, slot);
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
