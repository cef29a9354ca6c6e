/*
 * Lets a drive client choose how the scripted ads service will answer and read back which ads were
 * asked for. The request is checked first, then the modes are applied, and the reply is read from
 * the service afterwards.
 */
#include "platform/app/ads_drive.hpp"

#include "platform/app/drive.hpp"
#include "platform/services/ads_service.hpp"

namespace swish {

namespace {

nlohmann::json unitName(AdUnit unit) {
    return unit == AdUnit::RewardedVideo ? "rewarded" : "interstitial";
}

nlohmann::json handleAds(const nlohmann::json& request) {
    // The cast gives null when another kind of service is installed, and the command is then
    // refused.
    auto scripted = std::dynamic_pointer_cast<ScriptedAdsService>(AdsServices::shared());
    if (!scripted) throw DriveError("ads: the scripted ads service is not installed");

    // Starting from the modes in force means an absent field keeps its value; a request with
    // neither field only queries.
    ScriptedAdsService::RewardedMode rewarded = scripted->rewardedMode;
    ScriptedAdsService::InterstitialMode interstitial = scripted->interstitialMode;
    if (request.contains("rewarded")) {
        const std::string text = DriveProtocol::string(request, "rewarded");
        // The type of the second argument selects which set of words is accepted.
        if (!ScriptedAdsService::parse(text, rewarded))
            throw DriveError("ads: \"rewarded\" must be reward, close, fail or unavailable, "
                             "not \"" + text + "\"");
    }
    if (request.contains("interstitial")) {
        const std::string text = DriveProtocol::string(request, "interstitial");
        if (!ScriptedAdsService::parse(text, interstitial))
            throw DriveError("ads: \"interstitial\" must be show or unavailable, not \"" + text +
                             "\"");
    }
    // Both are checked before either is applied, so a bad request changes nothing.
    scripted->setRewardedMode(rewarded);
    scripted->interstitialMode = interstitial;

    nlohmann::json shows = nlohmann::json::array();
    // The list is copied, not cleared, so a repeated query returns the earlier shows again.
    for (const auto& s : scripted->shows)
        shows.push_back({{"unit", unitName(s.unit)}, {"placement", s.placement}});
    return {{"rewarded", ScriptedAdsService::name(scripted->rewardedMode)},
            {"interstitial", ScriptedAdsService::name(scripted->interstitialMode)},
            {"initialized", scripted->initialized()},
            {"consent", scripted->consent()},
            {"shows", shows}};
}

} // namespace

void registerAdsDriveCommands(DriveProtocol& drive) { drive.registerCommand("ads", handleAds); }

} // namespace swish
