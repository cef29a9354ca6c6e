#include "platform/core/game_object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_rect.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/snap_carousel.hpp"
#include "platform/ui/toggle.hpp"
#include "platform/ui/ui_builders.hpp"
#include "platform/ui/ui_raycast.hpp"
#include "ui_test_support.hpp"

#include <string>
#include <utility>
#include <vector>

namespace swish {
namespace {

using testing::UiTest;

class UiControlsTest : public UiTest {
protected:
    // Built after the UiTest constructor has set the screen size, because a base class is
    // constructed before the members of a derived one.
    GameObject& canvas = ui::makeCanvas("Canvas");

    // The screen fraction of a canvas point, for the 1080 × 1920 default screen.
    static Vec2 screenAt(Vec2 canvasPoint) { return canvasPoint / Vec2(1080, 1920); }
};

TEST_F(UiControlsTest, PressFiresOnlyForAnActiveEnabledInteractableButton) {
    struct Case {
        const char* name;
        bool parentActive, selfActive, enabled, interactable, groupInteractable;
    };
    // One row has everything on and each other row switches off a single condition, so a failing
    // row points at the one check that broke.
    const std::vector<Case> cases = {
        {"all on", true, true, true, true, true},
        {"object inactive", true, false, true, true, true},
        {"parent inactive", false, true, true, true, true},
        {"component disabled", true, true, false, true, true},
        {"not interactable", true, true, true, false, true},
        {"group locks it", true, true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& panel = ui::makeElement(canvas, "Panel");
        // The listener holds a reference to this counter, so it is declared before the button and
        // is still there when destroyNow removes the panel at the end of the pass.
        int clicks = 0;
        GameObject& obj = ui::makeButton(panel, "Btn", "OK", {.onClick = [&] { ++clicks; }});
        Button& button = *obj.getComponent<Button>();
        panel.addComponent<CanvasGroup>().interactable = c.groupInteractable;
        panel.setActive(c.parentActive);
        obj.setActive(c.selfActive);
        button.setEnabled(c.enabled);
        button.interactable = c.interactable;
        // In the group row the button's own interactable stays true, and press() must still refuse
        // because of the CanvasGroup on its parent.
        const bool shouldFire =
            c.parentActive && c.selfActive && c.enabled && c.interactable && c.groupInteractable;
        // The return value and the listener are checked separately: press() has to report exactly
        // what it did.
        EXPECT_EQ(button.press(), shouldFire);
        EXPECT_EQ(clicks, shouldFire ? 1 : 0);
        engine.destroyNow(panel);
    }
}

TEST_F(UiControlsTest, ClickListenersRunInOrderAndCanBeCleared) {
    Button& button = *ui::makeButton(canvas, "Btn", "GO").getComponent<Button>();
    std::vector<int> order;
    button.onClick.addListener([&] { order.push_back(1); });
    button.onClick.addListener([&] {
        order.push_back(2);
        button.onClick.removeAllListeners(); // from inside a click
    });
    button.press();
    button.press();
    // The first press runs both listeners although the second empties the list during the call.
    // The second press finds none, so nothing follows 1, 2.
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(UiControlsTest, RaycastPicksTheTopmostTargetAndSkipsWhatCannotBeHit) {
    // Both buttons get the same rectangle, so sibling order alone decides between them. Each
    // change to the upper one is undone before the next step.
    ui::Layout centre = ui::Layout::at({0, 0}, {400, 200});
    GameObject& under = ui::makeButton(canvas, "Under", "A", {.layout = centre});
    GameObject& over = ui::makeButton(canvas, "Over", "B", {.layout = centre});
    // (540, 960) divided by (1080, 1920) is (0.5, 0.5), a point covered by both buttons.
    const Vec2 middle = screenAt({540, 960});

    UIHit hit = UIRaycast::hit(middle);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.targetComponent, over.getComponent<Button>()) << "later sibling is on top";
    EXPECT_EQ(hit.graphic, over.getComponent<Image>()) << "the label lets the pointer through";

    // An image that is no raycast target is passed over and the ray goes on to the button beneath,
    // unlike a button that is merely not interactable.
    over.getComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(UIRaycast::hit(middle).targetComponent, under.getComponent<Button>());
    over.getComponent<Image>()->raycastTarget = true;

    over.setActive(false);
    EXPECT_EQ(UIRaycast::hit(middle).targetComponent, under.getComponent<Button>());
    over.setActive(true);

    // A disabled button on top swallows the press instead of passing it down.
    over.getComponent<Button>()->interactable = false;
    hit = UIRaycast::hit(middle);
    // A hit converts to false when it has nothing to press. blocked() then tells a ray stopped by
    // a graphic from one that met nothing.
    EXPECT_FALSE(hit);
    EXPECT_TRUE(hit.blocked());
    over.getComponent<Button>()->interactable = true;

    // Outside both buttons there is nothing: the canvas itself draws nothing.
    EXPECT_FALSE(UIRaycast::hit(screenAt({100, 100})).blocked());

    // A child drawn over its parent button wins when it is a target itself.
    GameObject& badge =
        ui::makeButton(over, "Badge", "!", {.layout = ui::Layout::at({0, 0}, {50, 50})});
    EXPECT_EQ(UIRaycast::hit(middle).targetComponent, badge.getComponent<Button>());
    // The big button covers x 340 to 740 and the badge only 515 to 565, so x 690 is past the badge
    // but still on its parent.
    EXPECT_EQ(UIRaycast::hit(screenAt({540 + 150, 960})).targetComponent,
              over.getComponent<Button>());
}

TEST_F(UiControlsTest, RaycastRespectsCanvasSortOrderAndModalBlockers) {
    ui::Layout centre = ui::Layout::at({0, 0}, {400, 200});
    GameObject& popup = ui::makeCanvas("Popup", {.sortingOrder = 5});
    GameObject& popupButton = ui::makeButton(popup, "Ok", "OK", {.layout = centre});
    // Created later but sorted lower: it is drawn under the popup.
    GameObject& hud = ui::makeCanvas("Hud", {.sortingOrder = -1});
    ui::makeButton(hud, "Pause", "II", {.layout = centre});
    GameObject& menuButton = ui::makeButton(canvas, "Play", "PLAY", {.layout = centre});
    const Vec2 middle = screenAt({540, 960});

    EXPECT_EQ(UIRaycast::hit(middle).targetComponent, popupButton.getComponent<Button>());
    popup.setActive(false);
    // With the popup inactive the next canvas down answers. The hud was made later than this one,
    // but its order of -1 keeps it underneath.
    EXPECT_EQ(UIRaycast::hit(middle).targetComponent, menuButton.getComponent<Button>());

    // A full-screen panel without a handler is a modal mask: it blocks everything below.
    GameObject& mask = ui::makePanel(canvas, "Mask", ui::Layout::fill(), Color::clear());
    // The mask is the newest child and fills the canvas, so it lies over the menu button. Its
    // clear colour does not let the ray through.
    UIHit hit = UIRaycast::hit(middle);
    EXPECT_FALSE(hit);
    EXPECT_EQ(hit.graphic, mask.getComponent<Image>());
    // Turning blocksRaycasts off takes the mask out of the raycast while it stays active, so the
    // button below can be reached again.
    mask.addComponent<CanvasGroup>().blocksRaycasts = false;
    EXPECT_EQ(UIRaycast::hit(middle).targetComponent, menuButton.getComponent<Button>());
}

// A lifted element stands above an overlay that covers its own canvas, and a press on its
// picture still reaches the button it sits in.
TEST_F(UiControlsTest, AnElementLiftedAboveAnOverlayIsHitAndPressesItsButton) {
    ui::Layout centre = ui::Layout::at({0, 0}, {400, 200});
    GameObject& play = ui::makeButton(canvas, "Play", "PLAY", {.layout = centre});
    GameObject& picture = ui::makePanel(play, "Picture", ui::Layout::fill(), Color::white());
    GameObject& other = ui::makeButton(canvas, "Other", "X",
                                       {.layout = ui::Layout::at({0, 400}, {400, 200})});
    GameObject& overlayCanvas = ui::makeCanvas("Overlay", {.sortingOrder = 70});
    GameObject& dim = ui::makePanel(overlayCanvas, "Dim", ui::Layout::fill(), Color::black());
    const Vec2 middle = screenAt({540, 960});
    EXPECT_EQ(UIRaycast::hit(middle).graphic, dim.getComponent<Image>()) << "before lifting";

    Canvas& lift = picture.addComponent<Canvas>();
    lift.overrideSorting = true;
    lift.sortingOrder = 80;
    const UIHit hit = UIRaycast::hit(middle);
    EXPECT_EQ(hit.graphic, picture.getComponent<Image>());
    EXPECT_EQ(hit.targetComponent, play.getComponent<Button>());
    EXPECT_EQ(UIRaycast::hit(screenAt({540, 960 - 400})).graphic, dim.getComponent<Image>())
        << "only the lifted element stands above the overlay";
    (void)other;

    // Without the override a nested canvas is an ordinary element again.
    lift.overrideSorting = false;
    EXPECT_EQ(UIRaycast::hit(middle).graphic, dim.getComponent<Image>());
}

TEST_F(UiControlsTest, ScaledDownElementsAreHitOnlyWhereTheyAreDrawn) {
    GameObject& dialog =
        ui::makeButton(canvas, "Dialog", "", {.layout = ui::Layout::at({0, 0}, {800, 800})});
    // At a quarter of its size the 800 square is drawn from x 440 to 640. So 630 hits and 650
    // misses, though both lie inside the unscaled 140 to 940.
    dialog.transform().localScale = Vec3(0.25f);
    EXPECT_TRUE(UIRaycast::hit(screenAt({540 + 90, 960})));
    EXPECT_FALSE(UIRaycast::hit(screenAt({540 + 110, 960})).blocked());
    // At scale zero nothing is drawn, so even the pivot point must miss; a hit test that divides
    // by the scale has to cope with this.
    dialog.transform().localScale = Vec3(0);
    EXPECT_FALSE(UIRaycast::hit(screenAt({540, 960})).blocked());
}

// A card inside a 600 x 800 window (a scroll view's viewport or a mask) at the canvas centre,
// with a BACK button just above the window (300 tall), drawn first: the card is hit only where the
// window lets it be drawn, and elsewhere the press reaches what is drawn there.
struct ClipCase {
    const char* name;
    bool mask;       // a Mask rather than a scroll view's viewport
    float cardY;     // the 200 x 200 card's centre above the window's centre
    float visibleTo; // the top of what is drawn of it, above the window's centre; 0: nothing
};

class ClippedHitTest : public UiControlsTest, public ::testing::WithParamInterface<ClipCase> {};

TEST_P(ClippedHitTest, ContentIsHitAndDrawnOnlyInsideItsWindow) {
    const ClipCase& c = GetParam();
    GameObject& back =
        ui::makeButton(canvas, "Back", "BACK", {.layout = ui::Layout::at({0, 550}, {600, 300})});
    const ui::Layout window = ui::Layout::at({0, 0}, {600, 800});
    GameObject& frame = c.mask ? ui::makeMask(canvas, "Window", window)
                               : ui::makeScrollView(canvas, "Window", window, false, true);
    GameObject& inside = c.mask ? frame : *frame.findChild("Viewport/Content");
    GameObject& card =
        ui::makeButton(inside, "Card", "", {.layout = ui::Layout::at({0, c.cardY}, {200, 200})});
    const auto pressAt = [&](float y) {
        return UIRaycast::hit(screenAt({540, 960 + y})).reached();
    };

    const auto drawn = UIRaycast::drawnRect(card);
    ASSERT_EQ(drawn.has_value(), c.visibleTo > 0);
    if (drawn) {
        EXPECT_NEAR(drawn->y + drawn->height, (960 + c.visibleTo) / 1920, 1e-5);
        EXPECT_NEAR(drawn->y, (960 + c.cardY - 100) / 1920, 1e-5);
        EXPECT_EQ(pressAt(c.visibleTo - 10), &card);
    }
    EXPECT_EQ(pressAt(c.cardY + 90), c.cardY + 90 < 400 ? &card : &back);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, ClippedHitTest,
    ::testing::Values(ClipCase{"viewport_inside", false, 0, 100},
                      ClipCase{"viewport_across_the_top", false, 350, 400},
                      ClipCase{"viewport_scrolled_out", false, 520, 0},
                      ClipCase{"mask_inside", true, 0, 100},
                      ClipCase{"mask_across_the_top", true, 350, 400},
                      ClipCase{"mask_scrolled_out", true, 520, 0}),
    [](const auto& row) { return std::string(row.param.name); });

// The controls on the screen in drawing order; those drawn before something that covers the
// whole view and catches the pointer stand on a layer below it.
TEST_F(UiControlsTest, ControlsUnderAFullViewShadeAreOnALayerBelow) {
    GameObject& menu = ui::makeButton(canvas, "Menu", "PLAY");
    GameObject& view = ui::makeScrollView(canvas, "List", ui::Layout::at({0, -600}, {600, 300}),
                                          false, true);
    ui::makeButton(*view.findChild("Viewport/Content"), "Hidden", "",
                   {.layout = ui::Layout::at({0, 500}, {200, 100})});
    const auto listed = [] {
        std::vector<std::pair<std::string, bool>> out;
        for (const UIControl& c : UIRaycast::controls())
            out.emplace_back(c.object->name(), c.underCover);
        return out;
    };
    using Listed = std::vector<std::pair<std::string, bool>>;
    EXPECT_EQ(listed(), (Listed{{"Menu", false}})) << "the scrolled-out button is not drawn";

    GameObject& shade = ui::makePanel(canvas, "Shade", ui::Layout::fill(), Color::black());
    ui::makeButton(shade, "Ok", "OK");
    EXPECT_EQ(listed(), (Listed{{"Menu", true}, {"Ok", false}}));
    shade.getComponent<Image>()->raycastTarget = false; // a dimming that lets presses through
    EXPECT_EQ(listed(), (Listed{{"Menu", false}, {"Ok", false}}));
    (void)menu;
}

TEST_F(UiControlsTest, ToggleFlipsNotifiesAndShowsItsCheckmark) {
    GameObject& obj = ui::makeToggle(canvas, "Sound", true);
    Toggle& toggle = *obj.getComponent<Toggle>();
    // The mark is shown and hidden through its Image's enabled state, so that is what the checks
    // read.
    Image& mark = *obj.findChild("Checkmark")->getComponent<Image>();
    EXPECT_TRUE(mark.enabled());
    std::vector<bool> seen;
    toggle.onValueChanged.addListener([&](bool on) { seen.push_back(on); });
    EXPECT_TRUE(toggle.press());
    EXPECT_FALSE(toggle.isOn());
    EXPECT_FALSE(mark.enabled());
    toggle.setIsOn(false); // no change, no event
    toggle.setIsOnWithoutNotify(true);
    toggle.interactable = false;
    EXPECT_FALSE(toggle.press());
    // Only the first press notified. setIsOn(false) found the value already false, the next call
    // was silent by design, and the last press was refused.
    EXPECT_EQ(seen, std::vector<bool>{false});
    // Still on from the silent set, which proves that the refused press did not flip it.
    EXPECT_TRUE(toggle.isOn());
}

TEST_F(UiControlsTest, SliderClampsRoundsAndFollowsThePointer) {
    GameObject& obj = ui::makeSlider(canvas, "Music", 0, 10, 4, ui::Layout::at({0, 0}, {1000, 40}));
    Slider& slider = *obj.getComponent<Slider>();
    // (4 - 0) / (10 - 0) = 0.4. The fill shows it with its right anchor, a fraction of its parent,
    // so it needs no width in canvas units.
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.4f);
    EXPECT_FLOAT_EQ(slider.fillRect->anchorMax.x, 0.4f);
    std::vector<float> seen;
    slider.onValueChanged.addListener([&](float v) { seen.push_back(v); });

    // Above the maximum of 10, so it is clamped, and the event carries the clamped 10 rather than
    // 25.
    slider.setValue(25);
    EXPECT_FLOAT_EQ(slider.value(), 10);
    // The slider spans canvas x 40..1040; a press at x 790 is three quarters along.
    slider.pointerDown({.position = {790, 960}});
    EXPECT_FLOAT_EQ(slider.value(), 7.5f);
    EXPECT_FLOAT_EQ(slider.handleRect->anchorMin.x, 0.75f);
    slider.wholeNumbers = true;
    // 330 of 1000 units is 3.3 on the 0 to 10 scale, which whole numbers round to 3.
    slider.drag({.position = {40 + 330, 960}});
    EXPECT_FLOAT_EQ(slider.value(), 3);
    slider.interactable = false;
    // The right end would give 10. A slider that is not interactable ignores the drag and sends no
    // event.
    slider.drag({.position = {1040, 960}});
    EXPECT_FLOAT_EQ(slider.value(), 3);
    EXPECT_EQ(seen, (std::vector<float>{10, 7.5f, 3}));
}

TEST_F(UiControlsTest, ScrollViewMovesWithinItsRangeAndReportsNormalisedPosition) {
    GameObject& view =
        ui::makeScrollView(canvas, "Scroll View", ui::Layout::at({0, 0}, {600, 800}), false, true);
    ScrollRect& scroll = *view.getComponent<ScrollRect>();
    ASSERT_NE(view.findChild("Viewport/Content"), nullptr);
    // The content's anchors span the viewport's height, so sizeDelta is what it has beyond those
    // 800 units, and the range to scroll is the same 1200.
    scroll.content->sizeDelta = {0, 1200}; // 2000 tall in an 800 viewport
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1, 1e-5) << "starts at the top";

