// SPDX-License-Identifier: GPL-3.0-or-later
// Ends a print run as the program does, so that a test can kill it at any system call:
//   print_run_probe finish <folder>   records that the register's first four checks printed and
//                                     finishes the run, as the check entry screen does;
//   print_run_probe recover <folder>  finishes what a stopped run left, as the next start does.
#include "data/DataFiles.h"
#include "data/PrintRunRecord.h"

#include <QString>

#include <cstdio>
#include <cstring>

using namespace Payquill;

int main(int argc, char **argv)
{
    if (argc != 3)
        return 2;
    DataFiles files(QString::fromLocal8Bit(argv[2]));
    try {
        if (std::strcmp(argv[1], "finish") == 0) {
            const CheckbookSettings after { QStringLiteral("First Federal"),
                QStringLiteral("12345678"), QStringLiteral("105"), QStringLiteral("2"),
                CheckStyle::ThreeOnAPage };
            recordPrintedRun(files, 4, after);
        }
        finishPrintedRun(files);
    } catch (const NumberedError &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
