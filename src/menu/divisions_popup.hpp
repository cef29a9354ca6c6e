#pragma once
// The season popup: every division with its card bonus, the player's one marked with the place,
// and, once a season is over, its verdict. Closing it claims the result: the place chest is
// opened and the next season begins.
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/scene_instance.hpp"

#include <string>
#include <vector>

namespace swish {

class GameObject;
class RectTransform;
class Text;

class DivisionsPopup : public Component, public SceneInstance<DivisionsPopup> {
public:
    static constexpr float kRowHeight = 140, kRowGap = 18;

    Ref<GameObject> shade;
    Ref<Text> title;
    Ref<Text> closeLabel;
    Ref<RectTransform> listContent;
    std::vector<Ref<GameObject>> rows; // top first: the highest division
    float viewportHeight = 0;

    void awake() override;

    // "PROMOTED", "DEMOTED" or "STAY IN" with a result pending, else "DIVISIONS".
    static std::string titleText();
    // The closing button says what closing does: "CLAIM" when it opens a place chest, "OK" when
    // the result pays nothing (it only takes note of it), "CLOSE" with no result pending.
    static std::string closeText();
    void showPopup();
    // Hides it; a pending result is claimed (the chest opened, the next season begun).
    void hidePopup();

private:
    void showRows();
};

} // namespace swish
