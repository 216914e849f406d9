// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as the register: every record up to one past the end reads as the file's bytes with
// spaces for what is missing, each field's text stores back as the same bytes, and an append
// follows the whole records, with the bytes of an unfinished one kept in their own file.
#include "data/CheckRegister.h"
#include "data/DataFiles.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <cstring>

using namespace Payquill;

namespace {

template<std::size_t Width> void expectStoresBack(const FixedText<Width> &field)
{
    FixedText<Width> copy;
    copy = field.text();
    if (copy.bytes() != field.bytes())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static QTemporaryDir folder;
    static DataFiles files(folder.path());
    const auto *bytes = reinterpret_cast<const char *>(data);
    const qint64 length = qint64(size);
    constexpr qint64 RecordLength = CheckRecord::Length;

    QFile file(files.fullPath(RegisterFileName));
    // A new file each time: truncating one in place makes ext4 flush it on close.
    file.remove();
    QFile::remove(files.fullPath(DamagedTailFileName));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes, length) != length)
        std::abort();
    file.close();

    files.OpenRandomFile(RegisterFileName, CheckRecord::Length);
    const qint32 last = qint32(length / RecordLength) + 1;
    for (qint32 n = 1; n <= last; ++n) {
        readRegisterRecord(files, files.FileNo, n, CurrentRecord);
        char expected[RecordLength];
        std::memset(expected, ' ', sizeof expected);
        const qint64 offset = (n - 1) * RecordLength;
        if (offset < length)
            std::memcpy(expected, bytes + offset, std::size_t(qMin(RecordLength, length - offset)));
        char got[RecordLength];
        CurrentRecord.toBytes(got);
        if (std::memcmp(got, expected, sizeof got) != 0)
            std::abort();
        expectStoresBack(CurrentRecord.CheckNo);
        expectStoresBack(CurrentRecord.CheckDate);
        expectStoresBack(CurrentRecord.PayTo);
        expectStoresBack(CurrentRecord.Amount);
        expectStoresBack(CurrentRecord.Memo);
        expectStoresBack(CurrentRecord.Status);
    }
    files.closeAll();

    appendRegisterRecord(files, CurrentRecord);
    const qint64 newOffset = length / RecordLength * RecordLength;
    if (files.fileLength(RegisterFileName) != newOffset + RecordLength)
        std::abort();
    if (files.readFile(DamagedTailFileName).value_or(QByteArray())
        != QByteArrayView(bytes + newOffset, length - newOffset))
        std::abort();
    files.OpenRandomFile(RegisterFileName, CheckRecord::Length);
    CheckRecord appended;
    readRegisterRecord(files, files.FileNo, qint32(newOffset / RecordLength) + 1, appended);
    files.closeAll();
    char want[RecordLength], got[RecordLength];
    CurrentRecord.toBytes(want);
    appended.toBytes(got);
    if (std::memcmp(got, want, sizeof got) != 0)
        std::abort();
    return 0;
}
