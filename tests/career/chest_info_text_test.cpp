#include "menu/chest_info_view.hpp"

#include <gtest/gtest.h>

namespace swish::test {
namespace {

// The odds are shown exactly as far as two decimals reach, never rounded to a whole percent.
TEST(ChestInfoText, ChancesAndRangesReadAsThePlayerExpects) {
    const struct {
        double chance;
        const char* shown;
    } chances[] = {{1.0, "100%"}, {0.2, "20%"}, {0.075, "7.5%"}, {1.0 / 3, "33.33%"},
                   {0.0001, "0.01%"}, {0.0, "0%"}, {1.5, "100%"}, {-0.2, "0%"}};
    for (const auto& c : chances) EXPECT_EQ(ChestInfoView::percentText(c.chance), c.shown) << c.chance;
    EXPECT_EQ(ChestInfoView::rangeText(2, 3, "x"), "x2-3");
    EXPECT_EQ(ChestInfoView::rangeText(22, 22, "x"), "x22");
    EXPECT_EQ(ChestInfoView::rangeText(1500, 2500), "1,500-2,500");
    EXPECT_EQ(ChestInfoView::rangeText(0, 0, "x"), "-");
}

} // namespace
} // namespace swish::test
