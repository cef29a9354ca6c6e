#include "scenes/tutorial_guide.hpp"

#include "content/tutorial_steps.hpp"
#include "menu/popup.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/tween.hpp"
#include "platform/ui/back_key.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_builders.hpp"
#include "tutorial/tutorial_controller.hpp"

namespace swish {
namespace {

using ui::Layout;

constexpr Vec2 kHandSize{150, 188};
constexpr float kHandBob = 36; // canvas units the hand moves towards its target

// The hand sits under its target, pointing up at it, and taps towards it.
GameObject& makeHand(GameObject& target) {
    const RectTransform* rt = target.getComponent<RectTransform>();
    const Vec2 size = rt ? rt->size() : Vec2(200, 120);
    const Vec2 at{size.x * 0.25f, -size.y * 0.5f - kHandSize.y * 0.35f};
    GameObject& hand = ui::makeImage(target, "TutorialArrow", "hand", Layout::at(at, kHandSize));
    hand.getComponent<Image>()->raycastTarget = false;
    Tweens::anchorPosY(RectTransform::of(hand), at.y + kHandBob, 0.45f)
        .setLoops(-1, LoopType::Yoyo)
        .setUpdate(true);
    return hand;
}

} // namespace

void buildTutorialGuide() {
    BuildScope scope;
    GameObject& root = ui::makeCanvas("TutorialController", {.sortingOrder = tutorialGuideOrder});
    TutorialController& guide = root.addComponent<TutorialController>();
    guide.steps = tutorialSteps();
    guide.tutorialArrowTemplate = makeHand;

    GameObject& overlay = ui::makePanel(root, "TutorialOverlay", Layout::fill(),
                                        Color::black().withAlpha(0.62f));
    overlay.addComponent<BackKeyTarget>(); // a guided step is taken where the hand points
    overlay.setActive(false);
    guide.tutorialOverlay = overlay.ref();

    GameObject& popup =
        makePopup(root, "TutorialPopup", {.title = "", .panelSize = {900, 640}, .closeButton = false});
    GameObject& body = *popup.requireChild(popup_names::body, "buildTutorialGuide");
    ui::makeImage(body, "Accent", "", Layout::at({0, 250}, {700, 10}),
                  Color::fromBytes(242, 140, 40));
    GameObject& desc = ui::makeText(body, "DescText", "", 56,
                                    {.layout = Layout::at({0, 60}, {820, 320}), .bold = true});
    guide.descText = desc.getComponent<Text>()->ref<Text>();
    Ref<TutorialController> self = guide.ref<TutorialController>();
    GameObject& ok = ui::makeButton(body, "OkButton", "OK",
                                    {.layout = Layout::at({0, -210}, {420, 140}),
                                     .sprite = "button_orange",
                                     .fontSize = 64,
                                     .textColor = Color::white(),
                                     .onClick = [self] {
                                         if (TutorialController* c = self.get()) c->hideTutorial();
                                     }});
    backPresses(popup, &ok);
    guide.tutorialPopup = popup.ref();
}

} // namespace swish
