#include "menu/shortfall_dialog.hpp"

#include <gtest/gtest.h>

namespace swish {
namespace {

using shortfall::Balance;

TEST(ShortfallText, SaysTheMissingAmountGroupedWithItsUnitInTheRightNumber) {
    const struct {
        Balance balance;
        int missing;
        const char* text;
    } cases[] = {
        {Balance::Coins, 1, "You need 1 more coin"},
        {Balance::Coins, 18700, "You need 18,700 more coins"},
        {Balance::Gems, 1, "You need 1 more gem"},
        {Balance::Gems, 1000, "You need 1,000 more gems"},
        {Balance::Cards, 2, "You need 2 more cards"},
    };
    for (const auto& c : cases) EXPECT_EQ(shortfall::neededText(c.balance, c.missing), c.text);
}

} // namespace
} // namespace swish
