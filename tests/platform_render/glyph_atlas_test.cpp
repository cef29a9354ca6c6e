#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/render/glyph_atlas.hpp"
#include "platform/render/sprite_atlas.hpp"
#include "platform/render/ui_batch.hpp"
#include "platform/render/view_layout.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace swish {
namespace {

// The test framework builds a new fixture object for each test, so the font library and its
// atlases start empty every time. The check for a glyph count of zero relies on that.
class GlyphAtlasTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping here in SetUp also keeps the test body from running, so the bodies may ask for
        // atlases without looking for the font file again.
        if (!std::filesystem::exists(FontLibrary::regularFontFile()))
            GTEST_SKIP() << "the DejaVu fonts are not installed";
    }
    FontLibrary fonts;
};

// The coverage of a glyph's box, row by row.
std::vector<std::uint8_t> inkOf(const GlyphAtlas& atlas, const Glyph& g) {
    std::vector<std::uint8_t> ink;
    // The row stride is the atlas width, not the glyph width. The result is a copy, so ink taken
    // before the atlas grows can still be compared with ink taken after.
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x)
            ink.push_back(atlas.coverage()[std::size_t(g.y + y) * std::size_t(atlas.width()) +
                                           std::size_t(g.x + x)]);
    return ink;
}

TEST_F(GlyphAtlasTest, GrowingKeepsEveryGlyphInsideInPlaceAndApart) {
    // Three sizes in three different buckets, the smallest and the largest among them, so each
    // pass gets an atlas nobody has used yet.
    for (float size : {12.0f, 48.0f, 160.0f}) {
        GlyphAtlas* atlas = fonts.atlas(false, size);
        ASSERT_NE(atlas, nullptr);
        EXPECT_EQ(atlas->glyphCount(), 0u) << "glyphs are made on first use";
        // Copied by value on purpose: the values from before the growth are needed later, and a
        // reference would show whatever the atlas holds by then.
        const Glyph first = *atlas->glyph(U'A');
        const std::vector<std::uint8_t> firstInk = inkOf(*atlas, first);
        const int firstHeight = atlas->height();
        // 95 characters here, 96 in the next loop and the euro sign make 192 requests, enough to
        // overflow the starting height at all three sizes.
        for (char32_t c = 0x20; c < 0x7F; ++c) atlas->glyph(c);
        for (char32_t c = 0xA0; c <= 0xFF; ++c) atlas->glyph(c);
        atlas->glyph(U'€');
        EXPECT_GT(atlas->height(), firstHeight) << "a full atlas grows";
        EXPECT_GT(atlas->growths(), 0);
        EXPECT_LE(atlas->height(), atlas->width());
        const Glyph& again = *atlas->glyph(U'A');
        EXPECT_EQ(Vec2(again.x, again.y), Vec2(first.x, first.y)) << "glyphs never move";
        EXPECT_EQ(inkOf(*atlas, again), firstInk) << "growing keeps the pixels at size " << size;
        std::vector<const Glyph*> inked;
        // Blank glyphs such as the space have no box to place, so they are left out. The pointers
        // stay good because no new glyph is requested after this point.
        for (const auto& [cp, g] : atlas->glyphs())
            if (g.width > 0) inked.push_back(&g);
        ASSERT_GT(inked.size(), 150u) << "ASCII and Latin-1 all fit";
        for (const Glyph* g : inked) {
            EXPECT_GE(g->x, 0);
            EXPECT_GE(g->y, 0);
            EXPECT_LE(g->x + g->width, atlas->width());
            EXPECT_LE(g->y + g->height, atlas->height());
        }
        // Each pair is compared once, starting j after i. Boxes that merely touch count as apart,
        // since a.x + a.width is the first column past the glyph.
        for (std::size_t i = 0; i < inked.size(); ++i)
            for (std::size_t j = i + 1; j < inked.size(); ++j) {
                const Glyph &a = *inked[i], &b = *inked[j];
                const bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x ||
                                   a.y + a.height <= b.y || b.y + b.height <= a.y;
                // Fatal rather than EXPECT: one misplaced glyph can overlap many others, and with
                // thousands of pairs the first message is enough.
                ASSERT_TRUE(apart) << "glyphs overlap at size " << size;
            }
    }
}

