// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "NumberedError.h"

#include <gtest/gtest.h>

#include <optional>

namespace Payquill {

// The number of the error a call raises, or nothing when it raises none.
inline std::optional<ErrorNumber> errorOrNothing(auto &&call)
{
    try {
        call();
    } catch (const NumberedError &e) {
        return e.number();
    }
    return std::nullopt;
}

// The number of the error a call raises; a call that raises none fails the test.
inline ErrorNumber errorOf(auto &&call)
{
    try {
        call();
    } catch (const NumberedError &e) {
        return e.number();
    }
    ADD_FAILURE() << "no error raised";
    return ErrorNumber::InvalidCall;
}

} // namespace Payquill
