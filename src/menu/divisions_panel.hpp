#pragma once
// The divisions page of the bottom bar: the current division, the season's countdown (or the
// way to its result once it is over) and the table of 50 with the player's row brought to the
// top. The rules are DivisionsController's (leagues/divisions_controller.hpp).
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/scene_instance.hpp"
#include "platform/ui/color.hpp"

namespace swish {

class DivisionsPopup;
class GameObject;
class RectTransform;
class Text;

class DivisionsPanel : public Component, public SceneInstance<DivisionsPanel> {
public:
    // Row and separator geometry, shared with the builder; the scroll brings a row to the top.
    static constexpr float kRowHeight = 110, kRowGap = 9, kZoneHeight = 60;

    Ref<GameObject> divisionGOs; // shown while the season runs
    Ref<GameObject> resultGOs;   // shown from its end until its result is claimed
    Ref<Text> timerText;
    Ref<RectTransform> tableContent;
    float viewportHeight = 0;
    Ref<DivisionsPopup> popup;
    Color youBgColor, youTextColor, rivalBgColor, rivalTextColor;

    void awake() override;
    void onEnable() override; // the page was shown
    void update() override;   // the countdown

    // One tick, the header, the sort and the rows.
    void refresh();
    void openResult();
    // Where the table's content stands to show row `index` (0-based) at the top.
    static float scrollOffset(int index);

private:
    void showHeader();
    void showRows();
    void showCountdown();
    int shownSeconds_ = -1;
};

} // namespace swish
