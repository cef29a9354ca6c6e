#include "menu/tools.hpp"

#include "records/item_record.hpp"
#include "platform/core/game_object.hpp"
#include "platform/text/number_format.hpp"

#include <cmath>
#include <utility>
#include <vector>

namespace swish {

namespace {
constexpr std::int64_t kMsPerSecond = 1000;
constexpr std::int64_t kMsPerMinute = 60 * kMsPerSecond;
constexpr std::int64_t kMsPerHour = 60 * kMsPerMinute;
constexpr std::int64_t kMsPerDay = 24 * kMsPerHour;
} // namespace

TimeSpan TimeSpan::fromSeconds(double s) {
    // Down to the millisecond, never up: 59.9996 s left is not yet a minute.
    return TimeSpan{std::int64_t(std::floor(s * 1000.0))};
}

// Each component is the whole count of its unit, less what the larger units hold: 90,061,000 ms is
// 1 day, 1 hour, 1 minute and 1 second.
int TimeSpan::days() const { return int(ms / kMsPerDay); }
int TimeSpan::hours() const { return int((ms / kMsPerHour) % 24); }
int TimeSpan::minutes() const { return int((ms / kMsPerMinute) % 60); }
int TimeSpan::seconds() const { return int((ms / kMsPerSecond) % 60); }

std::string Tools::getToString(int number) {
    if (number == 0) return "0";
    return formatGrouped(number);
}

std::string Tools::getToString(double number) {
    if (number == 0) return "0";
    // "#,##0" rather than "#,##": a value that rounds to zero must still read "0".
    return formatNumberPattern(number, "#,##0");
}

std::string Tools::getTimeStr(TimeSpan t) {
    // A timer that ran out keeps its last, negative, time left; its components would all be
    // negative and the text empty, so it reads as nothing left.
    if (t.ms < 0) t = TimeSpan{};
    const int days = t.days();
    const int hours = t.hours();
    const int minutes = t.minutes();
    std::string text;
    if (days > 0) text += std::to_string(days) + "d ";
    if (hours > 0) text += std::to_string(hours) + "h ";
    if (days == 0 && minutes > 0) text += std::to_string(minutes) + "m";
    // Parts the minutes from the seconds that follow them: 1,810,000 ms gives "30m 10s". With
    // hours the text ends at the minutes, as in "5h 30m".
    if (hours == 0 && minutes > 0) text += " ";
    if (hours != 0 || days != 0) return text;
    return text + std::to_string(t.seconds()) + "s";
}

void Tools::enableGO(GameObject& t, int id) {
    // An id past the last child hides them all, as -1 does.
    for (std::size_t i = 0; i < t.childCount(); ++i) t.child(i)->setActive(int(i) == id);
}

void Tools::removeChildsInParent(GameObject& parent) {
    std::vector<GameObject*> children;
    // Collected first, so that destroying cannot disturb the list being walked.
    for (const auto& child : parent.children()) children.push_back(child.get());
    for (GameObject* child : children) GameObject::destroy(*child);
}

void Tools::changeTexturesInItem(ItemRecord& item1, ItemRecord& item2) {
    std::swap(item1.texture, item2.texture);
    std::swap(item1.icon, item2.icon);
    std::swap(item1.title, item2.title);
}

} // namespace swish
