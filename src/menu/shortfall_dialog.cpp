#include "menu/shortfall_dialog.hpp"

#include "chests/chest_slots.hpp"
#include "menu/chest_info_view.hpp"
#include "menu/menu_manager.hpp"
#include "menu/popup.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/text/number_format.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_builders.hpp"
#include "profile/game_data.hpp"

namespace swish::shortfall {
namespace {

constexpr float kPanelW = 900, kOfferH = 130, kOfferGap = 30;

const char* unitName(Balance balance, bool one) {
    switch (balance) {
    case Balance::Coins:
        return one ? "coin" : "coins";
    case Balance::Gems:
        return one ? "gem" : "gems";
    case Balance::Cards:
        return one ? "card" : "cards";
    }
    return "";
}

GameObject* dialogParent() {
    GameObject* canvas = GameObject::find("Canvas");
    if (!canvas) return nullptr;
    GameObject* safe = canvas->findChild(ui::safeArea);
    return safe ? safe : canvas;
}

} // namespace

std::string neededText(Balance balance, int missing) {
    return "You need " + formatGrouped(missing) + " more " + unitName(balance, missing == 1);
}

namespace {

bool someOpenRoomAffordable() {
    GameData* d = GameData::instance();
    if (!d) return false;
    for (const GameData::Scenes& room : d->ScenesList)
        if (room.trophyOpen <= d->UserData.TrophiesMax && room.entryFee <= d->UserData.Cash)
            return true;
    return false;
}

int readyBagSlot() {
    for (const ChestSlotView& v : ChestSlots::views())
        if (v.state == SlotState::Opened) return v.slot;
    return -1;
}

} // namespace

std::vector<Offer> earnOffers(bool roomsAtHand) {
    std::vector<Offer> offers;
    if (!someOpenRoomAffordable())
        offers.push_back({names::practice, [] {
                              if (MenuManager* m = MenuManager::instance()) m->StartPractice();
                          }});
    else if (!roomsAtHand)
        offers.push_back({names::playRooms, [] {
                              if (MenuManager* m = MenuManager::instance()) m->OpenRooms();
                          }});
    // A bag already unlocked in a slot pays coins and cards on the spot.
    if (const int slot = readyBagSlot(); slot >= 0)
        offers.push_back({names::openBag, [slot] { openReadyChest(slot); }});
    return offers;
}

GameObject* show(const std::string& title, Balance balance, int missing,
                 std::vector<Offer> offers) {
    GameObject* parent = dialogParent();
    if (!parent) {
        Log::warn("no \"Canvas\" in the scene: the shortfall \"{}\" is not shown", title);
        return nullptr;
    }
    // A dialog already up gives way to this one; renamed so that the new one's paths are its own
    // in the frame the old one is still there.
    if (GameObject* old = parent->findChild(names::dialog)) {
        old->setName(std::string(names::dialog) + "Closed");
        GameObject::destroy(*old);
    }
    const float height = 380 + float(offers.size()) * (kOfferH + kOfferGap);
    GameObject& root =
        makePopup(*parent, names::dialog, {.title = title, .panelSize = {kPanelW, height}});
    GameObject& body = *root.findChild(popup_names::body);
    const float top = height / 2;
    ui::makeText(body, names::message, neededText(balance, missing), 56,
                 {.layout = ui::Layout::at({0, top - 210}, {kPanelW - 80, 140}), .bold = true});
    const Ref<Popup> popup = root.getComponent<Popup>()->ref<Popup>();
    float y = top - 360;
    for (std::size_t i = 0; i < offers.size(); ++i, y -= kOfferH + kOfferGap) {
        auto act = std::move(offers[i].act);
        ui::makeButton(body, names::offerPrefix + std::to_string(i), offers[i].label,
                       {.layout = ui::Layout::at({0, y}, {640, kOfferH}),
                        .sprite = "button_orange",
                        .fontSize = 50,
                        .textColor = Color::white(),
                        .onClick = [popup, act] {
                            if (Popup* p = popup.get()) p->hidePopup();
                            if (act) act();
                        }});
    }
    root.getComponent<Popup>()->showPopup();
    return &root;
}

} // namespace swish::shortfall
