#pragma once
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

#include <array>
#include <climits>

namespace swish {

class Button;
class ChestInfoView;
class GameObject;
class Image;
class Text;
struct ChestSlotView;

// The parts of one slot on the menu's main page.
struct ChestSlotWidgets {
    Ref<Button> button;
    Ref<GameObject> plate, empty, timer, price, start, lock, ribbon;
    Ref<Image> chest;
    Ref<Text> title, league, timerText, priceText, startText;
};

// The four chest slots of the main page: an empty plate, a closed chest that offers START (or,
// while another one unlocks, TAP TO UNLOCK for gems), an unlocking chest with its countdown and
// its falling open-now price, a ready chest with OPEN. The slots are redrawn when the wall
// clock's second changes, so the frame does no work between seconds. A tap on a ready chest
// opens it; on any other chest it shows the chest's information view.
class ChestSlotsView : public Component {
public:
    static constexpr int kSlotCount = 4;

    std::array<ChestSlotWidgets, kSlotCount> slots;
    Ref<ChestInfoView> info;

    void onEnable() override;
    void update() override;

    // Settles the timers and redraws every slot now.
    void refresh();
    void press(int slot);

private:
    void draw(ChestSlotWidgets& w, const ChestSlotView& v);
    long long shownSecond_ = LLONG_MIN;
};

} // namespace swish
