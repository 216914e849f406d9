// SPDX-License-Identifier: GPL-3.0-or-later
// The Check History must open as fast on a long journal as on a short one: the table reads the
// rows it shows, and the count and total of the whole journal come from its running sums.
// Opens the screen on a journal of 100,000 checks and on one of 1,000, side by side in
// alternating rounds, until its first rows are drawn; then times searches typed into the long
// one (in capitals, one plain and one with a letter beyond ASCII), and exports it as CSV.
// Prints the times and the time per row; the last line is
//   history_open_ratio <median opening time, long journal / median opening time, short journal>
// which should stay near 1.
// Options: --checks N (100000), --small-checks N (1000), --rounds N (5).
#include "Application.h"
#include "BenchSupport.h"
#include "CheckJournal.h"
#include "CheckStyle.h"
#include "DataFiles.h"
#include "FileChooser.h"
#include "MessageBox.h"
#include "NullDesktop.h"
#include "PrintDialog.h"
#include "Printer.h"
#include "Regional.h"
#include "Screen.h"
#include "ScreenNames.h"
#include "SettingsFile.h"
#include "TextPrompt.h"
#include "UrlOpener.h"
#include "Wiring.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

using namespace Payquill;
using namespace Payquill::Bench;

namespace {

using Clock = std::chrono::steady_clock;

class NoMessages final : public MessageBoxService
{
public:
    MsgAnswer show(const QString &text, MsgButtons, const QString &, MsgIcon) override
    {
        std::fprintf(stderr, "unexpected message box: %s\n", qPrintable(text));
        std::exit(1);
    }
};

// A journal of n checks in runs of a thousand, as a long life of printing would leave it.
void fillJournal(const DataFiles &files, int n)
{
    static const char *const payees[]
        = { "Acme Office Supply", "City Water Department", "Northside Hardware", "Dr. Zoë Marsh" };
    static const char *const amounts[] = { "1234.56", "87.10", "987654.32", "15" };
    CheckJournal journal(files);
    const QDate first(2000, 1, 1);
    for (int start = 0; start < n; start += 1000) {
        JournalRun run { QStringLiteral("run-%1").arg(start),
            QDateTime(first.addDays(start / 1000), QTime(9, 30)),
            checkStyleName(CheckStyle::ThreeOnAPage), QStringLiteral("Office Printer"), {} };
        for (int i = start; i < std::min(n, start + 1000); ++i) {
            CheckRecord r;
            r.checkNo = QString::number(1000 + i % 30000);
            r.checkDate = QStringLiteral("1/1/2000");
            r.payTo = QString::fromUtf8(payees[i % 4]);
            r.amount = QString::fromLatin1(amounts[i % 4]);
            r.memo = QStringLiteral("Invoice %1").arg(4400 + i);
            run.checks.push_back(r);
        }
        journal.recordRun(run);
    }
}

// The program on a data folder, with every desktop service stubbed.
struct Program
{
    explicit Program(const QString &folder)
        : app(folder, false, messages, [] {})
        , files(folder)
    { }
    NoMessages messages;
    Application app;
    FixedRegional regional { QDate(2027, 3, 14) };
    DataFiles files;
    NoBrowser browser;
    NoPrinter printer;
    NoPrintDialog printDialog;
    NoPrinters printers;
    NoFileChooser fileChooser;
    NoPrompt prompt;
    NoRunQuestion runQuestion;
    Wiring wiring { app, files,
        Desktop {
            regional, browser, printer, printDialog, printers, fileChooser, prompt, runQuestion } };
};

struct Opened
{
    double seconds;
    int rowsShown;
};

// From the screen's loading until its first rows are drawn; then it is closed again.
Opened timeOpening(const QString &folder)
{
    Program program(folder);
    const auto start = Clock::now();
    Screen &history = program.app.screen(ScreenName::History);
    history.showScreen();
    const QPixmap drawn = history.grab();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const auto *table = history.findChild<QTableView *>(QStringLiteral("grdChecks"));
    int shown = 0;
    for (int row = 0; row < table->model()->rowCount(); ++row)
        shown += table->rowViewportPosition(row) < table->viewport()->height() ? 1 : 0;
    if (drawn.isNull() || shown == 0) {
        std::fprintf(stderr, "the history showed no rows\n");
        std::exit(1);
    }
    history.unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return { seconds, shown };
}

struct Searched
{
    double seconds;
    QString totals;
};

// A search typed into the open screen, until the checks found are shown and counted. The time
// of each search is the median of the rounds; the search is cleared between them.
std::vector<Searched> timeSearches(const QString &folder, const QStringList &searches, int rounds)
{
    Program program(folder);
    Screen &history = program.app.screen(ScreenName::History);
    history.showScreen();
    auto *search = history.findChild<QLineEdit *>(QStringLiteral("txtSearch"));
    const auto *totals = history.findChild<QLabel *>(QStringLiteral("lblTotals"));
    std::vector<Searched> found;
    for (const QString &text : searches) {
        std::vector<double> times;
        for (int r = 0; r < rounds; ++r) {
            search->clear();
            const auto start = Clock::now();
            search->setText(text);
            times.push_back(std::chrono::duration<double>(Clock::now() - start).count());
        }
        found.push_back({ median(times), totals->text() });
        search->clear();
    }
    history.unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return found;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform cannot raise windows and says so on every showScreen().
    static const QtMessageHandler previous = qInstallMessageHandler(nullptr);
    qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext &context, const QString &text) {
            if (!text.contains(QLatin1String("does not support raise()")))
                previous(type, context, text);
        });
    QApplication qapp(argc, argv);
    const int checks = std::max(1, intOption(argc, argv, "--checks", 100000));
    const int smallChecks = std::max(1, intOption(argc, argv, "--small-checks", 1000));
    const int rounds = std::max(1, intOption(argc, argv, "--rounds", 5));

    QTemporaryDir longFolder;
    QTemporaryDir shortFolder;
    const auto fillStart = Clock::now();
    fillJournal(DataFiles(longFolder.path()), checks);
    fillJournal(DataFiles(shortFolder.path()), smallChecks);
    const double fillSeconds = std::chrono::duration<double>(Clock::now() - fillStart).count();

    timeOpening(shortFolder.path()); // warm the fonts and the driver
    std::vector<double> longTimes, shortTimes;
    int rowsShown = 0;
    for (int r = 0; r < rounds; ++r) {
        // Alternate which goes first, so neither always runs on a warmer machine.
        if (r % 2 == 0) {
            shortTimes.push_back(timeOpening(shortFolder.path()).seconds);
            const Opened opened = timeOpening(longFolder.path());
            longTimes.push_back(opened.seconds);
            rowsShown = opened.rowsShown;
        } else {
            const Opened opened = timeOpening(longFolder.path());
            longTimes.push_back(opened.seconds);
            rowsShown = opened.rowsShown;
            shortTimes.push_back(timeOpening(shortFolder.path()).seconds);
        }
    }

    const QStringList searches { QStringLiteral("MARSH"), QStringLiteral("ZOË") };
    const std::vector<Searched> searched = timeSearches(longFolder.path(), searches, rounds);

    const QString csv = longFolder.filePath(QStringLiteral("history.csv"));
    std::vector<double> exportTimes;
    qint64 exported = 0;
    for (int r = 0; r < rounds; ++r) {
        const auto start = Clock::now();
        exported = exportJournal(DataFiles(longFolder.path()), csv);
        exportTimes.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    if (exported != checks) {
        std::fprintf(
            stderr, "exported %lld checks of %d\n", static_cast<long long>(exported), checks);
        return 1;
    }

    const double longOpen = median(longTimes);
    const double shortOpen = median(shortTimes);
    const double exportSeconds = median(exportTimes);
    std::printf("journals of %d and %d checks (made in %.1f s), median of %d rounds\n", checks,
        smallChecks, fillSeconds, rounds);
    std::printf("history_open_seconds_%d %.4f\n", smallChecks, shortOpen);
    std::printf("history_open_seconds_%d %.4f\n", checks, longOpen);
    std::printf("history_open_rows_shown %d\n", rowsShown);
    std::printf("history_open_us_per_shown_row %.1f\n", longOpen * 1e6 / rowsShown);
    for (size_t i = 0; i < searched.size(); ++i)
        std::printf("history_search_seconds_%d %.4f (\"%s\": %s)\n", checks, searched[i].seconds,
            qPrintable(searches[int(i)]), qPrintable(searched[i].totals));
    std::printf("export_seconds_%d %.4f\n", checks, exportSeconds);
    std::printf("export_us_per_row %.2f\n", exportSeconds * 1e6 / checks);
    std::printf("history_open_ratio %.3f\n", longOpen / shortOpen);
    return 0;
}
