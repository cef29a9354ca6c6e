#include "platform/services/analytics_service.hpp"

#include "platform/core/log.hpp"
#include "platform/core/time.hpp"
#include "platform/services/settings.hpp"
#include "platform/storage/player_prefs.hpp"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <random>

namespace swish {

namespace {

// Providers for the no-op mode: they accept every call and keep nothing.
class NoOpAttribution : public AttributionService {
public:
    void init(const std::string&) override {}
    void start() override {}
    void sendEvent(const std::string&, const StringMap&) override {}
    std::string advertisingIdentifier() override { return ""; }
};
class NoOpSocialNetwork : public SocialNetworkService {
public:
    void initialize() override {}
    // Ready at once, so nothing ever waits for a service that will not come.
    bool isInitialized() override { return true; }
    void activateApp() override {}
    void logAppEvent(const std::string&, std::optional<double>, const EventParams&) override {}
};
class NoOpPublisher : public PublisherService {
public:
    // Remembers initialize even though nothing else is kept, so callers see the same change of
    // state as with the local publisher.
    bool hasInstance() override { return initialized_; }
    void initialize(const PublisherConfig&) override { initialized_ = true; }
    void setUserId(const std::string&) override {}
    void trackRegistration() override {}
    void trackLogin() override {}
    void trackPurchase(const PurchaseMetric&) override {}

private:
    bool initialized_ = false;
};
class NoOpMeasurement : public MeasurementService {
public:
    void start(const MeasurementConfig&) override {}
};

// A desktop has no advertising identifier of its own: the first ask makes a random one (version
// 4 form) and the store keeps it, so the install keeps one identity until the store is cleared.
constexpr const char* kAdvertisingIdKey = "ADVERTISING_IDENTIFIER";

std::string randomUuid() {
    // Not the shared game generator: drawing from it would change every seeded run.
    std::random_device device;
    // Draws int because the standard distribution is not defined for character types; the result
    // is narrowed to a byte afterwards.
    std::uniform_int_distribution<int> byte(0, 255);
    unsigned char b[16];
    for (auto& x : b) x = static_cast<unsigned char>(byte(device));
    // The high half of this byte becomes 4, the version digit: 0xA7 turns into 0x47.
    b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);
    // The top two bits become 10, the variant mark: 0xE5 turns into 0xA5, so this group starts
    // with 8, 9, a or b.
    b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);
    // 32 hex digits, 4 dashes and the terminator.
    char text[37];
    std::snprintf(text, sizeof text,
                  "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", b[0],
                  b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13],
                  b[14], b[15]);
    return text;
}

// Checks only the shape, groups of 8, 4, 4, 4 and 12 hex digits, not the version or variant. An
// empty string fails on its length.
bool looksLikeUuid(const std::string& s) {
    if (s.size() != 36) return false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        // The cast matters: isxdigit is undefined for negative values, which a damaged string can
        // hold where char is signed.
        if (dash ? s[i] != '-' : !std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
    }
    return true;
}

struct Registry {
    std::shared_ptr<AttributionService> attribution;
    std::shared_ptr<SocialNetworkService> social;
    std::shared_ptr<PublisherService> publisher;
    std::shared_ptr<MeasurementService> measurement;
    EventRecorder recorder;
    bool noOp = false;
    // Set once providers are in place, in either mode; until then live() installs the default
    // ones.
    bool ready = false;
};

Registry& registry() {
    static Registry r;
    return r;
}

// Replaces all four providers, including any set singly, and gives them one sink so their events
// share a log. The recorder is left alone, so events recorded earlier can still be read.
void installLocalInto(Registry& r, const AnalyticsServices::LocalOptions& options,
                      EventLogLimits logLimits = {}) {
    EventLog log = options.logFile.empty() ? EventLog() : EventLog(options.logFile, logLimits);
    auto sink = std::make_shared<AnalyticsSink>(std::move(log));
    r.attribution = std::make_shared<LocalAttribution>(sink);
    r.social = std::make_shared<LocalSocialNetwork>(sink, options.socialInitDelaySeconds);
    r.publisher = std::make_shared<LocalPublisher>(sink);
    r.measurement = std::make_shared<LocalMeasurement>(sink);
    r.noOp = false;
    r.ready = true;
}

Registry& live() {
    Registry& r = registry();
    // Runs before a single replacement too. Otherwise a publisher set first would be overwritten
    // when the attribution service was first asked for.
    if (!r.ready) installLocalInto(r, {});
    return r;
}

std::string configured(const std::string& secret) { return secret.empty() ? "no" : "yes"; }

} // namespace

// ---- Registry ----

void AnalyticsServices::installLocal(const LocalOptions& options, EventLogLimits logLimits) {
    installLocalInto(registry(), options, logLimits);
}

