#include "platform/render/ui_batch.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "platform/render/glyph_atlas.hpp"
#include "platform/render/sprite_atlas.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/mask.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_clip.hpp"
#include "platform/ui/ui_line.hpp"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace swish {
namespace {

// A `previous` of 0 means the start of a line, where there is no pair to kern. A glyph the atlas
// cannot give adds no advance.
float advanceOf(GlyphAtlas& atlas, char32_t cp, char32_t previous) {
    const Glyph* g = atlas.glyph(cp);
    float a = g ? g->advance : 0;
    if (previous) a += atlas.kerning(previous, cp);
    return a;
}

// Kerning starts afresh at `begin`, so the range is measured as if it opened a line. The result is
// in atlas pixels; callers scale it.
float widthOf(GlyphAtlas& atlas, const std::string& text, std::size_t begin, std::size_t end) {
    float w = 0;
    char32_t prev = 0;
    for (std::size_t i = begin; i < end;) {
        // Moves `i` past the bytes it read, which is why the loop has no step of its own.
        const char32_t cp = nextCodepoint(text, i);
        w += advanceOf(atlas, cp, prev);
        prev = cp;
    }
    return w;
}

// Vertical and horizontal placement of an alignment: 0 = left/bottom, 0.5 = centre, 1 = right/top.
Vec2 alignmentFractions(TextAlign a) {
    // Relies on the enum listing three columns per row, top row first: value 5 gives column 1
    // (right) and row 0.5 (centre).
    const int i = static_cast<int>(a);
    const float col = float(i % 3) * 0.5f;
    const float row = 1.0f - float(i / 3) * 0.5f;
    return {col, row};
}

} // namespace

// The outer loop takes one stretch between newlines at a time and the inner one wraps it. Empty
// text still yields one line of zero width, and so does the end of a text that closes with a
// newline.
void layoutTextLines(GlyphAtlas& atlas, const std::string& text, float scale, float maxWidth,
                     std::vector<TextLayoutLine>& out) {
    out.clear();
    std::size_t lineStart = 0;
    while (lineStart <= text.size()) {
        std::size_t hardEnd = text.find('\n', lineStart);
        if (hardEnd == std::string::npos) hardEnd = text.size();
        // Greedy word wrap inside [lineStart, hardEnd).
        std::size_t begin = lineStart;
        while (true) {
            std::size_t end = begin, lastFit = std::string::npos;
            float fitWidth = 0;
            while (end < hardEnd) {
                // Search past `end`, never at it: a line that starts with a space (or a double
                // space) would otherwise find the same space forever.
                std::size_t wordEnd = text.find(' ', end + 1);
                // The next space may lie beyond the newline, so the word is cut at the end of this
                // stretch.
                if (wordEnd == std::string::npos || wordEnd > hardEnd) wordEnd = hardEnd;
                // Measured again from the line's start, not summed word by word, so spaces and the
                // kerning across them count.
                const float w = widthOf(atlas, text, begin, wordEnd) * scale;
                // The first word is taken whatever its width, so each pass moves on. With 10-pixel
                // characters and maxWidth 55, "aa bb cc" reaches 50 at byte 5 and 80 at byte 8, so
                // the lines are 0..5 and 6..8.
                if (w > maxWidth && lastFit != std::string::npos) break;
                lastFit = wordEnd;
                fitWidth = w;
                end = wordEnd;
            }
            if (lastFit == std::string::npos) lastFit = hardEnd; // empty line
            out.push_back({begin, lastFit, fitWidth});
            if (lastFit >= hardEnd) break;
            begin = lastFit + 1; // skip the space the line broke at
        }
        if (hardEnd >= text.size()) break;
        lineStart = hardEnd + 1;
    }
}

void UiBatch::build(Engine& engine, const ViewLayout& layout) {
    // Glyph UVs are fractions of the atlas size, so those written before a growth would point at
    // the wrong texels. Comparing the counter before and after the pass shows whether that
    // happened.
    const int growthsBefore = fonts_ ? fonts_->growths() : 0;
    buildOnce(engine, layout);
    // A glyph atlas grew under text already batched: once more, now that every glyph is in.
    if (fonts_ && fonts_->growths() != growthsBefore) buildOnce(engine, layout);
}

