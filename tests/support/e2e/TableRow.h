#ifndef TESTS_SUPPORT_E2E_TABLEROW_H
#define TESTS_SUPPORT_E2E_TABLEROW_H

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace e2e {

// The first member of a row of a parameterised test's table: its name, a
// C identifier. A row type derives from it (`struct Case : e2e::NamedRow
// { ... }`, written `{"name", ...}`), so that GoogleTest prints the row as
// its name, and RowName names the test after it.
struct NamedRow {
    std::string name;
};

inline std::ostream& operator<<(std::ostream& out, const NamedRow& row)
{
    return out << row.name;
}

// The name generator for INSTANTIATE_TEST_SUITE_P: each test instance is
// named after its row.
struct RowName {
    template <typename Row>
    std::string operator()(const testing::TestParamInfo<Row>& info) const
    {
        return info.param.name;
    }
};

} // namespace e2e

#endif
