#include "app/process_state.hpp"
#include "menu/review_prompt.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/services/settings.hpp"
#include "platform/services/url_opener.hpp"
#include "platform/ui/tween.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/ui_builders.hpp"
#include "services/online_controller.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace swish::test {
namespace {

// A menu-like scene with its canvas; the review page goes to a list instead of a browser.
struct ReviewPromptTest : ::testing::Test {
    std::optional<Engine> engine;
    std::vector<std::string> opened;
    GameObject* canvas = nullptr;

    void SetUp() override {
        resetProcessState(7);
        engine.emplace();
        Tweens::install(*engine);
        UrlOpener::setLauncher([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        canvas = &ui::makeCanvas("Canvas");
    }

    // The engine goes first, so its objects are gone before the state they used is reset.
    void TearDown() override {
        engine.reset();
        resetProcessState(7);
    }

    // Null once the dialog has closed, so press() may only be called while it is up.
    GameObject* prompt() { return canvas->findChild(ReviewPrompt::kName); }

    void press(const char* button) {
        GameObject* found = prompt()->findDescendant(button);
        ASSERT_NE(found, nullptr) << button;
        ASSERT_TRUE(found->getComponent<Button>()->press()) << button;
        // One frame lets the answer take effect; the test expects the dialog gone after it.
        engine->frame(1.0f / 60.0f);
    }
};

TEST_F(ReviewPromptTest, TheRequestShowsOneDialogWhoseAnswersCloseIt) {
    struct Case {
        const char* button;
        std::string configuredUrl; // empty: the default
        std::vector<std::string> opened;
        bool mayLeave;
    };
    const std::vector<Case> cases{
        {ReviewPrompt::kRateButton, "", {ReviewPrompt::kDefaultUrl}, true},
        {ReviewPrompt::kRateButton, "https://reviews.swish.example/p", {"https://reviews.swish.example/p"}, true},
        {ReviewPrompt::kLaterButton, "", {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + c.configuredUrl);
        opened.clear();
        OnlineController::mayUnfocus = false;
        Settings::reset();
        if (!c.configuredUrl.empty()) Settings::set("links.review", c.configuredUrl);

        showReviewPrompt();
        showReviewPrompt(); // asked twice (menu and rooms): still one dialog
        engine->frame(1.0f / 60.0f);
        ASSERT_NE(prompt(), nullptr);
        int prompts = 0;
        for (std::size_t i = 0; i < canvas->childCount(); ++i)
            prompts += canvas->child(i)->name() == ReviewPrompt::kName;
        EXPECT_EQ(prompts, 1);
        EXPECT_TRUE(prompt()->activeInHierarchy());

        press(c.button);
        EXPECT_EQ(prompt(), nullptr);
        EXPECT_EQ(opened, c.opened);
        EXPECT_EQ(OnlineController::mayUnfocus, c.mayLeave);
    }
}

} // namespace
} // namespace swish::test
