#pragma once

// Names of the match screen's elements under the scene's "Canvas", and of the court's and the
// balls' parts the match reaches. The court builders create them and the match components find
// them by these names, so both sides share this one list.
namespace swish::hud {

inline constexpr const char* canvas = "Canvas";

inline constexpr const char* scorePanel = "ScorePanel";
inline constexpr const char* playerName = "PlayerName";
inline constexpr const char* playerImage = "PlayerImage";
inline constexpr const char* playerScore = "PlayerScore";
inline constexpr const char* rivalPanel = "RivalPanel";
inline constexpr const char* rivalName = "RivalName";
inline constexpr const char* rivalImage = "RivalImage";
inline constexpr const char* rivalScore = "RivalScore";
inline constexpr const char* playerPoints = "PlayerPoints";
inline constexpr const char* rivalPoints = "RivalPoints";

inline constexpr const char* timerPanel = "TimerPanel";
inline constexpr const char* timerIcon = "TimerIcon";
inline constexpr const char* timerText = "TimerText";

inline constexpr const char* messagePanel = "MessagePanel";
inline constexpr const char* guiMessage = "GuiMessage";
inline constexpr const char* blackScreen = "BlackScreen";

inline constexpr const char* pauseButton = "PauseButton";
inline constexpr const char* pauseDialogPanel = "PauseDialogPanel";
inline constexpr const char* pauseDialog = "PauseDialog";
inline constexpr const char* pauseNote = "MatchGoesOn"; // under pauseDialog
inline constexpr const char* pauseNoteText = "The match goes on: your rival keeps throwing";
inline constexpr const char* continueButton = "Body/ContinueBtn";
inline constexpr const char* menuButton = "Body/MenuBtn";

inline constexpr const char* preStart = "PreStart";
inline constexpr const char* preStartBg = "PreStartBg";
inline constexpr const char* stagePanel = "StagePanel";
inline constexpr const char* stageText = "StageText";
inline constexpr const char* timerPrestartText = "TimerPrestartText";
inline constexpr const char* playerStageScoreText = "PlayerStageScoreText";
inline constexpr const char* rivalStageScoreText = "RivalStageScoreText";
inline constexpr const char* waterPanel = "WaterPanel";
inline constexpr const char* waterContent = "WaterContent";
inline constexpr const char* waterTitleText = "WaterTitleText";

inline constexpr const char* silverBalls = "SilverBalls";
inline constexpr const char* silverMarkerPrefix = "SilverBall"; // SilverBall0..2
inline constexpr const char* processBar = "PowerBar";

inline constexpr const char* wifiPlayer = "WifiPlayer";
inline constexpr const char* wifiRival = "WifiRival";
inline constexpr const char* windImage = "WindImage";
inline constexpr const char* playerStamina = "PlayerStamina";
inline constexpr const char* rivalStamina = "RivalStamina";
inline constexpr const char* luckPanel = "LuckPanel";

// Made by the match controller in the aim-line cohort, drawn by the screen.
inline constexpr const char* aimLine = "AimLine";
inline constexpr const char* aimStart = "Start";
inline constexpr const char* aimEnd = "End";

// The court's parts, outside the canvas.
inline constexpr const char* mainCamera = "Main Camera";
inline constexpr const char* boardIndicator = "Indicator";           // on the board
inline constexpr const char* boardIndicatorGreen = "IndicatorGreen"; // on the board
inline constexpr const char* boardStars = "StarsEffect";             // on the board
inline constexpr const char* rimShock = "Shock";                     // on the rim

// A ball's parts.
inline constexpr const char* ballTail = "Tail";

} // namespace swish::hud
