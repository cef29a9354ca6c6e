#include "rooms/room_start.hpp"

#include "economy/currency.hpp"
#include "platform/core/engine.hpp"
#include "profile/game_data.hpp"
#include "rooms/rooms_links.hpp"
#include "services/fb_manager.hpp"

namespace swish {

bool roomIsOpen(const GameData& d, int sceneId) {
    if (sceneId < 0 || sceneId >= int(d.ScenesList.size())) return false;
    return d.UserData.TrophiesMax >= d.ScenesList[std::size_t(sceneId)].trophyOpen ||
           roomsLinks().isSubscribed(2);
}

bool payFeeAndSearch(GameData& d, int sceneId) {
    if (!roomIsOpen(d, sceneId)) {
        Engine::get().loadScene("MenuScene");
        return false;
    }
    const GameData::Scenes& room = d.ScenesList[std::size_t(sceneId)];
    if (d.UserData.Cash < room.entryFee) {
        d.isNeedShowShop = true;
        Engine::get().loadScene("MenuScene");
        return false;
    }
    d.GameMode = GameData::GameModes::Career;
    d.SelectedScene = room.SceneId;
    Currencies::spendCash(room.entryFee, "EntryFee"); // saves the profile
    FBManager::LogCareerStartedEvent(d.SelectedScene + 1, d.UserData.UserBall);
    if (!d.isFieryBonusActive) d.ShowInterstitial(false);
    Engine::get().loadScene("OpponentsScene");
    return true;
}

} // namespace swish
