#pragma once
#include "sound/audio_manager.hpp"
#include "menu/timer_manager.hpp"
#include "monetization/ads_handler.hpp"
#include "platform/services/analytics_service.hpp"
#include "platform/services/ads_service.hpp"
#include "platform/ui/ui_builders.hpp"
#include "profile/profile_fixture.hpp"

#include <memory>
#include <string>
#include <vector>

namespace swish::test {

// Events as the analytics services receive them, with their parameters.
struct SeenEvent {
    std::string service;
    std::string name;
    EventParams params;

    // Gives the first match, or null when the key is absent. The pointer leads into this event and
    // is good only as long as the event is.
    const EventParam* param(const std::string& key) const {
        for (const auto& p : params)
            if (p.key == key) return &p;
        return nullptr;
    }
};

class RecordingSocial : public SocialNetworkService {
public:
    explicit RecordingSocial(std::vector<SeenEvent>& out) : out_(out) {}
    void initialize() override {}
    // Ready from the start, so code that asks first is not held back from sending.
    bool isInitialized() override { return true; }
    void activateApp() override {}
    // The optional number is dropped, so a test cannot check it through SeenEvent.
    void logAppEvent(const std::string& name, std::optional<double>,
                     const EventParams& params) override {
        out_.push_back({"social", name, params});
    }

private:
    std::vector<SeenEvent>& out_;
};

class RecordingAttribution : public AttributionService {
public:
    explicit RecordingAttribution(std::vector<SeenEvent>& out) : out_(out) {}
    void init(const std::string&) override {}
    void start() override {}
    void sendEvent(const std::string& name, const StringMap& values) override {
        EventParams params;
        for (const auto& [k, v] : values) params.push_back({k, v});
        out_.push_back({"attribution", name, params});
    }
    std::string advertisingIdentifier() override { return "test"; }

private:
    std::vector<SeenEvent>& out_;
};

// A profile test with the analytics services recorded, the timer table hooked into the frame
// and the ads gateway on a scripted service.
struct EconomyTest : ProfileTest {
    std::vector<SeenEvent> seen;
    std::shared_ptr<ScriptedAdsService> ads;

    void SetUp() override {
        ProfileTest::SetUp();
        startServices();
    }

    // A new process on the same stored preferences.
    void restart() {
        newProcess();
        startServices();
    }

    // Has to run after the profile part has made its engine, since the timers are hooked into that
    // one.
    void startServices() {
        // The timer table is static: without clearing it, timers of an earlier test or process
        // could still fire.
        TimerManager::clear();
        TimerManager::install(*engine);
        AdsHandler::resetProcessState();
        // A new service each time, so a copy of `ads` taken before a restart is no longer the
        // installed one.
        ads = std::make_shared<ScriptedAdsService>();
        AdsServices::install(ads);
        AnalyticsServices::setSocialNetwork(std::make_shared<RecordingSocial>(seen));
        AnalyticsServices::setAttribution(std::make_shared<RecordingAttribution>(seen));
    }

    // The pointers lead into `seen`. A further event may make the vector grow and move, so ask
    // again after acting instead of keeping an old result.
    std::vector<const SeenEvent*> social(const std::string& name) const {
        std::vector<const SeenEvent*> out;
        for (const auto& e : seen)
            if (e.service == "social" && e.name == name) out.push_back(&e);
        return out;
    }

    void realFrames(double seconds, float dt = 0.01f) {
        // The half step absorbs rounding in the summed time: 0.1 s at 0.01 s gives ten frames, not
        // an eleventh when the sum lands just under 0.1.
        for (double t = 0; t + dt * 0.5 < seconds; t += dt) frame(dt);
    }
};

// A launched game whose player holds a new player's balances, with no event seen yet.
struct LaunchedEconomyTest : EconomyTest {
    GameData* data = nullptr;

    void SetUp() override {
        EconomyTest::SetUp();
        data = &launch();
        data->UserData.Cash = 350;
        data->UserData.Coins = 40;
        seen.clear();
    }
};

// A missing key and a value of another type both give -99999, so the caller's comparison fails
// with a visible number instead of stopping on a bad access.
inline int intParam(const SeenEvent& e, const std::string& key) {
    const EventParam* p = e.param(key);
    return p && std::holds_alternative<int>(p->value) ? std::get<int>(p->value) : -99999;
}
inline std::string textParam(const SeenEvent& e, const std::string& key) {
    const EventParam* p = e.param(key);
    return p && std::holds_alternative<std::string>(p->value) ? std::get<std::string>(p->value)
                                                              : "<missing>";
}

} // namespace swish::test
