#include "platform/app/drive.hpp"

#include "platform/app/drive_objects.hpp"
#include "platform/core/clock.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/input/input.hpp"
#include "platform/storage/player_prefs.hpp"
#include "platform/ui/input_field.hpp"

#include <cctype>
#include <cstdlib>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <limits>

namespace swish {

using nlohmann::json;

DriveProtocol::DriveProtocol(Stepper stepFrames) : step_(std::move(stepFrames)) {
    registerPlatformCommands();
}

void DriveProtocol::registerCommand(std::string name, Handler handler) {
    // A later registration under the same name replaces the earlier one, built-in commands
    // included.
    commands_[std::move(name)] = std::move(handler);
}

double DriveProtocol::number(const json& req, const char* field) {
    auto it = req.find(field);
    if (it == req.end() || !it->is_number())
        throw DriveError(std::string("'") + field + "' must be a number");
    return it->get<double>();
}

std::int64_t DriveProtocol::wholeNumber(const json& req, const char* field, std::int64_t min,
                                        std::int64_t max) {
    const double v = number(req, field);
    // The comparison is made in double first, so a huge value is refused before it is converted.
    if (!(v >= double(min) && v <= double(max)) || v != std::floor(v))
        throw DriveError(std::string("'") + field + "' must be a whole number from " +
                         std::to_string(min) + " to " + std::to_string(max));
    const auto& raw = req.at(field);
    // Integers are read again in their own type, because a double holds them exactly only up to
    // 2^53. A whole number written as a float, such as 3.0, reaches the last return.
    if (raw.is_number_unsigned()) return std::int64_t(raw.get<std::uint64_t>());
    if (raw.is_number_integer()) return raw.get<std::int64_t>();
    return std::int64_t(v);
}

std::string DriveProtocol::string(const json& req, const char* field) {
    auto it = req.find(field);
    if (it == req.end() || !it->is_string())
        throw DriveError(std::string("'") + field + "' must be a string");
    return it->get<std::string>();
}

std::string DriveProtocol::handleLine(std::string_view line) {
    json reply;
    const long failuresBefore = PlayerPrefs::WriteFailures();
    try {
        json req = json::parse(line, nullptr, true);
        if (!req.is_object()) throw DriveError("a command must be a JSON object");
        auto cmd = req.find("cmd");
        if (cmd == req.end() || !cmd->is_string()) throw DriveError("'cmd' must be a string");
        auto it = commands_.find(cmd->get<std::string>());
        if (it == commands_.end())
            throw DriveError("unknown command '" + cmd->get<std::string>() + "'");
        json fields = it->second(req);
        reply = json::object();
        reply["ok"] = true;
        if (fields.is_object())
            for (auto& [k, v] : fields.items()) reply[k] = v;
    } catch (const json::parse_error&) {
        reply = {{"ok", false}, {"error", "not valid JSON"}};
    } catch (const json::exception& e) {
        reply = {{"ok", false}, {"error", std::string("bad field: ") + e.what()}};
    } catch (const DriveError& e) {
        reply = {{"ok", false}, {"error", e.what()}};
    }
    // The command took effect in memory, but what it stored did not reach the disk: a script
    // must not read "ok" as saved.
    if (reply.value("ok", false) && PlayerPrefs::WriteFailures() != failuresBefore) {
        reply["ok"] = false;
        reply["error"] = "the preference store could not be written (" +
                         PlayerPrefs::LastWriteError() + "); the change is kept in memory only";
    }
    return reply.dump(-1, ' ', false, json::error_handler_t::replace);
}

int DriveProtocol::run(std::istream& in, std::ostream& out) {
    std::string line;
    // quit_ is tested before the next read, so the reply to "quit" itself is still written.
    while (!quit_ && std::getline(in, line)) {
        // Blank lines, including a lone carriage return from CRLF input, get no reply.
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        out << handleLine(line) << '\n';
        // A client that waits for the answer before sending more would hang on a buffered reply.
        out.flush();
    }
    return 0;
}

namespace {

// When both fields are given, "frames" wins. Seconds count as 60 frames each, rounded to the
// nearest: 0.5 gives 30, 0.01 gives 1 and 0.008 gives 0. The limit of 100000 seconds is 6000000
// frames, well within an int.
int framesFor(const json& req) {
    if (req.contains("frames"))
        return int(DriveProtocol::wholeNumber(req, "frames", 0, 10000000));
    if (req.contains("seconds")) {
        const double s = DriveProtocol::number(req, "seconds");
        if (s < 0 || s > 1e5) throw DriveError("'seconds' must be from 0 to 100000");
        return int(std::lround(s * 60.0));
    }
    throw DriveError("'seconds' or 'frames' is required");
}

Vec2 screenPoint(const json& req, const char* xField, const char* yField) {
    const double x = DriveProtocol::number(req, xField), y = DriveProtocol::number(req, yField);
    return Input::toPixels(Vec2(float(x), float(y)));
}

Vec2 pairPoint(const json& req, const char* field) {
    auto it = req.find(field);
    // The order of the tests matters: the elements are indexed only once the value is known to be
    // an array of two.
    if (it == req.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() ||
        !(*it)[1].is_number())
        throw DriveError(std::string("'") + field + "' must be [x, y]");
    return Input::toPixels(Vec2((*it)[0].get<float>(), (*it)[1].get<float>()));
}

// A stored int is 32 bits and a stored float single precision: a value that does not fit is
// refused, not wrapped to another number or overflowed to infinity.
int prefInt(const json& v) {
    constexpr auto lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    bool fits = false;
    if (v.is_number_unsigned()) {
        // Compared as unsigned, since a value above the signed 64-bit range would turn negative if
        // read as signed. 2147483647 fits and 2147483648 does not.
        fits = v.get<std::uint64_t>() <= std::uint64_t(hi);
    } else if (v.is_number_integer()) {
        const std::int64_t n = v.get<std::int64_t>();
        fits = n >= lo && n <= hi;
    }
    // A number written as a float, even 5.0, matched neither branch and is refused here, unlike in
    // wholeNumber.
    if (!fits)
        throw DriveError("'value' must be an integer from " + std::to_string(lo) + " to " +
                         std::to_string(hi));
    return int(v.get<std::int64_t>());
}

float prefFloat(const json& v) {
    if (!v.is_number()) throw DriveError("'value' must be a number");
    const double d = v.get<double>();
    // The test is made in double, before narrowing: 1e39 is refused, while 0.1 is accepted and
    // stored as the nearest float.
    if (!std::isfinite(d) || std::abs(d) > double(std::numeric_limits<float>::max()))
        throw DriveError("'value' must be a number from -3.4e38 to 3.4e38 (a float)");
    return float(d);
}

// The wall clock the drive may set: what an ISO-8601 text can show, from year 1 to year 9999.
const DateTime kEarliestClock = DateTime::fromCivil(1, 1, 1);
const DateTime kLatestClock = DateTime::fromCivil(9999, 12, 31, 23, 59, 59);

void checkClockRange(DateTime t) {
    // Both ends are included, so the first and the last second are valid settings.
    if (t < kEarliestClock || t > kLatestClock)
        throw DriveError("the clock must stay from 0001-01-01T00:00:00Z to 9999-12-31T23:59:59Z");
}

json prefJson(const std::string& key) {
    auto v = PlayerPrefs::Get(key);
    // A missing key is a normal answer, not an error.
    if (!v) return {{"exists", false}};
    json out = {{"exists", true}};
    switch (v->type) {
    case PrefType::Int: out["type"] = "int"; out["value"] = v->intValue; break;
    case PrefType::Float: out["type"] = "float"; out["value"] = v->floatValue; break;
    case PrefType::String: out["type"] = "string"; out["value"] = v->stringValue; break;
    }
    return out;
}

} // namespace

void DriveProtocol::registerPlatformCommands() {
    registerCommand("step", [this](const json& req) {
        const int frames = framesFor(req);
        step_(frames);
        return json{{"frames", frames}};
    });
    registerCommand("scene", [](const json&) {
        Scene& s = Engine::get().activeScene();
        return json{{"name", s.name()}, {"index", s.buildIndex()}};
    });
    registerCommand("load", [this](const json& req) {
        const std::string name = string(req, "scene");
        if (!Engine::get().hasScene(name)) throw DriveError("no scene named '" + name + "'");
        Engine::get().loadScene(name);
        step_(1);
        return json{{"name", Engine::get().activeScene().name()}};
    });
    registerCommand("find", [](const json& req) { return describeObject(string(req, "path")); });
    registerCommand("tree", [](const json& req) {
        const std::string path = req.contains("path") ? string(req, "path") : "";
        const int depth = req.contains("depth") ? int(wholeNumber(req, "depth", 0, 1000)) : 1;
        return objectTree(path, depth);
    });
    registerCommand("click", [](const json& req) {
        clickObject(string(req, "path"));
        return json::object();
    });
    // A press of the element at the middle of what is drawn of it, through the pointer as a
    // finger makes it: down (one frame), up (one frame).
    registerCommand("tap", [this](const json& req) {
        const Vec2 at = tapPoint(string(req, "path"));
        const Vec2 p = Input::toPixels(at);
        Input::pointerDown(p);
        step_(1);
        Input::pointerUp(p);
        step_(1);
        return json{{"at", {at.x, at.y}}, {"frames", 2}};
    });
    registerCommand("controls", [](const json&) { return controlsOnScreen(); });
    registerCommand("wheel", [this](const json& req) {
        const Vec2 p = screenPoint(req, "x", "y");
        const double notches = number(req, "dy");
        if (!(std::abs(notches) <= 100)) throw DriveError("'dy' must be from -100 to 100");
        Input::turnWheel(p, float(notches));
        step_(1);
        return json::object();
    });
    registerCommand("touch", [](const json& req) {
        const std::string phase = string(req, "phase");
        const Vec2 p = screenPoint(req, "x", "y");
        if (phase == "down") Input::pointerDown(p);
        else if (phase == "move") Input::pointerMove(p);
        else if (phase == "up") Input::pointerUp(p);
        else throw DriveError("'phase' must be down, move or up");
        return json::object();
    });
    registerCommand("swipe", [this](const json& req) {
        const Vec2 from = pairPoint(req, "from"), to = pairPoint(req, "to");
        const double seconds = req.contains("seconds") ? number(req, "seconds") : 0.2;
        if (seconds < 0 || seconds > 60) throw DriveError("'seconds' must be from 0 to 60");
        const int moves = std::max(1, int(std::lround(seconds * 60.0)));
        Input::pointerDown(from);
        step_(1);
        for (int i = 1; i <= moves; ++i) {
            Input::pointerMove(from + (to - from) * (float(i) / float(moves)));
            step_(1);
        }
        Input::pointerUp(to);
        step_(1);
        return json{{"frames", moves + 2}};
    });
    registerCommand("back", [this](const json&) {
        Input::pressBack();
        step_(1);
        return json::object();
    });
    // The window system's focus and minimise, as the window would send them; one frame stepped.
    registerCommand("focus", [this](const json& req) {
        const bool hasFocused = req.contains("focused"), hasPaused = req.contains("paused");
        if (hasFocused == hasPaused) throw DriveError("give one of 'focused' or 'paused'");
        const char* field = hasFocused ? "focused" : "paused";
        if (!req[field].is_boolean()) throw DriveError(std::string("'") + field + "' must be true or false");
        const bool on = req[field].get<bool>();
        if (hasFocused) Engine::get().sendApplicationFocus(on);
        else Engine::get().sendApplicationPause(on);
        step_(1);
        return json::object();
    });
    registerCommand("key", [this](const json& req) {
        const std::string name = string(req, "name");
        // A letter is a shortcut key; a field with the keyboard takes letters through `text`.
        if (name.size() == 1 && std::isalpha(static_cast<unsigned char>(name[0]))) {
            if (!InputField::focused()) Input::pressLetter(name[0]);
            step_(1);
            return json::object();
        }
        TextKey key;
        if (name == "Backspace") key = TextKey::Backspace;
        else if (name == "Enter") key = TextKey::Enter;
        else if (name == "Escape") key = TextKey::Escape;
        else throw DriveError("'name' must be Backspace, Enter, Escape or a letter A to Z");
        // Escape is the back key whenever no text field has the keyboard.
        if (!InputField::sendKey(key)) {
            if (key != TextKey::Escape) throw DriveError("no text field has focus");
            Input::pressBack();
        }
        step_(1);
        return json::object();
    });
    registerCommand("text", [this](const json& req) {
        const std::string typed = string(req, "text");
        if (!InputField::sendText(typed)) throw DriveError("no text field has focus");
        step_(1);
        InputField* field = InputField::focused();
        return json{{"text", field ? field->text() : std::string()}};
    });
    registerCommand("prefs.get", [](const json& req) { return prefJson(string(req, "key")); });
    // A power cut just after a chosen commit: the process ends at once, without unwinding or
    // saving, when the store has committed `commits` more times.
    registerCommand("prefs.dieAfterCommits", [](const json& req) {
        const int commits = prefInt(req.value("commits", json(1)));
        if (commits < 1) throw DriveError("'commits' must be 1 or more");
        PlayerPrefs::SetCommitListener([left = commits]() mutable {
            if (--left == 0) std::_Exit(9);
        });
        return json::object();
    });
    registerCommand("prefs.set", [](const json& req) {
        const std::string key = string(req, "key"), type = string(req, "type");
        if (!req.contains("value")) throw DriveError("'value' is required");
        const json& v = req["value"];
        if (type == "int") {
            PlayerPrefs::SetInt(key, prefInt(v));
        } else if (type == "float") {
            PlayerPrefs::SetFloat(key, prefFloat(v));
        } else if (type == "string") {
            if (!v.is_string()) throw DriveError("'value' must be a string");
            PlayerPrefs::SetString(key, v.get<std::string>());
        } else {
            throw DriveError("'type' must be int, float or string");
        }
        return json::object();
    });
    registerCommand("prefs.delete", [](const json& req) {
        const std::string key = string(req, "key");
        const bool existed = PlayerPrefs::HasKey(key);
        PlayerPrefs::DeleteKey(key);
        return json{{"existed", existed}};
    });
    registerCommand("prefs.keys", [](const json&) { return json{{"keys", PlayerPrefs::Keys()}}; });
    registerCommand("clock.set", [](const json& req) {
        const std::string text = string(req, "utc");
        auto t = parseIso8601(text);
        if (!t) throw DriveError("'utc' must be a UTC time such as 2026-12-22T10:00:00Z");
        checkClockRange(*t);
        Clock::set(*t);
        return json{{"utc", toIso8601(Clock::now())}};
    });
    registerCommand("clock.advance", [](const json& req) {
        const double s = number(req, "seconds");
        // Checked before adding, so a huge step cannot overflow the millisecond count.
        const double span = kLatestClock.secondsSince(kEarliestClock);
        if (!(std::abs(s) <= span))
            throw DriveError("'seconds' would move the clock out of the years 1 to 9999");
        checkClockRange(Clock::now().addSeconds(s));
        Clock::advance(s);
        return json{{"utc", toIso8601(Clock::now())}};
    });
    registerCommand("clock", [](const json&) { return json{{"utc", toIso8601(Clock::now())}}; });
    registerCommand("quit", [this](const json&) {
        PlayerPrefs::Save();
        quit_ = true;
        return json::object();
    });
}

} // namespace swish
