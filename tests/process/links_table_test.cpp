// The whole table of links against the game as it runs: once the composition root has installed
// its services and the first match is on, every link outside a "not provided yet" block has its
// provider and every link inside one has none. The headers are read too, so a link added to a
// table without being listed here, or one put in the wrong block, fails as well.
#include "app/game_drive_commands.hpp"
#include "app/process_state.hpp"
#include "chests/chest_links.hpp"
#include "content/content_loader.hpp"
#include "items/item_links.hpp"
#include "match/match_links.hpp"
#include "menu/menu_links.hpp"
#include "platform/app/options.hpp"
#include "platform/app/ui_input_system.hpp"
#include "platform/core/engine.hpp"
#include "platform/physics/physics.hpp"
#include "platform/storage/player_prefs.hpp"
#include "platform/ui/tween.hpp"
#include "platform/ui/back_key.hpp"
#include "profile/profile_links.hpp"
#include "rooms/rooms_links.hpp"
#include "scenes/scene_table.hpp"
#include "services/online_controller.hpp"
#include "tutorial/tutorial_manager.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

using namespace swish;

namespace {

namespace fs = std::filesystem;

std::vector<const LinkBase*> everyLink() {
    const MatchLinks& m = matchLinks();
    const ProfileLinks& p = profileLinks();
    const RoomsLinks& r = roomsLinks();
    const ItemLinks& i = itemLinks();
    const MenuLinks& u = menuLinks();
    const ChestLinks& c = chestLinks();
    const OnlineLinks& o = onlineLinks();
    return {
        &m.fakeRival,
        &m.moveBall,
        &m.hitGoal,
        &m.tutorialBallLanded,
        &m.lessonOver,
        &m.saveMatch,
        &m.recoveryVarsAfterOffline,
        &m.goalTimeLeft,
        &m.hittedPlayerBall,
        &m.networkDelayMs,
        &m.clearSceneLoading,
        &m.mayRival,
        &m.tutorialBallPosition,
        &m.tutorialPopUpShown,
        &m.needLoseMatch,
        &m.stepMission,
        &m.hapticTap,
        &m.stopCapture,
        &p.socialInitialised,
        &p.initSocial,
        &p.adsControllerExists,
        &p.showInterstitial,
        &p.initAds,
        &p.sendEvent,
        &p.logInterstitialShown,
        &p.gameplayStageGroup,
        &p.ballItems,
        &p.cashLoaded,
        &p.cashSaved,
        &p.continuePlay,
        &p.playErrorSound,
        &p.refreshSubscriptionSlot,
        &p.publishFakePlayers,
        &p.setResourcePath,
        &p.hideTutorialPopup,
        &r.rewardedVideoReady,
        &r.showRewardedVideo,
        &r.addGemsAfterWin,
        &r.isSubscribed,
        &r.downloader,
        &r.logRewardedAdReward,
        &i.characteristicTotal,
        &i.gearChanged,
        &i.badgeChanged,
        &u.showChestOpening,
        &u.tutorialMenuEnabled,
        &u.awakeDailyDeals,
        &u.freeDailyGiftAvailable,
        &u.buyProPass,
        &c.tutorialFirstReward,
        &c.divisionBonus,
        &o.saveRunningMatch,
        &o.resumeSavedMatch,
        &o.tutorialFinished,
    };
}

// Each link declared in the headers, by name, with whether it stands in the header's
// "not provided yet" block and whether its declaration names kNotProvidedYet.
struct Declared {
    bool inBlock = false;
    bool namesNotProvided = false;
};

std::map<std::string, Declared> declaredLinks() {
    const fs::path src = fs::path(SWISH_CONTENT_DIR).parent_path() / "src";
    std::vector<fs::path> headers = {src / "services" / "online_controller.hpp"};
    for (const auto& e : fs::recursive_directory_iterator(src)) {
        const std::string name = e.path().filename().string();
        if (name.size() > 10 && name.ends_with("_links.hpp")) headers.push_back(e.path());
    }
    static const std::regex declaration(R"(Link<[^{]*\{\s*"(\w+)\")");
    std::map<std::string, Declared> found;
    for (const fs::path& header : headers) {
        std::ifstream in(header);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        const auto block = text.find("// Not provided yet");
        for (auto it = std::sregex_iterator(text.begin(), text.end(), declaration);
             it != std::sregex_iterator(); ++it) {
            const auto at = std::size_t(it->position(0));
            const auto end = text.find(';', at);
            Declared d;
            d.inBlock = block != std::string::npos && at > block;
            d.namesNotProvided =
                text.substr(at, end - at).find("kNotProvidedYet") != std::string::npos;
            found[(*it)[1]] = d;
        }
    }
    return found;
}

class LinksTable : public ::testing::Test {
protected:
    void SetUp() override {
        resetProcessState(5);
        dataDir_ = fs::temp_directory_path() / "swish-links-table";
        fs::remove_all(dataDir_);
        fs::create_directories(dataDir_);
        PlayerPrefs::OpenInMemory();
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetInt("PRIVACY_CONFIRMED", 1);
        ContentLoader::ensureLoaded();
        engine_ = std::make_unique<Engine>();
        Tweens::install(*engine_);
        Physics::install(*engine_);
        UIInputSystem::install(*engine_);
        BackKey::install(*engine_);
        AppOptions options;
        options.headless = true;
        options.drive = true;
        options.noAnalytics = true;
        installGameServices(*engine_, options, dataDir_);
        registerGameScenes(*engine_);
        engine_->loadSceneNow("PreloaderScene");
    }
    void TearDown() override {
        engine_->destroyAll();
        engine_.reset();
        resetProcessState(5);
        fs::remove_all(dataDir_);
    }

    fs::path dataDir_;
    std::unique_ptr<Engine> engine_;
};

} // namespace

TEST_F(LinksTable, OnTheFirstMatchEveryLinkOutsideTheWaitingBlockIsProvidedAndNoneInside) {
    // A new player is routed from the first scene into the lesson's court.
    for (int i = 0; i < 60 * 20 && !TutorialManager::instance(); ++i)
        engine_->frame(1.0f / 60);
    ASSERT_NE(TutorialManager::instance(), nullptr) << "the lesson never started";
    engine_->frame(1.0f / 60);

    const auto declared = declaredLinks();
    const auto links = everyLink();
    std::set<std::string> listed;
    for (const LinkBase* link : links) {
        listed.insert(link->name());
        const auto d = declared.find(link->name());
        ASSERT_NE(d, declared.end()) << link->name() << " is not declared in a links header";
        EXPECT_EQ(d->second.inBlock, link->notProvidedYet())
            << link->name() << " (provider " << link->provider() << ") stands in the wrong block";
        EXPECT_EQ(d->second.inBlock, d->second.namesNotProvided) << link->name();
        if (link->notProvidedYet())
            EXPECT_FALSE(link->provided()) << link->name() << " is provided but marked waiting";
        else
            EXPECT_TRUE(link->provided()) << link->name() << " (" << link->provider()
                                          << ") has no provider once the game runs";
    }
    for (const auto& [name, d] : declared)
        EXPECT_TRUE(listed.count(name)) << name << " is declared but missing from this table";
}
