// The chest opening's objects: its own canvas above every screen (and above the guided steps'
// overlay), the chest, the card that turns, the bonus offer and the summary.
#include "rooms/chest_opening_dialog.hpp"

#include "items/items_controller.hpp"
#include "menu/item_ui.hpp"
#include "menu/message_popup.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/back_key.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_builders.hpp"
#include "rooms/chest_opening_names.hpp"

#include <algorithm>

namespace swish {

namespace {

using ui::Layout;
namespace names = chest_opening;

constexpr int kSortingOrder = 80; // over the guided steps' overlay (70)
constexpr Color kShade{0.02f, 0.03f, 0.08f, 0.92f};
constexpr Color kAccent{1.0f, 0.72f, 0.16f, 1};
constexpr float kCardScale = 1.7f; // the turning card, over ItemUI's 240 × 320
constexpr float kCardY = 250;
constexpr float kTileScale = 0.9f; // a summary tile, at most
constexpr int kTileColumns = 4;
constexpr Vec2 kRewardsSize{1000, 900}; // the summary's tiles stay inside, under its caption
constexpr float kTileNameRoom = 80;     // under each tile, its name

template <class F> std::function<void()> on(Ref<ChestOpeningDialog> dialog, F f) {
    return [dialog, f] {
        if (ChestOpeningDialog* d = dialog.get()) f(*d);
    };
}

// A reward card: the rarity's frame over the item's icon, the amount on the frame's plate. The
// frame's window (x 24..216, y 28..244 of its 240 × 320) holds the icon over an opaque backdrop,
// so that the screen behind the opening never shows through a card.
void makeCardFace(GameObject& face, Image*& icon, Image*& frame, Text*& amount) {
    ui::makePicture(face, names::cardWindow, "Card_Window", Layout::fill());
    icon = &ui::makePicture(face, names::cardIcon, "", Layout::at({0, 24}, {176, 176}));
    icon->preserveAspect = true;
    frame = &ui::makePicture(face, names::cardFrame, "Card_Frame_Common", Layout::fill());
    amount =
        &ui::makeFittedLabel(face, names::cardAmount, "", 40, Layout::at({0, -116}, {190, 44}));
}

void makeCard(GameObject& dialogObj, ChestOpeningDialog& dialog) {
    GameObject& card = ui::makeElement(
        dialogObj, names::card,
        Layout::at({0, kCardY}, {ItemUI::kWidth * kCardScale, ItemUI::kHeight * kCardScale}));
    dialog.cardGO = card.ref();
    dialog.cardRestY = kCardY;
    dialog.cardBackGO =
        ui::makePicture(card, names::cardBack, "Card_Back", Layout::fill()).gameObject().ref();
    GameObject& face = ui::makeElement(card, names::cardFace, Layout::fill());
    // The face's parts are laid out on the frame's own 240 × 320 and scaled with it.
    GameObject& onFrame =
        ui::makeElement(face, "OnFrame", Layout::at({0, 0}, {ItemUI::kWidth, ItemUI::kHeight}));
    onFrame.transform().localScale = Vec3(kCardScale, kCardScale, 1);
    Image *icon = nullptr, *frame = nullptr;
    Text* amount = nullptr;
    makeCardFace(onFrame, icon, frame, amount);
    dialog.cardIcon = icon->ref<Image>();
    dialog.cardFrame = frame->ref<Image>();
    dialog.amountText = amount->ref<Text>();
    dialog.cardFaceGO = face.ref();
    dialog.cardFlash =
        ui::makePicture(card, names::cardFlash, "Card_Flash", Layout::fill()).ref<Image>();
    card.setActive(false);
}

void makeProgress(GameObject& dialogObj, ChestOpeningDialog& dialog) {
    GameObject& row = ui::makeElement(dialogObj, names::progress, Layout::at({0, -80}, {700, 64}));
    dialog.levelText = ui::makeFittedLabel(row, names::levelText, "", 40,
                                           Layout::at({-290, 0}, {130, 56}), kAccent)
                           .ref<Text>();
    GameObject& bar =
        ui::makeSlider(row, names::progressBar, 0, 1, 0, Layout::at({70, 0}, {540, 50}));
    Slider& slider = *bar.getComponent<Slider>();
    slider.interactable = false;
    bar.findChild("Background")->getComponent<Image>()->color = Color::black().withAlpha(0.5f);
    bar.findChild("Fill")->getComponent<Image>()->color = Color{0.23f, 0.62f, 1.0f, 1};
    bar.findChild("Handle")->setActive(false);
    dialog.progressBar = slider.ref<Slider>();
    dialog.progressText =
        ui::makeFittedLabel(row, names::progressText, "", 36, Layout::at({70, 0}, {500, 46}))
            .ref<Text>();
    dialog.progressGO = row.ref();
    row.setActive(false);
}

void makeBonusOffer(GameObject& dialogObj, ChestOpeningDialog& dialog) {
    GameObject& offer = ui::makeElement(dialogObj, names::bonusOffer, Layout::fill());
    const Ref<ChestOpeningDialog> self = dialog.ref<ChestOpeningDialog>();
    ui::makeFittedLabel(offer, "Caption", names::bonusCaption, 52, Layout::at({0, 690}, {800, 70}),
                        kAccent);
    ui::makeFittedLabel(offer, "Offer", "Watch a video to get this card too", 40,
                        Layout::at({0, -90}, {900, 60}));
    GameObject& ad =
        ui::makeButton(offer, names::adButton, "",
                       {.layout = Layout::at({210, -760}, {420, 150}),
                        .sprite = "button_orange",
                        .onClick = on(self, [](ChestOpeningDialog& d) { d.watchBonusVideo(); })});
    ui::makePicture(ad, "VideoIcon", "video", Layout::at({-140, 0}, {80, 80}));
    ui::makeFittedLabel(ad, "Label", names::watchVideoWords, 46, Layout::at({40, 0}, {280, 70}));
    dialog.adButton = ad.getComponent<Button>()->ref<Button>();
    ui::makeButton(offer, names::closeButton, names::noThanksWords,
                   {.layout = Layout::at({-230, -760}, {380, 150}),
                    .sprite = "button_dark",
                    .fontSize = 46,
                    .textColor = Color::white(),
                    .onClick = on(self, [](ChestOpeningDialog& d) { d.declineBonus(); })});
    dialog.noVideoText =
        ui::makeFittedLabel(offer, "NoVideo", messages::noVideo, 34,
                            Layout::at({0, -870}, {900, 50}), Color::white().withAlpha(0.7f))
            .ref<Text>();
    dialog.bonusOfferGO = offer.ref();
    offer.setActive(false);
}

void makeSummary(GameObject& dialogObj, ChestOpeningDialog& dialog) {
    GameObject& summary = ui::makeElement(dialogObj, names::summary, Layout::fill());
    const Ref<ChestOpeningDialog> self = dialog.ref<ChestOpeningDialog>();
    ui::makeFittedLabel(summary, "Caption", names::summaryCaption, 76,
                        Layout::at({0, 600}, {800, 100}), kAccent);
    GameObject& rewards =
        ui::makeElement(summary, names::summaryRewards, Layout::at({0, 60}, kRewardsSize));
    dialog.summaryRewardsGO = rewards.ref();
    ui::makeButton(summary, names::continueButton, names::continueWords,
                   {.layout = Layout::at({0, -740}, {600, 150}),
                    .sprite = "button_orange",
                    .fontSize = 60,
                    .textColor = Color::white(),
                    .onClick = on(self, [](ChestOpeningDialog& d) { d.close(); })});
    dialog.summaryGO = summary.ref();
    summary.setActive(false);
}

} // namespace

GameObject& buildChestOpeningDialog() {
    BuildScope scope;
    GameObject& canvas = ui::makeCanvas(names::canvas, {.sortingOrder = kSortingOrder});
    GameObject& safe = ui::makeSafeArea(canvas);
    GameObject& root = ui::makeImage(safe, names::dialog, "", Layout::fill(), kShade);
    // The dialog answers on the canvas's root path, whatever the safe area.
    ChestOpeningDialog& dialog = root.addComponent<ChestOpeningDialog>();
    const Ref<ChestOpeningDialog> self = dialog.ref<ChestOpeningDialog>();
    backRuns(root, on(self, [](ChestOpeningDialog& d) { d.backKey(); }));
    ui::makeButton(root, names::tapButton, "",
                   {.layout = Layout::fill(),
                    .color = Color::clear(),
                    .onClick = on(self, [](ChestOpeningDialog& d) { d.tap(); })});
    dialog.raysImage = ui::makePicture(root, names::rays, "rays",
                                       Layout::at({0, -400}, {1000, 1000}), kAccent.withAlpha(0))
                           .ref<Image>();
    dialog.titleText =
        ui::makeFittedLabel(root, names::title, "", 72, Layout::at({0, 790}, {900, 100}))
            .ref<Text>();
    GameObject& bonus =
        ui::makeImage(root, names::divisionBonus, "card", Layout::at({0, 700}, {640, 70}),
                      Color::black().withAlpha(0.45f));
    dialog.bonusText =
        ui::makeFittedLabel(bonus, names::bonusText, "", 38, Layout::at({0, 0}, {600, 56}), kAccent)
            .ref<Text>();
    dialog.divisionBonusGO = bonus.ref();
    bonus.setActive(false);
    Image& chest = ui::makePicture(root, names::chest, "", Layout::at({0, -470}, {440, 440}));
    chest.preserveAspect = true;
    dialog.chestImage = chest.ref<Image>();
    GameObject& counter =
        ui::makeImage(root, names::counter, "button_orange", Layout::at({250, -320}, {130, 130}));
    counter.getComponent<Image>()->raycastTarget = false;
    dialog.counterText =
        ui::makeFittedLabel(counter, names::counterText, "", 64, Layout::at({0, 4}, {110, 90}))
            .ref<Text>();
    dialog.counterWordsText =
        ui::makeFittedLabel(counter, names::counterWords, names::cardsLeftWords, 26,
                            Layout::at({0, -88}, {200, 36}))
            .ref<Text>();
    dialog.counterGO = counter.ref();
    dialog.itemNameText =
        ui::makeFittedLabel(root, names::itemName, "", 56, Layout::at({0, 590}, {900, 80}))
            .ref<Text>();
    makeCard(root, dialog);
    makeProgress(root, dialog);
    dialog.tapHintGO =
        ui::makeFittedLabel(root, names::tapHint, names::tapHintWords, 44,
                            Layout::at({0, -800}, {700, 60}), Color::white().withAlpha(0.8f))
            .gameObject()
            .ref();
    makeBonusOffer(root, dialog);
    makeSummary(root, dialog);
    root.setActive(false);
    return root;
}

// One tile a reward: its frame and icon, the amount on the plate, the name under it.
void fillSummary(GameObject& rewards, const std::vector<ChestOpeningDialog::Received>& received) {
    while (rewards.childCount() > 0) {
        GameObject* old = rewards.child(0);
        old->setParent(nullptr);
        GameObject::destroy(*old);
    }
    const int count = int(received.size());
    const int rows = (count + kTileColumns - 1) / kTileColumns;
    // Three rows of a big bag are drawn smaller, so that they do not cover the caption.
    const float scale =
        rows > 0
            ? std::min(kTileScale, (kRewardsSize.y / float(rows) - kTileNameRoom) / ItemUI::kHeight)
            : kTileScale;
    const float w = ItemUI::kWidth * scale, h = ItemUI::kHeight * scale;
    const float rowStep = h + kTileNameRoom, colStep = w + 36;
    for (int i = 0; i < count; ++i) {
        const int row = i / kTileColumns, col = i % kTileColumns;
        const int inRow = std::min(kTileColumns, count - row * kTileColumns);
        const Vec2 at{(float(col) - float(inRow - 1) / 2) * colStep,
                      (float(rows - 1) / 2 - float(row)) * rowStep + kTileNameRoom / 2};
        const ChestOpeningDialog::Received& r = received[std::size_t(i)];
        const Item* item = ItemsController::items().find(r.id);
        GameObject& tile = ui::makeElement(rewards, ("Reward" + std::to_string(i)).c_str(),
                                           Layout::at(at, {w, h}));
        GameObject& onFrame =
            ui::makeElement(tile, "OnFrame", Layout::at({0, 0}, {ItemUI::kWidth, ItemUI::kHeight}));
        onFrame.transform().localScale = Vec3(scale, scale, 1);
        Image *icon = nullptr, *frame = nullptr;
        Text* amount = nullptr;
        makeCardFace(onFrame, icon, frame, amount);
        static constexpr const char* kFrames[] = {"Card_Frame_Common", "Card_Frame_Rare",
                                                  "Card_Frame_Epic"};
        const int rarity = item ? std::clamp(int(item->rarity()), 0, kItemRarityCount - 1) : 0;
        frame->sprite = kFrames[rarity];
        icon->sprite = rewardIcon(r.id);
        amount->text = "+" + std::to_string(r.amount);
        ui::makeFittedLabel(tile, "Name", item ? item->title() : r.id, 30,
                            Layout::at({0, -h / 2 - 30}, {w + 30, 40}));
    }
}

} // namespace swish
