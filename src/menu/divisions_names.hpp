#pragma once
// Names of the divisions page and the season popup that their builder makes and their
// components look up, so both sides share this one list.
namespace swish::divisions_screen {

// The page's header: the division's gradient, badge, title and card bonus.
inline constexpr const char* header = "DivisionHeader";
inline constexpr const char* headerBg = "Bg";
inline constexpr const char* headerLower = "Lower"; // the gradient's lower colour, under "Bg"
inline constexpr const char* badge = "DivisionIcon";
inline constexpr const char* title = "DivisionText";
inline constexpr const char* bonus = "BonusText";
inline constexpr const char* infoButton = "InfoButton";
// While the season runs: its countdown; once it is over: the way to its result.
inline constexpr const char* seasonView = "Season";
inline constexpr const char* timerText = "TimerText";
inline constexpr const char* resultView = "SeasonOver";
inline constexpr const char* resultButton = "ResultButton";

// The table: 50 rows and two separators in a scroll view.
inline constexpr const char* table = "Table";
inline constexpr const char* promotionZone = "PromotionZone";
inline constexpr const char* demotionZone = "DemotionZone";
inline constexpr const char* rowPrefix = "Row"; // "Row0" .. "Row49"
inline constexpr const char* rowBg = "Bg";
inline constexpr const char* rank = "Rank";
inline constexpr const char* rankText = "Rank/Text";
inline constexpr const char* prize = "Rank/Prize";
inline constexpr const char* prizeText = "Rank/Prize/Text";
inline constexpr const char* avatar = "Avatar/AvatarImage";
inline constexpr const char* playerText = "PlayerText";
inline constexpr const char* coinsText = "CoinsText";

// The season popup, among the menu's dialogs.
inline constexpr const char* popup = "DivisionsPopup";
inline constexpr const char* popupShade = "DivisionsPopupShade";
inline constexpr const char* popupTitle = "Title";
inline constexpr const char* popupList = "List";
inline constexpr const char* popupRowPrefix = "Division"; // "Division12" at the top
inline constexpr const char* percentText = "PercentText";
inline constexpr const char* active = "Active";
inline constexpr const char* positionText = "Active/PositionText";
inline constexpr const char* inactive = "Inactive";
inline constexpr const char* closeButton = "CloseButton";

} // namespace swish::divisions_screen
