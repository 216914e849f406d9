// SPDX-License-Identifier: GPL-3.0-or-later
#include "CheckRecord.h"

#include <cstring>

namespace Payquill {

namespace {

    // Copies all Width bytes as they lie, pad spaces included, and gives back the place just past
    // them, so the six fields chain one after another.
    template<std::size_t Width> char *put(char *to, const FixedText<Width> &field)
    {
        std::memcpy(to, field.bytes().data(), Width);
        return to + Width;
    }

    // Overwrites the whole field, pad included, with no trimming or conversion.
    template<std::size_t Width> const char *get(const char *from, FixedText<Width> &field)
    {
        std::memcpy(field.bytes().data(), from, Width);
        return from + Width;
    }

} // namespace

// The six widths add up to 115 (20+10+25+15+35+10).
static_assert(sizeof(CheckRecord) == CheckRecord::Length, "the record is its six fields alone");

// The fields go in this order with no separators; fromBytes reads them in the same order, and
// record needs room for Length bytes.
void CheckRecord::toBytes(char *record) const
{
    record = put(record, checkNo);
    record = put(record, checkDate);
    record = put(record, payTo);
    record = put(record, amount);
    record = put(record, memo);
    put(record, status);
}

void CheckRecord::fromBytes(const char *record)
{
    record = get(record, checkNo);
    record = get(record, checkDate);
    record = get(record, payTo);
    record = get(record, amount);
    record = get(record, memo);
    get(record, status);
}

} // namespace Payquill
