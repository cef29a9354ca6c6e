#include "platform/storage/json_record.hpp"

#include <gtest/gtest.h>

namespace swish {
namespace {

struct GiftData {
    int rarity = 0;
    int league = 0;
    int state = 0;
    // The visitor gets each member by reference, so the same list can write it out or assign to
    // it. The order of the calls is the order of the keys in the output.
    template <class V> void fields(V& v) {
        v("rarity", rarity);
        v("league", league);
        v("state", state);
    }
    bool operator==(const GiftData&) const = default;
};

// The gap between the values makes sure the stored number is the enumerator's value and not its
// position.
enum class Mood { Calm = 0, Fired = 3 };

struct Locker {
    std::string owner = "nobody";
    float luck = 0.5f;
    double weight = 1.0;
    bool active = false;
    Mood mood = Mood::Calm;
    std::vector<int> ids{7};
    std::vector<float> rates;
    std::vector<std::string> tags;
    std::array<int, 3> slots{1, 2, 3};
    std::vector<GiftData> gifts;
    // Nonzero, like several defaults above, so a member left alone can be told from one reset to
    // zero.
    GiftData featured{9, 9, 9};
    template <class V> void fields(V& v) {
        v("owner", owner);
        v("luck", luck);
        v("weight", weight);
        v("active", active);
        v("mood", mood);
        v("ids", ids);
        v("rates", rates);
        v("tags", tags);
        v("slots", slots);
        v("gifts", gifts);
        v("featured", featured);
    }
    bool operator==(const Locker&) const = default;
};

TEST(JsonRecord, WritesCompactFieldsInDeclaredOrder) {
    EXPECT_EQ(toJson(GiftData{0, 1, 2}), R"({"rarity":0,"league":1,"state":2})");
}

TEST(JsonRecord, WritesFloatsInShortestForm) {
    Locker l;
    l.rates = {0.75f, 0.1f, 1.0f, -3.5f, 1e-7f};
    const Json written = Json::parse(toJson(l));
    // 0.1f comes out as 0.1 and not as the longer digits of the float widened to double, and a
    // whole number keeps its ".0".
    EXPECT_EQ(written["rates"].dump(), "[0.75,0.1,1.0,-3.5,1e-07]");
    EXPECT_EQ(written["luck"].dump(), "0.5");
}

TEST(JsonRecord, RoundTripsEveryFieldKind) {
    Locker l;
    l.owner = "Zoë \"Z\"";
    l.luck = 0.3f;
    // As a double this sum is not equal to 0.3, so it survives only if enough digits are written.
    l.weight = 0.1 + 0.2;
    l.active = true;
    l.mood = Mood::Fired;
    l.ids = {};
    l.rates = {1.25f, -0.1f};
    l.tags = {"a", ""};
    l.slots = {4, 5, 6};
    l.gifts = {{1, 2, 3}, {4, 5, 6}};
    l.featured = {0, 0, 1};

    Locker back{};
    // An empty list in the text must clear what the target already holds.
    back.ids = {99};
    ASSERT_TRUE(fromJson(toJson(l), back).ok);
    EXPECT_EQ(back, l);
}

TEST(JsonRecord, MissingFieldsAndUnknownKeysLeaveTheRecordAlone) {
    GiftData g{5, 6, 7};
    ASSERT_TRUE(fromJson(R"({"league":3,"colour":"red","state":{"x":1}})", g).ok);
    EXPECT_EQ(g, (GiftData{5, 3, 7}));
}

TEST(JsonRecord, IntFieldReadsNumbersAndQuotedIntegers) {
    struct Case {
        const char* value;
        int expected;
    };
    const Case cases[] = {
        {"350", 350},
        {"\"350\"", 350},
        {"\"-3\"", -3},
        {"\"+7\"", 7},
        {"\" 12 \"", 12},
        {"3.9", 3},
        {"-3.9", -3},
        {"1e2", 100},
        {"\"abc\"", 99},
        {"\"3.5\"", 99},
        {"\"\"", 99},
        {"\"12abc\"", 99},
        {"true", 99},
        {"null", 99},
        {"[1]", 99},
        {"{}", 99},
        {"9999999999", 99},
        {"\"-9999999999\"", 99},
        {"-2147483648", INT_MIN},
    };
    for (const Case& c : cases) {
        // 99 marks the member as untouched. Fractions are cut towards zero, so -3.9 gives -3, but
        // a quoted fraction, trailing letters or a number outside the int range leave 99 in place.
        GiftData g{99, 0, 0};
        ASSERT_TRUE(fromJson(std::string(R"({"rarity":)") + c.value + "}", g).ok) << c.value;
        EXPECT_EQ(g.rarity, c.expected) << c.value;
    }
}

TEST(JsonRecord, OtherScalarFieldsAcceptOnlyTheirKinds) {
    struct Case {
        const char* text;
        Locker expected;
    };
    const Locker d;
    auto with = [&](auto change) {
        Locker l = d;
        change(l);
        return l;
    };
    // A quoted number is accepted for the float and the enum. The bool takes 1 but neither 2 nor
    // quoted text.
    const Case cases[] = {
        {R"({"luck":"0.25","weight":2})", with([](Locker& l) { l.luck = 0.25f, l.weight = 2; })},
        {R"({"luck":"x","weight":true})", d},
        {R"({"active":1})", with([](Locker& l) { l.active = true; })},
        {R"({"active":2})", d},
        {R"({"active":"true"})", d},
        {R"({"owner":5})", d},
        {R"({"owner":null})", d},
        {R"({"mood":3})", with([](Locker& l) { l.mood = Mood::Fired; })},
        {R"({"mood":"3"})", with([](Locker& l) { l.mood = Mood::Fired; })},
    };
    for (const Case& c : cases) {
        Locker l = d;
        ASSERT_TRUE(fromJson(c.text, l).ok) << c.text;
        EXPECT_EQ(l, c.expected) << c.text;
    }
}

TEST(JsonRecord, ListsAndNestedRecords) {
    Locker l;
    ASSERT_TRUE(fromJson(R"({"ids":[1,"2","x",4.5],"slots":[8],
                              "gifts":[{"rarity":"2"},{"league":1,"extra":[]},7],
                              "featured":{"state":4},"tags":"not a list"})",
                         l)
                    .ok);
    // The list replaces the default {7}, and an element that cannot be read becomes 0 instead of
    // being skipped, so positions are kept.
    EXPECT_EQ(l.ids, (std::vector<int>{1, 2, 0, 4}));
    // A fixed array is filled from the front: missing elements keep their values, and the surplus
    // in the second read is dropped.
    EXPECT_EQ(l.slots, (std::array<int, 3>{8, 2, 3}));
    // Each element starts from a default GiftData, so the stray 7 still yields a record of zeros.
    EXPECT_EQ(l.gifts, (std::vector<GiftData>{{2, 0, 0}, {0, 1, 0}, {0, 0, 0}}));
    EXPECT_EQ(l.featured, (GiftData{9, 9, 4}));
    EXPECT_TRUE(l.tags.empty());

