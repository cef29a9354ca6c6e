#include "career_fixture.hpp"

namespace swish::test {
namespace {

class RoomPage : public CareerFixture {
protected:
    bool shown(const char* name) {
        GameObject* obj = find(name);
        return obj && obj->activeInHierarchy();
    }
    // Exactly one row of balances is on screen: the room panel's header or the menu's bar.
    void expectOneBalanceRow(bool roomHeader) {
        EXPECT_EQ(shown("RoomSelector"), roomHeader);
        EXPECT_EQ(shown("TrophyText1"), roomHeader);
        EXPECT_EQ(shown("CashText1"), roomHeader);
        EXPECT_EQ(shown("TopPanel"), !roomHeader);
        EXPECT_EQ(shown("CashText"), !roomHeader);
    }
};

// The bar follows the panel whichever way the player leaves it: through the bottom tabs (which
// hide the page holding the panel without hiding the panel itself) or the panel's own shop link.
TEST_F(RoomPage, RoomHeaderReplacesTheMenuBarWhileTheRoomsAreUp) {
    expectOneBalanceRow(false);
    openRooms();
    expectOneBalanceRow(true);
    EXPECT_EQ(textOf("CashText1"), "350");

    ASSERT_TRUE(press(find("ShopTab")));
    step(1);
    EXPECT_TRUE(shown("ShopPanel"));
    EXPECT_TRUE(shown("TopPanel"));

    ASSERT_TRUE(press(find("MainTab")));
    step(1);
    expectOneBalanceRow(true); // back on the page that still holds the open room panel

    ASSERT_NE(RoomsManager::instance(), nullptr);
    RoomsManager::instance()->ShowShopButtonListener("Coins");
    step(1);
    EXPECT_TRUE(shown("ShopPanel"));
    EXPECT_FALSE(find("RoomSelector")->activeSelf());
    EXPECT_TRUE(shown("TopPanel"));
}

} // namespace
} // namespace swish::test