TEST_F(GlyphAtlasTest, CoverageIsWhereTheGlyphIs) {
    GlyphAtlas* atlas = fonts.atlas(true, 40);
    ASSERT_NE(atlas, nullptr);
    const Glyph* g = atlas->glyph(U'H');
    ASSERT_NE(g, nullptr);
    // Counts texels more than half covered, 128 being the middle of the 0 to 255 range. If the box
    // pointed at the wrong part of the atlas, the count would fall short of a quarter of its area.
    int inked = 0;
    for (int y = 0; y < g->height; ++y)
        for (int x = 0; x < g->width; ++x)
            inked += atlas->coverage()[std::size_t(g->y + y) * std::size_t(atlas->width()) +
                                       std::size_t(g->x + x)] > 128;
    EXPECT_GT(inked, g->width * g->height / 4); // an H is mostly strokes
    // The glyph's top sits below the line's top, its bottom on or above the baseline.
    EXPECT_GE(g->offsetY, 0);
    // offsetY runs down from the top of the line, so offsetY plus the height is the glyph's bottom
    // edge and the ascent is the baseline. The extra 1 allows for a box rounded out to whole
    // pixels.
    EXPECT_LE(g->offsetY + float(g->height), atlas->ascent() + 1);
}

TEST_F(GlyphAtlasTest, MetricsFollowTheFont) {
    GlyphAtlas* regular = fonts.atlas(false, 32);
    GlyphAtlas* bold = fonts.atlas(true, 32);
    ASSERT_TRUE(regular && bold);
    EXPECT_NE(regular, bold);
    EXPECT_GT(regular->glyph(U'W')->advance, regular->glyph(U'i')->advance);
    EXPECT_GT(bold->glyph(U'W')->advance, regular->glyph(U'W')->advance);
    // A space has no ink but must still move the pen, or words would run together.
    EXPECT_GT(regular->glyph(U' ')->advance, 0);
    // A character the font lacks falls back to '?'.
    EXPECT_EQ(regular->glyph(U'\U0001F3C0'), regular->glyph(U'?'));
    // Sizes share atlases by bucket.
    EXPECT_EQ(fonts.atlas(false, 30), regular);
    // The pointers are compared, so equal means the very same atlas. Sizes 30 and 32 round up to
    // one bucket, while 33 is past its edge and gets another.
    EXPECT_NE(fonts.atlas(false, 33), regular);
}

// Text batched before a glyph atlas grew in the same frame would sample the wrong rows.
TEST_F(GlyphAtlasTest, TextBatchedBeforeTheAtlasGrewGetsTheFinalCoordinates) {
    Engine engine;
    Canvas::setScreenSize({1080, 1920});
    GameObject& canvas = GameObject::create("Canvas");
    canvas.addComponent<Canvas>();
    RectTransform::of(canvas).stretch();
    const auto label = [&](const char* name, std::string text) {
        GameObject& obj = GameObject::create(name, &canvas);
        RectTransform::of(obj).sizeDelta = {1000, 200};
        auto& t = obj.addComponent<Text>();
        t.text = std::move(text);
        t.fontSize = 40;
    };
    // Creation order matters: this label is batched first, so the batch's first vertex belongs to
    // its H, while the atlas is still small.
    label("First", "H");
    // All 94 printable characters from '!' to '~'. Most of them are new to the atlas when the
    // second label is batched, which is what forces it to grow.
    std::string many;
    for (char c = '!'; c <= '~'; ++c) many += c;
    label("Second", many + " " + many);
    engine.frame(1.0f / 60);
    SpriteAtlas sprites;
    UiBatch ui(sprites, &fonts);
    ui.build(engine, ViewLayout::letterbox({1080, 1920}));
    GlyphAtlas* atlas = fonts.atlas(false, 40);
    // Nothing except the batch has asked this atlas for glyphs so far, so a growth here happened
    // during the build. Without it the checks below would pass without testing anything.
    ASSERT_GT(atlas->growths(), 0) << "the second label must make the atlas grow";
    // The H was made during the build, so asking for it again adds nothing and leaves the atlas
    // size alone.
    const Glyph& h = *atlas->glyph(U'H');
    ASSERT_FALSE(ui.vertices().empty());
    const Vec2 uv = ui.vertices()[0].uv; // the H's bottom-left corner
    EXPECT_FLOAT_EQ(uv.x, float(h.x) / float(atlas->width()));
    // The height is the divisor that growth changes. A glyph bottom at row 40 would be 40/256 in
    // an atlas 256 high but 40/512 once that doubles, so a coordinate fixed too early points at
    // the wrong row.
    EXPECT_FLOAT_EQ(uv.y, float(h.y + h.height) / float(atlas->height()));
    engine.destroyAll();
}

// A size equal to a bucket keeps it (48 gives 48), anything above moves to the next (12.5 gives
// 16), sizes under the smallest bucket use 12, and sizes over the largest stay at 160.
TEST(FontLibrary, SizeBucketsRoundUp) {
    struct Case {
        float pixels;
        int bucket;
    };
    for (const Case c : {Case{1, 12}, Case{12, 12}, Case{12.5f, 16}, Case{47, 48}, Case{48, 48},
                         Case{100, 128}, Case{500, 160}})
        EXPECT_EQ(FontLibrary::bucketFor(c.pixels), c.bucket) << c.pixels;
}

