#pragma once
#include "platform/services/event_params.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <deque>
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

// The events of this process, in arrival order, for tests and the drive protocol. Holds the most
// recent `capacity` events so a long session cannot grow without bound; sequence numbers keep
// counting, so a reader that fell behind sees a gap instead of wrong events.
class EventRecorder {
public:
    explicit EventRecorder(std::size_t capacity = 10000) : capacity_(capacity) {}

    const RecordedEvent& record(std::string service, std::string name, EventParams params,
                                std::optional<double> value = std::nullopt);

    struct Slice {
        std::vector<RecordedEvent> events; // every held event with seq > the asked number
        std::uint64_t next = 0;            // pass this as `since` to get only newer events
    };
    Slice since(std::uint64_t seq) const;

    std::uint64_t lastSeq() const { return lastSeq_; }
    void clear(); // drops the events; numbering goes on

private:
    std::size_t capacity_;
    std::deque<RecordedEvent> events_;
    std::uint64_t lastSeq_ = 0;
};

// {"seq":..,"time":..,"service":..,"name":..,"params":{..}} plus "value" when present.
nlohmann::json toJson(const RecordedEvent& event);
// {"events":[...],"next":N}
nlohmann::json toJson(const EventRecorder::Slice& slice);

} // namespace swish