void AnalyticsServices::installNoOp() {
    Registry& r = registry();
    r.attribution = std::make_shared<NoOpAttribution>();
    r.social = std::make_shared<NoOpSocialNetwork>();
    r.publisher = std::make_shared<NoOpPublisher>();
    r.measurement = std::make_shared<NoOpMeasurement>();
    // The recorder keeps what it already holds; only new calls go unrecorded.
    r.noOp = true;
    r.ready = true;
}

void AnalyticsServices::installForApp(const std::filesystem::path& dataDir, bool noAnalyticsFlag) {
    Settings::loadFile(dataDir / "settings.json");
    if (noAnalyticsFlag || !Settings::getBool(analytics_settings::enabled, true)) {
        installNoOp();
        return;
    }
    LocalOptions options;
    options.logFile = dataDir / "analytics" / "events.jsonl";
    options.socialInitDelaySeconds = socialInitDelayFromSettings();
    installLocal(options, logLimitsFromSettings());
}

double AnalyticsServices::socialInitDelayFromSettings() {
    // Past a minute the launch event would as good as never be sent; NaN never compares.
    constexpr double kDefault = 0.5, kMaxSeconds = 60;
    if (!Settings::has(analytics_settings::socialInitDelay)) return kDefault;
    const double s = Settings::getDouble(analytics_settings::socialInitDelay, std::nan(""));
    if (s >= 0 && s <= kMaxSeconds) return s;
    Log::warn("settings: {} must be a number of seconds from 0 to {}; using {}",
              analytics_settings::socialInitDelay, kMaxSeconds, kDefault);
    return kDefault;
}

EventLogLimits AnalyticsServices::logLimitsFromSettings() {
    constexpr double kMinMegabytes = 0.01, kMaxMegabytes = 1024;
    constexpr int kMaxOldFiles = 9;
    EventLogLimits limits;
    // The default expressed in megabytes, needed only for the warning text.
    const double defaultMegabytes = double(limits.maxFileBytes) / (1024.0 * 1024.0);
    // A setting that is absent keeps the default silently; only one that is present and unusable
    // is warned about.
    if (Settings::has(analytics_settings::logMaxMegabytes)) {
        const double mb = Settings::getDouble(analytics_settings::logMaxMegabytes, -1);
        // The fallback of -1 lies outside the range and so ends in the warning. A value of 0.5
        // gives 524288 bytes.
        if (std::isfinite(mb) && mb >= kMinMegabytes && mb <= kMaxMegabytes)
            limits.maxFileBytes = std::uintmax_t(mb * 1024.0 * 1024.0);
        else
            Log::warn("settings: {} must be a number of megabytes from {} to {}; using {}",
                      analytics_settings::logMaxMegabytes, kMinMegabytes, kMaxMegabytes,
                      defaultMegabytes);
    }
    if (Settings::has(analytics_settings::logOldFiles)) {
        // Read as a double so that 1.5 is refused instead of being cut to 1. Zero is accepted.
        const double n = Settings::getDouble(analytics_settings::logOldFiles, -1);
        if (n >= 0 && n <= kMaxOldFiles && n == std::floor(n))
            limits.oldFiles = int(n);
        else
            Log::warn("settings: {} must be a whole number from 0 to {}; using {}",
                      analytics_settings::logOldFiles, kMaxOldFiles, limits.oldFiles);
    }
    return limits;
}

void AnalyticsServices::reset() {
    Registry& r = registry();
    // Assigned in place, so a reference obtained from recorder() earlier still refers to the
    // recorder in use, now empty.
    r.recorder = EventRecorder();
    installLocalInto(r, {});
}

void AnalyticsServices::setAttribution(std::shared_ptr<AttributionService> service) {
    live().attribution = std::move(service);
}
void AnalyticsServices::setSocialNetwork(std::shared_ptr<SocialNetworkService> service) {
    live().social = std::move(service);
}
void AnalyticsServices::setPublisher(std::shared_ptr<PublisherService> service) {
    live().publisher = std::move(service);
}
void AnalyticsServices::setMeasurement(std::shared_ptr<MeasurementService> service) {
    live().measurement = std::move(service);
}

AttributionService& AnalyticsServices::attribution() { return *live().attribution; }
SocialNetworkService& AnalyticsServices::socialNetwork() { return *live().social; }
PublisherService& AnalyticsServices::publisher() { return *live().publisher; }
MeasurementService& AnalyticsServices::measurement() { return *live().measurement; }
EventRecorder& AnalyticsServices::recorder() { return live().recorder; }
// Tells which mode was installed last; replacing a single provider does not change it.
bool AnalyticsServices::noOp() { return live().noOp; }