TEST(ShelfPacker, FillsRowsThenRefuses) {
    ShelfPacker p(10, 6);
    int x = 0, y = 0;
    ASSERT_TRUE(p.place(4, 2, 0, x, y));
    EXPECT_EQ(Vec2(x, y), Vec2(0, 0));
    // This box is taller than its neighbour, so the shelf is now 3 high and the next one starts at
    // y = 3, not 2.
    ASSERT_TRUE(p.place(4, 3, 0, x, y));
    EXPECT_EQ(Vec2(x, y), Vec2(4, 0));
    ASSERT_TRUE(p.place(4, 1, 0, x, y)); // no room left in the row: next shelf under the tallest
    EXPECT_EQ(Vec2(x, y), Vec2(0, 3));
    // A refusal must leave the packer as it was. The cursor stays at (4, 3) through both refusals;
    // a 4 x 4 box there would end at row 7 of 6.
    EXPECT_FALSE(p.place(11, 1, 0, x, y)); // wider than the atlas
    EXPECT_FALSE(p.place(4, 4, 0, x, y));  // would run off the bottom
    ASSERT_TRUE(p.place(1, 1, 1, x, y));   // padding keeps a gap on every side
    // From the cursor at (4, 3) the padding of 1 moves the box to (5, 4). With the gap on the far
    // side it takes 3 rows, 3 + 3 = 6, which just fits the height.
    EXPECT_EQ(Vec2(x, y), Vec2(5, 4));
}

struct Utf8Case {
    std::string text;
    std::vector<char32_t> codepoints;
};

TEST(Utf8, DecodesAndSurvivesBrokenBytes) {
    // Some literals are split, as in "\xAC" "5", because a hex escape takes in every hex digit
    // that follows it. In the broken cases, 0xE2 promises two more bytes but meets '(', and a lone
    // 0xA1 can start nothing, so each of them becomes 0xFFFD.
    const std::vector<Utf8Case> cases = {
        {"Ab", {U'A', U'b'}},
        {"\xC3\xA9t\xC3\xA9", {U'é', U't', U'é'}},
        {"\xE2\x82\xAC" "5", {U'€', U'5'}},
        {"\xF0\x9F\x8F\x80", {U'\U0001F3C0'}},
        {"\xC3", {0xFFFD}},               // cut short
        {"\xE2\x28\xA1", {0xFFFD, U'(', 0xFFFD}}, // the byte that broke it is kept
        {"\xFF" "a", {0xFFFD, U'a'}},
    };
    for (const Utf8Case& c : cases) {
        std::vector<char32_t> got;
        // The loop has no step of its own: nextCodepoint moves i forward. It must consume at least
        // one byte even on broken input, or this would never end.
        for (std::size_t i = 0; i < c.text.size();) got.push_back(nextCodepoint(c.text, i));
        EXPECT_EQ(got, c.codepoints) << c.text;
    }
}

TEST_F(GlyphAtlasTest, LinesBreakAtNewlinesAndBetweenWords) {
    GlyphAtlas* atlas = fonts.atlas(false, 32);
    ASSERT_NE(atlas, nullptr);
    std::vector<TextLayoutLine> lines;
    // Cuts the text by the byte offsets in lines, so s has to be the same string that was just
    // laid out.
    const auto texts = [&](const std::string& s) {
        std::vector<std::string> out;
        for (const auto& l : lines) out.push_back(s.substr(l.begin, l.end - l.begin));
        return out;
    };
    layoutTextLines(*atlas, "GIVE UP", 1, 10000, lines);
    EXPECT_EQ(texts("GIVE UP"), std::vector<std::string>{"GIVE UP"});

    layoutTextLines(*atlas, "one\ntwo", 1, 10000, lines);
    EXPECT_EQ(texts("one\ntwo"), (std::vector<std::string>{"one", "two"}));

    // Room for "aaa bbb" but not for the third word.
    std::vector<TextLayoutLine> probe;
    layoutTextLines(*atlas, "aaa bbb", 1, 10000, probe);
    const float twoWords = probe[0].width;
    const std::string three = "aaa bbb ccc";
    // One unit of slack keeps rounding from pushing the second word off the line.
    layoutTextLines(*atlas, three, 1, twoWords + 1, lines);
    EXPECT_EQ(texts(three), (std::vector<std::string>{"aaa bbb", "ccc"}));
    // The space the line broke at is not counted in the width; otherwise centred or right-aligned
    // lines would sit off their place.
    EXPECT_NEAR(lines[0].width, twoWords, 1e-3f);
    // The same at twice the scale needs twice the room.
    layoutTextLines(*atlas, three, 2, twoWords + 1, lines);
    // At scale 2 the first two words need twice twoWords, more than the box has, so the words end
    // up one to a line.
    EXPECT_EQ(texts(three).size(), 3u);

    // A word longer than the box stays whole on its own line.
    layoutTextLines(*atlas, "Supercalifragilistic x", 1, 20, lines);
    EXPECT_EQ(texts("Supercalifragilistic x"),
              (std::vector<std::string>{"Supercalifragilistic", "x"}));

    layoutTextLines(*atlas, "", 1, 100, lines);
    EXPECT_EQ(lines.size(), 1u); // an empty line, drawn as nothing
}

