#pragma once
#include "platform/services/event_log.hpp"
#include "platform/services/event_params.hpp"
#include "platform/services/event_recorder.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace swish {

using StringMap = std::map<std::string, std::string>;

// ---- What the game needs of each outside analytics service ----

// Install attribution and marketing events.
class AttributionService {
public:
    virtual ~AttributionService() = default;
    virtual void init(const std::string& developerKey) = 0;
    virtual void start() = 0;
    virtual void sendEvent(const std::string& name, const StringMap& values) = 0;
    virtual std::string advertisingIdentifier() = 0;
};

// App events with parameters. Initialisation takes a while; until isInitialized() the game must
// not log to it.
class SocialNetworkService {
public:
    virtual ~SocialNetworkService() = default;
    virtual void initialize() = 0;
    virtual bool isInitialized() = 0;
    virtual void activateApp() = 0;
    virtual void logAppEvent(const std::string& name, std::optional<double> valueToSum,
                             const EventParams& params) = 0;
};

struct PublisherTrackerConfig {
    std::string trackerId;
    bool forwardMetrics = true;
};
struct PublisherConfig {
    std::string appId;
    std::string secret; // never recorded
    PublisherTrackerConfig tracker;
};
struct PurchaseMetric {
    std::string productId;
    std::string currency;
    double price = 0;
    std::string transactionId;
};

// Publisher services with its tracker: registration, login and purchase metrics.
class PublisherService {
public:
    virtual ~PublisherService() = default;
    virtual bool hasInstance() = 0;
    virtual void initialize(const PublisherConfig& config) = 0;
    virtual void setUserId(const std::string& userId) = 0;
    virtual void trackRegistration() = 0;
    virtual void trackLogin() = 0;
    virtual void trackPurchase(const PurchaseMetric& purchase) = 0;
};

struct MeasurementConfig {
    std::string appToken; // never recorded
    std::string environment = "production";
    std::string logLevel = "info";
    bool sendInBackground = true;
};

// Started once; sends nothing of the game's own.
class MeasurementService {
public:
    virtual ~MeasurementService() = default;
    virtual void start(const MeasurementConfig& config) = 0;
};

// ---- Setting names read by the analytics set-up ----
namespace analytics_settings {
inline constexpr const char* enabled = "analytics_enabled";                 // bool, true
inline constexpr const char* socialInitDelay = "social_init_delay_seconds"; // double, 0.5
inline constexpr const char* attributionDevKey = "attribution_dev_key";     // secret
inline constexpr const char* measurementAppToken = "measurement_app_token"; // secret
inline constexpr const char* publisherAppId = "publisher_app_id";
inline constexpr const char* publisherSecret = "publisher_secret"; // secret
inline constexpr const char* publisherTrackerId = "publisher_tracker_id";
inline constexpr const char* deviceId = "device_id";
inline constexpr const char* logMaxMegabytes = "analytics_log_max_mb";  // double, 2
inline constexpr const char* logOldFiles = "analytics_log_old_files";   // whole number, 2
} // namespace analytics_settings

// ---- The registry the game reaches the services through ----

// Holds the four providers. Until the app installs its own, local providers that only keep the
// events in memory are used, so nothing ever reaches a null service.
class AnalyticsServices {
public:
    struct LocalOptions {
        std::filesystem::path logFile;      // empty: memory only
        double socialInitDelaySeconds = 0.5; // of real (unscaled) engine time
    };

    // Local providers that record every call in the shared recorder and the log file, which
    // moves aside at `logLimits`.
    static void installLocal(const LocalOptions& options, EventLogLimits logLimits = {});
    // Every provider does nothing and records nothing; the social network counts as ready.
    static void installNoOp();
    // The app's start-up: reads <dataDir>/settings.json, then the no-op mode when `noAnalyticsFlag` or the setting
    // "analytics_enabled" is false, else local providers logging to
    // <dataDir>/analytics/events.jsonl, rotated by the "analytics_log_*" settings.
    static void installForApp(const std::filesystem::path& dataDir, bool noAnalyticsFlag);
    // The log limits the settings ask for; a value out of range is warned about and left at
    // its default.
    static EventLogLimits logLimitsFromSettings();
    // The social network's start-up delay: seconds from 0 to 60, else the default with a warning.
    static double socialInitDelayFromSettings();
    // Back to memory-only local providers and an empty recorder (tests).
    static void reset();

    // Single replacements, for tests that need a service of their own.
    static void setAttribution(std::shared_ptr<AttributionService> service);
    static void setSocialNetwork(std::shared_ptr<SocialNetworkService> service);
    static void setPublisher(std::shared_ptr<PublisherService> service);
    static void setMeasurement(std::shared_ptr<MeasurementService> service);

    static AttributionService& attribution();
    static SocialNetworkService& socialNetwork();
    static PublisherService& publisher();
    static MeasurementService& measurement();

    static EventRecorder& recorder();
    static bool noOp();
    // The reply of the drive command {"cmd":"events","since":N}: {"events":[...],"next":M}.
    static nlohmann::json eventsSince(std::uint64_t seq);
};

// ---- Local providers ----

// What the local providers share: the recorder and the log file.
class AnalyticsSink {
public:
    explicit AnalyticsSink(EventLog log) : log_(std::move(log)) {}
    void record(const std::string& service, const std::string& name, EventParams params,
                std::optional<double> value = std::nullopt);
    const EventLog& log() const { return log_; }

private:
    EventLog log_;
};

class LocalAttribution : public AttributionService {
public:
    explicit LocalAttribution(std::shared_ptr<AnalyticsSink> sink) : sink_(std::move(sink)) {}
    void init(const std::string& developerKey) override;
    void start() override;
    void sendEvent(const std::string& name, const StringMap& values) override;
    std::string advertisingIdentifier() override;

private:
    std::shared_ptr<AnalyticsSink> sink_;
};

// Becomes initialised `delaySeconds` of real engine time after it is first asked anything, the
// way the real service finishes its start-up a moment after the app starts.
class LocalSocialNetwork : public SocialNetworkService {
public:
    LocalSocialNetwork(std::shared_ptr<AnalyticsSink> sink, double delaySeconds)
        : sink_(std::move(sink)), delay_(delaySeconds) {}
    void initialize() override;
    bool isInitialized() override;
    void activateApp() override;
    void logAppEvent(const std::string& name, std::optional<double> valueToSum,
                     const EventParams& params) override;

private:
    void beginStartUp();
    std::shared_ptr<AnalyticsSink> sink_;
    double delay_;
    std::optional<double> startedAt_;
    bool ready_ = false;
};

class LocalPublisher : public PublisherService {
public:
    explicit LocalPublisher(std::shared_ptr<AnalyticsSink> sink) : sink_(std::move(sink)) {}
    bool hasInstance() override { return initialized_; }
    void initialize(const PublisherConfig& config) override;
    void setUserId(const std::string& userId) override;
    void trackRegistration() override;
    void trackLogin() override;
    void trackPurchase(const PurchaseMetric& purchase) override;

private:
    std::shared_ptr<AnalyticsSink> sink_;
    bool initialized_ = false;
};

class LocalMeasurement : public MeasurementService {
public:
    explicit LocalMeasurement(std::shared_ptr<AnalyticsSink> sink) : sink_(std::move(sink)) {}
    void start(const MeasurementConfig& config) override;

private:
    std::shared_ptr<AnalyticsSink> sink_;
};

} // namespace swish
