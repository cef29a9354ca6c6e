#include "platform/services/event_recorder.hpp"

#include "platform/core/clock.hpp"
#include "platform/core/date_time.hpp"

#include <fmt/format.h>

namespace swish {

std::string eventParamText(const EventParam& param) {
    struct Text {
        std::string operator()(int v) const { return std::to_string(v); }
        std::string operator()(double v) const { return fmt::format("{}", v); }
        std::string operator()(const std::string& v) const { return v; }
    };
    return std::visit(Text{}, param.value);
}

const RecordedEvent& EventRecorder::record(std::string service, std::string name,
                                           EventParams params, std::optional<double> value) {
    RecordedEvent e;
    e.seq = ++lastSeq_;
    e.service = std::move(service);
    e.name = std::move(name);
    e.params = std::move(params);
    e.value = value;
    e.time = toIso8601(Clock::now());
    events_.push_back(std::move(e));
    while (events_.size() > capacity_) events_.pop_front();
    return events_.back();
}

EventRecorder::Slice EventRecorder::since(std::uint64_t seq) const {
    Slice out;
    out.next = seq > lastSeq_ ? lastSeq_ : seq;
    for (const auto& e : events_) {
        if (e.seq <= seq) continue;
        out.events.push_back(e);
        out.next = e.seq;
    }
    return out;
}

void EventRecorder::clear() { events_.clear(); }

nlohmann::json toJson(const RecordedEvent& event) {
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
