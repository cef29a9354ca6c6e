#include "rooms/game_over_controller.hpp"

#include "chests/gift_rarity.hpp"
#include "economy/currency.hpp"
#include "sound/audio_manager.hpp"
#include "match/game_manager.hpp"
#include "match/left_match.hpp"
#include "rooms/game_over_names.hpp"
#include "menu/menu_manager.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/random.hpp"
#include "platform/text/string_format.hpp"
#include "platform/ui/tween.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_builders.hpp"
#include "profile/game_data.hpp"
#include "rooms/rooms_links.hpp"
#include "rooms/opponent_manager.hpp"
#include "rooms/room_start.hpp"
#include "services/fb_manager.hpp"

#include <algorithm>

namespace swish {
namespace {

using Sfx = AudioManager::SoundEffects;

constexpr const char* kWho = "GameOverController";

GameData* data() { return GameData::instance(); }

// Null when there is no GameData or SelectedScene lies outside ScenesList. start checks this once,
// and the settling steps dereference the result without checking again.
const GameData::Scenes* playedRoom() {
    GameData* d = data();
    if (!d || d->SelectedScene < 0 || d->SelectedScene >= int(d->ScenesList.size()))
        return nullptr;
    return &d->ScenesList[std::size_t(d->SelectedScene)];
}

// This and setActive accept an element that is absent, so a scene that lacks one still settles the
// match.
void setText(const Ref<Text>& ref, const std::string& text) {
    if (Text* t = ref.get()) t->text = text;
}

void setActive(GameObject* obj, bool on) {
    if (obj) obj->setActive(on);
}

int equippedBallIndex() {
    return data() ? data()->UserData.UserBall : 0;
}

// The balls of the profile's ball table.
std::string ballIcon(int index) {
    GameData* d = data();
    if (!d || index < 0 || index >= int(d->Balls.size())) return {};
    return d->Balls[std::size_t(index)].Image;
}

std::string ballTitle(int index) {
    GameData* d = data();
    if (!d || index < 0 || index >= int(d->Balls.size())) return {};
    return d->Balls[std::size_t(index)].title;
}

// An index outside the ball table leaves the card with an empty title and an empty sprite name,
// because ballTitle and ballIcon do the range check.
void showBallCard(GameObject* card, int index) {
    if (!card) return;
    if (auto* t = card->requireChildComponent<Text>(game_over::ballText, kWho))
        t->text = ballTitle(index);
    if (auto* i = card->requireChildComponent<Image>(game_over::ballImage, kWho))
        i->sprite = ballIcon(index);
}

using Counts = GameData::UserDataModel;

} // namespace


// Rooms 0 to 5 read the table, so room 2 gives ball 5; each later room gives 11 and a negative
// room is treated as room 0. The result may exceed the ball list, so showBallCards clamps it.
int GameOverController::recommendedBallIndex(int room) {
    static constexpr int kByRoom[] = {1, 2, 5, 7, 9, 10};
    if (room < 0) return kByRoom[0];
    return room < 6 ? kByRoom[room] : 11;
}

int GameOverController::rivalTrophies(int trophiesAll) {
    // The spread is up to a fifth of the total either way, cut to a whole number: a total of 100
    // shows roughly 80 to 120. A total of 4 has a spread below 1, so it shows 4 itself.
    const float spread = Random::range(-0.2f, 0.2f) * float(trophiesAll);
    const int shown = Counts::added(trophiesAll, (long long)spread);
    // A player without trophies would give a rival with 0, so a small random count is shown
    // instead.
    return shown < 1 ? Random::range(5, 10) : shown;
}

void GameOverController::awake() { claimInstance(); }

void GameOverController::start() {
    left_match::markSettled(); // the match has its result
    if (!data() || !playedRoom()) return;
    settle();
    playEntrance();
}

void GameOverController::settle() {
    GameData& d = *data();
    settlement = settleMatch({d.SelectedScene, d.GameMode, d.PlayerScore, d.RivalScore}, d);
    win = settlement.win;
    slotFree = settlement.slotFree;
    prize = settlement.prize;
    paid = settlement.paid;
    chestIndex = settlement.chestIndex;
    trophyChange = settlement.trophies;
    if (settlement.gemsAfterWin) roomsLinks().addGemsAfterWin();

    GameObject* giftObj = giftImage.get() ? &giftImage.get()->gameObject() : nullptr;
    setActive(giftObj, true);
    // A career loss shows the chest it would have earned, not the slots-full overlay.
    const bool careerLoss = !win && d.GameMode == GameData::GameModes::Career;
    if (giftObj) setActive(giftObj->child(0), !slotFree && !careerLoss);
    setActive(giftFullButton.get(), !slotFree);

    if (auto* black = BlackEffect.get()) {
        black->gameObject().setActive(true);
        Tweens::fade(*black, 0, 1.0f).setEase(Ease::Linear);
    }
    AudioManager::PlayMusic(AudioManager::AmbientMusic::MenuMusic);

    showPlayers();
    showBallCards();

    setActive(x2DollarButton.get(), false);
    if (win && d.GameMode == GameData::GameModes::Career) offerX2();
    showPaid();
    labelFreeCash();

    showChest();
    showTrophies();
    setText(TrophyRival, std::to_string(rivalTrophies(d.TrophiesAll())));
    if (!win) setActive(FreeCashButton.get(), false);
}

void GameOverController::showPlayers() {
    GameData& d = *data();
    const GameData::Scenes& room = *playedRoom();
    if (Image* title = TitleImage.get()) {
        title->sprite = room.TitleImage;
        title->gameObject().setActive(!room.TitleImage.empty());
    }
    // An empty picture name leaves the sprite the scene already has, here and for the rival below.
    if (Image* photo = UserPhoto.get(); photo && !d.UserPhoto.empty()) photo->sprite = d.UserPhoto;
    setText(PlayerName, d.UserData.UserName);
    std::string rivalName = d.RivalName;
    std::string rivalPhoto = d.RivalPhoto;
    // A current made-up rival takes precedence over the name and photo held in GameData.
    if (auto fake = OpponentManager::currentFakeRival()) {
        rivalName = fake->namePlayer;
        rivalPhoto = fake->avatarPlayer;
    }
    setText(RivalName, rivalName);
    if (Image* photo = RivalPhoto.get(); photo && !rivalPhoto.empty()) photo->sprite = rivalPhoto;
    setText(PlayerScore, std::to_string(d.PlayerScore));
    setText(RivalScore, std::to_string(d.RivalScore));
}

void GameOverController::showBallCards() {
    showBallCard(ballInfo.get(), equippedBallIndex());
    showBallCard(ballInfo2.get(), GameManager::rivalBallId);
    // playEntrance turns both cards on again, either when the player's picture has arrived or at
    // once if there is no picture to slide.
    setActive(ballInfo.get(), false); // until the pictures have slid in
    setActive(ballInfo2.get(), false);
    // The table reaches past the ball list in the top rooms: the best ball there is recommended.
    const int recommended =
        std::min(recommendedBallIndex(data()->SelectedScene), int(data()->Balls.size()) - 1);
    // Offered only after a loss, and only when the equipped ball comes before the recommended one
    // in the list.
    const bool offer = !win && equippedBallIndex() < recommended;
    if (GameObject* card = ballRecommended.get()) {
        card->setActive(offer);
        if (auto* i = card->requireChildComponent<Image>(game_over::ballImage, kWho))
            i->sprite = ballIcon(recommended);
    }
}

// Called after a career win, once the plain prize has been paid. x2Offered records the room rule
// alone (rooms 0 to 4), even when the scene has no button.
void GameOverController::offerX2() {
    GameData& d = *data();
    x2Offered = x2AvailableInRoom(d.SelectedScene);
    GameObject* button = x2DollarButton.get();
    setActive(button, x2Offered);
    if (!x2Offered || !button) return;
    if (auto* t = button->requireChildComponent<Text>(ui::buttonLabel, kWho))
        t->text = formatPlaceholders("+${0}", prize);
    if (auto* b = button->getComponent<Button>()) {
        // Existing listeners are cleared first so that one press leads to one x2Click call.
        b->onClick.removeAllListeners();
        // The listener holds a Ref instead of this, so a press after the controller is gone finds
        // null and does nothing. The video and tween callbacks below follow the same pattern.
        b->onClick.addListener([self = ref<GameOverController>()] {
            if (auto* c = self.get()) c->x2Click();
        });
    }
}

namespace {

// A press that asks for a video takes the button out of play in the same frame, so a second
// press before the screen moves on cannot ask again.
void holdButton(GameObject* button) {
    if (!button) return;
    // The hold is temporary: the next fixedUpdate lets pollVideoButton set interactable again from
    // the granted flag and the video's readiness.
    if (auto* b = button->getComponent<Button>()) b->interactable = false;
}

} // namespace

void GameOverController::x2Click() {
    holdButton(x2DollarButton.get());
    roomsLinks().showRewardedVideo("x2dollars_win_rewarded", [self = ref<GameOverController>()] {
        GameOverController* c = self.get();
        if (!c || !data() || c->x2Granted) return;
        c->x2Granted = true;
        setActive(c->x2DollarButton.get(), false);
        // The line shows the new total before the credit, whose coins then count it up.
        c->paid += c->prize;
        c->showPaid();
        // Saved at once: the player sees the doubled prize and may quit from this screen.
        Currencies::addCash(c->prize, "Rewarded");
    });
}

void GameOverController::GetFreeCashForVideo() {
    holdButton(FreeCashButton.get());
    roomsLinks().showRewardedVideo("daily_bonus_boost_rewarded", [self = ref<GameOverController>()] {
        GameOverController* c = self.get();
        if (!c || !data() || c->freeCashGranted) return;
        c->freeCashGranted = true;
        setActive(c->FreeCashButton.get(), false);
        roomsLinks().logRewardedAdReward("Level");
        FBManager::LogRewardedAdRewardEvent("Level");
        c->paid += c->prize;
        c->showPaid();
        c->revealPrize(); // with the coins sound
        Currencies::addCash(c->prize, "Rewarded"); // its coins count the shown line up
    });
}

// The prize line shows what was paid. Practice pays no prize, so there it says so until a
// video pays something.
void GameOverController::showPaid() {
    const bool practice = data()->GameMode == GameData::GameModes::Offline;
    Text* caption = nullptr;
    if (Text* awards = Awards.get())
        if (GameObject* parent = awards->gameObject().parent())
            // Quiet: the reveal names a missing caption.
            if (GameObject* obj = parent->findChild(game_over::prizeCaption))
                caption = obj->getComponent<Text>();
    if (practice && paid == 0) {
        setText(Awards, game_over::noPrize);
        if (caption) caption->text = game_over::practiceCaption;
        return;
    }
    // Before anything is paid (a loss) the line shows what a win pays.
    setText(Awards, std::to_string(paid > 0 ? paid : prize));
    if (caption) caption->text = practice ? game_over::videoCaption : game_over::prizeWord;
}

void GameOverController::labelFreeCash() {
    if (GameObject* button = FreeCashButton.get())
        if (auto* t = button->requireChildComponent<Text>(ui::buttonLabel, kWho))
            t->text = formatPlaceholders(game_over::freeCashLabel, prize);
}

void GameOverController::showChest() {
    if (Image* image = giftImage.get()) {
        image->sprite = giftPictureName(chestIndex);
        image->color = win ? Color::white() : Color::white().withAlpha(0.45f); // not earned
    }
    setText(bagTitleText, giftTitle(chestIndex));
    setText(bagCaption, !win ? game_over::chestForAWin : slotFree ? game_over::chestAdded : "");
}

void GameOverController::showTrophies() {
    setText(TrophyLast, std::to_string(settlement.trophiesBefore));
    const float side = win ? -95.0f : 95.0f;
    if (Text* label = WinnerText.get()) label->gameObject().transform().localPosition.x = side;
    if (GameObject* panel = prizePanel.get()) panel->transform().localPosition.x = side;
    if (win) {
        if (Text* add = TrophyAdd.get()) {
            add->text = " +" + std::to_string(trophyChange.shown);
            add->color = Color::fromBytes(41, 255, 0);
        }
        return;
    }
    if (Text* add = TrophyAdd.get()) {
        add->text = trophyChange.shown == 0 ? "" : " -" + std::to_string(trophyChange.shown);
        add->color = Color::red();
    }
    if (Image* player = UserPhoto.get())
        if (GameObject* shine = player->gameObject().requireChild(game_over::shine, kWho))
            if (Image* rival = RivalPhoto.get()) {
                shine->setParent(&rival->gameObject());
                shine->setAsFirstSibling(); // under the rival's own children, as it was
                shine->transform().localPosition = Vec3(75, 0, 0);
            }
}

void GameOverController::playEntrance() {
    // Fallback size for a scene where no canvas can be reached through the player's picture. The
    // pictures and the panel start half a screen away from the centre.
    Vec2 screen{1080, 1920};
    if (Image* any = UserPhoto.get())
        if (auto* rt = any->gameObject().getComponent<RectTransform>())
            if (Canvas* canvas = rt->canvas()) screen = canvas->size();
    if (Image* player = UserPhoto.get()) {
        GameObject& obj = player->gameObject();
        obj.transform().localPosition.x = -screen.x / 2;
        Tweens::moveLocalX(obj, -20, 0.3f).onComplete([self = ref<GameOverController>()] {
            if (auto* c = self.get()) {
                // Both ball cards wait for the player's picture alone; the rival's slide has the
                // same length and needs no callback.
                setActive(c->ballInfo.get(), true);
                setActive(c->ballInfo2.get(), true);
            }
        });
    } else {
        setActive(ballInfo.get(), true);
        setActive(ballInfo2.get(), true);
    }
    if (Image* rival = RivalPhoto.get()) {
        GameObject& obj = rival->gameObject();
        obj.transform().localPosition.x = screen.x / 2;
        Tweens::moveLocalX(obj, 20, 0.3f);
    }
    if (GameObject* panel = prizePanel.get()) {
        // The resting height is read before the panel is moved down, so it returns to where the
        // scene placed it. Its x was already set by settleTrophies.
        const float y = panel->transform().localPosition.y;
        panel->transform().localPosition.y = -screen.y / 2;
        Tweens::moveLocalY(*panel, y, 0.3f);
    }
    if (Text* label = WinnerText.get()) {
        // The prize is revealed only when the delayed shake ends. Without a winner label there is
        // no tween to wait for, so the else branch reveals it directly.
        Tweens::shakeScale(label->gameObject(), 1.0f, 1, 10, 90, true)
            .setDelay(0.5f)
            .onComplete([self = ref<GameOverController>()] {
                if (auto* c = self.get()) c->revealPrize();
            });
    } else {
        revealPrize();
    }
}

// Runs at the end of the entrance and again when the free cash bonus is granted. Without an Awards
// text there is neither effect nor sound.
void GameOverController::revealPrize() {
    Text* awards = Awards.get();
    if (!awards) return;
    GameObject& obj = awards->gameObject();
    setActive(obj.requireChild(game_over::moneyParticle, kWho), true);
    AudioManager::PlaySoundEffect(Sfx::Money);
    obj.setActive(true);
    if (GameObject* parent = obj.parent())
        if (GameObject* caption = parent->requireChild(game_over::prizeCaption, kWho))
            caption->setActive(true);
}

// Readiness can change while the screen is open, so both buttons are checked on each fixed step
// rather than once.
void GameOverController::fixedUpdate() {
    pollVideoButton(x2DollarButton.get(), x2Granted);
    pollVideoButton(FreeCashButton.get(), freeCashGranted);
}

// A video button is clickable only while a video is ready and its bonus is not yet paid; a video
// closed without a reward thus leaves it to be tried again.
void GameOverController::pollVideoButton(GameObject* button, bool granted) {
    // A hidden button is skipped, so this never brings back one that was not offered or has been
    // paid.
    if (!button || !button->activeSelf()) return;
    if (auto* b = button->getComponent<Button>())
        b->interactable = !granted && roomsLinks().rewardedVideoReady();
}

void GameOverController::toMenu(bool resetMatch) {
    if (resetMatch)
        if (GameData* d = data()) d->resetGameTempVars();
    // The reset above happens before the menu is requested; the match values were already used and
    // saved by settle.
    Engine::get().loadScene("MenuScene");
}

void GameOverController::GoToMenu() { toMenu(true); }

// The same room again, as its start button in the rooms does (the fee, then the search); a
// practice starts its court again.
void GameOverController::PlayAgain() {
    GameData* d = data();
    if (!d) return;
    d->resetGameTempVars();
    if (d->GameMode == GameData::GameModes::Career) {
        payFeeAndSearch(*d, d->SelectedScene);
    } else if (d->GameMode == GameData::GameModes::Offline && !d->ScenesList.empty()) {
        d->ShowInterstitial(false);
        Engine::get().loadScene(d->ScenesList.front().SceneName);
    } else {
        toMenu(false);
    }
}

// Sets fromScene before requesting the menu and leaves the match values in place, unlike toMenu.
// ballRecommendedClick takes the same route and then clears them.
void GameOverController::ballRecommendedPressed() {
    AudioManager::PlaySoundEffect(Sfx::Click);
    MenuManager::fromScene = "gameover";
    Engine::get().loadScene("MenuScene");
}

void GameOverController::ballRecommendedClick() {
    ballRecommendedPressed();
    if (GameData* d = data()) d->resetGameTempVars();
}

} // namespace swish
