#include "records/item_record.hpp"
#include "menu/tools.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"

#include <gtest/gtest.h>

#include <climits>

namespace swish {
namespace {

// Folds days into hours, minutes, seconds and then milliseconds: 2 d 5 h 30 m is 3,210 minutes, or
// 192,600,000 ms. The cast on the first factor keeps the whole chain in 64 bits, which 40 days
// (3,456,000,000 ms) already need.
TimeSpan span(int d, int h, int m, int s, int ms = 0) {
    return TimeSpan::fromMs(((((std::int64_t(d) * 24 + h) * 60 + m) * 60) + s) * 1000 + ms);
}

struct TimeCase {
    TimeSpan t;
    const char* text;
};

TEST(ToolsTimeStr, ShowsAtMostTwoComponentsWithTheirSpacing) {
    // Trailing spaces belong to the result. Zero minutes after hours are left out ("5h "), but
    // zero seconds after minutes are shown ("1m 0s"). The last case is minus 1 d 1 h 1 m 1 s, so a
    // negative part that leaked into the text would be seen at any unit.
    const TimeCase cases[] = {
        {span(2, 5, 30, 0), "2d 5h "},
        {span(2, 0, 30, 0), "2d  "},  // days and minutes never together, the space stays
        {span(0, 5, 30, 10), "5h 30m"},
        {span(0, 5, 0, 0), "5h "},
        {span(0, 0, 30, 10), "30m 10s"},
        {span(0, 0, 0, 45), "45s"},
        {span(0, 0, 0, 0), "0s"},
        {span(0, 0, 0, 59), "59s"},
        {span(0, 1, 0, 0), "1h "},
        {span(1, 0, 0, 5), "1d "},
        {span(1, 23, 59, 59), "1d 23h "},
        {span(0, 0, 1, 0), "1m 0s"},
        {span(0, 0, 0, 0, 999), "0s"},     // fractions are dropped, never rounded up
        {span(0, 0, 0, 9, 999), "9s"},
        {span(40, 0, 0, 0), "40d "},
        {TimeSpan::fromMs(-5000), "0s"},   // a timer that already ran out
        {TimeSpan::fromMs(-90061000), "0s"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Tools::getTimeStr(c.t), c.text) << "ms=" << c.t.ms;
}

TEST(ToolsTimeStr, ASpanInSecondsIsCutToTheMillisecondNeverRoundedUp) {
    const std::pair<double, const char*> cases[] = {
        {59.9996, "59s"}, {3599.9999, "59m 59s"}, {60, "1m 0s"}, {-0.0004, "0s"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(Tools::getTimeStr(TimeSpan::fromSeconds(seconds)), text) << seconds;
}

TEST(ToolsToString, GroupsThousandsAndNeverGivesAnEmptyText) {
    // INT_MIN is the edge to keep: its magnitude does not fit an int, so code that negates it as
    // an int before grouping would overflow.
    const struct {
        int n;
        const char* text;
    } ints[] = {{0, "0"},           {7, "7"},           {999, "999"},
                {1000, "1,000"},    {1234567, "1,234,567"}, {-1500, "-1,500"},
                {INT_MAX, "2,147,483,647"}, {INT_MIN, "-2,147,483,648"}};
    for (const auto& c : ints) EXPECT_EQ(Tools::getToString(c.n), c.text) << c.n;

    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3, where rounding to even would
    // give 2. Rounding comes before grouping, so 999.5 gains its comma, and -0.4 becomes a plain
    // "0" without a sign.
    const struct {
        double v;
        const char* text;
    } doubles[] = {{0.0, "0"},      {2.5, "3"},         {-2.5, "-3"},   {3.5, "4"},
                   {0.4, "0"},      {-0.4, "0"},        {999.5, "1,000"}, {1234.49, "1,234"},
                   {1234567.0, "1,234,567"}};
    for (const auto& c : doubles) EXPECT_EQ(Tools::getToString(c.v), c.text) << c.v;
}

TEST(ToolsSceneChores, EnableGoShowsOnlyTheChosenChild) {
    Engine engine;
    GameObject& parent = GameObject::create("Tabs");
    for (const char* n : {"A", "B", "C"}) GameObject::create(n, &parent);
    // The cases run one after another on the same children, so each also has to undo the one
    // before: after -1 hides all three, 2 must bring C back. An index past the end, 7, hides them
    // all as well.
    const struct {
        int id;
        bool a, b, c;
    } cases[] = {{1, false, true, false}, {0, true, false, false}, {-1, false, false, false},
                 {2, false, false, true}, {7, false, false, false}};
    for (const auto& c : cases) {
        Tools::enableGO(parent, c.id);
        EXPECT_EQ(parent.child(0)->activeSelf(), c.a) << c.id;
        EXPECT_EQ(parent.child(1)->activeSelf(), c.b) << c.id;
        EXPECT_EQ(parent.child(2)->activeSelf(), c.c) << c.id;
    }
}

TEST(ToolsSceneChores, RemoveChildsDestroysEveryChildButKeepsTheParent) {
    Engine engine;
    GameObject& parent = GameObject::create("List");
    for (int i = 0; i < 4; ++i) GameObject::create("Row", &parent);
    // Gives the first row a child of its own, so the removal also meets a nested object.
    GameObject::create("Grandchild", parent.child(0));
    Tools::removeChildsInParent(parent);
    // The count is read only after a frame, which gives destruction time to take effect.
    engine.frame(1.0f / 60);
    EXPECT_EQ(parent.childCount(), 0u);
    EXPECT_FALSE(parent.destroyed());
}

TEST(ToolsSceneChores, ChangeTexturesSwapsOnlyTextureIconAndTitle) {
    ItemRecord a;
    a.id = "ball_1", a.icon = "icon_a", a.material = "mat_a", a.texture = "tex_a";
    a.title = "Alpha";
    ItemRecord b;
    b.id = "ball_2", b.icon = "icon_b", b.material = "mat_b", b.texture = "tex_b";
    b.title = "Beta";
    // Both records are changed. The id and the material of `a` stay, so it remains the same item
    // with another look.
    Tools::changeTexturesInItem(a, b);
    EXPECT_EQ(a.texture, "tex_b");
    EXPECT_EQ(a.icon, "icon_b");
    EXPECT_EQ(a.title, "Beta");
    EXPECT_EQ(b.texture, "tex_a");
    EXPECT_EQ(b.icon, "icon_a");
    EXPECT_EQ(b.title, "Alpha");
    EXPECT_EQ(a.id, "ball_1");
    EXPECT_EQ(a.material, "mat_a");
}

} // namespace
} // namespace swish
