// Reads the include lines of every source under src/ and checks them against the game's layers:
// a folder includes only its own layer and the layers below it, and no two folders reach each
// other through includes, directly or round a longer loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Bottom up; docs/architecture.md says what each layer holds. Folders of one layer may include
// each other as long as no loop closes.
const std::map<std::string, int> kLayerOf = {
    {"platform", 0},                                       // the engine
    {"records", 1},                                        // plain rows, keys, cohort rules
    {"content", 2},                                        // the content loader
    {"profile", 3},                                        // the player's profile
    {"services", 4},     {"monetization", 4}, {"sound", 4}, // facades of outside services
    {"items", 5},        {"leagues", 5},      {"economy", 5}, // subsystem rules
    {"chests", 5},                                         // chest slots, rolls, openings
    {"battlepass", 5},                                     // seasons, levels, claims
    {"settlement", 5},                                     // a finished match's result
    {"match", 6},                                          // the match
    {"menu", 7},                                           // screens shared by the menu scenes
    {"rooms", 8},        {"tutorial", 8},                  // the career; the lesson and guidance
    {"scenes", 9},                                         // scene builders
    {"app", 10},         {"testkit", 10},                  // composition root, test harnesses
    {".", 11},                                             // main.cpp
};

// The engine's own folders, bottom up, with the same rules between them.
const std::map<std::string, int> kPlatformLayerOf = {
    {"core", 0},                                                  // objects, scenes, time, routines
    {"text", 1},     {"input", 1}, {"audio", 1}, {"physics", 1}, // formats, devices, bodies
    {"storage", 2},  {"ui", 2},                                   // the store; UI, tweens
    {"services", 3}, {"render", 3},                               // outside services; drawing
    {"app", 4},                                                   // loop, window, drive protocol
};

struct Include {
    std::string from;  // folder of the including file ("." for src/ itself)
    std::string to;    // folder of the included file
    std::string where; // "match/ball.cpp -> rooms/x.hpp"
};

std::string folderOf(const std::string& relative) {
    const auto slash = relative.find('/');
    return slash == std::string::npos ? "." : relative.substr(0, slash);
}

// Every `#include "..."` between folders under `root`; includes within a folder are left out.
// Include paths are read relative to `includeRoot` (the platform's includes start "platform/").
std::vector<Include> readIncludes(const fs::path& root, const std::string& includeRoot = "") {
    static const std::regex line(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<Include> found;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".hpp")) continue;
        const std::string rel = fs::relative(entry.path(), root).generic_string();
        std::ifstream in(entry.path());
        std::string text;
        std::smatch m;
        while (std::getline(in, text)) {
            if (!std::regex_search(text, m, line)) continue;
            std::string target = m[1];
            if (!includeRoot.empty()) {
                if (target.rfind(includeRoot, 0) != 0) continue; // a library's header
                target = target.substr(includeRoot.size());
            }
            const std::string from = folderOf(rel);
            const std::string to = target.find('/') == std::string::npos ? from : folderOf(target);
            const std::string where = rel + " -> " + target;
            if (from != to) found.push_back({from, to, where});
        }
    }
    return found;
}

// The includes that run from a lower layer to a higher one, or to a folder with no layer.
std::vector<std::string> upwardIncludes(const std::vector<Include>& includes,
                                        const std::map<std::string, int>& layerOf = kLayerOf) {
    std::vector<std::string> wrong;
    for (const Include& inc : includes) {
        const auto from = layerOf.find(inc.from);
        const auto to = layerOf.find(inc.to);
        if (from == layerOf.end() || to == layerOf.end())
            wrong.push_back(inc.where + " (folder without a layer)");
        else if (to->second > from->second)
            wrong.push_back(inc.where);
    }
    return wrong;
}

// Each loop of folders, once, as "a -> b -> a" with one include that closes it.
std::vector<std::string> folderLoops(const std::vector<Include>& includes) {
    std::map<std::string, std::map<std::string, std::string>> edges; // from -> to -> one include
    for (const Include& inc : includes) edges[inc.from].emplace(inc.to, inc.where);
    std::vector<std::string> loops;
    std::set<std::string> done;
    std::vector<std::string> path;
    std::function<void(const std::string&)> visit = [&](const std::string& folder) {
        path.push_back(folder);
        for (const auto& [next, where] : edges[folder]) {
            const auto open = std::find(path.begin(), path.end(), next);
            if (open != path.end()) {
                std::string loop;
                for (auto it = open; it != path.end(); ++it) loop += *it + " -> ";
                loops.push_back(loop + next + " (closed by " + where + ")");
            } else if (!done.count(next)) {
                visit(next);
            }
        }
        path.pop_back();
        done.insert(folder);
    };
    for (const auto& [folder, targets] : edges)
        if (!done.count(folder)) visit(folder);
    return loops;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& l : lines) text += "\n  " + l;
    return text;
}

fs::path sourceRoot() { return fs::path(SWISH_CONTENT_DIR).parent_path() / "src"; }

TEST(IncludeGraph, EveryIncludeRunsDownTheLayers) {
    const auto includes = readIncludes(sourceRoot());
    ASSERT_FALSE(includes.empty()) << "no include read under " << sourceRoot();
    const auto wrong = upwardIncludes(includes);
    EXPECT_TRUE(wrong.empty()) << "includes against the layers:" << joined(wrong);
}

TEST(IncludeGraph, NoLoopBetweenFolders) {
    const auto loops = folderLoops(readIncludes(sourceRoot()));
    EXPECT_TRUE(loops.empty()) << "folders that reach each other:" << joined(loops);
}

TEST(IncludeGraph, ThePlatformsFoldersRunDownTheirOwnLayersWithoutALoop) {
    const auto includes = readIncludes(sourceRoot() / "platform", "platform/");
    ASSERT_FALSE(includes.empty()) << "no include read under the platform";
    const auto wrong = upwardIncludes(includes, kPlatformLayerOf);
    EXPECT_TRUE(wrong.empty()) << "platform includes against its layers:" << joined(wrong);
    const auto loops = folderLoops(includes);
    EXPECT_TRUE(loops.empty()) << "platform folders that reach each other:" << joined(loops);
}

// The checks themselves, on small made-up graphs.
struct GraphCase {
    const char* name;
    std::vector<Include> includes;
    bool upward;
    bool loop;
};

TEST(IncludeGraph, TheChecksFindWhatTheyLookFor) {
    const std::vector<GraphCase> cases = {
        {"downward only", {{"match", "platform", "m"}, {"scenes", "match", "s"}}, false, false},
        {"platform to game", {{"platform", "match", "p"}}, true, false},
        {"folder without a layer", {{"match", "gadgets", "g"}}, true, false},
        {"two folders of one layer", {{"items", "leagues", "i"}, {"leagues", "items", "l"}},
         false, true},
        {"a loop of three",
         {{"rooms", "scenes", "r"}, {"scenes", "menu", "s"}, {"menu", "rooms", "m"}},
         true, true},
    };
    for (const GraphCase& c : cases) {
        EXPECT_EQ(!upwardIncludes(c.includes).empty(), c.upward) << c.name;
        EXPECT_EQ(!folderLoops(c.includes).empty(), c.loop) << c.name;
    }
}

} // namespace
