/*
 * Holds the game's one CareerLinks and sends each rewarded-video call to its link, or to
 * AdsHandler while that link is empty.
 */
#include "rooms/career_links.hpp"

#include "monetization/ads_handler.hpp"

namespace swish {

CareerLinks& careerLinks() {
    static CareerLinks links;
    return links;
}

bool rewardedVideoReady() {
    if (careerLinks().isVideoReady) return careerLinks().isVideoReady();
    return AdsHandler::IsVideoReady();
}

void showRewardedVideo(const std::string& placement, std::function<void()> reward) {
    if (careerLinks().showRewarded) return careerLinks().showRewarded(placement, std::move(reward));
    // The reward is stored before the show call, which receives only the placement.
    AdsHandler::giveReward = std::move(reward);
    AdsHandler::ShowRewarded(placement);
}

} // namespace swish