    // 600 of the 1200 range is half way, and position 1 is the top, so 0.5 remains. The 300
    // sideways must be dropped.
    scroll.scrollBy({300, 600}); // dragging up shows content further down
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0.5f, 1e-5);
    EXPECT_FLOAT_EQ(scroll.content->anchoredPosition().x, 0) << "horizontal is off";
    scroll.scrollBy({0, 5000});
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0, 1e-5);
    scroll.scrollBy({0, -99999});
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1, 1e-5);
    scroll.setVerticalNormalizedPosition(0.25f);
    // The position counts down from the top: 0.25 means that three quarters of the range, 900
    // units, have been scrolled.
    EXPECT_NEAR(scroll.content->anchoredPosition().y, 0.75f * 1200, 1e-3);

    // Drags arrive in canvas units; a view drawn at half size moves its content twice as far.
    scroll.setVerticalNormalizedPosition(1);
    view.transform().localScale = Vec3(0.5f);
    // 300 canvas units at scale 0.5 are 600 units of content, half of the 1200 range.
    scroll.scrollBy({0, 300});
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0.5f, 1e-5);
}

class CarouselTest : public UiControlsTest {
protected:
    CarouselTest() {
        GameObject& obj = ui::makeCarousel(canvas, "Rooms", ui::Layout::at({0, 0}, {800, 1000}));
        for (int i = 0; i < 5; ++i)
            ui::makeCarouselPage(obj, "Room" + std::to_string(i), 600);
        carousel = obj.getComponent<SnapCarousel>();
        carousel->onPageChanged.addListener([this](int p) { changes.push_back(p); });
        // Centres the first page without animation. The listener is already attached, but a call
        // that leaves the page unchanged reports nothing, so the tests start with an empty list.
        carousel->goToPage(0, false);
    }

