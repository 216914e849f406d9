// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a file of checks to import: either every row comes back as a check that keeps
// the rules of a typed one, with their total, or problems in the order of the file and no
// check; and checks read are read the same again from a file written back from them.
#include "CheckImport.h"
#include "CheckRecord.h"
#include "Currency.h"
#include "TypedAmount.h"
#include "Windows1252.h"

#include <cstdint>
#include <cstdlib>

using namespace Payquill;

namespace {

void expect(bool holds)
{
    if (!holds)
        std::abort();
}

bool fits(const QString &text, qsizetype width)
{
    return !text.isEmpty() && isStorableText(text) && toWindows1252(text).size() <= width;
}

QByteArray quoted(const QString &text)
{
    QString q = text;
    q.replace(u'"', QStringLiteral("\"\""));
    return '"' + q.toUtf8() + '"';
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const CheckImport read = readCheckImport(bytes);
    const qsizetype lines = bytes.count('\n') + bytes.count('\r') + 1;

    expect(read.ok() == !read.checks.empty());
    int last = 0;
    for (const ImportProblem &problem : read.problems) {
        expect(problem.line >= 0 && problem.line <= lines && !problem.reason.isEmpty());
        if (problem.line > 0) {
            expect(problem.line >= last);
            last = problem.line;
        }
    }
    if (!read.ok()) {
        expect(read.totalCents == 0);
        return 0;
    }

    const CheckRecord record;
    qint64 total = 0;
    QByteArray again = "Payee,Amount,Memo\r\n";
    for (const ImportedCheck &check : read.checks) {
        expect(fits(check.payTo, record.payTo.width));
        expect(fits(check.memo, record.memo.width));
        expect(check.amount.size() <= record.amount.width && isWritableAmount(check.amount));
        expect(check.cents > 0 && check.cents * 100 == Currency::fromText(check.amount).raw());
        total += check.cents;
        again
            += quoted(check.payTo) + ',' + quoted(check.amount) + ',' + quoted(check.memo) + "\r\n";
    }
    expect(total == read.totalCents);
    const CheckImport reread = readCheckImport(again);
    expect(reread.ok() && reread.checks == read.checks);
    return 0;
}
