/*
 * Rasterises font glyphs with SDL_ttf into single-channel coverage atlases and decodes UTF-8 into
 * the code points used to look them up. A request to the library rounds the size up to a bucket
 * and returns that bucket's atlas, creating it if new. The atlas then looks the character up and,
 * on a miss, renders it, trims it to its ink, asks the shelf packer for a spot and copies the
 * alpha in. Creating an atlas starts SDL_ttf if needed, and fonts must be closed before it is shut
 * down.
 */
#include "platform/render/glyph_atlas.hpp"

#include "platform/core/log.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <array>

namespace swish {
namespace {

constexpr int kPadding = 1; // keeps bilinear sampling from bleeding between glyphs
constexpr std::array<int, 12> kBuckets{12, 16, 20, 24, 32, 40, 48, 64, 80, 96, 128, 160};

// Side of the largest square an atlas may reach. The width has this value from the start; only the
// height grows towards it.
int atlasSizeFor(int pixelSize) {
    if (pixelSize <= 24) return 512;
    if (pixelSize <= 64) return 1024;
    return 2048;
}

// Smallest doubling of 16 that holds one padded line: a line height of 30 gives 32, while 31 needs
// 33 and gives 64.
int firstHeightFor(int lineHeight) {
    int h = 16;
    while (h < lineHeight + 2 * kPadding) h *= 2;
    return h;
}

} // namespace

bool ShelfPacker::place(int w, int h, int padding, int& outX, int& outY) {
    const int pw = w + 2 * padding, ph = h + 2 * padding;
    if (pw > width_ || ph > height_) return false;
    if (cursorX_ + pw > width_) { // row full: open the next shelf
        shelfY_ += shelfHeight_;
        shelfHeight_ = 0;
        cursorX_ = 0;
    }
    // A shelf opened just above stays open on failure, so a retry after growTo continues there
    // without skipping more rows.
    if (shelfY_ + ph > height_) return false;
    outX = cursorX_ + padding;
    outY = shelfY_ + padding;
    cursorX_ += pw;
    shelfHeight_ = std::max(shelfHeight_, ph);
    return true;
}

std::unique_ptr<GlyphAtlas> GlyphAtlas::create(const std::string& fontFile, int pixelSize,
                                               std::string& error) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        error = std::string("the font system did not start: ") + TTF_GetError();
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFont(fontFile.c_str(), pixelSize);
    if (!font) {
        error = "cannot open the font " + fontFile + ": " + TTF_GetError();
        return nullptr;
    }
    return std::unique_ptr<GlyphAtlas>(new GlyphAtlas(font, pixelSize, atlasSizeFor(pixelSize)));
}

// Takes ownership of the font. coverage_ is sized from packer_, so packer_ must stay declared
// before it in the class.
GlyphAtlas::GlyphAtlas(TTF_Font* font, int pixelSize, int atlasSize)
    : font_(font), pixelSize_(pixelSize),
      packer_(atlasSize, std::min(atlasSize, firstHeightFor(TTF_FontHeight(font)))),
      maxHeight_(atlasSize),
      coverage_(std::size_t(packer_.width()) * std::size_t(packer_.height()), 0) {
    lineHeight_ = float(TTF_FontHeight(font));
    ascent_ = float(TTF_FontAscent(font));
}

bool GlyphAtlas::place(Glyph& g) {
    // Growth adds only rows, so a glyph wider than the atlas fails once the maximum height is
    // reached.
    while (!packer_.place(g.width, g.height, kPadding, g.x, g.y)) {
        if (packer_.height() >= maxHeight_) return false;
        packer_.growTo(std::min(maxHeight_, packer_.height() * 2));
        // The width never changes, so existing pixels keep their index and the new rows are
        // appended as zeros.
        coverage_.resize(std::size_t(packer_.width()) * std::size_t(packer_.height()), 0);
        ++growths_;
    }
    return true;
}

GlyphAtlas::~GlyphAtlas() {
    if (font_ && TTF_WasInit()) TTF_CloseFont(font_);
}

