#include "platform/ui/ui_builders.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/mask.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/safe_area.hpp"
#include "platform/ui/scroll_rect.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/snap_carousel.hpp"
#include "platform/ui/toggle.hpp"
#include "platform/ui/ui_line.hpp"

namespace swish::ui {
namespace {

// The layout's size becomes sizeDelta, so its meaning depends on the anchors: {40, 20} is a 40 by
// 20 box when they meet, but adds 40 and 20 to the spanned area when they are stretched.
void place(RectTransform& rt, const Layout& layout) {
    rt.anchorMin = layout.anchorMin;
    rt.anchorMax = layout.anchorMax;
    rt.pivot = layout.pivot;
    rt.sizeDelta = layout.size;
    rt.setAnchoredPosition(layout.position);
}

Image& addImage(GameObject& obj, std::string sprite, Color color) {
    Image& image = obj.addComponent<Image>();
    image.sprite = std::move(sprite);
    image.color = color;
    return image;
}

// Scroll views and carousels catch drags anywhere on their area through a clear image.
void addViewport(GameObject& view, ScrollRect& scroll, const Layout& contentLayout) {
    // The image sits on the object that holds the ScrollRect, so it also covers the gaps between
    // items. A press on an item's own graphic still finds the ScrollRect, because the search for a
    // drag target climbs through the parents.
    addImage(view, "", Color::clear());
    GameObject& viewport = makeElement(view, "Viewport", Layout::fill());
    GameObject& content = makeElement(viewport, "Content", contentLayout);
    // The component pointers are used without a check because makeElement gives each object it
    // creates a RectTransform.
    scroll.viewport = viewport.getComponent<RectTransform>()->ref<RectTransform>();
    scroll.content = content.getComponent<RectTransform>()->ref<RectTransform>();
}

} // namespace

Layout Layout::fill() {
    // Anchors in opposite corners with zero size leave no margin, so the element keeps matching
    // its parent when the parent is resized.
    return {.anchorMin = {0, 0},
            .anchorMax = {1, 1},
            .pivot = {0.5f, 0.5f},
            .position = {0, 0},
            .size = {0, 0}};
}

Layout Layout::at(Vec2 position, Vec2 size) {
    // Anchors and pivot keep their defaults of 0.5, so the position is the offset of the element's
    // centre from the parent's centre.
    return {.position = position, .size = size};
}

GameObject& makeCanvas(std::string name, const CanvasOptions& options) {
    BuildScope scope;
    GameObject& obj = GameObject::create(std::move(name));
    obj.addComponent<RectTransform>();
    Canvas& canvas = obj.addComponent<Canvas>();
    canvas.sortingOrder = options.sortingOrder;
    canvas.matchWidthOrHeight = options.matchWidthOrHeight;
    return obj;
}

GameObject& makeElement(GameObject& parent, std::string name, const Layout& layout) {
    // Builders that call this one already have a scope open, so this scope nests inside theirs,
    // and they go on adding components and setting fields after it has closed.
    BuildScope scope;
    GameObject& obj = GameObject::create(std::move(name), &parent);
    place(obj.addComponent<RectTransform>(), layout);
    return obj;
}

GameObject& makeMask(GameObject& parent, std::string name, const Layout& layout) {
    BuildScope scope;
    GameObject& obj = makeElement(parent, std::move(name), layout);
    obj.addComponent<Mask>();
    return obj;
}

GameObject& makePanel(GameObject& parent, std::string name, const Layout& layout, Color color) {
    BuildScope scope;
    GameObject& obj = makeElement(parent, std::move(name), layout);
    addImage(obj, "", color);
    return obj;
}

GameObject& makeImage(GameObject& parent, std::string name, std::string sprite,
                      const Layout& layout, Color color) {
    BuildScope scope;
    GameObject& obj = makeElement(parent, std::move(name), layout);
    addImage(obj, std::move(sprite), color);
    return obj;
}

Text& makeFittedLabel(GameObject& parent, std::string name, std::string text, float fontSize,
                      const Layout& layout, Color color, TextAlign alignment) {
    Text& label =
        *makeText(parent, std::move(name), std::move(text), fontSize,
                  {.layout = layout, .alignment = alignment, .color = color, .bold = true})
             .getComponent<Text>();
    label.shrinkToFit = true;
    return label;
}

Image& makePicture(GameObject& parent, std::string name, std::string sprite, const Layout& layout,
                   Color color) {
    Image& image =
        *makeImage(parent, std::move(name), std::move(sprite), layout, color).getComponent<Image>();
    image.raycastTarget = false;
    return image;
}

GameObject& makeText(GameObject& parent, std::string name, std::string text, float fontSize,
                     const TextOptions& options) {
    BuildScope scope;
    GameObject& obj = makeElement(parent, std::move(name), options.layout);
    Text& label = obj.addComponent<Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.alignment = options.alignment;
    label.color = options.color;
    label.bold = options.bold;
    label.raycastTarget = options.raycastTarget;
    return obj;
}

GameObject& makeButton(GameObject& parent, std::string name, std::string label,
                       const ButtonOptions& options) {
    BuildScope scope;
    GameObject& obj = makeElement(parent, std::move(name), options.layout);
    Image& image = addImage(obj, options.sprite, options.color);
    Button& button = obj.addComponent<Button>();
    button.targetGraphic = image.ref<Graphic>();
    // An empty function is not added, so a button made without a handler starts with no listener
    // from here.
    if (options.onClick) button.onClick.addListener(options.onClick);
    // The label keeps the raycastTarget default of false from TextOptions, so a press on the text
    // lands on the button's image.
    makeText(obj, buttonLabel, std::move(label), options.fontSize,
             {.layout = Layout::fill(), .color = options.textColor});
    return obj;
}

GameObject& makeToggle(GameObject& parent, std::string name, bool isOn, const Layout& layout) {
    BuildScope scope;
    GameObject& obj = makeElement(parent, std::move(name), layout);
    Image& background = addImage(obj, "", Color::white());
    GameObject& mark = makeImage(obj, "Checkmark", "", Layout::fill(), Color::black());
    // Presses over the checkmark fall through to the background, whose object carries the Toggle.
    mark.getComponent<Image>()->raycastTarget = false;
    Toggle& toggle = obj.addComponent<Toggle>();
    toggle.targetGraphic = background.ref<Graphic>();
    toggle.checkmark = mark.getComponent<Image>()->ref<Graphic>();
    // This comes after the checkmark is assigned, so the toggle already has the graphic it must
    // show or hide. Building raises no change event.
    toggle.setIsOnWithoutNotify(isOn);
    return obj;
}

GameObject& makeSwitch(GameObject& parent, std::string name, bool isOn, const Layout& layout,
                       const SwitchLook& look) {
    BuildScope scope;
    GameObject& obj = makeToggle(parent, std::move(name), false, layout);
    Toggle& toggle = *obj.getComponent<Toggle>();
    Image& track = *obj.getComponent<Image>();
    track.sprite = look.trackSprite;
    track.color = look.offColor;
    GameObject& fill = *obj.findChild("Checkmark");
    fill.getComponent<Image>()->sprite = look.trackSprite;
    fill.getComponent<Image>()->color = look.onColor;
    const float w = layout.size.x, h = layout.size.y;
    const float knobSize = h - 12;
    const float travel = (w - knobSize) / 2 - 6;
    // The words take the half the knob has left.
    auto words = [&](const char* child, const std::string& text, float x, Color color) -> Text& {
        Text& t = *makeText(obj, child, text, look.fontSize,
                            {.layout = Layout::at({x, 0}, {w - knobSize - 24, h}),
                             .color = color,
                             .bold = true})
                       .getComponent<Text>();
        t.shrinkToFit = true;
        return t;
    };
    Text& on = words("OnText", look.onText, -knobSize / 2, look.onTextColor);
    Text& off = words("OffText", look.offText, knobSize / 2, look.offTextColor);
    GameObject& knob = makeImage(obj, "Knob", look.knobSprite,
                                 Layout::at({-travel, 0}, {knobSize, knobSize}), look.knobColor);
    knob.getComponent<Image>()->raycastTarget = false;
    toggle.onObject = on.gameObject().ref();
    toggle.offObject = off.gameObject().ref();
    toggle.knob = knob.getComponent<RectTransform>()->ref<RectTransform>();
    toggle.knobOnX = travel;
    toggle.knobOffX = -travel;
    toggle.setIsOnWithoutNotify(isOn);
    return obj;
}

GameObject& makeSlider(GameObject& parent, std::string name, float minValue, float maxValue,
                       float value, const Layout& layout) {
    BuildScope scope;
    GameObject& obj = makeElement(parent, std::move(name), layout);
    makePanel(obj, "Background", Layout::fill(), Color::gray());
    // The fill starts with both x anchors at 0 and no extra size, so its width is just the span
    // between its anchors. When the slider moves the right anchor to 0.25, the fill covers a
    // quarter of the bar.
    GameObject& fill =
        makePanel(obj, "Fill",
                  {.anchorMin = {0, 0}, .anchorMax = {0, 1}, .pivot = {0, 0.5f}, .size = {0, 0}});
    GameObject& handle =
        makeImage(obj, "Handle", "", {.anchorMin = {0, 0}, .anchorMax = {0, 1}, .size = {40, 20}});
    // The fill grows over the background, so it must let presses through; the background and the
    // handle both lead up to the Slider.
    fill.getComponent<Image>()->raycastTarget = false;
    Slider& slider = obj.addComponent<Slider>();
    // The limits and rects are set before the value. Against the default range of 0 to 1, a
    // starting value of 5 on a 0 to 10 slider would be out of range.
    slider.minValue = minValue;
    slider.maxValue = maxValue;
    slider.fillRect = fill.getComponent<RectTransform>()->ref<RectTransform>();
    slider.handleRect = handle.getComponent<RectTransform>()->ref<RectTransform>();
    slider.targetGraphic = handle.getComponent<Image>()->ref<Graphic>();
    slider.setValueWithoutNotify(value);
    return obj;
}

GameObject& makeScrollView(GameObject& parent, std::string name, const Layout& layout,
                           bool horizontal, bool vertical) {
    BuildScope scope;
    GameObject& obj = makeElement(parent, std::move(name), layout);
    ScrollRect& scroll = obj.addComponent<ScrollRect>();
    scroll.horizontal = horizontal;
    scroll.vertical = vertical;
    // With the pivot at the top-left, a larger sizeDelta extends the content to the right and
    // downwards. On a viewport 400 high, a sizeDelta.y of 600 makes it 1000 high with its top edge
    // still in place.
    addViewport(obj, scroll,
                {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .pivot = {0, 1}, .size = {0, 0}});
    return obj;
}

GameObject& makeCarousel(GameObject& parent, std::string name, const Layout& layout) {
    BuildScope scope;
    GameObject& obj = makeElement(parent, std::move(name), layout);
    SnapCarousel& carousel = obj.addComponent<SnapCarousel>();
    // The x anchors meet at the left edge, so sizeDelta.x is the content's whole width, 0 until
    // pages are added. The left pivot makes it grow to the right, and the height follows the
    // viewport.
    addViewport(obj, carousel,
                {.anchorMin = {0, 0}, .anchorMax = {0, 1}, .pivot = {0, 0.5f}, .size = {0, 0}});
    return obj;
}

GameObject& makeCarouselPage(GameObject& carousel, std::string name, float width) {
    BuildScope scope;
    auto* view = carousel.getComponent<SnapCarousel>();
    RectTransform* content = view ? view->content.get() : nullptr;
    // Without a SnapCarousel or its content, the element goes straight under the given object with
    // the default layout, and the width is not used.
    if (!content) return makeElement(carousel, std::move(name));
    // The old width is the new page's left edge, so it must be read before the content grows.
    // Pages of 300, 300 and 200 land at x 0, 300 and 600 and leave the content 800 wide.
    const float x = content->sizeDelta.x;
    content->sizeDelta.x += width;
    return makeElement(content->gameObject(), std::move(name),
                       {.anchorMin = {0, 0},
                        .anchorMax = {0, 1},
                        .pivot = {0, 0.5f},
                        .position = {x, 0},
                        .size = {width, 0}});
}

GameObject& makeLine(GameObject& parent, std::string name, Vec2 start, Vec2 end, float width,
                     Color color) {
    BuildScope scope;
    // The element only stretches over the parent; start, end and width define the stroke. UILine
    // turns raycastTarget off in its constructor, and that is left as it is here.
    GameObject& obj = makeElement(parent, std::move(name), Layout::fill());
    UILine& line = obj.addComponent<UILine>();
    line.start = start;
    line.end = end;
    line.width = width;
    line.color = color;
    return obj;
}

GameObject& makeSafeArea(GameObject& parent, std::string name) {
    BuildScope scope;
    GameObject& obj = makeElement(parent, std::move(name), Layout::fill());
    obj.addComponent<SafeArea>();
    return obj;
}

} // namespace swish::ui
