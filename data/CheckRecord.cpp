// SPDX-License-Identifier: GPL-3.0-or-later
#include "CheckRecord.h"

#include <cstring>

namespace Payquill {

namespace {

    template<std::size_t Width> char *put(char *to, const FixedText<Width> &field)
    {
        std::memcpy(to, field.bytes().data(), Width);
        return to + Width;
    }

    template<std::size_t Width> const char *get(const char *from, FixedText<Width> &field)
    {
        std::memcpy(field.bytes().data(), from, Width);
        return from + Width;
    }

} // namespace

static_assert(sizeof(CheckRecord) == CheckRecord::Length, "the record is its six fields alone");

void CheckRecord::toBytes(char *record) const
{
    record = put(record, CheckNo);
    record = put(record, CheckDate);
    record = put(record, PayTo);
    record = put(record, Amount);
    record = put(record, Memo);
    put(record, Status);
}

void CheckRecord::fromBytes(const char *record)
{
    record = get(record, CheckNo);
    record = get(record, CheckDate);
    record = get(record, PayTo);
    record = get(record, Amount);
    record = get(record, Memo);
    get(record, Status);
}

} // namespace Payquill
