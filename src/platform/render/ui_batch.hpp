#pragma once
#include "platform/core/transform.hpp"
#include "platform/render/view_layout.hpp"
#include "platform/ui/color.hpp"
#include "platform/ui/rect.hpp"
#include "platform/ui/text.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace swish {

class Canvas;
class Engine;
class FontLibrary;
class GameObject;
class GlyphAtlas;
class Image;
class RectTransform;
class SpriteAtlas;
class UILine;
struct SpriteImage;

struct UiVertex {
    Vec2 position; // framebuffer pixels, bottom-left origin
    Vec2 uv;
    Color color;
};

// What a run of triangles samples: nothing (plain colour), a sprite, or a font's coverage.
struct UiTexture {
    const SpriteImage* sprite = nullptr;
    GlyphAtlas* font = nullptr;
    bool operator==(const UiTexture&) const = default;
};

struct UiDrawCommand {
    UiTexture texture;
    Rect clip; // framebuffer pixels the triangles may colour: the view, or a mask inside it
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

struct TextLayoutLine {
    std::size_t begin = 0, end = 0; // byte range in the text, the break itself left out
    float width = 0;                // in screen pixels
};

// The UI of every canvas as batched quads, in draw order: canvases by sorting order (equal
// orders in hierarchy order), then each tree depth-first, parents before children, earlier
// siblings before later ones. Consecutive quads sharing a texture and a clip share a command.
// A Mask, and a ScrollRect's viewport, clip what lies below them to their rect (nested ones to
// the overlap); quads wholly outside their clip are left out. The vectors keep their storage
// from frame to frame.
class UiBatch {
public:
    UiBatch(SpriteAtlas& sprites, FontLibrary* fonts) : sprites_(sprites), fonts_(fonts) {}

    void build(Engine& engine, const ViewLayout& layout);

    const std::vector<UiVertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    const std::vector<UiDrawCommand>& commands() const { return commands_; }

    // One textured quad, corners in pixels (counter-clockwise from bottom-left), clipped to the
    // current clip (the view outside any mask).
    void addQuad(const Vec2 (&corners)[4], Vec2 uvMin, Vec2 uvMax, Color color, UiTexture texture);

private:
    struct CanvasEntry {
        Canvas* canvas;
        int order;
    };
    void buildOnce(Engine& engine, const ViewLayout& layout);
    void collectCanvases(GameObject& obj, bool insideCanvas);
    // `clip`: where the element may draw, in canvas units; `masked`: below a Mask, where an
    // Image with no picture draws nothing.
    void drawTree(GameObject& obj, float alpha, Rect clip, bool masked, bool top);
    Rect pixelRect(const Rect& canvasRect) const;
    void drawImage(Image& image, Color color);
    void drawText(Text& text, Color color);
    void drawLine(UILine& line, Color color);
    void addRect(const Rect& pixels, Vec2 uvMin, Vec2 uvMax, Color color, UiTexture texture);

    SpriteAtlas& sprites_;
    FontLibrary* fonts_;
    ViewLayout layout_;
    float scale_ = 1;           // pixels per canvas unit of the canvas being drawn
    float rotation_ = 0;        // the current element's own z rotation, radians
    Vec2 pivotPixels_{0};
    Rect clip_;                 // where the quads being added may draw, in pixels
    std::vector<CanvasEntry> canvases_;
    std::vector<UiVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<UiDrawCommand> commands_;
    std::vector<TextLayoutLine> lines_; // scratch for text layout
};

// Breaks a label into lines: at newlines, and between words where a line would grow wider than
// maxWidth (a single word wider than that stays whole). `scale` maps atlas pixels to screen
// pixels. Reuses `out`.
void layoutTextLines(GlyphAtlas& atlas, const std::string& text, float scale, float maxWidth,
                     std::vector<TextLayoutLine>& out);

// A label laid out in its box: the atlas it is drawn from, atlas-to-box scale `k`, its lines and
// the rectangle the lines take (in the box's units, same origin).
struct LabelLayout {
    GlyphAtlas* atlas = nullptr;
    float k = 1;
    float lineHeight = 0;
    Rect block;
};
// Lays out `text` in `box` at `pixelSize` (the type's size in the box's units), as it is drawn:
// word-wrapped, or for a shrinkToFit label on one line at a size that fits the box's width.
// False when there is nothing to draw (no font, empty text, a size below one unit).
bool layoutLabel(FontLibrary& fonts, const Text& text, const Rect& box, float pixelSize,
                 std::vector<TextLayoutLine>& lines, LabelLayout& out);

} // namespace swish
