#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace swish {

// One content package a court needs before its room can start.
struct RoomContentPackage {
    std::string name;
    std::string address; // the name in lower case
    std::string version = "version_1_1_8";
    bool operator==(const RoomContentPackage&) const = default;
};

// The downloadable-content manager as the room selector sees it. The embedded content needs none
// of this; a build that downloads its courts installs one.
class RoomContentDownloader {
public:
    virtual ~RoomContentDownloader() = default;
    virtual void SendEvent(const std::string& eventName) = 0;
    virtual void InitLeagueName(const std::string& leagueName) = 0;
    virtual void InitAssetsURL(const std::vector<RoomContentPackage>& packages) = 0;
    // Runs `done` once the room's environment is present; a failure never calls it.
    virtual void DownloadLeagueEnvironment(std::function<void()> done, int roomIndex) = 0;
};

// The career screens' reach into systems that other components provide (ads, leagues, chests,
// piggy bank, inventory, subscriptions, the store review prompt). Each link is optional: while it
// is empty the screens behave as if that system were absent (no video ready, no free chest slot,
// no subscription...).
struct CareerLinks {
    // Ads gateway: is a rewarded video ready; show one and run `reward` only when it is granted.
    std::function<bool()> isVideoReady;
    std::function<void(const std::string& placement, std::function<void()> reward)> showRewarded;
    // Reports a granted rewarded-ad reward from a placement.
    std::function<void(const std::string& from)> logRewardedAdReward;

    // Leagues: the adaptive difficulty takes the outcome of a match in a league (1-based).
    std::function<void(bool win, int league)> setWinrate;

    // Chests: is a slot empty; the rarity index of the chest won (placing it when `win`); the
    // picture and the title of a rarity.
    std::function<bool()> isCanSetGift;
    std::function<int(bool win, int league)> getGiftWin;
    std::function<std::string(int rarity)> giftImage;
    std::function<std::string(int rarity)> giftTitle;

    // Piggy bank: gems after a won match.
    std::function<void()> addGemsAfterWin;

    // Inventory: the equipped ball's index in the ball list, the icon and title of a ball index.
    std::function<int()> equippedBallIndex;
    std::function<std::string(int ballIndex)> ballIcon;
    std::function<std::string(int ballIndex)> ballTitle;

    // Subscriptions: does the player hold the subscription of this kind value.
    std::function<bool(int kind)> isSubscribed;

    // Court content downloads; empty: every room's content counts as present.
    std::shared_ptr<RoomContentDownloader> downloader;
};

// The one set of links of the running game.
CareerLinks& careerLinks();

} // namespace swish

namespace swish {
// The links above when set, else the game's ads gateway.
bool rewardedVideoReady();
void showRewardedVideo(const std::string& placement, std::function<void()> reward);
} // namespace swish
