#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace swish {

// One value of a cloud change, as the native store hands it over: a text that can also be read
// as a number.
struct CloudEntry {
    std::string key;
    std::string value;

    const std::string& asString() const { return value; }
    std::optional<float> asFloat() const; // nullopt unless the whole text is a number
    std::optional<int> asInt() const;     // nullopt unless the whole text is a decimal int
};

// A notification that values of the account's cloud store were changed from outside (another
// device). `reason` is the native reason code; entries keep the store's order.
struct CloudChange {
    enum Reason { ServerChange = 0, InitialSyncChange = 1, QuotaViolation = 2, AccountChange = 3 };
    int reason = ServerChange;
    std::vector<CloudEntry> entries;
};

// The cloud key-value store of the device's account.
class CloudKeyValueStore {
public:
    virtual ~CloudKeyValueStore() = default;
    virtual bool hasKey(const std::string& key) const = 0;
    virtual std::optional<std::string> getString(const std::string& key) const = 0;
    virtual void setString(const std::string& key, const std::string& value) = 0;
    virtual void remove(const std::string& key) = 0;

    // Called on the main thread when another device changed values.
    std::function<void(const CloudChange&)> onExternalChange;
};

// For platforms without a cloud store: holds nothing and never reports a change.
class LocalCloudStore : public CloudKeyValueStore {
public:
    bool hasKey(const std::string&) const override { return false; }
    std::optional<std::string> getString(const std::string&) const override { return {}; }
    void setString(const std::string&, const std::string&) override {}
    void remove(const std::string&) override {}
};

// An in-memory store whose "other device" is the test: raiseExternalChange stores the entries
// and delivers the notification.
class TestCloudStore : public CloudKeyValueStore {
public:
    bool hasKey(const std::string& key) const override { return values_.count(key) > 0; }
    std::optional<std::string> getString(const std::string& key) const override;
    void setString(const std::string& key, const std::string& value) override {
        values_[key] = value;
    }
    void remove(const std::string& key) override { values_.erase(key); }

    void raiseExternalChange(const CloudChange& change);

private:
    std::map<std::string, std::string> values_;
};

} // namespace swish