    // Canvas x of a page's centre.
    float pageCentre(int i) const {
        // Pages are the content's children in the order they were made, so a page number is also a
        // child index.
        GameObject* page = carousel->content->gameObject().child(std::size_t(i));
        return page->getComponent<RectTransform>()->worldRect().center().x;
    }

    // A whole gesture. The distance is split over two moves, so a carousel that used only the last
    // delta would land on the wrong page; endDrag starts the snap.
    void dragBy(float dx) {
        carousel->beginDrag({});
        carousel->drag({.delta = {dx / 2, 0}});
        carousel->drag({.delta = {dx / 2, 0}});
        carousel->endDrag({});
    }

    SnapCarousel* carousel = nullptr;
    std::vector<int> changes;
};

TEST_F(CarouselTest, GoToPageCentresThePageAndClampsTheIndex) {
    EXPECT_EQ(carousel->pageCount(), 5);
    EXPECT_NEAR(pageCentre(0), 540, 1e-3);
    carousel->goToPage(3, false);
    EXPECT_EQ(carousel->currentPage(), 3);
    EXPECT_NEAR(pageCentre(3), 540, 1e-3);
    carousel->goToPage(99, false);
    EXPECT_EQ(carousel->currentPage(), 4);
    carousel->next(false);
    EXPECT_EQ(carousel->currentPage(), 4);
    carousel->goToPage(-3, false);
    carousel->previous(false);
    EXPECT_EQ(carousel->currentPage(), 0);
    // Five calls give three entries: 99 is clamped to 4 and -3 to 0, while next at the last page
    // and previous at the first change nothing.
    EXPECT_EQ(changes, (std::vector<int>{3, 4, 0}));
}

