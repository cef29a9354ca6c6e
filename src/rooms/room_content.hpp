#pragma once
// What a court's room needs downloaded before it can start, and the downloader as the room
// selector sees it. Plain declarations; depends on nothing of the game.
#include <functional>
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
// of this; a build that downloads its courts provides one.
class RoomContentDownloader {
public:
    virtual ~RoomContentDownloader() = default;
    virtual void SendEvent(const std::string& eventName) = 0;
    virtual void InitLeagueName(const std::string& leagueName) = 0;
    virtual void InitAssetsURL(const std::vector<RoomContentPackage>& packages) = 0;
    // Runs `done` once the room's environment is present; a failure never calls it.
    virtual void DownloadLeagueEnvironment(std::function<void()> done, int roomIndex) = 0;
};

} // namespace swish
