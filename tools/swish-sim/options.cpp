#include "options.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace swish::sim {
namespace {

const char* const kModes[] = {"playability", "rival",    "steering", "all",
                              "aim",         "rivalaim", "chests"};

// Compares whole words with case, so "Rival" is refused.
bool isMode(const std::string& word) {
    for (const char* m : kModes)
        if (word == m) return true;
    return false;
}

// A whole argument read as a number, or nothing: "7x", "", "nan" and "1e99" are not.
std::optional<long long> wholeInteger(const std::string& text) {
    // from_chars takes a minus sign but no plus sign or leading space, and reports overflow
    // through `ec`. For "7x" it reads 7 and stops at the x, so `ptr` differs from `end` and the
    // text is refused.
    long long value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

std::optional<float> wholeReal(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // Comparing the end with the text's full size refuses trailing characters, and isfinite
    // refuses "nan", "inf" and values too large for a double. Unlike the integer reader, strtod
    // also takes leading spaces and a plus sign.
    if (end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
    // "1e99" is a finite double that no float can hold, so it has to be refused before the cast,
    // whose result would be undefined.
    if (std::abs(value) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(value);
}

// "a,b,c" into its words; an empty word (",a", "a,,b") is kept so that it is refused.
std::vector<std::string> commaWords(const std::string& text) {
    std::vector<std::string> out;
    std::size_t from = 0;
    while (true) {
        const std::size_t comma = text.find(',', from);
        out.push_back(text.substr(from, comma - from));
        if (comma == std::string::npos) return out;
        from = comma + 1;
    }
}

// Reads option values one by one; the first problem is kept and ends the reading.
class Reader {
public:
    // Keeps a reference, so the argument list must outlive the reader.
    explicit Reader(const std::vector<std::string>& args) : args_(args) {}

    // A failure counts as the end, which is how an error deep in a value stops the loop in
    // parseArguments. An error is recognised by its text, so a message must not be empty.
    bool done() const { return i_ >= args_.size() || failed(); }
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    // Has no bounds check: call it only after done() has returned false.
    std::string next() { return args_[i_++]; }

    // Takes the next word whatever it looks like. "--seed -1" therefore gets the message about the
    // range, and "--out --help" names a folder called "--help".
    std::optional<std::string> value(const std::string& option) {
        if (i_ >= args_.size()) {
            error_ = option + " needs a value";
            return std::nullopt;
        }
        return args_[i_++];
    }

    // The range is checked as long long before the cast to T, so a value such as 4294967296 for
    // the seed is refused and not wrapped to 0. The caller must pass limits that fit T.
    template <class T>
    std::optional<T> integer(const std::string& option, long long lo, long long hi) {
        const auto text = value(option);
        if (!text) return std::nullopt;
        const auto n = wholeInteger(*text);
        if (!n || *n < lo || *n > hi) {
            fail(option + " needs a whole number from " + std::to_string(lo) + " to " +
                 std::to_string(hi) + ", got \"" + *text + "\"");
            return std::nullopt;
        }
        return static_cast<T>(*n);
    }

    // A real number in (lo, hi] when `openBelow`, else in [lo, hi].
    std::optional<float> real(const std::string& option, float lo, float hi, bool openBelow,
                              const char* range) {
        const auto text = value(option);
        if (!text) return std::nullopt;
        const auto x = wholeReal(*text);
        // The upper limit is always allowed, the lower one unless `openBelow` is set:
        // "--throw-time 0" passes while "--step 0" fails. `range` is the wording for the message
        // and has to agree with the numbers.
        if (!x || *x > hi || *x < lo || (openBelow && *x == lo)) {
            fail(option + " needs a number " + range + ", got \"" + *text + "\"");
            return std::nullopt;
        }
        return x;
    }

    // Later messages are dropped, so the user sees the problem that came first.
    void fail(std::string message) {
        if (error_.empty()) error_ = std::move(message);
    }

private:
    const std::vector<std::string>& args_;
    std::size_t i_ = 0;
    std::string error_;
};

void readGearList(Reader& r, const std::string& text, std::vector<GearSet>& out) {
    out.clear();
    for (const std::string& w : commaWords(text)) {
        const auto set = gearSetNamed(w);
        if (!set) {
            r.fail("--gear needs none, start, best-league-N (N from 1) or all-leagues, "
                   "comma-separated, got \"" +
                   w + "\"");
            return;
        }
        for (const GearSet& earlier : out)
            if (earlier == *set) {
                r.fail("--gear lists " + w + " twice");
                return;
            }
        out.push_back(*set);
    }
}

// One option and its value into `o`; false when `word` is not an option at all.
bool readOption(Reader& r, const std::string& word, Options& o) {
    if (word == "--seed") {
        if (auto v = r.integer<unsigned>(word, 0, std::numeric_limits<unsigned>::max()))
            o.seed = *v;
    } else if (word == "--out") {
        if (auto v = r.value(word)) {
            if (v->empty() || v->find_first_of("\n\r") != std::string::npos)
                r.fail("--out needs a folder name on one line, got \"" + *v + "\"");
            o.out = *v;
        }
    } else if (word == "--step") {
        if (auto v = r.real(word, 0, 0.1f, true, "above 0 and at most 0.1")) o.step = *v;
    } else if (word == "--aim-step") {
        if (auto v = r.real(word, 0.01f, 0.3f, false, "from 0.01 to 0.3")) o.aimStep = *v;
    } else if (word == "--matches") {
        if (auto v = r.integer<int>(word, 1, 100000)) o.matches = *v;
    } else if (word == "--skill") {
        if (auto v = r.real(word, 0, 1, false, "from 0 to 1")) o.skill = *v;
    } else if (word == "--league") {
        if (auto v = r.integer<int>(word, 1, 1000)) o.league = *v;
    } else if (word == "--table") {
        if (auto v = r.value(word)) {
            if (*v != "leagues" && *v != "leaguesForAI2" && *v != "both")
                r.fail("--table needs leagues, leaguesForAI2 or both, got \"" + *v + "\"");
            o.table = *v;
        }
    } else if (word == "--throw-time") {
        if (auto v = r.real(word, 0, 5, false, "from 0 to 5")) o.throwTime = *v;
    } else if (word == "--precision") {
        if (auto v = r.integer<int>(word, 0, 1000)) o.precision = *v;
    } else if (word == "--gear") {
        if (auto v = r.value(word)) readGearList(r, *v, o.gear);
    } else if (word == "--court") {
        if (auto v = r.value(word)) {
            if (*v != "rooms" && *v != "lesson")
                r.fail("--court needs rooms or lesson, got \"" + *v + "\"");
            o.court = *v;
        }
    } else {
        return false;
    }
    return true;
}

// The modes each option is read by; "all" takes what any of its three modes takes. --seed and
// --out apply everywhere.
struct OptionUse {
    const char* option;
    std::vector<std::string> modes;
};
const std::vector<OptionUse>& optionUses() {
    static const std::vector<OptionUse> uses = {
        {"--step", {"playability", "all"}},
        {"--aim-step", {"aim"}},
        {"--precision", {"playability", "all"}},
        {"--court", {"playability"}},
        {"--gear", {"playability", "steering", "all"}},
        {"--matches", {"rival", "steering", "all"}},
        {"--skill", {"steering", "all"}},
        {"--table", {"steering", "all"}},
        {"--throw-time", {"steering", "all"}},
        {"--league", {"steering", "chests", "all"}},
    };
    return uses;
}

// Why an option given does not fit the mode, or empty when every one does.
std::string unusedOption(const std::vector<std::string>& given, const std::string& mode) {
    for (const std::string& option : given)
        for (const OptionUse& use : optionUses()) {
            if (option != use.option) continue;
            bool applies = false;
            for (const std::string& m : use.modes)
                applies = applies || m == mode;
            if (applies) continue;
            std::string modes;
            for (const std::string& m : use.modes)
                modes += (modes.empty() ? "" : ", ") + m;
            return option + " does not apply to " + mode + " (it is read by " + modes + ")";
        }
    return {};
}

// Starts from a new result, so options read before the error don't reach the caller.
ParsedArguments failure(const std::string& message) {
    ParsedArguments p;
    p.action = ParsedArguments::Action::Error;
    p.message = message;
    return p;
}

} // namespace

std::string GearSet::name() const {
    switch (kind) {
    case Kind::None:
        return "none";
    case Kind::Start:
        return "start";
    case Kind::BestUpTo:
        return "best-league-" + std::to_string(league);
    case Kind::BestOfAll:
        return "all-leagues";
    }
    return "?";
}

std::optional<GearSet> gearSetNamed(const std::string& word) {
    if (word == "none") return GearSet{GearSet::Kind::None, 0};
    if (word == "start") return GearSet{GearSet::Kind::Start, 0};
    if (word == "all-leagues") return GearSet{GearSet::Kind::BestOfAll, 0};
    const std::string prefix = "best-league-";
    if (word.rfind(prefix, 0) != 0) return std::nullopt;
    const auto n = wholeInteger(word.substr(prefix.size()));
    if (!n || *n < 1 || *n > 1000) return std::nullopt;
    return GearSet{GearSet::Kind::BestUpTo, static_cast<int>(*n)};
}

ParsedArguments parseArguments(const std::vector<std::string>& args) {
    ParsedArguments parsed;
    Options& o = parsed.options;
    bool modeGiven = false;
    std::vector<std::string> given;
    Reader r(args);
    while (!r.done()) {
        const std::string word = r.next();
        if (word == "--help" || word == "-h" || word == "help") {
            parsed.action = ParsedArguments::Action::Help;
            return parsed;
        }
        if (readOption(r, word, o)) {
            given.push_back(word);
            continue;
        }
        if (word.rfind("-", 0) == 0) return failure("unknown option \"" + word + "\"");
        if (!isMode(word)) return failure("unknown mode \"" + word + "\"");
        if (modeGiven)
            return failure("one mode at a time: \"" + o.mode + "\" and \"" + word + "\"");
        o.mode = word;
        modeGiven = true;
    }
    if (r.failed()) return failure(r.error());
    if (const std::string why = unusedOption(given, o.mode); !why.empty()) return failure(why);
    if (o.out.empty()) o.out = defaultOutDir();
    return parsed;
}

// TMPDIR set but empty counts as unset, since it would otherwise put the folder at the root. With
// TMPDIR=/var/tmp the result is /var/tmp/swish-sim.
std::string defaultOutDir() {
    const char* tmp = std::getenv("TMPDIR");
    const std::string base = tmp && *tmp ? tmp : "/tmp";
    return base + "/swish-sim";
}

std::string usageText() {
    return "usage: swish-sim [MODE] [OPTIONS]\n"
           "\n"
           "Headless, seeded matches on the real court and physics; prints tables and writes\n"
           "PNG plots (drawn by gnuplot when it is installed).\n"
           "\n"
           "modes:\n"
           "  playability  straight swipes that score, per shooting position\n"
           "  rival        the rival's realised hit rate against its target\n"
           "  steering     the settled win rate that the league steering reaches, per league,\n"
           "               for players of skill 0.3, 0.5 and 0.7\n"
           "  all          playability, rival and steering (the default)\n"
           "  aim          hit share of exact throws per aim offset from the hoop centre\n"
           "  rivalaim     hit share of the rival's throw without aim error\n"
           "  chests       a million chests of each kind of one league (--league, 1) against\n"
           "               their computed odds, a chi-square test per chest\n"
           "  help         this text (also -h, --help)\n"
           "\n"
           "options:\n"
           "  --seed N         random seed, 0 to 4294967295 (7)\n"
           "  --out DIR        folder for the plots and their data (" +
           defaultOutDir() +
           ")\n"
           "  --step S         playability: swipe-length step, above 0 and at most 0.1 (0.005)\n"
           "  --aim-step M     aim: step of the aim offsets in metres, 0.01 to 0.3 (0.05)\n"
           "  --gear LIST      what the player wears, one set or several comma-separated:\n"
           "                     none           nothing: every characteristic total is 0\n"
           "                     start          a fresh install's gear at its start levels\n"
           "                     best-league-N  for each wearable type the item with the\n"
           "                                    highest characteristic total among those\n"
           "                                    dropping in league N or below, at its\n"
           "                                    maximum level\n"
           "                     all-leagues    the same over every league\n"
           "                   The gear is put on through the inventory, so the match reads\n"
           "                   it as the game does and the leagues ease the rivals for it.\n"
           "                   playability: sweeps none and each set (best-league-1);\n"
           "                   steering: plays each set (start)\n"
           "  --court C        playability: rooms sweeps every shooting position of the first\n"
           "                   room (the default); lesson sweeps the lesson's position on its\n"
           "                   court beside the same position in the first room\n"
           "  --precision N    playability: also a row with this Precision total alone, no\n"
           "                   other characteristic, 0 to 1000\n"
           "  --matches N      rival: matches per target (200); steering: matches per player\n"
           "                   (220, the first 20 not counted); 1 to 100000\n"
           "  --skill P        steering: only this skill, 0 to 1\n"
           "  --league N       steering: only this league; chests: the league (1)\n"
           "  --table T        steering: leagues, leaguesForAI2 or both (both)\n"
           "  --throw-time S   steering: the player's mean seconds from a ready ball to the\n"
           "                   release of its swipe, each throw within 0.2 of it and never\n"
           "                   shorter than the swipe (0.23 s); 0 to 5 (0.7: a person who\n"
           "                   sees the new position, picks the swipe and flicks)\n"
           "\n"
           "--seed and --out apply to every mode; any other option given to a mode that does\n"
           "not read it is refused. A bad argument is reported on stderr and ends the run\n"
           "with exit code 2.\n";
}

} // namespace swish::sim
