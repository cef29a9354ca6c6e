#pragma once

// Names of the result screen's elements that its builder makes and the result controller looks
// up below the elements it holds, so both sides share this one list.
namespace swish::game_over {

// A ball card (the player's, the rival's, and the recommended ball's button).
inline constexpr const char* ballImage = "BallImage";
inline constexpr const char* ballText = "BallText";

// The winner's ring on the player's photo; it moves to the rival's photo after a loss.
inline constexpr const char* shine = "Shine";

// Under the prize amount, and the prize's caption beside it.
inline constexpr const char* moneyParticle = "MoneyParticle";
inline constexpr const char* prizeCaption = "Text";
inline constexpr const char* prizeWord = "PRIZE";
inline constexpr const char* practiceCaption = "PRACTICE";
inline constexpr const char* noPrize = "NO PRIZE";
inline constexpr const char* videoCaption = "FOR THE VIDEO";
// The free-cash video's button, with what it pays.
inline constexpr const char* freeCashLabel = "+${0}";
// What each video button's video does, over what it pays; both pay the same amount.
inline constexpr const char* offerCaption = "Offer";
inline constexpr const char* freeCashOffer = "FREE CASH";
inline constexpr const char* x2Offer = "DOUBLE PRIZE";
// The video mark on both video buttons.
inline constexpr const char* videoIcon = "VideoIcon";

// What the chest line says under the chest's title.
inline constexpr const char* chestAdded = "NOW IN A SLOT";
inline constexpr const char* chestForAWin = "WIN FOR A BAG";

} // namespace swish::game_over