void UiBatch::buildOnce(Engine& engine, const ViewLayout& layout) {
    layout_ = layout;
    vertices_.clear();
    indices_.clear();
    commands_.clear();
    canvases_.clear();
    for (Scene* scene : engine.loadedScenes())
        for (auto& root : scene->roots()) collectCanvases(*root, false);
    std::stable_sort(canvases_.begin(), canvases_.end(),
                     [](const CanvasEntry& a, const CanvasEntry& b) {
                         if (a.canvas->sortingOrder != b.canvas->sortingOrder)
                             return a.canvas->sortingOrder < b.canvas->sortingOrder;
                         return a.order < b.order;
                     });
    for (const CanvasEntry& e : canvases_) {
        scale_ = e.canvas->scaleFactor();
        drawTree(e.canvas->gameObject(), 1.0f, e.canvas->rect(), false, true);
    }
}

void UiBatch::collectCanvases(GameObject& obj, bool insideCanvas) {
    if (obj.destroyed() || !obj.activeSelf()) return;
    if (Canvas* c = liftedOrRootCanvas(obj, insideCanvas)) {
        canvases_.push_back({c, int(canvases_.size())});
        insideCanvas = true;
    }
    for (auto& child : obj.children()) collectCanvases(*child, insideCanvas);
}

Rect UiBatch::pixelRect(const Rect& r) const {
    const Vec2 min = layout_.canvasToPixels(r.min(), scale_);
    return {min.x, min.y, r.width * scale_, r.height * scale_};
}

void UiBatch::drawTree(GameObject& obj, float alpha, Rect clip, bool masked, bool top) {
    if (obj.destroyed() || !obj.activeSelf()) return;
    if (!top && liftedOrRootCanvas(obj, true)) return; // drawn as a canvas of its own
    if (auto* group = obj.getComponent<CanvasGroup>(); group && group->enabled())
        alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
    if (alpha <= 0) return;
    auto* rt = obj.getComponent<RectTransform>();
    if (auto* mask = obj.getComponent<Mask>(); mask && mask->enabled() && rt) masked = true;
    // The pointer is clipped by the same rules (ui_clip), so what is cut away here is not hit.
    clip = ui_clip::own(obj, clip);
    // Nothing below an element clipped away to nothing can show.
    if (ui_clip::empty(clip)) return;
    rotation_ = glm::eulerAngles(obj.transform().localRotation).z;
    if (rt && rotation_ != 0) {
        const Rect r = rt->worldRect();
        pivotPixels_ = layout_.canvasToPixels(r.pointAt(rt->pivot), scale_);
    }
    clip_ = ui_clip::intersection(layout_.view, pixelRect(clip));
    for (auto& c : obj.components()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (!g || g->destroyed() || !g->isActiveAndEnabled()) continue;
        Color color = g->color;
        color.a *= alpha;
        if (color.a <= 0) continue;
        if (auto* image = dynamic_cast<Image*>(g)) {
            if (!(masked && image->sprite.empty())) drawImage(*image, color);
        } else if (auto* text = dynamic_cast<Text*>(g)) {
            drawText(*text, color);
        } else if (auto* line = dynamic_cast<UILine*>(g)) {
            drawLine(*line, color);
        }
    }
    for (auto& child : obj.children())
        drawTree(*child, alpha, ui_clip::forChild(obj, *child, clip), masked, false);
}

