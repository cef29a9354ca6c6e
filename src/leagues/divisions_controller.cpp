/*
 * Turns the player's saved cash into a weekly division score and keeps rival scores as text in the
 * preference store.
 */
#include "leagues/divisions_controller.hpp"

#include "platform/core/log.hpp"
#include "platform/storage/player_prefs.hpp"
#include "platform/text/number_format.hpp"

namespace swish {

int DivisionsController::coinsLast = 0;
std::vector<DivisionRival> DivisionsController::rivals;

// With the mark at 100, saving 150 adds 50 points. Saving 120 next lowers the mark without
// touching the score, and a later 150 adds 30.
void DivisionsController::cashSaved(int cash) {
    if (cash > coinsLast) {
        for (const DivisionRival& rival : rivals) {
            if (rival.id != 0) continue;
            rival.setScore(rival.score() + (cash - coinsLast));
            break;
        }
        // Moves even when the table has no row with id 0, so cash earned before the player has a
        // row is not scored later.
        coinsLast = cash;
    } else if (cash < coinsLast) {
        coinsLast = cash;
    }
}

double DivisionRival::score() const {
    const std::string text = PlayerPrefs::GetString(scoreKey(id), "0");
    if (auto value = parseFloatInvariant(text)) return *value;
    Log::warn("division rival {}: score \"{}\" is not a number, read as 0", id, text);
    return 0;
}

// Written straight to the store, as every rival property is.
void DivisionRival::setScore(double value) const {
    PlayerPrefs::SetString(scoreKey(id), formatFloatInvariant(value));
}

} // namespace swish
