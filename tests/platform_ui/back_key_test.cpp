// One press of the back key reaches one target only: the topmost open page or dialog in
// drawing order, which acts as its own button would.
#include "platform/core/game_object.hpp"
#include "platform/ui/back_key.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/ui_builders.hpp"
#include "ui_test_support.hpp"

#include <string>
#include <vector>

namespace swish {
namespace {

class BackKeyTest : public testing::UiTest {
protected:
    GameObject& canvas = ui::makeCanvas("Canvas");
    std::vector<std::string> pressed;

    // A page or dialog with a back button that records its presses.
    GameObject& screen(GameObject& parent, const std::string& name) {
        GameObject& obj = ui::makeElement(parent, name, ui::Layout::fill());
        GameObject& button = ui::makeButton(obj, "Back", "BACK", {});
        button.getComponent<Button>()->onClick.addListener(
            [this, name] { pressed.push_back(name); });
        backPresses(obj, &button);
        return obj;
    }
    std::string press() {
        pressed.clear();
        BackKey::dispatch();
        return pressed.empty() ? "" : pressed.back() + (pressed.size() > 1 ? " and more" : "");
    }
};

TEST_F(BackKeyTest, TheTopmostOpenTargetTakesThePressAndNothingBeneathIt) {
    GameObject& page = screen(canvas, "page");
    GameObject& dialog = screen(page, "dialog");      // a child: drawn over its page
    GameObject& later = screen(canvas, "later page"); // a later sibling: drawn over the first
    GameObject& overlay = ui::makeCanvas("Overlay", {.sortingOrder = 5});
    GameObject& popup = screen(overlay, "popup");
    // A canvas made later but sorted lower is drawn under everything above.
    GameObject& under = ui::makeCanvas("Under", {.sortingOrder = -1});
    screen(under, "under");

    EXPECT_EQ(press(), "popup");
    popup.setActive(false);
    EXPECT_EQ(press(), "later page");
    later.setActive(false);
    EXPECT_EQ(press(), "dialog");
    dialog.setActive(false);
    EXPECT_EQ(press(), "page");
    // A button that cannot be pressed is not passed over: the press does what a tap would.
    page.findChild("Back")->getComponent<Button>()->interactable = false;
    EXPECT_EQ(press(), "");
    EXPECT_EQ(BackKey::topmost(), page.getComponent<BackKeyTarget>());
    page.setActive(false);
    EXPECT_EQ(press(), "under");
}

TEST_F(BackKeyTest, ADialogThatMustBeAnsweredTakesThePressAndDoesNothing) {
    screen(canvas, "page");
    GameObject& consent = ui::makeElement(canvas, "Consent", ui::Layout::fill());
    consent.addComponent<BackKeyTarget>();
    EXPECT_TRUE(BackKey::dispatch());
    EXPECT_TRUE(pressed.empty());
    consent.setActive(false);
    EXPECT_EQ(press(), "page");
}

TEST_F(BackKeyTest, AnActionRunsWhereThereIsNoButtonAndNoTargetIsNoPress) {
    EXPECT_FALSE(BackKey::dispatch());
    int slides = 0;
    backRuns(ui::makeElement(canvas, "Profile", ui::Layout::fill()), [&] { ++slides; });
    EXPECT_TRUE(BackKey::dispatch());
    EXPECT_EQ(slides, 1);
}

} // namespace
} // namespace swish