void UiBatch::addQuad(const Vec2 (&p)[4], Vec2 uv0, Vec2 uv1, Color color, UiTexture texture) {
    // The test uses the bounding box, so a slanted quad may be kept although only its box touches
    // the clip.
    const Vec2 lo = glm::min(glm::min(p[0], p[1]), glm::min(p[2], p[3]));
    const Vec2 hi = glm::max(glm::max(p[0], p[1]), glm::max(p[2], p[3]));
    if (!Rect::fromMinMax(lo, hi).overlaps(clip_)) return;
    // Only the last command can be extended. Joining an earlier one with the same texture would
    // save a draw but put the quad beneath what was drawn in between.
    if (commands_.empty() || !(commands_.back().texture == texture) ||
        !(commands_.back().clip == clip_))
        commands_.push_back({texture, clip_, std::uint32_t(indices_.size()), 0});
    // Indices count from the start of the shared vertex array: the second quad has base 4 and adds
    // 4, 5, 6 and 4, 6, 7.
    const auto base = std::uint32_t(vertices_.size());
    vertices_.push_back({p[0], {uv0.x, uv0.y}, color});
    vertices_.push_back({p[1], {uv1.x, uv0.y}, color});
    vertices_.push_back({p[2], {uv1.x, uv1.y}, color});
    vertices_.push_back({p[3], {uv0.x, uv1.y}, color});
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    commands_.back().indexCount += 6;
}

void UiBatch::addRect(const Rect& r, Vec2 uv0, Vec2 uv1, Color color, UiTexture texture) {
    // Callers lean on this: an image filled to 0 and the empty slices of a sprite lacking some
    // borders vanish here.
    if (r.width <= 0 || r.height <= 0) return;
    Vec2 p[4] = {r.min(), {r.x + r.width, r.y}, r.max(), {r.x, r.y + r.height}};
    // Turns the corners counter-clockwise about the pivot, y being up: at a quarter turn an offset
    // of (1, 0) becomes (0, 1).
    if (rotation_ != 0) {
        const float c = std::cos(rotation_), s = std::sin(rotation_);
        for (Vec2& v : p) {
            const Vec2 d = v - pivotPixels_;
            v = pivotPixels_ + Vec2(d.x * c - d.y * s, d.x * s + d.y * c);
        }
    }
    addQuad(p, uv0, uv1, color, texture);
}

void UiBatch::drawImage(Image& image, Color color) {
    auto* rt = image.gameObject().getComponent<RectTransform>();
    if (!rt) return;
    const Rect canvasRect = rt->worldRect();
    Rect r{layout_.canvasToPixels(canvasRect.min(), scale_).x,
           layout_.canvasToPixels(canvasRect.min(), scale_).y, canvasRect.width * scale_,
           canvasRect.height * scale_};
    // Off the view or outside its mask (the far cards of a carousel, a page slid aside, a row
    // scrolled away) it is not drawn, and its picture is not even decoded. A turned image is
    // kept: its corners may swing in.
    if (rotation_ == 0 && !r.overlaps(clip_)) return;
    const SpriteImage* sprite = sprites_.find(image.sprite);
    const UiTexture tex{sprite, nullptr};
    // Shrinks one side and keeps the centre: a square sprite in a 200x100 rect is drawn 100x100,
    // 50 pixels in from the left.
    if (sprite && image.preserveAspect && sprite->height > 0 && r.height > 0) {
        const float spriteAspect = float(sprite->width) / float(sprite->height);
        const Vec2 c = r.center();
        if (r.width / r.height > spriteAspect) r.width = r.height * spriteAspect;
        else r.height = r.width / spriteAspect;
        r.x = c.x - r.width * 0.5f;
        r.y = c.y - r.height * 0.5f;
    }
    // Width and u are cut by the same fraction, so the picture is uncovered from the left and not
    // squashed. This returns before slicing, so borders play no part in a filled image.
    if (image.type == Image::Type::Filled) {
        const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
        r.width *= fill;
        addRect(r, {0, 0}, {fill, 1}, color, tex);
        return;
    }
    const bool sliced = sprite && (sprite->border[0] > 0 || sprite->border[1] > 0 ||
                                   sprite->border[2] > 0 || sprite->border[3] > 0);
    if (!sliced) {
        addRect(r, {0, 0}, {1, 1}, color, tex);
        return;
    }
    // Nine slices: the borders keep their canvas size (one sprite pixel per canvas unit),
    // shrunk together when the rect is smaller than both borders.
    const float* b = sprite->border;
    // The border array runs left, bottom, right, top.
    float bl = b[0] * scale_, bb = b[1] * scale_, br = b[2] * scale_, bt = b[3] * scale_;
    // Borders of 20 and 20 in a rect 30 wide get kx 0.75: 15 each, with an empty middle. The small
    // floor avoids dividing by zero when an axis has no borders.
    const float kx = std::min(1.0f, r.width / std::max(bl + br, 1e-3f));
    const float ky = std::min(1.0f, r.height / std::max(bb + bt, 1e-3f));
    bl *= kx, br *= kx, bb *= ky, bt *= ky;
    const float xs[4] = {r.x, r.x + bl, r.x + r.width - br, r.x + r.width};
    const float ys[4] = {r.y, r.y + bb, r.y + r.height - bt, r.y + r.height};
    const float w = float(sprite->width), h = float(sprite->height);
    // Taken from the unshrunk borders, so a squeezed corner still shows its whole picture. A
    // 64-pixel sprite with 16-pixel side borders is cut at 0.25 and 0.75.
    const float us[4] = {0, b[0] / w, 1 - b[2] / w, 1};
    const float vs[4] = {0, b[1] / h, 1 - b[3] / h, 1};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            addRect(Rect::fromMinMax({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}), {us[i], vs[j]},
                    {us[i + 1], vs[j + 1]}, color, tex);
}

