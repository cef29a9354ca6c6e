#include "match/left_match.hpp"

#include "platform/storage/player_prefs.hpp"
#include "profile/save_controller.hpp"

namespace swish::left_match {

void markStarted(int room) {
    SaveController::save(kKey, room);
}

void markSettled() {
    if (PlayerPrefs::HasKey(kKey)) PlayerPrefs::DeleteKey(kKey);
}

bool takeLeftMatch() {
    if (!PlayerPrefs::HasKey(kKey)) return false;
    PlayerPrefs::DeleteKey(kKey);
    return true;
}

} // namespace swish::left_match
