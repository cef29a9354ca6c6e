/*
 * Checks the slide of popups and the rule that one wait panel lives at a time. The popup tests
 * show or hide a popup, step frames of 0.01 s and read the height of its Body, which travels
 * between Popup::kHiddenY and 0. The object must be active before the slide in starts and stay so
 * until the slide out ends. Showing and hiding are also followed through the social events they
 * send.
 */
#include "economy_fixture.hpp"

#include "menu/popup.hpp"
#include "menu/wait_panel.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/rect_transform.hpp"

namespace swish::test {
namespace {

struct PopupTest : EconomyTest {
    GameObject* canvas = nullptr;
    void SetUp() override {
        EconomyTest::SetUp();
        canvas = &ui::makeCanvas("Canvas");
    }
    // Needs a popup with a Body child; the lookup is not checked for null.
    static float panelY(GameObject& popup) {
        return RectTransform::of(*popup.findChild("Body")).anchoredPosition().y;
    }
};

TEST_F(PopupTest, ShowSlidesThePanelUpAndReportsTheName) {
    GameObject& popup = makePopup(*canvas, "ShopPopup", {.title = "SHOP"});
    EXPECT_FALSE(popup.activeSelf());
    popup.getComponent<Popup>()->showPopup();
    EXPECT_TRUE(popup.activeSelf());
    // The call itself does not move the panel; the first frame does.
    EXPECT_FLOAT_EQ(panelY(popup), Popup::kHiddenY);
    realFrames(0.1);
    // Partway through, only a wide band is checked, which leaves the easing curve free to change.
    // After 0.25 s in all the panel has to stand exactly at 0.
    EXPECT_LT(panelY(popup), -500.0f);
    EXPECT_GT(panelY(popup), -1500.0f);
    realFrames(0.15);
    EXPECT_FLOAT_EQ(panelY(popup), 0.0f);
    auto shown = social("PopupShow");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(textParam(*shown[0], "Name"), "ShopPopup");
}

TEST_F(PopupTest, HideSlidesDownThenHidesTheObject) {
    GameObject& popup = makePopup(*canvas, "SettingsPopup");
    Popup& p = *popup.getComponent<Popup>();
    p.showPopup();
    realFrames(0.3);
    // Goes through the close button rather than hidePopup(), so the button's wiring is tested too.
    popup.findChild("Body/CloseBtn")->getComponent<Button>()->press();
    realFrames(0.1);
    EXPECT_TRUE(popup.activeSelf()) << "still sliding";
    realFrames(0.15);
    EXPECT_FALSE(popup.activeSelf());
    EXPECT_FLOAT_EQ(panelY(popup), Popup::kHiddenY);
    auto hidden = social("PopupHide");
    ASSERT_EQ(hidden.size(), 1u);
    EXPECT_EQ(textParam(*hidden[0], "Name"), "SettingsPopup");
}

TEST_F(PopupTest, ShowDuringAHideEndsShown) {
    GameObject& popup = makePopup(*canvas, "Popup");
    Popup& p = *popup.getComponent<Popup>();
    p.showPopup();
    realFrames(0.3);
    p.hidePopup();
    realFrames(0.05);
    // The hide is cut off 0.05 s in. If it were left to finish, its end would switch the object
    // off under the new show.
    p.showPopup();
    realFrames(0.3);
    EXPECT_TRUE(popup.activeSelf());
    EXPECT_FLOAT_EQ(panelY(popup), 0.0f);
}

TEST_F(PopupTest, SlidesWhileTheGameIsPaused) {
    GameObject& popup = makePopup(*canvas, "Popup");
    // Scaled time now stands still, so the panel can reach 0 only if the slide runs on unscaled
    // time.
    Time::setTimeScale(0);
    popup.getComponent<Popup>()->showPopup();
    realFrames(0.3);
    EXPECT_FLOAT_EQ(panelY(popup), 0.0f);
}

TEST_F(PopupTest, WithoutAPanelItHidesAtOnce) {
    GameObject& obj = ui::makeElement(*canvas, "Plain");
    Popup& p = obj.addComponent<Popup>();
    p.showPopup();
    EXPECT_TRUE(obj.activeSelf());
    // With no Body to slide there is nothing to wait for: the object goes off within the call, and
    // the event is still sent.
    p.hidePopup();
    EXPECT_FALSE(obj.activeSelf());
    EXPECT_EQ(social("PopupHide").size(), 1u);
}

TEST_F(PopupTest, OneWaitPanelLivesAndItsOverlayStartsHidden) {
    GameObject& first = makeWaitPanel();
    frame();
    ASSERT_EQ(WaitPanel::instance(), first.getComponent<WaitPanel>());
    GameObject* overlay = first.findChild("Content");
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(first.child(0), overlay);
    EXPECT_FALSE(overlay->activeSelf());

    // Switched on before the second panel appears, so a copy that wrongly hid the live overlay
    // while starting up would be noticed.
    WaitPanel::setActive(true);
    EXPECT_TRUE(overlay->activeSelf());

    // Held as a Ref because the copy is gone after the frame; a Ref then tests false, where a
    // plain reference would dangle.
    Ref<GameObject> second = makeWaitPanel().ref();
    frame();
    EXPECT_FALSE(second) << "a later copy destroys itself";
    EXPECT_EQ(WaitPanel::instance(), first.getComponent<WaitPanel>());
    EXPECT_TRUE(overlay->activeSelf()) << "the live overlay is left alone";

    WaitPanel::setActive(false);
    EXPECT_FALSE(overlay->activeSelf());
}

} // namespace
} // namespace swish::test