bool GlyphAtlas::rasterise(char32_t cp, Glyph& g) {
    if (!TTF_GlyphIsProvided32(font_, Uint32(cp))) return false;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(font_, Uint32(cp), &minx, &maxx, &miny, &maxy, &advance) != 0)
        return false;
    g.advance = float(advance);
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font_, Uint32(cp), SDL_Color{255, 255, 255, 255});
    if (!rendered) return cp == U' '; // blank glyphs may render nothing
    // This format puts alpha in the top byte of each 32-bit pixel, where alphaAt reads it.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!s) return false;
    // Trim to the inked box so the atlas holds coverage, not empty line height.
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    auto alphaAt = [s](int x, int y) {
        const auto* row = static_cast<const std::uint8_t*>(s->pixels) + std::size_t(y) * s->pitch;
        return std::uint8_t(reinterpret_cast<const std::uint32_t*>(row)[x] >> 24);
    };
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            if (alphaAt(x, y)) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    bool ok = true;
    // With no inked pixel x1 is still -1: the glyph succeeds with zero size, keeps its advance and
    // takes no atlas space. Ink in columns 3 to 9 gives width 7 and offsetX 3.
    if (x1 >= x0) {
        g.width = x1 - x0 + 1;
        g.height = y1 - y0 + 1;
        g.offsetX = float(x0);
        g.offsetY = float(y0);
        ok = place(g);
        if (ok)
            for (int y = 0; y < g.height; ++y)
                for (int x = 0; x < g.width; ++x)
                    coverage_[std::size_t(g.y + y) * std::size_t(width()) + std::size_t(g.x + x)] =
                        alphaAt(x0 + x, y0 + y);
    }
    SDL_FreeSurface(s);
    return ok;
}

const Glyph* GlyphAtlas::glyph(char32_t cp) {
    if (auto it = glyphs_.find(cp); it != glyphs_.end()) return &it->second;
    if (!unavailable_.contains(cp)) {
        Glyph g;
        if (rasterise(cp, g)) {
            dirty = true;
            // Map nodes do not move, so the returned pointer outlives later insertions.
            return &glyphs_.emplace(cp, g).first->second;
        }
        // Remembers the failure, including a full atlas, so the character is not rasterised again.
        unavailable_.emplace(cp, true);
    }
    // Stops the recursion when '?' itself is unavailable; callers then get null.
    if (cp != U'?') return glyph(U'?');
    return nullptr;
}

float GlyphAtlas::kerning(char32_t left, char32_t right) const {
    return float(TTF_GetFontKerningSizeGlyphs32(font_, Uint32(left), Uint32(right)));
}

FontLibrary::FontLibrary() = default;

FontLibrary::~FontLibrary() {
    // Atlases go first because their destructor closes the font only while SDL_ttf is running.
    atlases_.clear();
    if (ttfReady_ && TTF_WasInit()) TTF_Quit();
}

// A size of 17 gives 20; anything above 160 gives 160.
int FontLibrary::bucketFor(float pixelSize) {
    for (int b : kBuckets)
        if (float(b) >= pixelSize) return b;
    return kBuckets.back();
}

const char* FontLibrary::regularFontFile() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"; }
const char* FontLibrary::boldFontFile() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"; }

int FontLibrary::growths() const {
    int n = 0;
    for (const auto& [key, a] : atlases_)
        if (a) n += a->growths();
    return n;
}

GlyphAtlas* FontLibrary::atlas(bool bold, float pixelSize) {
    const auto key = std::make_pair(bold, bucketFor(pixelSize));
    if (auto it = atlases_.find(key); it != atlases_.end()) return it->second.get();
    // Must be checked before create, which may start SDL_ttf; it decides whether the destructor
    // shuts it down.
    if (!TTF_WasInit()) ttfReady_ = true;
    std::string error;
    auto made = GlyphAtlas::create(bold ? boldFontFile() : regularFontFile(), key.second, error);
    if (!made) Log::error("{}: text is not drawn", error);
    // A null atlas is stored too, so a failed font is neither retried nor reported again for this
    // key.
    return atlases_.emplace(key, std::move(made)).first->second.get();
}

// Needs i inside the string and advances it by at least one byte. The bytes E2 82 AC give 2, then
// 0x82, then 0x20AC.
char32_t nextCodepoint(const std::string& s, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return std::uint8_t(s[k]); };
    const std::uint8_t b0 = byte(i++);
    if (b0 < 0x80) return b0;
    int extra = 0;
    char32_t cp = 0;
    if ((b0 & 0xE0) == 0xC0) extra = 1, cp = b0 & 0x1F;
    else if ((b0 & 0xF0) == 0xE0) extra = 2, cp = b0 & 0x0F;
    else if ((b0 & 0xF8) == 0xF0) extra = 3, cp = b0 & 0x07;
    else return 0xFFFD;
    for (int k = 0; k < extra; ++k) {
        // The offending byte is not consumed, so E2 41 reads as U+FFFD and then 'A'.
        if (i >= s.size() || (byte(i) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (byte(i++) & 0x3F);
    }
    return cp;
}

} // namespace swish
