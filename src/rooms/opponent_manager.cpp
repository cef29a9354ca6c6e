#include "rooms/opponent_manager.hpp"

#include "sound/audio_manager.hpp"
#include "match/left_match.hpp"
#include "match/match_links.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/random.hpp"
#include "platform/ui/tween.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "profile/game_data.hpp"
#include "rooms/fake_avatars.hpp"
#include "rooms/opponents_names.hpp"
#include "services/fb_manager.hpp"

namespace swish {
namespace {

constexpr const char* kWho = "OpponentManager";

GameData* data() { return GameData::instance(); }

const GameData::Scenes* selectedRoom() {
    GameData* d = data();
    if (!d || d->SelectedScene < 0 || d->SelectedScene >= int(d->ScenesList.size()))
        return nullptr;
    return &d->ScenesList[std::size_t(d->SelectedScene)];
}

} // namespace

// The coin is tossed even when the list is empty, so that draw is taken from the shared generator
// either way. With four players the guest has a chance of 1/2 and each player 1/8.
int OpponentManager::drawRival(const std::vector<FakePlayer>& players) {
    const bool guest = Random::range(0, 2) == 0;
    if (guest || players.empty()) return -1;
    return Random::range(0, int(players.size()));
}

std::optional<FakePlayer> OpponentManager::currentFakeRival() {
    GameData* d = data();
    if (!d || indexFakePlayer < 0 || indexFakePlayer >= int(d->listPlayerFake.size()))
        return std::nullopt;
    return d->listPlayerFake[std::size_t(indexFakePlayer)];
}

void OpponentManager::awake() {
    claimInstance();
    // The match shows the rival chosen here; the link outlives this screen on purpose.
    matchLinks().fakeRival.provide([] { return OpponentManager::currentFakeRival(); });
}

void OpponentManager::start() {
    GameData* d = data();
    findDone = false;
    if (d) {
        ensureFakePlayers(*d);
        left_match::markIfLosable(*d); // the fee is paid: leaving from here loses it
    }
    if (auto* black = BlackEffect.get()) {
        black->gameObject().setActive(true);
        Tweens::fade(*black, 0, 0.5f).setEase(Ease::Linear);
    }
    if (const GameData::Scenes* room = selectedRoom()) {
        if (auto* court = SceneImage.get()) {
            court->sprite = room->SceneImage;
            if (GameObject* title = court->gameObject().child(0)) {
                title->setActive(!room->TitleImage.empty());
                if (auto* image = title->getComponent<Image>()) image->sprite = room->TitleImage;
            }
        }
        if (auto* prize = Awards.get()) prize->text = std::to_string(2 * room->entryFee);
    }
    if (d) {
        if (auto* photo = UserPhoto.get(); photo && !d->UserPhoto.empty())
            photo->sprite = d->UserPhoto;
        if (auto* name = PlayerName.get()) name->text = d->UserData.UserName;
    }
    GameObject* mask = Mask.get();
    GameObject* strip = mask ? mask->requireChild(opponents_screen::searchStrip, kWho) : nullptr;
    if (d && strip) fillSearchStrip(*strip, d->listPlayerFake);
    if (auto* rt = strip ? strip->getComponent<RectTransform>() : nullptr)
        Tweens::anchorPosY(*rt, -2880, 0.5f).setEase(Ease::Linear).setLoops(-1, LoopType::Restart);
    if (auto* name = RivalName.get()) name->text = opponents_screen::searching;
    searchSeconds = Random::range(2, 5);
    PlayAudioFinding();
    startRoutine(search());
}

// The faces run through the made-up players in order, without drawing from the shared random
// generator, so that the rival drawn for a seed stays the same.
void OpponentManager::fillSearchStrip(GameObject& strip, const std::vector<FakePlayer>& players) {
    if (players.empty()) return; // the silhouettes scroll instead
    for (int face = 0; face < kSearchStripFaces; ++face) {
        Image* image = strip.requireChildComponent<Image>(
            opponents_screen::facePrefix + std::to_string(face), kWho);
        if (!image) continue;
        // Face 10 wraps to player 0, the same as face 0; with three players face 4 shows player 1.
        const int player = (face % (kSearchStripFaces - 1)) % int(players.size());
        image->sprite = players[std::size_t(player)].avatarPlayer;
    }
}

// Comes round again through findingSound every quarter second; the first call after findRival has
// set findDone ends the chain.
void OpponentManager::PlayAudioFinding() {
    if (findDone) return;
    AudioManager::PlaySoundEffect(AudioManager::SoundEffects::Finding);
    startRoutine(findingSound());
}

Routine OpponentManager::findingSound() {
    co_await seconds(0.25f);
    PlayAudioFinding();
}

Routine OpponentManager::search() {
    co_await seconds(float(searchSeconds));
    findRival();
    co_await seconds(1.0f);
    constexpr float kPulse = 0.12f;
    constexpr int kPulseLoops = 6;
    if (Text* name = RivalName.get())
        Tweens::scale(name->gameObject(), 1.1f, kPulse).setLoops(kPulseLoops, LoopType::Yoyo);
    // Six pulses of 0.12 seconds, so the scene changes 0.72 seconds after they start, when the
    // name is back at its size.
    co_await seconds(kPulse * kPulseLoops);
    GameData* d = data();
    const GameData::Scenes* room = selectedRoom();
    // Without a valid room there is no court to load and the screen stays where it is.
    if (!d || !room) co_return;
    FBManager::SendEvent("game_start");
    FBManager::SendEvent("level_start_" + std::to_string(d->SelectedScene));
    Engine::get().loadScene(room->SceneName);
}

void OpponentManager::findRival() {
    if (GameObject* mask = Mask.get()) mask->setActive(false);
    GameData* d = data();
    indexFakePlayer = drawRival(d ? d->listPlayerFake : std::vector<FakePlayer>{});
    if (d) {
        // The guest's name and photo stand unless a made-up player was drawn; an empty photo
        // leaves the picture already shown.
        std::string name = d->RivalName;
        std::string photo = d->RivalPhoto;
        if (auto fake = currentFakeRival()) {
            name = fake->namePlayer;
            photo = fake->avatarPlayer;
        }
        if (auto* text = RivalName.get()) text->text = name;
        if (auto* image = RivalPhoto.get(); image && !photo.empty()) image->sprite = photo;
    }
    AudioManager::PlaySoundEffect(AudioManager::SoundEffects::Finded);
    findDone = true;
}

} // namespace swish