TEST_F(CarouselTest, ReleasingADragSnapsToTheNearestPage) {
    // A negative drag leads to later pages. From page 1, -1000 is 1.67 pages, nearest to two, so
    // page 3; -250 is 0.42 of a page and falls back; -5000 stops at the last page.
    struct Case {
        int from;
        float drag;
        int page;
    };
    // Pages are 600 wide: past half a page the next one is nearer.
    const std::vector<Case> cases = {{0, -250, 0}, {0, -350, 1}, {1, -1000, 3}, {0, -5000, 4},
                                     {4, 400, 3},  {2, 2000, 0}, {2, 250, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from << " by " << c.drag);
        carousel->goToPage(c.from, false);
        // goToPage may have reported the starting page, so the list is emptied before the gesture.
        changes.clear();
        dragBy(c.drag);
        EXPECT_EQ(carousel->currentPage(), c.page);
        // A release reports its final page once, even when the drag passed others, and nothing
        // when it falls back to where it began.
        EXPECT_EQ(changes, c.page == c.from ? std::vector<int>{} : std::vector<int>{c.page});
        // The snap runs in real time, so menus work while the game is paused.
        for (int i = 0; i < 30; ++i)
            Tweens::tick(0, 0.01f);
        // The 30 ticks add up to 0.3 seconds of real time and no scaled time, and the snap must be
        // over by then.
        EXPECT_FALSE(carousel->snapping());
        EXPECT_NEAR(pageCentre(c.page), 540, 1e-3);
    }
}

TEST_F(CarouselTest, DraggingCannotPullThePagesPastTheEnds) {
    // There is no beginDrag or endDrag here: the limit has to hold during the drag itself and not
    // only once a snap has run.
    carousel->drag({.delta = {3000, 0}});
    EXPECT_NEAR(pageCentre(0), 540, 1e-3);
    carousel->drag({.delta = {-99999, 0}});
    EXPECT_NEAR(pageCentre(4), 540, 1e-3);
}

TEST_F(CarouselTest, AnimatedPageChangeReportsAtOnceAndArrivesAfterTheSnap) {
    carousel->goToPage(2, true);
    EXPECT_EQ(changes, std::vector<int>{2});
    // No tick has run yet, so the page is still far from the middle although currentPage's
    // listeners already heard of it.
    EXPECT_GT(std::abs(pageCentre(2) - 540), 100);
    run(carousel->snapDuration);
    EXPECT_NEAR(pageCentre(2), 540, 1e-3);
}

} // namespace
} // namespace swish
