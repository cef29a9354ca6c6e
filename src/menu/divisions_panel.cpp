#include "menu/divisions_panel.hpp"

#include "leagues/divisions_controller.hpp"
#include "menu/divisions_host.hpp"
#include "menu/divisions_names.hpp"
#include "menu/divisions_popup.hpp"
#include "menu/tools.hpp"
#include "platform/core/clock.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "profile/game_data.hpp"

#include <algorithm>
#include <cmath>

namespace swish {

namespace names = divisions_screen;

namespace {

constexpr const char* kUserPicture = "UserAvatar";
constexpr const char* kRivalPicture = "NoAvatar";

void setText(GameObject& root, std::string_view path, const std::string& value,
             std::optional<Color> color = std::nullopt) {
    if (GameObject* o = root.findChild(path))
        if (Text* t = o->getComponent<Text>()) {
            t->text = value;
            if (color) t->color = *color;
        }
}

void setImage(GameObject& root, std::string_view path, const std::string& sprite,
              std::optional<Color> color = std::nullopt) {
    if (GameObject* o = root.findChild(path))
        if (Image* i = o->getComponent<Image>()) {
            if (!sprite.empty()) i->sprite = sprite;
            if (color) i->color = *color;
        }
}

std::string photoOr(const std::string& photo, const char* fallback) {
    return photo.empty() ? fallback : photo;
}

} // namespace

float DivisionsPanel::scrollOffset(int index) {
    // The separators above the row count too: one after place 15, one after place 40.
    const int zonesAbove = index >= DivisionsController::kFirstDemotedPlace - 1 ? 2
                           : index >= DivisionsController::kPromotedPlaces ? 1
                                                                             : 0;
    return float(index) * (kRowHeight + kRowGap) + float(zonesAbove) * (kZoneHeight + kRowGap);
}

void DivisionsPanel::awake() { claimInstance(); }

void DivisionsPanel::onEnable() { refresh(); }

void DivisionsPanel::refresh() {
    // The timer may not have had its frame yet: a season over is settled before it is drawn.
    DivisionsController::endDivision();
    DivisionsController::updateRivalsScore();
    DivisionsController::sortRivals();
    const bool running = DivisionsController::rewardClaimed();
    if (GameObject* g = divisionGOs.get()) g->setActive(running);
    if (GameObject* g = resultGOs.get()) g->setActive(!running);
    showHeader();
    showRows();
    shownSeconds_ = -1;
    showCountdown();
}

void DivisionsPanel::showHeader() {
    GameObject* header = gameObject().findChild(names::header);
    const DivisionRecord* d = DivisionsController::currentDivision();
    if (!header || !d) return;
    setImage(*header, names::headerBg, "", d->gradient[0]);
    setImage(*header, std::string(names::headerBg) + "/" + names::headerLower, "", d->gradient[1]);
    setImage(*header, names::badge, d->badge);
    setText(*header, names::title, d->title);
    setText(*header, names::bonus,
            "+" + std::to_string(int(std::lround(d->bonus * 100))) + "% CARDS FROM CHESTS");
}

void DivisionsPanel::showRows() {
    RectTransform* content = tableContent.get();
    if (!content) return;
    GameObject& list = content->gameObject();
    const GameData* data = GameData::instance();
    const auto rows = DivisionsController::tableRows(
        DivisionsHost::players(), photoOr(data ? data->UserPhoto : "", kUserPicture),
        photoOr(data ? data->RivalPhoto : "", kRivalPicture));
    int playerIndex = 0;
    for (std::size_t i = 0; i < std::size_t(DivisionsController::kRivalCount); ++i) {
        GameObject* row = list.findChild(names::rowPrefix + std::to_string(i));
        if (!row) continue;
        row->setActive(i < rows.size());
        if (i >= rows.size()) continue;
        const DivisionRow& r = rows[i];
        if (r.player) playerIndex = int(i);
        const Color text = r.player ? youTextColor : rivalTextColor;
        setImage(*row, names::rowBg, "", r.player ? youBgColor : rivalBgColor);
        setText(*row, names::playerText, r.name, text);
        setText(*row, names::coinsText, Tools::getToString(r.score), text);
        setText(*row, names::rankText, std::to_string(r.place), text);
        setText(*row, names::prizeText, std::to_string(r.place));
        setImage(*row, names::avatar, r.picture);
        const bool prized = r.place <= DivisionsController::kPromotedPlaces;
        if (GameObject* p = row->findChild(names::prize)) p->setActive(prized);
        if (GameObject* t = row->findChild(names::rankText)) t->setActive(!prized);
    }
    const int division = DivisionsController::currentDivisionId();
    if (GameObject* z = list.findChild(names::promotionZone))
        z->setActive(division < DivisionsController::divisionCount() - 1);
    if (GameObject* z = list.findChild(names::demotionZone)) z->setActive(division > 0);
    const float most = std::max(0.0f, content->sizeDelta.y);
    content->setAnchoredPosition({0, std::clamp(scrollOffset(playerIndex), 0.0f, most)});
}

void DivisionsPanel::update() { showCountdown(); }

void DivisionsPanel::showCountdown() {
    Text* text = timerText.get();
    const auto s = DivisionsController::season();
    if (!text || !s) return;
    const int left = s->secondsLeft(Clock::now());
    if (left == shownSeconds_) return;
    shownSeconds_ = left;
    text->text = "ENDS IN " + Tools::getTimeStr(TimeSpan::fromSeconds(left));
}

void DivisionsPanel::openResult() {
    if (DivisionsPopup* p = popup.get()) p->showPopup();
}

} // namespace swish
