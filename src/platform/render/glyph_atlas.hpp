#pragma once
#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace swish {

// Where a glyph sits in the atlas and how it is placed on a line, in atlas pixels.
struct Glyph {
    int x = 0, y = 0, width = 0, height = 0; // in the atlas, y down from its top row
    float offsetX = 0;  // from the pen to the glyph's left edge
    float offsetY = 0;  // from the line's top to the glyph's top edge
    float advance = 0;  // pen movement after the glyph
};

// Packs rectangles in rows ("shelves") left to right, opening a new shelf below when a row is
// full. Fast and good enough for glyphs, which are all about one line high.
class ShelfPacker {
public:
    ShelfPacker(int width, int height) : width_(width), height_(height) {}
    // Top-left corner for a w × h rect with `padding` around it; false when it does not fit.
    bool place(int w, int h, int padding, int& outX, int& outY);
    // More rows below the ones in use; what is placed keeps its place.
    void growTo(int height) { height_ = std::max(height_, height); }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    int width_, height_;
    int shelfY_ = 0, shelfHeight_ = 0, cursorX_ = 0;
};

// One font at one pixel size, rasterised into a single-channel coverage texture a glyph at a
// time on first use. The atlas starts one line high and doubles its rows when a glyph does not
// fit, up to a square; glyphs never move, but their texture coordinates change with the height
// (`growths` counts it). `dirty` tells the renderer to upload.
class GlyphAtlas {
public:
    static std::unique_ptr<GlyphAtlas> create(const std::string& fontFile, int pixelSize,
                                              std::string& error);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // The glyph, added to the atlas when new; a missing character falls back to '?'.
    const Glyph* glyph(char32_t codepoint);
    float kerning(char32_t left, char32_t right) const;
    int pixelSize() const { return pixelSize_; }
    float lineHeight() const { return lineHeight_; }
    float ascent() const { return ascent_; }

    int width() const { return packer_.width(); }
    int height() const { return packer_.height(); }
    const std::vector<std::uint8_t>& coverage() const { return coverage_; }
    bool dirty = true;

    int growths() const { return growths_; }
    std::size_t glyphCount() const { return glyphs_.size(); }
    const std::map<char32_t, Glyph>& glyphs() const { return glyphs_; }

private:
    GlyphAtlas(TTF_Font* font, int pixelSize, int atlasSize);
    bool rasterise(char32_t codepoint, Glyph& out);
    bool place(Glyph& g);
    TTF_Font* font_;
    int pixelSize_;
    float lineHeight_ = 0, ascent_ = 0;
    ShelfPacker packer_;
    int maxHeight_;
    int growths_ = 0;
    std::vector<std::uint8_t> coverage_;
    std::map<char32_t, Glyph> glyphs_;
    std::map<char32_t, bool> unavailable_;
};

// The atlases in use, one per (weight, size bucket). Text is drawn from the smallest bucket at
// least as large as asked and scaled down, so a handful of atlases serve every size on screen.
class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();
    static int bucketFor(float pixelSize);
    // How often any atlas grew: text laid out before a growth has stale texture coordinates.
    int growths() const;
    // Null (reported once) when the font cannot be opened: text is then not drawn.
    GlyphAtlas* atlas(bool bold, float pixelSize);
    template <class F> void forEachAtlas(F f) {
        for (auto& [key, a] : atlases_)
            if (a) f(*a);
    }

    static const char* regularFontFile();
    static const char* boldFontFile();

private:
    std::map<std::pair<bool, int>, std::unique_ptr<GlyphAtlas>> atlases_;
    bool ttfReady_ = false;
};

// UTF-8 to code points; a broken sequence reads as U+FFFD and decoding goes on.
char32_t nextCodepoint(const std::string& text, std::size_t& i);

} // namespace swish
