// The match's components bind the court and the screen by the names the court builder uses: a
// court as built binds without a word in every cohort, and a part that is missing is named once,
// by its path, by the component that binds it, however long the match then runs.
#include "match_fixture.hpp"

#include "match/ai_player.hpp"
#include "match/ball.hpp"
#include "match/hud_names.hpp"
#include "platform/core/log.hpp"

#include <string>
#include <vector>

namespace swish::test {
namespace {

const std::vector<std::string> kBinders{"GameManager", "GameplayCanvas", "MatchHud", "Ball",
                                        "AIPlayer"};

class MatchBindingsTest : public MatchFixture {
protected:
    void SetUp() override {
        Log::setSink([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Warning) warnings.emplace_back(line);
        });
        MatchFixture::SetUp();
    }
    void TearDown() override {
        MatchFixture::TearDown();
        Log::setSink({});
    }
    // The warnings said by the match's binders, in order.
    std::vector<std::string> bindersSaid() const {
        std::vector<std::string> out;
        for (const std::string& w : warnings)
            for (const std::string& who : kBinders)
                if (w.rfind(who + ":", 0) == 0) out.push_back(w);
        return out;
    }
    // Loads room 1's court in `coreGroup` without starting it, so parts can be taken away first.
    void loadRoom(int coreGroup) {
        PlayerPrefs::SetInt("CORE_GAMEPLAY_GROUP", coreGroup);
        data().UserData.Tutorial = 1;
        data().SelectedScene = 1;
        engine_->loadSceneNow(data().ScenesList.at(1).SceneName);
    }
    // Plays on past the pre-start for a few seconds of throws by both sides.
    void play() {
        step(2);
        passPreStart();
        runSeconds(4);
    }
    std::vector<std::string> warnings;
};

// Every cohort's court and screen as the game builds them: the power bar, the aim line and the
// silver balls each come in one of these, and both balls are in play.
TEST_F(MatchBindingsTest, CourtAsBuiltBindsWithoutAWordInEveryCohort) {
    for (int coreGroup : {0, 2, 4, 7}) {
        SCOPED_TRACE("core group " + std::to_string(coreGroup));
        warnings.clear();
        loadRoom(coreGroup);
        play();
        ASSERT_NE(GameManager::instance(), nullptr);
        ASSERT_NE(AIPlayer::instance(), nullptr);
        EXPECT_GT(AIPlayer::instance()->throws, 0); // the rival's ball has been placed again
        EXPECT_EQ(bindersSaid(), std::vector<std::string>{});
    }
}

// Each row takes one part away while the court is built; its binder names it once.
TEST_F(MatchBindingsTest, MissingPartIsNamedOnceByItsBinder) {
    struct Row {
        std::string object; // found by name in the loaded court
        std::string child;  // under it; empty for the object itself
        std::string said;
        int coreGroup = 0;
    };
    const std::vector<Row> rows{
        {"Board", hud::boardIndicator, "GameManager: missing \"Board/Indicator\""},
        {"Board", hud::boardIndicatorGreen, "GameManager: missing \"Board/IndicatorGreen\""},
        {"Board", hud::boardStars, "GameManager: missing \"Board/StarsEffect\""},
        {"Rim", hud::rimShock, "GameManager: missing \"Rim/Shock\""},
        {hud::mainCamera, "", "GameManager: missing \"Main Camera\" in the loaded scenes"},
        {hud::luckPanel, "", "MatchHud: missing \"LuckPanel\" anywhere below \"Canvas\""},
        {hud::waterContent, "",
         "GameplayCanvas: missing \"WaterContent\" anywhere below \"Canvas\""},
        {hud::rivalStamina, "",
         "GameplayCanvas: missing \"RivalStamina\" anywhere below \"Canvas\""},
        {hud::windImage, "", "GameplayCanvas: missing \"WindImage\" anywhere below \"Canvas\"", 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.object + "/" + row.child);
        {
            BuildScope unwoken; // the part goes before anything on the court binds
            loadRoom(row.coreGroup);
            GameObject* object = GameObject::find(row.object, true);
            ASSERT_NE(object, nullptr);
            GameObject* part = row.child.empty() ? object : object->findChild(row.child);
            ASSERT_NE(part, nullptr);
            part->setName("Elsewhere");
            warnings.clear();
        }
        play();
        const std::vector<std::string> said = bindersSaid();
        ASSERT_EQ(said.size(), 1u) << (said.empty() ? "" : said[0]);
        EXPECT_EQ(said[0], row.said);
    }
}

// A ball binds its tail when it wakes; one made without it is named once, by its path.
TEST_F(MatchBindingsTest, BallWithoutItsTailIsNamedOnce) {
    struct Row {
        std::string who;
        bool withTail;
    };
    const std::vector<Row> rows{{"Ball", true}, {"Ball", false}, {"AIPlayer", true},
                                {"AIPlayer", false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.who + (row.withTail ? " with its tail" : " without a tail"));
        warnings.clear();
        GameObject& ball = GameObject::create("LooseBall");
        if (row.withTail) GameObject::create(hud::ballTail, &ball);
        if (row.who == "Ball")
            ball.addComponent<Ball>();
        else
            ball.addComponent<AIPlayer>();
        const std::vector<std::string> said = bindersSaid();
        if (row.withTail) {
            EXPECT_EQ(said, std::vector<std::string>{});
        } else {
            ASSERT_EQ(said.size(), 1u);
            EXPECT_EQ(said[0], row.who + ": missing \"LooseBall/Tail\"");
        }
        GameObject::destroy(ball);
        step(1);
    }
}

} // namespace
} // namespace swish::test
