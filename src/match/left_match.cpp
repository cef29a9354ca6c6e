#include "match/left_match.hpp"

#include "platform/storage/player_prefs.hpp"
#include "profile/game_data.hpp"
#include "profile/save_controller.hpp"
#include "records/cohort_rules.hpp"
#include "services/online_controller.hpp"

namespace swish::left_match {

void markIfLosable(const GameData& d) {
    if (d.GameMode != GameData::GameModes::Career || !lessonOver(d.UserData.Tutorial) ||
        OnlineController::userGroupOnline)
        return;
    SaveController::save(kKey, d.SelectedScene);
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
