// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a file of checks must cost the same per row for a long file as for a short one.
// Reads and checks a file of 1,000 rows and one of 10,000 side by side, in alternating order,
// each sample reading as many rows: the long file once, the short one ten times in a row. On a
// shared machine a sample that lasts longer is more often set aside for other programs, so
// samples of unequal length would measure the machine, not the reader. Each sample is timed on
// the clock and by the processor time this thread spent, which other programs disturb less.
// Prints the medians per row and, last, the ratio of their processor times:
//   import_cost_ratio <time per row of 10,000 rows / time per row of 1,000 rows>
// Options: --small N (1000), --large N (10000), --rounds N (30).
#include "BenchSupport.h"
#include "CheckImport.h"

#include <QByteArray>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <vector>

using namespace Payquill;
using namespace Payquill::Bench;

namespace {

using Clock = std::chrono::steady_clock;

// Rows as a spreadsheet saves them: some quoted, thousands separators, a column not imported.
QByteArray checksFile(int rows)
{
    QByteArray file = "Date,Payee,Amount,Memo\r\n";
    for (int n = 1; n <= rows; ++n) {
        file += "2026-05-01,";
        file += n % 3 == 0 ? "\"Smith, John " + QByteArray::number(n) + "\""
                           : "Acme Supply " + QByteArray::number(n);
        file += n % 2 == 0 ? ",\"$1," + QByteArray::number(100 + n % 900) + ".50\""
                           : "," + QByteArray::number(n % 5000 + 1) + ".25";
        file += ",Invoice " + QByteArray::number(4000 + n) + "\r\n";
    }
    return file;
}

// A thread's processor time, in seconds.
double processorSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

struct PerRow
{
    double clock = 0;
    double processor = 0;
};

// Seconds per row to read and check the whole file, reads times in a row.
PerRow timeRead(const QByteArray &file, int rows, int reads)
{
    const auto start = Clock::now();
    const double processorStart = processorSeconds();
    for (int r = 0; r < reads; ++r) {
        const CheckImport read = readCheckImport(file);
        if (!read.ok() || int(read.checks.size()) != rows) {
            std::fprintf(stderr, "the file of %d rows did not read whole\n", rows);
            std::exit(1);
        }
    }
    const double processor = processorSeconds() - processorStart;
    const double clock = std::chrono::duration<double>(Clock::now() - start).count();
    return { clock / (double(rows) * reads), processor / (double(rows) * reads) };
}

} // namespace

int main(int argc, char **argv)
{
    const int small = std::max(1, intOption(argc, argv, "--small", 1000));
    const int large = std::max(small, intOption(argc, argv, "--large", 10000));
    const int rounds = std::max(1, intOption(argc, argv, "--rounds", 30));
    const QByteArray smallFile = checksFile(small);
    const QByteArray largeFile = checksFile(large);

    const int smallReads = std::max(1, large / small);

    std::vector<double> clockSmall, clockLarge, processorSmall, processorLarge;
    const auto sample = [&](bool isLarge) {
        const PerRow perRow
            = isLarge ? timeRead(largeFile, large, 1) : timeRead(smallFile, small, smallReads);
        (isLarge ? clockLarge : clockSmall).push_back(perRow.clock);
        (isLarge ? processorLarge : processorSmall).push_back(perRow.processor);
    };
    for (int round = 0; round < rounds; ++round) {
        sample(round % 2 != 0);
        sample(round % 2 == 0);
    }
    const double smallCost = median(processorSmall);
    const double largeCost = median(processorLarge);
    std::printf("import %d rows, %d times a sample: %.3f us per row on the clock, %.3f us of "
                "processor time (medians of %d)\n",
        small, smallReads, median(clockSmall) * 1e6, smallCost * 1e6, rounds);
    std::printf("import %d rows, once a sample: %.3f us per row on the clock, %.3f us of "
                "processor time (medians of %d)\n",
        large, median(clockLarge) * 1e6, largeCost * 1e6, rounds);
    std::printf("import_clock_ratio %.3f\n", median(clockLarge) / median(clockSmall));
    std::printf("import_cost_ratio %.3f\n", largeCost / smallCost);
    return 0;
}
