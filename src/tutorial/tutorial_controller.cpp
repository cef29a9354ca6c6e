#include "tutorial/tutorial_controller.hpp"

#include "chests/chest_links.hpp"
#include "items/item_list.hpp"
#include "match/match_links.hpp"
#include "menu/menu_links.hpp"
#include "menu/popup.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/routine.hpp"
#include "platform/storage/player_prefs.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/text.hpp"
#include "profile/game_data.hpp"
#include "profile/save_controller.hpp"
#include "records/cohort_rules.hpp"
#include "services/fb_manager.hpp"
#include "services/online_controller.hpp"
#include "tutorial/tutorial_chest_rewards.hpp"
#include "tutorial/tutorial_manager.hpp"

#include <algorithm>

namespace swish {
namespace {

constexpr const char* kStepKey = "TUTORIAL_STEP";
constexpr const char* kFinishKey = "TUTORIAL_FINISH";
constexpr int kLiftedOrder = 80; // above the overlay's canvas

std::string withLineBreaks(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

int difficultyGroup() { return PlayerPrefs::GetInt(cohort_keys::league1Difficulty, 0); }

// The lose popup waits for the first shorts of the chests; once they are found it has nothing
// left to teach.
bool firstShortsFound() {
    const Item* shorts = ItemList::shared().find("Shorts_1");
    return shorts && shorts->found();
}

} // namespace

int TutorialController::currentStep = -1;

// ---- queries ----------------------------------------------------------------------------------

bool TutorialController::isFinish() {
    const TutorialController* c = instance();
    if (!c) return PlayerPrefs::GetInt(kFinishKey, 0) == 1;
    return currentStep >= static_cast<int>(c->steps.size());
}

std::string TutorialController::currentId() {
    const TutorialController* c = instance();
    const TutorialStep* s = c ? c->step() : nullptr;
    return s ? s->id : std::string();
}

bool TutorialController::mayRival() {
    const TutorialController* c = instance();
    return !c || currentStep >= c->indexOf("PlayWithCoach");
}

bool TutorialController::needShowLosePopup() {
    const TutorialController* c = instance();
    const GameData* d = GameData::instance();
    if (!c || isFinish() || !d) return false;
    if (d->UserData.Winings >= d->UserData.Played) return false;
    // A list without the lose popup has no step to show for a loss.
    const int lose = c->indexOf("LosePopup");
    return lose >= 0 && currentStep >= lose;
}

bool TutorialController::needLoseMatch() {
    const GameData* d = GameData::instance();
    return currentId() == "LosePopup" && d &&
           guidanceWantsALoss(difficultyGroup(), d->UserData.Played);
}

int TutorialController::indexOf(const std::string& id) const {
    for (std::size_t i = 0; i < steps.size(); ++i)
        if (steps[i].id == id) return static_cast<int>(i);
    return -1;
}

const TutorialStep* TutorialController::step() const {
    if (currentStep < 0 || currentStep >= static_cast<int>(steps.size())) return nullptr;
    return &steps[static_cast<std::size_t>(currentStep)];
}

bool TutorialController::popupShown() const {
    const GameObject* p = tutorialPopup.get();
    return p && p->activeSelf();
}

// ---- lifecycle --------------------------------------------------------------------------------

void TutorialController::awake() {
    // One controller at a time, kept across scene loads: the newest one (built with the scene
    // now loading) replaces the one that came along from the last scene.
    if (TutorialController* older = instance(); older && older != this)
        GameObject::destroy(older->gameObject());
    claimInstance();
    Engine::get().dontDestroyOnLoad(gameObject());
    if (currentStep == -1) currentStep = std::max(0, PlayerPrefs::GetInt(kStepKey, 0));
    // Also when the position was loaded before: a step whose screen went away with the last
    // scene shows again on this one instead of waiting for the next launch.
    checkTutorial();
}

void TutorialController::onDestroy() { unlift(); }

void TutorialController::update() {
    // A popup belongs to the screen it was shown on; the step stays current and shows again
    // with the next controller (the menu builds one).
    if (popupShown() && Engine::get().activeScene().buildIndex() != shownInScene_)
        tutorialPopup->setActive(false);
    if (!clickButton_) return;
    // A click step whose target was closed (the back key, a scene load) must not leave the
    // overlay over a screen with nothing to press; it comes back with its target.
    GameObject* target = lifted_.get();
    GameObject* overlay = tutorialOverlay.get();
    if (!target) {
        if (overlay) overlay->setActive(false);
        unlift();
        return;
    }
    if (overlay) overlay->setActive(target->activeInHierarchy());
}

// ---- the walk ---------------------------------------------------------------------------------

void TutorialController::checkTutorial() {
    if (isFinish()) {
        SaveController::save(kStepKey, currentStep);
        return;
    }
    if (const TutorialStep* s = step(); s && s->autoCheck) showTutorial(s->delayBefore);
}

void TutorialController::showTutorial(float secWait) { startRoutine(showAfter(secWait)); }

Routine TutorialController::showAfter(float secWait) {
    const int index = currentStep;
    if (secWait > 0) co_await realSeconds(secWait);
    // The player may have moved on while the routine waited.
    const TutorialStep* s = step();
    if (!s || currentStep != index) co_return;
    shownInScene_ = Engine::get().activeScene().buildIndex();
    if (s->type == TutorialStepType::Popup) {
        if (Text* text = descText.get()) text->text = withLineBreaks(s->desc);
        if (GameObject* p = tutorialPopup.get())
            if (auto* popup = p->getComponent<Popup>()) popup->showPopup();
    } else {
        showClickStep(index, *s);
    }
    runActions(*s);
}

void TutorialController::showClickStep(int index, const TutorialStep& s) {
    GameObject* target = s.goForHand.empty() ? nullptr : GameObject::find(s.goForHand);
    GameObject* buttonObject = GameObject::find(s.buttonForClick);
    Button* button = buttonObject ? buttonObject->getComponent<Button>() : nullptr;
    if (!button || !target) {
        Log::warn("Cant find button for click in step: {}", index);
        return;
    }
    GameObject* overlay = tutorialOverlay.get();
    if (overlay && overlay->activeSelf()) {
        Log::warn("Tutorial hand already active: {}", index);
        return;
    }
    if (tutorialArrowTemplate) tutorialArrowGO = tutorialArrowTemplate(*target).ref();
    clickButton_ = button->ref<Button>();
    clickListener_ = button->onClick.addListener([this] { hideTutorial(); });
    lift(*target);
    if (overlay) overlay->setActive(true);
}

void TutorialController::lift(GameObject& target) {
    lifted_ = target.ref();
    Canvas* canvas = target.getComponent<Canvas>();
    addedCanvas_ = canvas == nullptr;
    if (!canvas) canvas = &target.addComponent<Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = kLiftedOrder;
}

void TutorialController::unlift() {
    if (Button* b = clickButton_.get()) b->onClick.removeListener(clickListener_);
    clickButton_ = {};
    if (GameObject* target = lifted_.get()) {
        if (Canvas* c = target->getComponent<Canvas>()) {
            if (addedCanvas_) target->removeComponent(*c);
            else c->overrideSorting = false;
        }
    }
    lifted_ = {};
    if (GameObject* hand = tutorialArrowGO.get()) GameObject::destroy(*hand);
    tutorialArrowGO = {};
}

void TutorialController::hideTutorial() {
    const TutorialStep* s = step();
    if (!s) return;
    if (s->type == TutorialStepType::Popup) {
        if (GameObject* p = tutorialPopup.get())
            if (auto* popup = p->getComponent<Popup>()) popup->hidePopup();
    } else {
        if (GameObject* overlay = tutorialOverlay.get()) overlay->setActive(false);
        unlift();
    }
    completeStep();
}

bool TutorialController::excluded(int index) const {
    const auto& cohorts = steps[static_cast<std::size_t>(index)].excludeFromCohorts;
    return std::find(cohorts.begin(), cohorts.end(), FBManager::userGroupTutorial) != cohorts.end();
}

void TutorialController::completeStep() {
    const int count = static_cast<int>(steps.size());
    if (currentStep < 0 || currentStep >= count) return;
    if (guidanceEndsAtPlay(difficultyGroup()) && currentId() == "PlayClick")
        currentStep = count - 1;
    const TutorialStep& done = steps[static_cast<std::size_t>(currentStep)];
    if (done.isSave) SaveController::save(kStepKey, currentStep + done.plusStepForSave + 1);
    FBManager::SendEvent("Tutorial", {{"Step", std::to_string(currentStep) + "_" + done.id}});
    const int plusOfDone = done.plusStepForSave;
    ++currentStep;
    while (currentStep < count && excluded(currentStep)) ++currentStep;
    if (currentStep + plusOfDone >= count) SaveController::save(kFinishKey, 1);
    checkTutorial();
}

void TutorialController::runActions(const TutorialStep& s) {
    for (const std::string& action : s.showActions) {
        if (action == "hideTutorial") hideTutorial();
        else if (action == "playWithCoach") playWithCoach();
    }
}

// ---- hooks of the other screens ---------------------------------------------------------------

void TutorialController::menuEnabled() {
    const std::string id = currentId();
    if (!isFinish() && (id == "PlayWithCoach" || id == "InitFirst3Throws")) {
        if (GameData* d = GameData::instance(); d && !lessonOver(d->UserData.Tutorial)) {
            PrefsBatch batch;
            d->UserData.Tutorial = kTutorialLessonOver;
            d->SaveUserData();
        }
        completeStep();
    }
    checkNeedShowLosePopup();
}

void TutorialController::checkNeedShowLosePopup() {
    if (!needShowLosePopup()) return;
    if (!firstShortsFound()) {
        showTutorial(0);
        return;
    }
    currentStep = static_cast<int>(steps.size()) - 1;
    completeStep();
}

void TutorialController::playWithCoach() {
    completeStep();
    Engine::get().loadScene("_1SportHoll");
}

void TutorialController::skipAll() {
    TutorialManager::markLessonOver();
    if (GameObject* overlay = tutorialOverlay.get()) overlay->setActive(false);
    if (GameObject* p = tutorialPopup.get()) p->setActive(false);
    unlift();
    currentStep = static_cast<int>(steps.size());
    SaveController::save(kFinishKey, 1);
    checkTutorial();
    Engine::get().loadScene("MenuScene");
}

void provideTutorialLinks() {
    MatchLinks& match = matchLinks();
    match.mayRival.provide([] { return TutorialController::mayRival(); });
    match.tutorialBallPosition.provide([] { return TutorialController::kLessonBallPosition; });
    match.tutorialPopUpShown.provide([] {
        const TutorialController* c = TutorialController::instance();
        return c && c->popupShown();
    });
    match.needLoseMatch.provide([] { return TutorialController::needLoseMatch(); });
    onlineLinks().tutorialFinished.provide([] { return TutorialController::isFinish(); });
    chestLinks().tutorialFirstReward.provide(
        [] { return tutorialChestReward(TutorialController::currentId()); });
    menuLinks().tutorialMenuEnabled.provide([] {
        if (TutorialController* c = TutorialController::instance()) c->menuEnabled();
    });
}

} // namespace swish
