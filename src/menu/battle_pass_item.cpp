#include "menu/battle_pass_item.hpp"

#include "battlepass/battle_pass.hpp"
#include "menu/battle_pass_controller.hpp"
#include "menu/battle_pass_popup.hpp"
#include "menu/menu_links.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"

#include <string>

namespace swish {

void BattlePassItem::refresh() {
    const PassTrack track = paid ? PassTrack::Pro : PassTrack::Free;
    if (GameObject* lock = lockGO.get()) lock->setActive(paid && !BattlePass::proOwned());
    if (GameObject* checked = checkedGO.get())
        checked->setActive(BattlePass::claimedThisSeason(track, id));
    const bool claimable = BattlePass::canClaim(track, id);
    if (GameObject* c = claim.get()) c->setActive(claimable);
    if (Button* b = button.get()) b->interactable = claimable;
    if (Text* t = levelText.get()) {
        t->text = std::to_string(id);
        if (GameObject* badge = t->gameObject().parent()) badge->setActive(id != 0);
    }
}

void BattlePassItem::clickClaim() {
    const ClaimResult result = BattlePass::claim(paid ? PassTrack::Pro : PassTrack::Free, id);
    if (result == ClaimResult::NotClaimable) return;
    if (result == ClaimResult::Chest) menuLinks().showChestOpening();
    if (BattlePassPopup* popup = BattlePassPopup::instance()) popup->refresh();
    else refresh();
    if (BattlePassController* c = BattlePassController::instance()) c->updateViewSlider();
}

} // namespace swish
