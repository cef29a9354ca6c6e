#include "career_fixture.hpp"

#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"

#include <algorithm>

namespace swish::test {
namespace {

// The balance chips' icons under `bar`, from left to right.
std::vector<std::string> chipOrder(GameObject& bar) {
    std::vector<std::pair<float, std::string>> chips;
    for (std::size_t i = 0; i < bar.childCount(); ++i) {
        GameObject* icon = bar.child(i)->findChild("Icon");
        Image* image = icon ? icon->getComponent<Image>() : nullptr;
        if (image) chips.emplace_back(RectTransform::of(*icon).worldRect().x, image->sprite);
    }
    std::sort(chips.begin(), chips.end());
    std::vector<std::string> order;
    for (auto& chip : chips)
        order.push_back(chip.second);
    return order;
}

// A player who moves from the menu to the rooms finds each balance where it was.
TEST_F(CareerFixture, TheRoomsPageShowsTheBalancesInTheMenuBarsOrder) {
    GameObject* top = find("TopPanel");
    ASSERT_NE(top, nullptr);
    const std::vector<std::string> menu = chipOrder(*top);
    ASSERT_EQ(menu, (std::vector<std::string>{"coin", "gem", "trophy"}));
    openRooms();
    GameObject* rooms = find("RoomSelector");
    ASSERT_NE(rooms, nullptr);
    EXPECT_EQ(chipOrder(*rooms), menu);
}

} // namespace
} // namespace swish::test
