// SPDX-License-Identifier: GPL-3.0-or-later
// Appending a check must cost the same in a long register as in a short one. Grows a register to
// 32,000 records by appends, then times batches of appends near 10 records and near 32,000 side
// by side, in alternating order, and prints the ratio of their medians last:
//   append_cost_ratio <time per append near 32,000 / time per append near 10>
// Options: --records N (32000), --rounds N (300), --dir PATH (the folder of this program, which
// is in the build tree).
#include "BenchSupport.h"
#include "CheckRegister.h"
#include "DataFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using namespace Payquill;
using namespace Payquill::Bench;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int Batch = 10;

CheckRecord sampleCheck(int n)
{
    CheckRecord record;
    record.checkNo = QString::number(n);
    record.checkDate = QStringLiteral("12/17/2026");
    record.payTo = QStringLiteral("Acme Office Supply");
    record.amount = QStringLiteral("1234.56");
    record.memo = QStringLiteral("Invoice 4411");
    record.status = QStringLiteral("Printed");
    return record;
}

// Seconds per append over one batch of appends.
double timeBatch(DataFiles &files, int firstCheck)
{
    const CheckRecord check = sampleCheck(firstCheck);
    const auto start = Clock::now();
    for (int i = 0; i < Batch; ++i)
        appendRegisterRecord(files, check);
    return std::chrono::duration<double>(Clock::now() - start).count() / Batch;
}

void cutTo(DataFiles &files, qint64 records)
{
    QFile::resize(files.fullPath(RegisterFileName), records * CheckRecord::Length);
}

} // namespace

int main(int argc, char **argv)
{
    int records = 32000;
    int rounds = 300;
    QString parent = QFileInfo(QFile::decodeName(argv[0])).absolutePath();
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--records") == 0)
            records = std::max(4 * Batch, std::atoi(argv[i + 1]));
        else if (std::strcmp(argv[i], "--rounds") == 0)
            rounds = std::max(1, std::atoi(argv[i + 1]));
        else if (std::strcmp(argv[i], "--dir") == 0)
            parent = QString::fromLocal8Bit(argv[i + 1]);
    }
    QTemporaryDir shortFolder(parent + QStringLiteral("/register-bench-XXXXXX"));
    QTemporaryDir longFolder(parent + QStringLiteral("/register-bench-XXXXXX"));
    if (!shortFolder.isValid() || !longFolder.isValid()) {
        std::fprintf(stderr, "cannot make a folder in %s\n", qPrintable(parent));
        return 1;
    }
    DataFiles shortRegister(shortFolder.path());
    DataFiles longRegister(longFolder.path());

    // Growing the register append by append; the cost of each stretch shows any trend.
    const int stretch = records / 8;
    auto start = Clock::now();
    for (int n = 1; n <= records; ++n) {
        appendRegisterRecord(longRegister, sampleCheck(n));
        if (n % stretch == 0) {
            const auto now = Clock::now();
            std::printf("grow %6d records: %7.2f us per append\n", n,
                std::chrono::duration<double, std::micro>(now - start).count() / stretch);
            start = now;
        }
    }
    for (int n = 1; n <= Batch / 2; ++n)
        appendRegisterRecord(shortRegister, sampleCheck(n));

    // Side by side: each round puts both registers back and times one batch on each, the order
    // alternating so that neither profits from going second.
    std::vector<double> nearShort, nearLong;
    for (int round = 0; round < rounds; ++round) {
        cutTo(shortRegister, Batch / 2);
        cutTo(longRegister, records - Batch);
        if (round % 2 == 0) {
            nearShort.push_back(timeBatch(shortRegister, round));
            nearLong.push_back(timeBatch(longRegister, round));
        } else {
            nearLong.push_back(timeBatch(longRegister, round));
            nearShort.push_back(timeBatch(shortRegister, round));
        }
    }
    if (longRegister.fileLength(RegisterFileName) != qint64(records) * CheckRecord::Length) {
        std::fprintf(stderr, "the long register did not end at %d records\n", records);
        return 1;
    }
    const double shortCost = median(nearShort);
    const double longCost = median(nearLong);
    std::printf("append near %d records: %.2f us (median of %d batches of %d)\n", Batch,
        shortCost * 1e6, rounds, Batch);
    std::printf("append near %d records: %.2f us (median of %d batches of %d)\n", records,
        longCost * 1e6, rounds, Batch);
    std::printf("append_cost_ratio %.3f\n", longCost / shortCost);
    return 0;
}
