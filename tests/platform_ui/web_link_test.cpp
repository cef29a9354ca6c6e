#include "ui_test_support.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/services/url_opener.hpp"
#include "platform/ui/button.hpp"
#include "web_link.hpp"

#include <string>
#include <vector>

namespace swish::testing {
namespace {

// Records what would have been handed to the desktop's opener, so no browser starts.
class WebLinkTest : public UiTest {
protected:
    WebLinkTest() {
        UrlOpener::setLauncher([this](const std::string& url) {
            launched.push_back(url);
            // Reports success, so a false from open() in these tests comes from the refusal before
            // the launcher.
            return true;
        });
        // The line arrives as a view, so it is copied into a string that can be read after the
        // call.
        Log::setSink([this](LogLevel, std::string_view line) { logged.emplace_back(line); });
    }
    ~WebLinkTest() override {
        UrlOpener::reset();
        Log::setSink({});
    }

    std::vector<std::string> launched;
    std::vector<std::string> logged;
};

TEST_F(WebLinkTest, OnlyWebAddressesReachTheOpenerAndTheRestAreRefusedWithALine) {
    struct Case {
        std::string url;
        bool opened;
    };
    const std::vector<Case> cases{
        {"https://swish.example/privacy", true},
        {"http://swish.example/", true},
        {"HTTPS://swish.example/terms?lang=en#top", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"", false},
        {"https://swish.example/a page", false},
        {"https://swish.example/\nrm -rf ~", false},
        {"https://", false},
        {"https:///path", false},
        {"ftp://swish.example/", false},
        {"mailto:player@swish.example", false},
        {"-https://swish.example", false},
        {" https://swish.example", false},
    };
    for (const auto& c : cases) {
        launched.clear();
        logged.clear();
        EXPECT_EQ(UrlOpener::open(c.url), c.opened) << c.url;
        EXPECT_EQ(launched, c.opened ? std::vector<std::string>{c.url} : std::vector<std::string>{})
            << c.url;
        // A refusal logs exactly one line and an accepted address logs none.
        EXPECT_EQ(logged.size(), c.opened ? 0u : 1u) << c.url;
    }
}

TEST_F(WebLinkTest, ALinkButtonOpensItsAddressAndOpenUrlOpensTheGivenOne) {
    GameObject& object = GameObject::create("PrivacyLink");
    Button& button = object.addComponent<Button>();
    auto& link = object.addComponent<web::Link>();
    // Nothing here connects the link to the button: sharing an object is enough for press() to
    // open this address.
    link.url = "https://swish.example/privacy";
    auto& opener = object.addComponent<web::OpenURL>();

    EXPECT_TRUE(button.press());
    EXPECT_TRUE(opener.OpenUrl("https://swish.example/terms"));
    EXPECT_FALSE(opener.OpenUrl("file:///home"));
    // The refused file address leaves no entry, and the others arrive in the order they were
    // opened.
    EXPECT_EQ(launched, (std::vector<std::string>{"https://swish.example/privacy",
                                                  "https://swish.example/terms"}));
}

} // namespace
} // namespace swish::testing