namespace {

// A label too long for one line at its smallest size, broken between words: the largest size
// from `largest` down to `smallest` at which its lines fit the box, then smaller only as far as
// its widest word needs.
bool wrapToFit(FontLibrary& fonts, const Text& text, const Rect& box, float largest, float smallest,
               std::vector<TextLayoutLine>& lines, LabelLayout& out) {
    float size = largest;
    for (int attempt = 0; attempt < 8; ++attempt) {
        out.atlas = fonts.atlas(text.bold, size);
        if (!out.atlas) return false;
        out.k = size / float(out.atlas->pixelSize());
        layoutTextLines(*out.atlas, text.text, out.k, box.width, lines);
        float widest = 0;
        for (const TextLayoutLine& line : lines)
            widest = std::max(widest, line.width);
        const float height = out.atlas->lineHeight() * out.k * float(lines.size());
        const float fit = std::min(widest > 0 ? box.width / widest : 1.0f,
                                   height > 0 && box.height > 0 ? box.height / height : 1.0f);
        if (fit >= 1.0f) return true;
        float next = size * fit * 0.99f;
        // Below the smallest size only for a word wider than the box.
        if (widest <= box.width) next = std::max(next, smallest);
        if (next >= size * 0.999f || next < 1) return true;
        size = next;
    }
    return true;
}

} // namespace

bool layoutLabel(FontLibrary& fonts, const Text& text, const Rect& box, float pixelSize,
                 std::vector<TextLayoutLine>& lines, LabelLayout& out) {
    if (text.text.empty() || pixelSize < 1) return false;
    const float pixelSize0 = pixelSize;
    const float maxWidth = text.shrinkToFit ? std::numeric_limits<float>::infinity() : box.width;
    // A shrinking label is measured at its size, then at the size that fits; hinting and
    // kerning differ a little between atlas sizes, so a few more tries settle it.
    for (int attempt = 0; attempt < 4; ++attempt) {
        out.atlas = fonts.atlas(text.bold, pixelSize);
        if (!out.atlas) return false;
        out.k = pixelSize / float(out.atlas->pixelSize());
        layoutTextLines(*out.atlas, text.text, out.k, maxWidth, lines);
        const float widest = lines.empty() ? 0 : lines.front().width;
        if (!text.shrinkToFit || widest <= box.width || box.width <= 0) break;
        const float smaller = pixelSize * box.width / widest * 0.99f;
        if (smaller < 1) return false;
        pixelSize = smaller;
    }
    const float floor = text.minFontSize * pixelSize0 / std::max(text.fontSize, 1e-3f);
    if (text.shrinkToFit && pixelSize < floor * 0.999f && box.width > 0)
        if (!wrapToFit(fonts, text, box, pixelSize0, floor, lines, out)) return false;
    float widest = 0;
    for (const TextLayoutLine& line : lines) widest = std::max(widest, line.width);
    out.lineHeight = out.atlas->lineHeight() * out.k;
    const float blockHeight = out.lineHeight * float(lines.size());
    const Vec2 align = alignmentFractions(text.alignment);
    out.block = {box.x + (box.width - widest) * align.x,
                 box.y + (box.height - blockHeight) * align.y, widest, blockHeight};
    return true;
}

