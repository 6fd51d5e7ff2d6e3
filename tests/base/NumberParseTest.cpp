// Strict parsing of the numbers programs take on their command lines.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "base/NumberParse.h"

namespace tolvane {
namespace {

TEST(NumberParse, AWholeNumberMustFillTheTokenAndLieInRange) {
    struct Row {
        const char* token;
        std::optional<int64_t> expected;
    };
    // The limits passed below are -7 and 2147483647, both inclusive: those two tokens parse, while
    // "-8" and "2147483648" lie one past and give an empty optional. The twenty-digit token
    // doesn't fit in 64 bits, so it must come back empty rather than wrapped or clamped.
    const Row rows[] = {
        {"0", 0},
        {"1000", 1000},
        {"-7", -7},
        {"2147483647", 2147483647},
        {"", {}},
        {"1x", {}},
        {"x1", {}},
        {" 5", {}},
        {"5 ", {}},
        {"+5", {}},
        {"0x10", {}},
        {"1e3", {}},
        {"2147483648", {}},
        {"-8", {}},
        {"99999999999999999999", {}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(parseWholeNumber(row.token, -7, 2147483647), row.expected) << '"' << row.token << '"';
    }
}

TEST(NumberParse, ADecimalMustBeFiniteFillTheTokenAndLieInRange) {
    EXPECT_EQ(parseDecimalNumber("2.5", 0, 10), 2.5);
    EXPECT_EQ(parseDecimalNumber("1e1", 0, 10), 10.0);
    // "2.5s" starts with an in-range number, so only its trailing letter rules it out.
    for (const char* bad : {"", "nan", "inf", "-inf", "1e308x", "11", "-0.5", "2.5s", "+1"}) {
        EXPECT_FALSE(parseDecimalNumber(bad, 0, 10).has_value()) << '"' << bad << '"';
    }
}

}  // namespace
}  // namespace tolvane
