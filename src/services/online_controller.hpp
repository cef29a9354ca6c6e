#pragma once
#include "platform/core/clock.hpp"
#include "platform/core/component.hpp"
#include "platform/core/link.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/scene_instance.hpp"
#include "platform/core/routine.hpp"
#include "platform/services/reachability.hpp"

#include <optional>
#include <string>

namespace swish {

class GameObject;

// What the connectivity check reaches above it.
struct OnlineLinks {
    // Provided by the app from the match save.
    //
    // Writes the running match's saved-match keys (nothing outside a match).
    Link<void()> saveRunningMatch{"saveRunningMatch", "the app, from the match save", "OnlineController"};
    // Loads the saved match's room when that match still has time left; false when there is none.
    Link<bool()> resumeSavedMatch{"resumeSavedMatch", "the app, from the match save",
                                   "OnlineController", false};
    // The guided tutorial steps are all done (leaving during them is never a disconnection).
    Link<bool()> tutorialFinished{"tutorialFinished", "provideTutorialLinks", "OnlineController",
                                  true};
};
OnlineLinks& onlineLinks();

// The connectivity check of the online cohort: once a second a TCP probe of one of three
// configured addresses (settings "online.probe1" to "online.probe3"), never blocking the frame.
// Three unanswered probes in a row take the game offline: the running match is saved, the sound
// muted, the offline popup shown and the first scene loaded. The first answer afterwards brings it
// back online and continues where the player was. Players outside the online cohort are online
// all the time and never probed.
class OnlineController : public Component, public SceneInstance<OnlineController> {
public:
    static bool isOnline;
    static bool userGroupOnline;
    static int ping; // last probe in milliseconds, -1 when it went unanswered
    static bool mayUnfocus;
    static bool sceneLoading;
    static void resetProcessState();

    // The configured address for a count of failed probes: 0 (or above 2) the first, then the
    // second and the third.
    static std::string probeTarget(int offlineTicks);

    // Goes offline (once): the sound is muted and the first scene loaded.
    static void disconnect();
    // Back online (once): the sound and the popup come back and the game continues.
    static void reconnect();
    // Routes from the first scene to the saved match, else the lesson or the menu; offline it only
    // shows the offline popup.
    static void continuePlay();

    bool setOffline = false;
    int offlineTicks = 0;

    void awake() override;
    void start() override;
    void update() override;
    // Minimised or stopped, and back. On a desktop a window that merely loses focus to another
    // window is still in front of the player, so only the engine's pause counts as leaving.
    void onApplicationPause(bool paused) override;
    static constexpr double kAwayBeforeDisconnect = 3.0; // seconds, outside a match

private:
    Routine checkRoutine(double firstDelay);
    void afterProbe(int pingMs);

    TcpProbe probe_;
    std::optional<DateTime> unfocusTime_; // when the game was last left
};

// The offline popup ("OfflinePopup"), made on first use and kept across scene loads.
void showOfflinePopup();
void hideOfflinePopup();
bool offlinePopupShown();

} // namespace swish