void UiBatch::drawText(Text& text, Color color) {
    if (!fonts_ || text.text.empty()) return;
    auto* rt = text.gameObject().getComponent<RectTransform>();
    if (!rt) return;
    const Rect canvasRect = rt->worldRect();
    // The element's own scale (a tween popping a label) scales the type with the box.
    const float boxScale = canvasRect.height / std::max(rt->rect().height, 1e-3f);
    // At font size 30, canvas scale 2 and a box grown to 1.5 times, the type is 90 pixels.
    const float pixelSize = text.fontSize * scale_ * (std::isfinite(boxScale) ? boxScale : 1);
    const Vec2 origin = layout_.canvasToPixels(canvasRect.min(), scale_);
    const Rect box{origin.x, origin.y, canvasRect.width * scale_, canvasRect.height * scale_};
    LabelLayout label;
    if (!layoutLabel(*fonts_, text, box, pixelSize, lines_, label)) return;
    GlyphAtlas* atlas = label.atlas;
    const float k = label.k;
    const Vec2 align = alignmentFractions(text.alignment);
    float top = label.block.y + label.block.height;
    const UiTexture tex{nullptr, atlas};
    // Read after layoutLabel, whose measuring has already asked for these glyphs, so a growth that
    // causes is reflected in the size.
    const float invW = 1.0f / float(atlas->width()), invH = 1.0f / float(atlas->height());
    for (const TextLayoutLine& line : lines_) {
        // Each line is aligned in the box by its own width, not the block's.
        float pen = box.x + (box.width - line.width) * align.x;
        char32_t prev = 0;
        for (std::size_t i = line.begin; i < line.end;) {
            const char32_t cp = nextCodepoint(text.text, i);
            const Glyph* g = atlas->glyph(cp);
            if (!g) continue;
            if (prev) pen += atlas->kerning(prev, cp) * k;
            prev = cp;
            if (g->width > 0) {
                // Only the drawn position is rounded to a whole pixel; the pen keeps its fraction,
                // so errors do not add up along the line.
                const float gx = std::round(pen + g->offsetX * k);
                // offsetY runs down from the line's top while y runs up: with top 100, offset 5,
                // height 20 and k 1, the glyph's bottom is at 75. Its v coordinates are swapped
                // below because atlas rows run downwards.
                const float gy = top - (g->offsetY + float(g->height)) * k;
                addRect({gx, gy, float(g->width) * k, float(g->height) * k},
                        {float(g->x) * invW, float(g->y + g->height) * invH},
                        {float(g->x + g->width) * invW, float(g->y) * invH}, color, tex);
            }
            // Outside the width test, so a glyph with no picture, such as a space, still moves the
            // pen.
            pen += g->advance * k;
        }
        top -= label.lineHeight;
    }
}

void UiBatch::drawLine(UILine& line, Color color) {
    const Vec2 a = layout_.canvasToPixels(line.start, scale_);
    const Vec2 b = layout_.canvasToPixels(line.end, scale_);
    const Vec2 d = b - a;
    const float len = glm::length(d);
    // Also keeps the division by `len` below away from zero.
    if (len < 1e-4f) return;
    // Half the width, at right angles to the line: from (0, 0) to (10, 0) with 4 pixels of width,
    // n is (0, 2) and the quad spans y -2 to 2.
    const Vec2 n = Vec2(-d.y, d.x) / len * (line.width * scale_ * 0.5f);
    const Vec2 p[4] = {a - n, b - n, b + n, a + n};
    addQuad(p, {0, 0}, {1, 1}, color, {});
}

} // namespace swish
