// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cctype>
#include <ostream>
#include <string>

// The rows of a test table show by their names: in failure messages and listings (PrintTo),
// and as the row's part of the test's name (RowName, for INSTANTIATE_TEST_SUITE_P). They are
// in the unnamed namespace at the top, the one where the test files declare their rows: that is
// where GoogleTest's printer looks for a row's PrintTo.
namespace {

template<typename Row>
requires requires(const Row &row)
{
    row.name;
}
void PrintTo(const Row &row, std::ostream *out)
{
    *out << row.name;
}

// A test name holds letters, digits and underscores only; anything else becomes "_".
struct RowName
{
    template<class Info> std::string operator()(const Info &info) const
    {
        std::string name = info.param.name;
        for (char &c : name)
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    }
};

} // namespace
