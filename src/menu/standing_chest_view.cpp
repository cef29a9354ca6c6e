#include "menu/standing_chest_view.hpp"

#include "chests/chest_keys.hpp"
#include "menu/menu_links.hpp"
#include "menu/message_popup.hpp"
#include "menu/standing_chest_names.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/storage/player_prefs.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"

#include <string>

namespace swish {

namespace {

namespace names = standing_chests;

template <class T> Ref<T> refOf(T* component) { return component ? component->template ref<T>() : Ref<T>{}; }

Ref<GameObject> objectRef(GameObject* obj) { return obj ? obj->ref() : Ref<GameObject>{}; }

} // namespace

void StandingChestView::awake() {
    GameObject& self = gameObject();
    if (Button* b = self.getComponent<Button>()) {
        button_ = b->ref<Button>();
        b->onClick.addListener([this] { open(); });
    } else {
        Log::warn("StandingChestView: \"{}\" has no button", self.name());
    }
    picture_ = refOf(self.requireChildComponent<Image>(names::picture, "StandingChestView"));
    timer_ = objectRef(self.requireChild(names::timer, "StandingChestView"));
    ribbon_ = objectRef(self.requireChild(names::openRibbon, "StandingChestView"));
    timerText_ = refOf(self.requireChildComponent<Text>(
        std::string(names::timer) + "/" + names::timerText, "StandingChestView"));
    if (kind == Kind::Goal)
        slider_ = refOf(self.requireChildComponent<Slider>(names::slider, "StandingChestView"));
    lockedCover_ = objectRef(self.requireChild(names::lockedCover, "StandingChestView"));
    if (GameObject* cover = lockedCover_.get())
        if (Button* b = cover->getComponent<Button>())
            b->onClick.addListener([this] { sayWhatOpensIt(); });
}

std::string StandingChestView::whatOpensIt(Kind kind, const StandingChestState& state) {
    std::string wait = state.timerText;
    while (!wait.empty() && wait.back() == ' ')
        wait.pop_back(); // "4h " ends in a space
    if (kind == Kind::Free) return "A new free bag in " + wait;
    if (!state.counting) return "It counts your scored balls again in " + wait;
    const int more = state.need - state.hit;
    return "Score " + std::to_string(more) + (more == 1 ? " more ball" : " more balls") +
           " in matches to fill it";
}

void StandingChestView::sayWhatOpensIt() {
    redraw();
    if (shown_.ready) return open();
    showMessage(kind == Kind::Free ? "FREE BAG" : "GOAL BAG", whatOpensIt(kind, shown_));
}

void StandingChestView::redraw() {
    const bool wasReady = shown_.ready;
    shown_ = kind == Kind::Free ? FreeChest::state() : GoalChest::state();
    if (kind == Kind::Goal && shown_.ready && !wasReady) Log::info("goal timer.TotalSeconds < 0");
    if (Button* b = button_.get()) b->interactable = shown_.ready;
    if (GameObject* t = timer_.get()) t->setActive(!shown_.ready);
    if (GameObject* r = ribbon_.get()) r->setActive(shown_.ready);
    if (GameObject* c = lockedCover_.get(); c && c->activeSelf() == shown_.ready)
        c->setActive(!shown_.ready);
    if (Text* t = timerText_.get(); t && t->text != shown_.timerText) t->text = shown_.timerText;
    if (Slider* s = slider_.get()) {
        s->maxValue = float(shown_.need);
        s->setValueWithoutNotify(float(shown_.ready ? shown_.need : shown_.hit));
    }
    drawPicture();
}

void StandingChestView::drawPicture() {
    Image* image = picture_.get();
    if (!image) return;
    // The reveal stores its opening until its last card; the chest stands open meanwhile.
    if (openedHere_ && !PlayerPrefs::HasKey(chest_keys::kOpening)) openedHere_ = false;
    const char* look = openedHere_ ? "Open" : shown_.ready ? "Opening" : "Closed";
    std::string sprite = std::string("Chest_") + (kind == Kind::Free ? "Free_" : "Goal_") + look;
    if (image->sprite != sprite) image->sprite = std::move(sprite);
}

void StandingChestView::open() {
    const auto opening = kind == Kind::Free ? FreeChest::open() : GoalChest::open();
    if (!opening) return;
    openedHere_ = true;
    redraw();
    menuLinks().showChestOpening();
}

} // namespace swish