// Spaces in odd places once made the word search stand still (the result screen's " +30").
// Every case must end, keep its lines in order inside the text, and leave out nothing but the
// single spaces the lines broke at.
TEST_F(GlyphAtlasTest, LayoutEndsAndPlacesEveryCharacterWhateverTheSpaces) {
    GlyphAtlas* atlas = fonts.atlas(false, 32);
    ASSERT_NE(atlas, nullptr);
    std::vector<TextLayoutLine> probe;
    layoutTextLines(*atlas, "aaa", 1, 10000, probe);
    const float oneWord = probe[0].width;
    const std::string cases[] = {" +30", " -15", "a  b", "trailing ", "   ", " ", "\n", " \n ",
                                 "two  spaces  here", "  lead and trail  ",
                                 "Supercalifragilistic  x", "a\n\n b"};
    // The widths cover no wrapping at all, room for about one short word, and a box narrower than
    // a word, where a search for the next break is most likely to stall.
    for (const float width : {10000.0f, oneWord + 1, 1.0f}) {
        for (const std::string& text : cases) {
            std::vector<TextLayoutLine> lines;
            layoutTextLines(*atlas, text, 1, width, lines);
            // Fatal because the break count below is lines.size() - 1, which would wrap round to a
            // huge number for an empty list.
            ASSERT_FALSE(lines.empty()) << '"' << text << '"';
            std::size_t placed = 0, at = 0;
            for (const TextLayoutLine& l : lines) {
                ASSERT_LE(at, l.begin) << '"' << text << '"';
                ASSERT_LE(l.begin, l.end) << '"' << text << '"';
                ASSERT_LE(l.end, text.size()) << '"' << text << '"';
                // Only a newline or one breaking space may sit between two lines.
                EXPECT_LE(l.begin - at, 1u) << '"' << text << '"';
                placed += l.end - l.begin;
                at = l.end;
            }
            const std::size_t breaks = lines.size() - 1;
            // Each break uses up one character. "a\n\n b" in a wide box gives "a", "" and " b": 3
            // characters placed plus 2 breaks make the 5 bytes of the text.
            EXPECT_EQ(placed + breaks, text.size()) << '"' << text << "\" at width " << width;
        }
    }
}

// A one-line label with a smallest size: short words keep one line at their size; a name too
// long for one line at that size breaks between words and stays at least that large, inside
// its box; a single word too wide for the box still shrinks to fit it.
TEST_F(GlyphAtlasTest, AShrinkingLabelBreaksBetweenWordsRatherThanGoBelowItsSmallestSize) {
    Text label;
    label.shrinkToFit = true;
    label.bold = true;
    label.fontSize = 28;
    label.minFontSize = 20;
    const Rect box{0, 0, 220, 64};
    const struct {
        const char* words;
        std::size_t lines;
        bool atLeastSmallest;
    } cases[] = {{"WHITE TEE", 1, true},
                 {"CANVAS SNEAKERS", 2, true},
                 {"BASKETBALL CHAMPIONS", 2, true},
                 {"SUPERCALIFRAGILISTIC", 1, false}};
    for (const auto& c : cases) {
        label.text = c.words;
        std::vector<TextLayoutLine> lines;
        LabelLayout out;
        ASSERT_TRUE(layoutLabel(fonts, label, box, label.fontSize, lines, out)) << c.words;
        const float size = float(out.atlas->pixelSize()) * out.k;
        EXPECT_EQ(lines.size(), c.lines) << c.words;
        EXPECT_LE(out.block.width, box.width + 0.5f) << c.words;
        EXPECT_LE(out.block.height, box.height + 0.5f) << c.words;
        if (c.atLeastSmallest)
            EXPECT_GE(size, label.minFontSize - 0.01f) << c.words;
        else
            EXPECT_LT(size, label.minFontSize) << c.words;
    }
    // Without a smallest size the old rule holds: one line, however small.
    label.minFontSize = 0;
    label.text = "CANVAS SNEAKERS";
    std::vector<TextLayoutLine> lines;
    LabelLayout out;
    ASSERT_TRUE(layoutLabel(fonts, label, box, label.fontSize, lines, out));
    EXPECT_EQ(lines.size(), 1u);
}

} // namespace
} // namespace swish
