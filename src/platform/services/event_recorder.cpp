/*
 * Keeps recent analytics events in a ring and hands them out as slices or JSON. record numbers and
 * stamps an event, then appends it or, once the ring is full, overwrites the oldest. since turns a
 * sequence number into a position in the ring, which works because record adds exactly one event
 * per number and clear drops them all together.
 */
#include "platform/services/event_recorder.hpp"

#include "platform/core/clock.hpp"
#include "platform/core/date_time.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace swish {

std::string eventParamText(const EventParam& param) {
    struct Text {
        std::string operator()(int v) const { return std::to_string(v); }
        // fmt writes the shortest text that reads back as the same double: "0.5", where
        // std::to_string would give "0.500000".
        std::string operator()(double v) const { return fmt::format("{}", v); }
        std::string operator()(const std::string& v) const { return v; }
    };
    return std::visit(Text{}, param.value);
}

// At least one slot, since record and slot index the ring and take remainders by its size.
EventRecorder::EventRecorder(std::size_t capacity)
    : capacity_(std::max<std::size_t>(capacity, 1)) {}

// The returned reference holds until the next record or clear: growing the ring can move its
// elements, and a full ring reuses slots.
const RecordedEvent& EventRecorder::record(std::string service, std::string name,
                                           EventParams params, std::optional<double> value) {
    RecordedEvent e;
    e.seq = ++lastSeq_;
    e.service = std::move(service);
    e.name = std::move(name);
    e.params = std::move(params);
    e.value = value;
    e.time = toIso8601(Clock::now());
    if (ring_.size() < capacity_) {
        ring_.push_back(std::move(e));
        return ring_.back();
    }
    // Full: the newest takes the oldest one's slot.
    RecordedEvent& reused = ring_[oldest_];
    reused = std::move(e);
    // The slot after the overwritten one now holds the oldest event; after the last slot it wraps
    // to 0.
    oldest_ = (oldest_ + 1) % ring_.size();
    return reused;
}

// Needs a non-empty ring, because the remainder is taken by its size; since returns early when
// nothing is held.
const RecordedEvent& EventRecorder::slot(std::size_t age) const {
    return ring_[(oldest_ + age) % ring_.size()];
}

EventRecorder::Slice EventRecorder::since(std::uint64_t seq) const {
    Slice out;
    // A number ahead of the newest event is pulled back to lastSeq_, so the reader does not miss
    // events until the count catches up.
    out.next = seq > lastSeq_ ? lastSeq_ : seq;
    const std::size_t held = ring_.size();
    if (held == 0 || seq >= lastSeq_) return out;
    // Held events are numbered without gaps, so the first one wanted is found by arithmetic.
    const std::uint64_t oldestSeq = lastSeq_ - held + 1;
    // With lastSeq_ = 5 and 3 held, oldestSeq is 3: asking since 3 skips 1 and yields 4 and 5,
    // while asking since 0 skips none and yields 3, 4 and 5.
    const std::size_t skip = seq < oldestSeq ? 0 : std::size_t(seq - oldestSeq + 1);
    out.events.reserve(held - skip);
    for (std::size_t age = skip; age < held; ++age) out.events.push_back(slot(age));
    out.next = lastSeq_;
    return out;
}

void EventRecorder::clear() {
    ring_.clear();
    // The ring grows from index 0 again, so a leftover offset would give slot the wrong order.
    oldest_ = 0;
}

nlohmann::json toJson(const RecordedEvent& event) {
    // Made an object up front so that an event without parameters gives {} rather than null.
    nlohmann::json params = nlohmann::json::object();
    for (const auto& p : event.params) {
        std::visit([&](const auto& v) { params[p.key] = v; }, p.value);
    }
    nlohmann::json line = {{"seq", event.seq},         {"time", event.time},
                           {"service", event.service}, {"name", event.name},
                           {"params", std::move(params)}};
    if (event.value) line["value"] = *event.value;
    return line;
}

nlohmann::json toJson(const EventRecorder::Slice& slice) {
    nlohmann::json events = nlohmann::json::array();
    for (const auto& e : slice.events) events.push_back(toJson(e));
    return {{"events", std::move(events)}, {"next", slice.next}};
}

} // namespace swish
