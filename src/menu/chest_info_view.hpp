#pragma once
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

#include <array>
#include <climits>
#include <functional>
#include <string>

namespace swish {

class GameObject;
class Image;
class Text;
struct ChestSlotView;
struct LootboxOdds;

// The chest of a slot, told in full: its picture, title and league, the time it takes (or still
// needs) to unlock, and what it can give, worked out from its table row and the catalogue: the
// chance of each rarity of card and how many, the coins and the gems. Its buttons are the ones
// the chest's state allows: START UNLOCK while no other chest unlocks, OPEN NOW for gems (too
// few opens the shop's gems instead, and nothing changes), a video that ends the running unlock
// 30 minutes sooner, OPEN once it is ready. The "X", the shade and the back key close it.
class ChestInfoView : public Component {
public:
    // The odds rows, top down.
    static constexpr float kPairX = 205; // the right one of two buttons side by side
    enum Row { CardsRow, CommonRow, RareRow, EpicRow, CoinsRow, GemsRow, kRowCount };
    struct OddsRow {
        Ref<Text> label, amount, chance;
    };

    Ref<Image> picture;
    Ref<Text> title, league, timeCaption, timerText, note, priceText;
    Ref<GameObject> timer;
    std::array<OddsRow, kRowCount> rows;
    Ref<GameObject> startUnlock, openNow, speedUp, open;
    // The slots below redraw after any change made here.
    std::function<void()> onChanged;
    // The ads owner, given by the builder: is a video ready; show one and reward only when
    // it is granted.
    std::function<bool()> videoReady;
    std::function<void(const std::string& placement, std::function<void()> reward)> showVideo;

    void show(int slot);
    void close();
    bool isShown() const;
    int shownSlot() const { return slot_; }

    void update() override;

    void startUnlocking();
    void openNowForGems();
    void watchVideoForSpeedUp();
    void openReady();

    // "100%", "7.5%", "33.33%": at most two decimals, none that say nothing.
    static std::string percentText(double chance);
    // "x3", "x2-3"; "120-180" without a prefix; "-" for nothing at all.
    static std::string rangeText(int low, int high, const char* prefix = "");

private:
    void redraw();
    void drawOdds(const LootboxOdds& odds);
    void changed();
    void sayTooFewGems();
    int slot_ = -1;
    long long shownSecond_ = LLONG_MIN;
};

// Opens the ready chest of `slot` and shows its opening; false when nothing was opened.
bool openReadyChest(int slot);

} // namespace swish
