// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a file of checks must cost the same per row for a long file as for a short one.
// Reads and checks a file of 1,000 rows and one of 10,000 side by side, in alternating order,
// and prints the ratio of their medians per row last:
//   import_cost_ratio <time per row of 10,000 rows / time per row of 1,000 rows>
// Options: --small N (1000), --large N (10000), --rounds N (30).
#include "BenchSupport.h"
#include "CheckImport.h"

#include <QByteArray>

#include <algorithm>
#include <chrono>
#include <cstdio>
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

// Seconds per row to read and check the whole file.
double timeRead(const QByteArray &file, int rows)
{
    const auto start = Clock::now();
    const CheckImport read = readCheckImport(file);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (!read.ok() || int(read.checks.size()) != rows) {
        std::fprintf(stderr, "the file of %d rows did not read whole\n", rows);
        std::exit(1);
    }
    return seconds / rows;
}

} // namespace

int main(int argc, char **argv)
{
    const int small = std::max(1, intOption(argc, argv, "--small", 1000));
    const int large = std::max(small, intOption(argc, argv, "--large", 10000));
    const int rounds = std::max(1, intOption(argc, argv, "--rounds", 30));
    const QByteArray smallFile = checksFile(small);
    const QByteArray largeFile = checksFile(large);

    std::vector<double> perRowSmall, perRowLarge;
    for (int round = 0; round < rounds; ++round) {
        if (round % 2 == 0) {
            perRowSmall.push_back(timeRead(smallFile, small));
            perRowLarge.push_back(timeRead(largeFile, large));
        } else {
            perRowLarge.push_back(timeRead(largeFile, large));
            perRowSmall.push_back(timeRead(smallFile, small));
        }
    }
    const double smallCost = median(perRowSmall);
    const double largeCost = median(perRowLarge);
    std::printf("import %d rows: %.3f us per row (median of %d)\n", small, smallCost * 1e6, rounds);
    std::printf("import %d rows: %.3f us per row (median of %d)\n", large, largeCost * 1e6, rounds);
    std::printf("import_cost_ratio %.3f\n", largeCost / smallCost);
    return 0;
}
