// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as the register: it reads back as its whole records, each the file's bytes, each
// field's text storing back as the same bytes; an append follows the whole records, with the
// bytes of an unfinished one kept in their own file, and reads back as it was appended.
#include "CheckRegister.h"
#include "DataFiles.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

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

    const std::vector<CheckRecord> records = readRegisterRecords(files);
    if (qint64(records.size()) != length / RecordLength)
        std::abort();
    for (size_t i = 0; i < records.size(); ++i) {
        const CheckRecord &record = records[i];
        char got[RecordLength];
        record.toBytes(got);
        if (std::memcmp(got, bytes + qint64(i) * RecordLength, sizeof got) != 0)
            std::abort();
        expectStoresBack(record.checkNo);
        expectStoresBack(record.checkDate);
        expectStoresBack(record.payTo);
        expectStoresBack(record.amount);
        expectStoresBack(record.memo);
        expectStoresBack(record.status);
    }
    if (readRegisterRecords(files, 1).size() != qMin<size_t>(1, records.size()))
        std::abort();

    // A check of the bytes of the unfinished record at the end, padded with spaces.
    const qint64 newOffset = length / RecordLength * RecordLength;
    char tail[RecordLength];
    std::memset(tail, ' ', sizeof tail);
    if (length > newOffset)
        std::memcpy(tail, bytes + newOffset, std::size_t(length - newOffset));
    CheckRecord check;
    check.fromBytes(tail);
    appendRegisterRecord(files, check);
    if (files.fileLength(RegisterFileName) != newOffset + RecordLength)
        std::abort();
    if (files.readFile(DamagedTailFileName).value_or(QByteArray())
        != QByteArrayView(bytes + newOffset, length - newOffset))
        std::abort();
    const std::vector<CheckRecord> after = readRegisterRecords(files);
    if (qint64(after.size()) != newOffset / RecordLength + 1)
        std::abort();
    char want[RecordLength], got[RecordLength];
    check.toBytes(want);
    after.back().toBytes(got);
    if (std::memcmp(got, want, sizeof got) != 0)
        std::abort();
    return 0;
}