    ASSERT_TRUE(fromJson(R"({"slots":[5,6,7,8,9]})", l).ok);
    EXPECT_EQ(l.slots, (std::array<int, 3>{5, 6, 7}));
}

TEST(JsonRecord, TextThatIsNotAnObjectLeavesTheRecordUntouched) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const std::string texts[] = {"not json", R"({"rarity":1,)", R"({"rarity":1} trailing)", "[1,2]",
                                 "42", "", "\"text\"",
                                 // numbers beyond the double range, anywhere in the text
                                 R"({"rarity":1e400})", R"({"rarity":-1e400})",
                                 R"({"tags":[1,2,1e999]})", R"({"x":{"y":[{"z":1E+309}]}})",
                                 // nesting no record has, which the recursive printing of a
                                 // value could not survive
                                 R"({"x":)" + deep + "}", deep};
    for (const std::string& text : texts) {
        GiftData g{1, 2, 3};
        const JsonReadResult r = fromJson(text, g);
        EXPECT_FALSE(r.ok) << text.substr(0, 60);
        EXPECT_FALSE(r.error.empty()) << text.substr(0, 60);
        EXPECT_EQ(g, (GiftData{1, 2, 3})) << text.substr(0, 60);
    }
    GiftData g;
    EXPECT_NE(fromJson(R"({"rarity":1,)", g).error.find("byte 13"), std::string::npos)
        << fromJson(R"({"rarity":1,)", g).error;
}

} // namespace
} // namespace swish
