#include "career_fixture.hpp"

#include "platform/storage/player_prefs.hpp"

namespace swish::test {
namespace {

// The header's badge and the rows count levels alike: at level 2 the badge reads 2, and the
// rows whose numbers are at most 2 are the ones that can be claimed. Level 0 has its number.
TEST_F(CareerFixture, TheBattlePassBadgeAndRowsNumberTheSameLevels) {
    PlayerPrefs::SetInt("BATTLEPASS_LEVEL", 2);
    ASSERT_TRUE(press(find("BattlePassTab")));
    step(2);
    GameObject* page = find("BattlePassPanel");
    ASSERT_TRUE(page && page->activeInHierarchy());
    auto textAt = [&](const std::string& path) {
        GameObject* obj = page->findChild(path);
        Text* t = obj && obj->activeInHierarchy() ? obj->getComponent<Text>() : nullptr;
        return t ? t->text : std::string("<not shown>");
    };
    EXPECT_EQ(textAt("Header/LevelBadge/LevelText"), "2");
    const std::string rows = "Track/Viewport/Content/";
    for (int level : {0, 1, 2, 3}) {
        const std::string row = rows + "Level" + std::to_string(level);
        EXPECT_EQ(textAt(row + "/Badge/LevelText"), std::to_string(level));
        GameObject* claim = page->findChild(row + "/Free/Claim");
        ASSERT_NE(claim, nullptr) << row;
        EXPECT_EQ(claim->activeSelf(), level <= 2) << row;
    }
}

} // namespace
} // namespace swish::test
