#pragma once
#include "platform/services/event_params.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace swish {

// One event as an analytics provider received it.
struct RecordedEvent {
    std::uint64_t seq = 0;       // 1 for the first event of the process, then +1 each
    std::string service;         // "attribution", "social", "publisher" or "measurement"
    std::string name;
    EventParams params;
    std::optional<double> value; // the social network's value to sum, when one was given
    std::string time;            // wall clock, ISO 8601 UTC
};

// The events of this process, in arrival order, for tests and the drive protocol. A ring of the
// most recent `capacity` events, so a session of any length holds the same memory (the log file
// keeps the full history); sequence numbers keep counting, so a reader that fell behind sees a
// gap instead of wrong events.
class EventRecorder {
public:
    // About a hundred matches of events: far more than a reader asks for between two reads.
    static constexpr std::size_t kDefaultCapacity = 2000;

    explicit EventRecorder(std::size_t capacity = kDefaultCapacity);

    const RecordedEvent& record(std::string service, std::string name, EventParams params,
                                std::optional<double> value = std::nullopt);

    struct Slice {
        std::vector<RecordedEvent> events; // every held event with seq > the asked number
        std::uint64_t next = 0;            // pass this as `since` to get only newer events
    };
    Slice since(std::uint64_t seq) const;

    std::uint64_t lastSeq() const { return lastSeq_; }
    std::size_t size() const { return ring_.size(); }
    std::size_t capacity() const { return capacity_; }
    void clear(); // drops the events; numbering goes on

private:
    const RecordedEvent& slot(std::size_t age) const; // 0 = the oldest held

    std::size_t capacity_;
    std::vector<RecordedEvent> ring_; // grows to capacity_, then slots are reused
    std::size_t oldest_ = 0;          // index in ring_ of the oldest held event
    std::uint64_t lastSeq_ = 0;
};

// {"seq":..,"time":..,"service":..,"name":..,"params":{..}} plus "value" when present.
nlohmann::json toJson(const RecordedEvent& event);
// {"events":[...],"next":N}
nlohmann::json toJson(const EventRecorder::Slice& slice);

} // namespace swish