nlohmann::json AnalyticsServices::eventsSince(std::uint64_t seq) {
    return toJson(recorder().since(seq));
}

// ---- Local providers ----

void AnalyticsSink::record(const std::string& service, const std::string& name,
                           EventParams params, std::optional<double> value) {
    // The log line is built from the event the recorder returns, not from the arguments, so both
    // hold the same event. The recorder is looked up on each call and belongs to the registry, not
    // to the sink.
    const auto& event =
        AnalyticsServices::recorder().record(service, name, std::move(params), value);
    log_.append(toJson(event));
}

// Keys are recorded only as configured or not: the log is readable by anyone with the device.
void LocalAttribution::init(const std::string& developerKey) {
    sink_->record("attribution", "init", {{"developerKeySet", configured(developerKey)}});
}

void LocalAttribution::start() { sink_->record("attribution", "start", {}); }

void LocalAttribution::sendEvent(const std::string& name, const StringMap& values) {
    EventParams params;
    // The map is walked in key order, so parameters are recorded sorted by name, whatever order
    // the caller added them in.
    for (const auto& [key, value] : values) params.push_back({key, value});
    sink_->record("attribution", name, std::move(params));
}

std::string LocalAttribution::advertisingIdentifier() {
    std::string id = PlayerPrefs::GetString(kAdvertisingIdKey);
    if (looksLikeUuid(id)) return id;
    // Absent or damaged: a new identity, as a device gives after its identifier is reset.
    id = randomUuid();
    // Stored before it is returned, so the next call finds it and gives the same identifier.
    PlayerPrefs::SetString(kAdvertisingIdKey, id);
    return id;
}

void LocalSocialNetwork::beginStartUp() {
    // Only the first call sets the time. Both initialize and isInitialized come here, so the wait
    // runs from whichever is called first, and a repeated initialize records another event without
    // restarting it.
    if (!startedAt_) startedAt_ = Time::unscaledTime();
}

void LocalSocialNetwork::initialize() {
    beginStartUp();
    sink_->record("social", "initialize", {});
}

bool LocalSocialNetwork::isInitialized() {
    // Once ready, it stays ready, and the clock no longer matters.
    if (ready_) return true;
    beginStartUp();
    double now = Time::unscaledTime();
    // A clock that went back belongs to a new engine run: start the wait over.
    if (now < *startedAt_) startedAt_ = now;
    // With a delay of 0.5 first asked at 10.0, the answer is no at 10.3 and yes at 10.5. If the
    // clock falls back to 0.2 before that, the wait ends at 0.7. A delay of zero is ready on the
    // first ask.
    ready_ = now - *startedAt_ >= delay_;
    return ready_;
}

void LocalSocialNetwork::activateApp() { sink_->record("social", "activate_app", {}); }

void LocalSocialNetwork::logAppEvent(const std::string& name, std::optional<double> valueToSum,
                                     const EventParams& params) {
    // The value to sum travels as the event's own value, apart from the parameters. Readiness is
    // not checked here: waiting for isInitialized is up to the caller.
    sink_->record("social", name, params, valueToSum);
}

void LocalPublisher::initialize(const PublisherConfig& config) {
    initialized_ = true;
    // The secret is reduced to yes or no, while the app and tracker ids are recorded as given.
    // Flags are written as 1 or 0.
    sink_->record("publisher", "initialize",
                  {{"appId", config.appId},
                   {"secretSet", configured(config.secret)},
                   {"trackerId", config.tracker.trackerId},
                   {"forwardMetrics", config.tracker.forwardMetrics ? 1 : 0}});
}

void LocalPublisher::setUserId(const std::string& userId) {
    sink_->record("publisher", "set_user_id", {{"userId", userId}});
}

void LocalPublisher::trackRegistration() { sink_->record("publisher", "registration", {}); }

void LocalPublisher::trackLogin() { sink_->record("publisher", "login", {}); }

void LocalPublisher::trackPurchase(const PurchaseMetric& purchase) {
    // The price is recorded as an ordinary parameter, and the event's own value stays empty,
    // unlike the value to sum of a social event.
    sink_->record("publisher", "purchase",
                  {{"productId", purchase.productId},
                   {"currency", purchase.currency},
                   {"price", purchase.price},
                   {"transactionId", purchase.transactionId}});
}

void LocalMeasurement::start(const MeasurementConfig& config) {
    // Of the token only its presence is recorded; the other settings are written as given, with
    // the flag as 1 or 0.
    sink_->record("measurement", "start",
                  {{"appTokenSet", configured(config.appToken)},
                   {"environment", config.environment},
                   {"logLevel", config.logLevel},
                   {"sendInBackground", config.sendInBackground ? 1 : 0}});
}

} // namespace swish
