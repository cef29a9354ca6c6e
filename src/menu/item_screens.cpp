#include "menu/item_screens.hpp"

#include "menu/all_items_panel.hpp"
#include "menu/item_screen_names.hpp"
#include "menu/items_panel.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/tween.hpp"
#include "platform/ui/rect_transform.hpp"
#include "sound/audio_manager.hpp"

namespace swish {
namespace {

// The screen's parts come in from the side and from below.
void slideIn(GameObject& screen) {
    auto from = [](GameObject* part, Vec2 offset) {
        if (!part) return;
        RectTransform& rt = RectTransform::of(*part);
        const Vec2 rest = rt.anchoredPosition();
        Tweens::killAll(*part, true);
        rt.setAnchoredPosition(rest + offset);
        Tweens::anchorPos(rt, rest, ItemScreens::kSlideSeconds).setEase(Ease::InOutSine);
    };
    from(screen.findChild(item_screen::characteristics), {600, 0});
    from(screen.findChild(item_screen::details), {600, 0});
    from(screen.findChild(item_screen::items), {0, -550});
}

void panelSound() { AudioManager::PlaySoundEffect(AudioManager::SoundEffects::Dialog); }

} // namespace

void ItemScreens::onEnable() {
    if (ItemsPanel* grid = itemsPanel.get()) grid->gameObject().setActive(false);
    if (AllItemsPanel* all = allItemsPanel.get()) all->gameObject().setActive(true);
}

void ItemScreens::showItemsPanel(int itemType, const Item* select) {
    ItemsPanel* grid = itemsPanel.get();
    if (!grid) return;
    panelSound();
    if (AllItemsPanel* all = allItemsPanel.get()) all->gameObject().setActive(false);
    grid->gameObject().setActive(true);
    grid->showType(static_cast<ItemType>(itemType), select);
    slideIn(grid->gameObject());
}

void ItemScreens::showAllItemsPanel(bool sound) {
    if (sound) panelSound();
    if (ItemsPanel* grid = itemsPanel.get()) grid->gameObject().setActive(false);
    AllItemsPanel* all = allItemsPanel.get();
    if (!all) return;
    all->gameObject().setActive(true);
    slideIn(all->gameObject());
}

} // namespace swish
