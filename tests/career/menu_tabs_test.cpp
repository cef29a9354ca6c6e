#include "career_fixture.hpp"

#include "platform/ui/rect_transform.hpp"

#include <algorithm>

namespace swish::test {
namespace {

using MenuTabs = CareerFixture;

// The current tab is twice as wide as the others, whichever it is; the row must still fit the
// bar with no tab over another (a wide tab at the edge used to hang off the screen).
TEST_F(MenuTabs, EveryChoiceKeepsTheRowInsideTheBarWithoutOverlaps) {
    const char* tabs[] = {"ShopTab", "ItemsTab", "MainTab", "Tournament", "BattlePassTab"};
    const Rect bar = find("BottomPanel")->getComponent<RectTransform>()->worldRect();
    for (const char* chosen : tabs) {
        SCOPED_TRACE(chosen);
        ASSERT_TRUE(press(find(chosen)));
        step(1);
        std::vector<Rect> row;
        for (const char* tab : tabs) {
            const Rect r = find(tab)->getComponent<RectTransform>()->worldRect();
            EXPECT_FLOAT_EQ(r.width, std::string(tab) == chosen ? 352 : 176) << tab;
            row.push_back(r);
        }
        std::sort(row.begin(), row.end(), [](const Rect& a, const Rect& b) { return a.x < b.x; });
        EXPECT_GE(row.front().min().x, bar.min().x - 0.5f);
        EXPECT_LE(row.back().max().x, bar.max().x + 0.5f);
        for (std::size_t i = 1; i < row.size(); ++i)
            EXPECT_LE(row[i - 1].max().x, row[i].min().x + 0.5f) << "tabs " << i - 1 << " and " << i;
    }
}

} // namespace
} // namespace swish::test
