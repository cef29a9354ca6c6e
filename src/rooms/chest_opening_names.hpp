#pragma once
// The names the chest opening's builder makes and its dialog, the tests and the drive look up:
// <canvas>/SafeArea_/<dialog>/<child> (`dialogPath`).
namespace swish::chest_opening {

inline constexpr const char* canvas = "ChestOpeningCanvas";
inline constexpr const char* dialog = "ChestOpeningDialog";
inline constexpr const char* dialogPath = "ChestOpeningCanvas/SafeArea_/ChestOpeningDialog";
inline constexpr const char* tapButton = "TapButton";     // the whole dialog: a tap reveals
inline constexpr const char* title = "Title";             // the chest's name
inline constexpr const char* divisionBonus = "DivisionBonus";
inline constexpr const char* bonusText = "BonusText";     // under divisionBonus
inline constexpr const char* rays = "Rays";
inline constexpr const char* chest = "Chest";
inline constexpr const char* counter = "Counter";
inline constexpr const char* counterText = "CountText";   // under counter
inline constexpr const char* counterWords = "Left";       // under counter
inline constexpr const char* card = "Card";
inline constexpr const char* cardBack = "Back";           // under card
inline constexpr const char* cardFace = "Face";           // under card
inline constexpr const char* cardWindow = "Window";       // under cardFace, behind the icon
inline constexpr const char* cardIcon = "Icon";           // under cardFace
inline constexpr const char* cardFrame = "Frame";         // under cardFace
inline constexpr const char* cardAmount = "Amount";       // under cardFace
inline constexpr const char* cardFlash = "Flash";         // under card
inline constexpr const char* itemName = "ItemName";
inline constexpr const char* progress = "Progress";
inline constexpr const char* progressBar = "CardsBar";    // under progress
inline constexpr const char* progressText = "CardsText";  // under progress
inline constexpr const char* levelText = "Level";         // under progress
inline constexpr const char* tapHint = "TapHint";
inline constexpr const char* bonusOffer = "BonusOffer";
inline constexpr const char* adButton = "AdButton";       // under bonusOffer
inline constexpr const char* closeButton = "Close";       // under bonusOffer
inline constexpr const char* summary = "Summary";
inline constexpr const char* summaryRewards = "Rewards";  // under summary, one tile a reward
inline constexpr const char* continueButton = "ContinueButton"; // under summary

inline constexpr const char* tapHintWords = "TAP TO OPEN";
inline constexpr const char* cardsLeftWords = "CARDS LEFT";
inline constexpr const char* oneCardLeftWords = "CARD LEFT";
inline constexpr const char* bonusCaption = "BONUS CARD";
inline constexpr const char* watchVideoWords = "WATCH VIDEO";
inline constexpr const char* noThanksWords = "NO THANKS";
inline constexpr const char* summaryCaption = "YOU GOT";
inline constexpr const char* continueWords = "CONTINUE";
inline constexpr const char* videoPlacement = "chest_reward_rewarded";

} // namespace swish::chest_opening
