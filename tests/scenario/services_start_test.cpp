/*
 * Launches the game three times and reads from its replies which service calls were recorded at
 * the start and which advertising identifier was stored. The first two launches share a folder and
 * must agree on the identifier, while the third has its own folder and must differ.
 */
#include "game_process.hpp"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <utility>

using namespace swish::scenario;
using nlohmann::json;

namespace {

const std::string kEvents = R"({"cmd":"events","since":0})";
const std::string kAdId = R"({"cmd":"prefs.get","key":"ADVERTISING_IDENTIFIER"})";

// Collapses the events to distinct pairs of service and name, so order, repeats and other fields
// do not matter. A missing field counts as an empty text.
std::set<std::pair<std::string, std::string>> serviceCalls(const json& reply) {
    std::set<std::pair<std::string, std::string>> calls;
    for (const json& e : reply["events"]) calls.insert({e.value("service", ""), e.value("name", "")});
    return calls;
}

// A real start from a fresh folder brings up the attribution and measurement services, and the
// install gets an advertising identifier it keeps across launches.
TEST(ServicesStart, FirstSceneStartsAttributionAndMeasurementAndKeepsOneAdvertisingId) {
    const auto dir = freshDataDir("services");
    Session first = play(dir, {R"({"cmd":"step","seconds":1})", kEvents, kAdId});
    ASSERT_EQ(first.exitCode, 0) << first.log;
    ASSERT_EQ(first.replies.size(), 3u) << first.log;

    const auto calls = serviceCalls(first.replies[1]);
    const std::pair<std::string, std::string> expected[] = {
        {"attribution", "init"}, {"attribution", "start"}, {"measurement", "start"}};
    for (const auto& call : expected)
        EXPECT_TRUE(calls.count(call)) << call.first << " " << call.second;

    // A missing value becomes an empty text, which fails the pattern. The fixed 4 and the [89ab]
    // are the version and variant digits of a random UUID.
    const std::string id = first.replies[2].value("value", "");
    EXPECT_TRUE(std::regex_match(
        id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
        << id;

    Session again = play(dir, {R"({"cmd":"step","seconds":1})", kAdId});
    ASSERT_EQ(again.replies.size(), 2u) << again.log;
    EXPECT_EQ(again.replies[1].value("value", ""), id);

    // Another install draws its own.
    const auto other = freshDataDir("services-other");
    // play() passes the same seed and clock to each launch, so an identifier derived from those
    // alone would repeat and fail here.
    Session elsewhere = play(other, {R"({"cmd":"step","seconds":1})", kAdId});
    ASSERT_EQ(elsewhere.replies.size(), 2u) << elsewhere.log;
    EXPECT_NE(elsewhere.replies[1].value("value", ""), id);
}

} // namespace
