#include "career_fixture.hpp"
#include "menu/battle_pass_controller.hpp"

#include "chests/chest_keys.hpp"
#include "chests/chest_opening.hpp"
#include "chests/chest_slots.hpp"
#include "items/ball_collection.hpp"
#include "items/items_controller.hpp"
#include "menu/chest_slots_view.hpp"
#include "menu/item_ui.hpp"
#include "menu/items_panel.hpp"
#include "menu/menu_links.hpp"
#include "menu/message_popup.hpp"
#include "platform/render/glyph_atlas.hpp"
#include "platform/render/ui_batch.hpp"
#include "platform/storage/json_record.hpp"
#include "platform/storage/player_prefs.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_rect.hpp"
#include "platform/ui/toggle.hpp"
#include "platform/ui/ui_raycast.hpp"
#include "rooms/chest_opening_dialog.hpp"
#include "rooms/chest_opening_names.hpp"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <set>

namespace swish::test {
namespace {

// The game's screens measured with the fonts they are drawn with: where each label's lines
// really fall, what is drawn over what, and what a tap at a button reaches.
class ScreenLayout : public CareerFixture {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(FontLibrary::regularFontFile()))
            GTEST_SKIP() << "the DejaVu fonts are not installed";
        Canvas::setScreenSize({1080, 1920});
        CareerFixture::SetUp();
    }

    struct Ink {
        Rect rect;
        std::size_t lines = 0;
        float size = 0; // the type's size as drawn, in canvas units
    };
    // The label's lines as the renderer lays them out, in canvas units.
    Ink inkOf(GameObject& obj) {
        Text* text = obj.getComponent<Text>();
        EXPECT_NE(text, nullptr) << obj.name();
        if (!text) return {};
        RectTransform& rt = RectTransform::of(obj);
        const Rect box = rt.worldRect();
        const float boxScale = box.height / std::max(rt.rect().height, 1e-3f);
        std::vector<TextLayoutLine> lines;
        LabelLayout label;
        if (!layoutLabel(fonts, *text, box, text->fontSize * boxScale, lines, label)) return {};
        return {label.block, lines.size(), float(label.atlas->pixelSize()) * label.k / boxScale};
    }
    static Rect rectOf(GameObject& obj) { return RectTransform::of(obj).worldRect(); }
    // An object found by its name, then a path below it ("CashChip/Icon"); fails the test
    // when missing.
    GameObject* at(const std::string& path) {
        const std::size_t slash = path.find('/');
        GameObject* obj = find(path.substr(0, slash));
        if (obj && slash != std::string::npos) obj = obj->findChild(path.substr(slash + 1));
        return obj;
    }
    static std::string describe(const Rect& r) {
        return "[" + std::to_string(int(r.x)) + ".." + std::to_string(int(r.x + r.width)) +
               "] x [" + std::to_string(int(r.y)) + ".." + std::to_string(int(r.y + r.height)) +
               "]";
    }

    // One line, within its own box's width, and clear of `other`.
    void expectFitsAndClear(GameObject* labelObj, GameObject* otherObj, const std::string& what) {
        ASSERT_TRUE(labelObj && otherObj) << what << ": missing";
        GameObject& label = *labelObj;
        GameObject& other = *otherObj;
        const Ink ink = inkOf(label);
        const Rect box = rectOf(label);
        EXPECT_EQ(ink.lines, 1u) << what << ": \"" << label.getComponent<Text>()->text << "\"";
        EXPECT_LE(ink.rect.width, box.width + 0.5f) << what << " is wider than its frame";
        EXPECT_FALSE(ink.rect.overlaps(rectOf(other)))
            << what << ": text " << describe(ink.rect) << " runs into " << other.name() << " "
            << describe(rectOf(other));
    }

    // The smallest type a card's name may take on the 1080-unit-wide screen.
    static constexpr float kLegibleName = 20;
    // A name that may take two lines: inside its frame, no smaller than kLegibleName, and clear
    // of each of `others` that is shown.
    void expectLegibleAndClear(GameObject* labelObj, std::initializer_list<GameObject*> others,
                               const std::string& what) {
        ASSERT_TRUE(labelObj) << what << ": missing";
        const Ink ink = inkOf(*labelObj);
        const Rect box = rectOf(*labelObj);
        const Text& text = *labelObj->getComponent<Text>();
        EXPECT_LE(ink.lines, 2u) << what << ": \"" << text.text << "\"";
        EXPECT_LE(ink.rect.width, box.width + 0.5f) << what << " is wider than its frame";
        EXPECT_LE(ink.rect.height, box.height + 0.5f) << what << " is taller than its frame";
        EXPECT_GE(ink.size, kLegibleName)
            << what << ": \"" << text.text << "\" is drawn at " << ink.size;
        for (GameObject* other : others) {
            if (!other || !other->activeInHierarchy()) continue;
            EXPECT_FALSE(ink.rect.overlaps(rectOf(*other)))
                << what << ": \"" << text.text << "\" " << describe(ink.rect) << " runs into "
                << other->name() << " " << describe(rectOf(*other));
        }
    }

    // Taps the middle of `obj` the way a finger does: whatever the pointer finds there takes it.
    void tap(GameObject& obj) {
        GameObject* root = &obj;
        while (root->parent()) root = root->parent();
        Canvas* canvas = root->getComponent<Canvas>();
        ASSERT_NE(canvas, nullptr);
        const UIHit hit = UIRaycast::hit(canvas->canvasToScreen(rectOf(obj).center()));
        if (hit.target) hit.target->pointerClick({});
        step(1);
    }

    // The message popup's text, or "" when none is up.
    std::string messageShown() {
        GameObject* popup = find("MessagePopup");
        if (!popup || !popup->activeInHierarchy()) return "";
        return popup->getComponent<MessagePopup>()->message();
    }

    FontLibrary fonts;
};

// WCAG contrast of two colours, ignoring their opacity.
float luminance(Color c) {
    auto channel = [](float v) {
        return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
}
float contrast(Color a, Color b) {
    const float la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

struct IconCase {
    const char* text;
    const char* icon;
};

// What a label is drawn on at the middle of its frame: every plain plate drawn before it in its
// canvas (pictures are left out: their pixels are not known here), each laid over the ones
// below it, over `page`.
Color plateUnder(GameObject& label, Color page) {
    GameObject* root = &label;
    while (root->parent())
        root = root->parent();
    const Vec2 middle = RectTransform::of(label).worldRect().center();
    Color under = page;
    bool reached = false;
    std::function<void(GameObject&)> walk = [&](GameObject& o) {
        if (reached || !o.activeSelf()) return;
        if (&o == &label) {
            reached = true;
            return;
        }
        // The plain plates' own colours (assets/sprites), which a tint multiplies.
        static const std::map<std::string, Color> plain = {
            {"", Color::white()},
            {"panel", Color::white()},
            {"button", Color{0.93f, 0.93f, 0.93f, 1}}, // white to #dcdcdc, top to bottom
            {"card", Color::fromBytes(0x1f, 0x27, 0x40, 235)},
            {"button_dark", Color::fromBytes(0x34, 0x40, 0x5e, 255)},
            {"button_orange", Color::fromBytes(0xff, 0x9f, 0x2d, 255)}}; // its gradient's middle
        const Image* image = o.getComponent<Image>();
        const auto base = image ? plain.find(image->sprite) : plain.end();
        if (base != plain.end() && image->isActiveAndEnabled() &&
            RectTransform::of(o).worldRect().contains(middle)) {
            const Color c = image->color * base->second;
            under = {c.r * c.a + under.r * (1 - c.a), c.g * c.a + under.g * (1 - c.a),
                     c.b * c.a + under.b * (1 - c.a), 1};
        }
        for (auto& child : o.children())
            walk(*child);
    };
    walk(*root);
    return under;
}

// Every room's card, open or locked, with its own amounts: 30,000 must not read "$0,000".
TEST_F(ScreenLayout, RoomCardAmountsStayOnOneLineAndClearOfTheirIcons) {
    data().UserData.Trophies.assign(12, 0);
    data().UserData.Trophies[0] = 45;
    data().UserData.TrophiesMax = 1000; // rooms 0-5 open, 6-11 locked
    openRooms();
    const IconCase cases[] = {
        {"CashPrize/CashPrizeText", "CashPrize/CoinIcon"},
        {"CashPrize/PrizeLabel", "CashPrize/CoinIcon"},
        {"Fees/FeeText", "Fees/CoinIcon"},
        {"Trophy/Slider/TrophySliderText", "Trophy/TrophyIcon"},
        {"Lock/ToUnlock/TrophyToOpen", "Lock/LockIcon"},
    };
    for (int room = 0; room < RoomsManager::kRoomCount; ++room)
        for (const IconCase& c : cases) {
            GameObject* label = card(room).findChild(c.text);
            GameObject* icon = card(room).findChild(c.icon);
            ASSERT_TRUE(label && icon) << c.text;
            if (!label->activeInHierarchy()) continue;
            expectFitsAndClear(label, icon, "room " + std::to_string(room) + " " + c.text);
        }
}

// Large balances, and the trophy count beside the shop's "+" at the bar's right end.
TEST_F(ScreenLayout, BalanceBarsKeepLargeAmountsClearOfIconsAndButtons) {
    data().UserData.Cash = 1234567;
    data().UserData.Coins = 98765;
    data().UserData.Trophies.assign(12, 0);
    data().UserData.Trophies[0] = 12345;
    data().UpdateGui = true;
    step(2);
    // By their bar: the divisions table's rows have a "CoinsText" of their own.
    const IconCase menuBar[] = {{"TopPanel/CashText", "CashChip/Icon"},
                                {"TopPanel/CoinsText", "CoinsChip/Icon"},
                                {"TopPanel/TrophyText", "TrophyChip/Icon"},
                                {"TopPanel/TrophyText", "ShopButton"}};
    for (const IconCase& c : menuBar)
        expectFitsAndClear(at(c.text), at(c.icon), std::string("menu bar ") + c.text);
    ASSERT_TRUE(at("TrophyChip") && at("ShopButton"));
    EXPECT_FALSE(rectOf(*at("TrophyChip")).overlaps(rectOf(*at("ShopButton"))))
        << "the shop button sits on the trophy chip";

    openRooms();
    const IconCase roomHeader[] = {{"TrophyText1", "TrophyChip1/Icon"},
                                   {"PointsText1", "PointsChip1/Icon"},
                                   {"CashText1", "CashChip1/Icon"}};
    for (const IconCase& c : roomHeader)
        expectFitsAndClear(at(c.text), at(c.icon), std::string("room header ") + c.text);
}

// The progress count over the bar's white fill read "/100": whatever plain fill lies under the
// count must stand out from it.
TEST_F(ScreenLayout, RoomTrophyCountStandsOutFromWhatIsBehindIt) {
    const struct {
        int trophies;
    } cases[] = {{0}, {45}, {100}};
    for (const auto& c : cases) {
        data().UserData.Trophies.assign(12, 0);
        data().UserData.Trophies[0] = c.trophies;
        engine_->loadSceneNow("MenuScene");
        step(30);
        openRooms();
        GameObject& count = *card(0).findChild("Trophy/Slider/TrophySliderText");
        const Color ink = count.getComponent<Text>()->color;
        const Rect inkRect = inkOf(count).rect;
        ASSERT_GT(inkRect.width, 0) << c.trophies;
        std::vector<Image*> images;
        card(0).getComponentsInChildren(images, false);
        for (Image* image : images) {
            GameObject& obj = image->gameObject();
            if (!obj.activeInHierarchy() || !image->sprite.empty() || image->color.a < 0.5f)
                continue; // pictures and see-through shades over the dark card are not fills
            const Rect r = rectOf(obj);
            if (r.width <= 0 || r.height <= 0 || !r.overlaps(inkRect)) continue;
            EXPECT_GE(contrast(ink, image->color), 3.0f)
                << c.trophies << " trophies: the count is drawn on " << obj.name();
        }
    }
}

// The offers under the start button stay inside the card, clear of its rounded rim.
TEST_F(ScreenLayout, RoomCardOffersSitInsideTheCardsPlate) {
    constexpr float kRim = 36; // the plate's corner, nine-sliced
    openRooms();
    for (int room : {0, 11}) {
        Rect inner = rectOf(*card(room).findChild("BgUnlocked"));
        inner = Rect::fromMinMax(inner.min() + Vec2(kRim), inner.max() - Vec2(kRim));
        for (const char* offer : {"StartWithFiery", "LeagueForAdPanel", "Fees", "Lock", "League"}) {
            const Rect r = rectOf(*card(room).findChild(offer));
            EXPECT_TRUE(inner.contains(r.min()) && inner.contains(r.max()))
                << offer << " " << describe(r) << " is not inside the plate " << describe(inner);
        }
    }
}

// Long names beside a score: one line, inside the name's frame, never over the score.
TEST_F(ScreenLayout, LongPlayerNamesStayOnOneLineAboveTheScore) {
    const char* names[] = {"Guest (Rival)", "Guest (You)", "Wwwwwwwwwww"};
    const struct {
        const char* scene;
        const char* name;
        const char* score;
    } screens[] = {{"Court1", "RivalName", "RivalScore"},
                   {"Court1", "PlayerName", "PlayerScore"},
                   {"GameOverScene", "RivalName", "RivalScore"},
                   {"GameOverScene", "PlayerName", "PlayerScore"}};
    for (const auto& s : screens) {
        if (std::string(s.scene) == "GameOverScene") showResult(0, 88, 88);
        else {
            data().UserData.Tutorial = 1;
            data().GameMode = GameData::GameModes::Career;
            engine_->loadSceneNow(s.scene);
            step(2);
        }
        GameObject* name = find(s.name);
        GameObject* score = find(s.score);
        ASSERT_TRUE(name && score) << s.scene;
        score->getComponent<Text>()->text = "88";
        for (const char* n : names) {
            name->getComponent<Text>()->text = n;
            expectFitsAndClear(name, score, std::string(s.scene) + " " + s.name);
            EXPECT_FALSE(inkOf(*name).rect.overlaps(inkOf(*score).rect)) << n;
        }
    }
}

struct VideoOffer {
    const char* name;
    const char* path; // the button
    const char* placement;
};

void PrintTo(const VideoOffer& offer, std::ostream* os) { *os << offer.name; }

class VideoOffers : public ScreenLayout, public ::testing::WithParamInterface<VideoOffer> {
protected:
    GameObject* open(const VideoOffer& offer) {
        if (std::string(offer.name) == "fire") {
            data().UserData.Played = 3;
            openRooms();
            step(2);
        } else {
            showResult(0, 10, 5);
            step(30);
        }
        return at(offer.path);
    }
    static Color plateOf(GameObject& button) { return button.getComponent<Image>()->color; }
    static Color labelOf(GameObject& button) {
        return button.findChild("Text")->getComponent<Text>()->color;
    }
};

// Without a video the offer looks unavailable and a tap says why; with one it looks as it did
// and a tap plays the video.
TEST_P(VideoOffers, WithoutAVideoLookUnavailableAndSayWhy) {
    const VideoOffer& offer = GetParam();
    ads.ready = true;
    GameObject* button = open(offer);
    ASSERT_TRUE(button && button->activeInHierarchy()) << offer.path;
    const Color plate = plateOf(*button), label = labelOf(*button);

    ads.ready = false;
    step(3);
    EXPECT_LT(luminance(plateOf(*button)), luminance(plate) * 0.8f) << "the plate is not greyed";
    EXPECT_LT(labelOf(*button).a, label.a * 0.8f) << "the words are not dimmed";
    tap(*button);
    EXPECT_EQ(messageShown(), messages::noVideo);
    EXPECT_TRUE(ads.placements.empty());

    if (GameObject* popup = find("MessagePopup")) popup->getComponent<MessagePopup>()->hide();
    runSeconds(0.5);
    ads.ready = true;
    step(3);
    EXPECT_EQ(plateOf(*button), plate);
    EXPECT_EQ(labelOf(*button), label);
    tap(*button);
    EXPECT_EQ(messageShown(), "");
    EXPECT_EQ(ads.placements, std::vector<std::string>{offer.placement});
}

INSTANTIATE_TEST_SUITE_P(
    Offers, VideoOffers,
    ::testing::Values(VideoOffer{"fire", "Room0/StartWithFiery/NormalState",
                                 "start_fiery_ball_rewarded"},
                      VideoOffer{"x2", "x2DollarButton", "x2dollars_win_rewarded"},
                      VideoOffer{"freeCash", "FreeCashButton", "daily_bonus_boost_rewarded"}),
    [](const auto& row) { return std::string(row.param.name); });

// Buttons whose features are not built yet say so instead of doing nothing.
TEST_F(ScreenLayout, UnbuiltFeaturesSaySoWhenPressed) {
    const struct {
        const char* button;
        bool inRooms;
        const char* opensFirst; // a button pressed before, to reach it
    } cases[] = {{"LeaderBoardButton", false, nullptr},
                 {"FBInfoDialog/FBConnect", false, "MenuCohort/FBConnect"}};
    for (const auto& c : cases) {
        engine_->loadSceneNow("MenuScene");
        step(30);
        if (c.inRooms) openRooms();
        if (c.opensFirst) {
            ASSERT_TRUE(press(find(std::string("Canvas/SafeArea_/Pages/MainMenuPanel/") +
                                   c.opensFirst)));
            step(40);
        }
        GameObject* button = find(c.button);
        if (!button) button = find(std::string("Canvas/SafeArea_/Dialogs/") + c.button);
        ASSERT_TRUE(button) << c.button;
        tap(*button);
        EXPECT_EQ(messageShown(), messages::comingSoon) << c.button;
    }

    // FREE $ opens its dialog, which says what it is and that it is coming.
    engine_->loadSceneNow("MenuScene");
    step(30);
    openRooms();
    tap(*find("FreeCash"));
    GameObject* dialog = find("FreeCashDialog");
    ASSERT_TRUE(dialog && dialog->activeInHierarchy());
    GameObject* soon = dialog->findChild("ComingSoon");
    ASSERT_TRUE(soon && soon->activeInHierarchy());
    EXPECT_EQ(soon->getComponent<Text>()->text, messages::comingSoon);
}

// Whether a scroll view above `o` keeps it from being drawn at `point`: the table's rows
// scrolled out of its window are there, but clipped.
bool clippedAway(GameObject& o, Vec2 point) {
    for (GameObject* up = o.parent(); up; up = up->parent())
        if (up->getComponent<ScrollRect>())
            if (!RectTransform::of(*up).worldRect().contains(point)) return true;
    return false;
}

// The tournament tab's page was a blank plate: its own background was drawn over it.
TEST_F(ScreenLayout, TheTournamentPageIsNotHiddenByItsBackground) {
    tap(*find("Tournament"));
    GameObject* page = find("DivisionsPanel");
    ASSERT_TRUE(page && page->activeInHierarchy());
    GameObject* background = find("TournamentBackground");
    ASSERT_TRUE(background && background->activeInHierarchy());
    // Drawn depth first: everything drawn after a label is over it.
    std::vector<GameObject*> order;
    std::function<void(GameObject&)> walk = [&](GameObject& o) {
        if (!o.activeSelf()) return;
        order.push_back(&o);
        for (auto& child : o.children()) walk(*child);
    };
    walk(*find("Canvas"));
    for (const char* label : {"DivisionsPanel/Title", "DivisionsPanel/DivisionHeader/DivisionText",
                              "DivisionsPanel/Season/TimerText"}) {
        GameObject* text = find(std::string("Canvas/SafeArea_/Pages/") + label);
        ASSERT_TRUE(text && text->activeInHierarchy()) << label;
        const Vec2 middle = rectOf(*text).center();
        const auto at = std::find(order.begin(), order.end(), text);
        for (auto it = at + 1; it != order.end(); ++it) {
            auto* image = (*it)->getComponent<Image>();
            if (!image || image->color.a < 0.5f || clippedAway(**it, middle)) continue;
            EXPECT_FALSE(rectOf(**it).contains(middle))
                << label << " is covered by " << (*it)->name() << " of "
                << ((*it)->parent() ? (*it)->parent()->name() : "") << describe(rectOf(**it));
        }
    }
}

// A write that fails on the disk is told once, the next time the menu has nothing else to say.
// The child plays on a store on a file and caps the size of the files it may write: a full disk.
TEST_F(ScreenLayout, AWriteThatFailsOnTheDiskIsToldOnceAtTheMenu) {
    const auto file = std::filesystem::path(::testing::TempDir()) /
                      ("swish_full_disk_" + std::to_string(::getpid()) + ".db");
    auto playOnAFullDisk = [&]() -> int {
        std::vector<std::pair<std::string, PrefValue>> held;
        for (const std::string& key : PlayerPrefs::Keys())
            held.emplace_back(key, *PlayerPrefs::Get(key));
        std::filesystem::remove(file);
        PlayerPrefs::Open(file);
        for (const auto& [key, v] : held) {
            if (v.type == PrefType::Int) PlayerPrefs::SetInt(key, v.intValue);
            else if (v.type == PrefType::Float) PlayerPrefs::SetFloat(key, v.floatValue);
            else PlayerPrefs::SetString(key, v.stringValue);
        }
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit capped{};
        getrlimit(RLIMIT_FSIZE, &capped);
        capped.rlim_cur = 256 * 1024;
        setrlimit(RLIMIT_FSIZE, &capped);
        PlayerPrefs::SetString("A_LARGE_VALUE", std::string(1 << 20, 'x'));
        Engine::get().loadScene("MenuScene");
        step(40);
        const bool told = messageShown() == messages::progressNotWritten;
        if (told) find("MessagePopup")->getComponent<MessagePopup>()->hide();
        runSeconds(0.5);
        Engine::get().loadScene("MenuScene");
        step(40);
        const bool once = messageShown().empty();
        std::filesystem::remove(file);
        return !told ? 1 : !once ? 2 : 0;
    };
    EXPECT_EXIT(_exit(playOnAFullDisk()), ::testing::ExitedWithCode(0), "");
}

// A room whose fee is too dear says what is missing in words that fit, over an offer that a
// tap reaches.
TEST_F(ScreenLayout, ARefusedEntryFeeSaysWhatIsMissing) {
    data().UserData.Cash = 10;
    openRooms();
    tap(*card(0).findChild("Fees"));
    step(30); // the dialog slides in first
    ASSERT_EQ(sceneName(), "MenuScene");
    GameObject* dialog = find("ShortfallDialog");
    ASSERT_TRUE(dialog && dialog->activeInHierarchy());
    EXPECT_FALSE(find("ShopPanel")->activeInHierarchy());
    expectFitsAndClear(dialog->findChild("Body/Message"), dialog->findChild("Body/Offer0"),
                       "shortfall");
    EXPECT_EQ(data().UserData.Cash, 10);
    tap(*dialog->findChild("Body/Offer0"));
    step(3);
    EXPECT_EQ(data().GameMode, GameData::GameModes::Offline) << "the offer starts the practice";
}

// A locked card's number comes with the words that say what it counts.
TEST_F(ScreenLayout, ALockedRoomSaysWhatItsNumberCounts) {
    openRooms();
    for (int room : {1, 11}) {
        GameObject* lock = card(room).findChild("Lock");
        ASSERT_TRUE(lock && lock->activeInHierarchy());
        std::vector<Text*> texts;
        lock->getComponentsInChildren(texts, false);
        std::string shown;
        for (Text* t : texts) shown += t->text + " ";
        const std::string needed = std::to_string(data().ScenesList[std::size_t(room)].trophyOpen);
        EXPECT_NE(shown.find(needed), std::string::npos) << shown;
        EXPECT_NE(shown.find("TROPHIES"), std::string::npos) << "a bare number: " << shown;
    }
}

// The item screens' words with the game's fonts: every card's title, level and cards over the
// longest names and largest counts of the catalogue, the level-up button's title over its price,
// the characteristic rows' titles beside their values, and the level-up dialog's rows.
TEST_F(ScreenLayout, ItemScreenLabelsStayOnOneLineAndClearOfTheirNeighbours) {
    PlayerPrefs::SetInt("ITEM_Shirt_1_LEVEL", 3);
    PlayerPrefs::SetInt("ITEM_Shirt_1_CARDS", 1999);
    PlayerPrefs::SetInt("ITEM_Water_1_CARDS", 123456);
    data().UserData.Cash = 1234567;
    tap(*find("ItemsTab"));
    const std::string page = "Canvas/SafeArea_/Pages/AllItemsPanel/";
    GameObject* all = find(page + "AllItems");
    ASSERT_TRUE(all && all->activeInHierarchy());
    auto cardLabels = [&](GameObject& card, const std::string& what) {
        // The name beside the beacons and marks that share the card's top: "GREY SHORTS" once
        // lost its last letter under a badge, "CANVAS SNEAKERS" shrank out of reading.
        expectLegibleAndClear(card.findChild("Title"),
                              {card.findChild("Icon"), card.findChild("Beacon/Red"),
                               card.findChild("Beacon/Green"), card.findChild("New"),
                               card.findChild("Equiped")},
                              what + " name");
        // EQUIP stands clear of the cards' bar it once covered.
        if (card.findChild("EquipButton")->activeInHierarchy()) {
            EXPECT_FALSE(rectOf(*card.findChild("EquipButton"))
                             .overlaps(rectOf(*card.findChild("Progress/CardsBar"))))
                << what << ": EQUIP covers the cards' bar";
        }
        const IconCase cases[] = {{"WaterInfo", "Icon"},
                                  {"Level", "Chs/0"},
                                  {"Progress/CardsText", "Progress/UpgradeIcon"},
                                  {"WaterCount", "Icon"}};
        for (const IconCase& c : cases) {
            GameObject* label = card.findChild(c.text);
            GameObject* other = card.findChild(c.icon);
            ASSERT_TRUE(label && other) << what << " " << c.text;
            if (!label->activeInHierarchy() || label->getComponent<Text>()->text.empty()) continue;
            if (!other->activeInHierarchy()) other = card.findChild("Icon");
            expectFitsAndClear(label, other, what + " " + c.text);
            // The level beside the characteristics' icons, whichever of them the item has.
            if (std::string(c.text) == "Level")
                for (auto& slot : card.findChild("Chs")->children())
                    if (slot->activeInHierarchy())
                        expectFitsAndClear(label, slot.get(), what + " level beside " + slot->name());
        }
        GameObject* league = card.findChild("NotFound/LeagueText");
        if (league && league->activeInHierarchy()) {
            const Ink ink = inkOf(*league);
            EXPECT_EQ(ink.lines, 2u) << what;
            EXPECT_LE(ink.rect.width, rectOf(*league).width + 0.5f) << what << " league";
            // Nothing else is written under the words of where it is found.
            for (const char* other : {"WaterInfo", "Level", "WaterCount"})
                EXPECT_FALSE(card.findChild(other)->activeInHierarchy()) << what << " " << other;
        }
    };
    for (const char* type : {"BALLS", "SHIRTS", "SHORTS", "SNEAKERS", "HATS", "WATER", "CHARACTERS"})
        cardLabels(*all->findChild(std::string("Items/") + type), std::string("worn ") + type);
    auto rows = [&](GameObject& holder, const std::string& what) {
        for (auto& row : holder.children()) {
            if (!row->activeInHierarchy() || !row->findChild("Title")) continue;
            expectFitsAndClear(row->findChild("Title"), row->findChild("Value"),
                               what + " " + row->name());
            if (row->findChild("AddingValue")->activeInHierarchy())
                expectFitsAndClear(row->findChild("Value"), row->findChild("AddingValue"),
                                   what + " " + row->name() + " value");
        }
    };
    rows(*all->findChild("Characteristics"), "totals");
    expectFitsAndClear(all->findChild("Characteristics/AllValues"),
                       all->findChild("Characteristics/Speed"), "the gear's total");

    // Every type's grid, each card's words; the button of the item with the largest price.
    for (const char* type : {"BALLS", "SHIRTS", "SHORTS", "SNEAKERS", "HATS", "ACCESSORIES", "WATER"}) {
        tap(*all->findChild(std::string("Items/") + type));
        step(30);
        GameObject* grid = find(page + "ItemsPanel");
        ASSERT_TRUE(grid && grid->activeInHierarchy()) << type;
        expectFitsAndClear(grid->findChild("TotalCount"), grid->findChild("Back"), type);
        for (auto& card : grid->findChild("Items/Viewport/Content")->children())
            if (card->activeInHierarchy()) cardLabels(*card, std::string(type) + " " + card->name());
        rows(*grid->findChild("Details/Characteristics"), type);
        GameObject* button = grid->findChild("Details/LevelUpButton");
        if (button->activeInHierarchy()) {
            expectFitsAndClear(button->findChild("TitleText"), button->findChild("Price"), type);
            expectFitsAndClear(button->findChild("Price/PriceText"),
                               button->findChild("Price/CoinIcon"), type);
            if (button->findChild("DescText")->activeInHierarchy())
                expectFitsAndClear(button->findChild("DescText"), button->findChild("TitleText"), type);
        }
        // An item not found yet: what stands where the button would be says where it is found.
        auto& panel = *grid->getComponent<ItemsPanel>();
        for (const Item* item : ItemsController::items().ofType(panel.shownType()))
            if (item->notFound() && item->type() != ItemType::Water) {
                panel.selectItem(item->id());
                EXPECT_FALSE(button->activeInHierarchy()) << item->id();
                expectFitsAndClear(grid->findChild("Details/LevelMax/Text"),
                                   grid->findChild("Details/Card"),
                                   item->id() + " instead of a step");
                expectFitsAndClear(grid->findChild("Details/Card/LevelText"),
                                   grid->findChild("Details/Card/Equipped"), item->id() + " level");
                break;
            }
        tap(*grid->findChild("Back"));
        step(30);
    }

    // Ten drinks are asked for first: the question's words fit their card.
    data().UserData.Coins = 987654;
    tap(*all->findChild("Items/WATER"));
    step(30);
    {
        GameObject* grid = find(page + "ItemsPanel");
        tap(*grid->findChild("Items/Viewport/Content/Card1"));
        tap(*grid->findChild("Details/LevelUpButton"));
        GameObject* ask = grid->findChild("BuyDrinksDialog");
        ASSERT_TRUE(ask && ask->activeInHierarchy());
        expectFitsAndClear(ask->findChild("Card/Title"), ask->findChild("Card/Text"), "question");
        expectFitsAndClear(ask->findChild("Card/Text"), ask->findChild("Card/Price"), "drinks");
        expectFitsAndClear(ask->findChild("Card/Price/PriceText"),
                           ask->findChild("Card/Price/GemIcon"), "drinks' price");
        // A sentence: several lines, inside its frame, clear of the button below.
        GameObject& info = *grid->findChild("Details/Characteristics/WaterInfo");
        ASSERT_TRUE(info.activeInHierarchy());
        const Ink said = inkOf(info);
        EXPECT_TRUE(rectOf(info).contains(said.rect.min()) &&
                    rectOf(info).contains(said.rect.max()))
            << "what a drink does " << describe(said.rect) << " outside " << describe(rectOf(info));
        EXPECT_FALSE(said.rect.overlaps(rectOf(*grid->findChild("Details/LevelUpButton"))));
        tap(*ask->findChild("Card/Cancel"));
        tap(*grid->findChild("Back"));
        step(30);
    }

    // The level-up dialog at its end: the title and the rows with what they gained.
    tap(*all->findChild("Items/SHIRTS"));
    step(30);
    GameObject* grid = find(page + "ItemsPanel");
    tap(*grid->findChild("Items/Viewport/Content/Card1"));
    cardLabels(*grid->findChild("Items/Viewport/Content/Card1"), "the selected shirt");
    ASSERT_TRUE(grid->findChild("Items/Viewport/Content/Card1/EquipButton")->activeInHierarchy());
    tap(*grid->findChild("Details/LevelUpButton"));
    step(240);
    GameObject* dialog = grid->findChild("ItemLevelUpDialog");
    ASSERT_TRUE(dialog && dialog->activeInHierarchy());
    EXPECT_EQ(PlayerPrefs::GetInt("ITEM_Shirt_1_LEVEL", 0), 4);
    expectFitsAndClear(dialog->findChild("Title"), dialog->findChild("Item"), "dialog title");
    rows(*dialog->findChild("Characteristics"), "dialog");
    EXPECT_TRUE(dialog->findChild("ContinueButton")->activeInHierarchy());
    // The copy shows the item, not a call to level it: no arrow, though the cards are there.
    EXPECT_FALSE(dialog->findChild("Item/ItemUI/Progress/UpgradeIcon")->activeInHierarchy());
    EXPECT_TRUE(dialog->findChild("Item/ItemUI/Progress/CardsBar/FillFull")->activeInHierarchy());
}

// Words on coloured plates stand out from them by 3:1 at least, whatever dark page lies
// behind a see-through plate: the red loss on the room cards, the zones of the divisions
// table, the settings switches in both states (and their tracks from the card they lie on),
// the item cards' names on every rarity's tint, the level-up button's words.
TEST_F(ScreenLayout, WordsStandOutFromThePlatesTheyAreDrawnOn) {
    const Color pages[] = {Color::black(), Color{0.16f, 0.2f, 0.32f, 1}};
    auto expectReadable = [&](GameObject* label, const std::string& what) {
        ASSERT_TRUE(label && label->activeInHierarchy()) << what;
        const Color ink = label->getComponent<Text>()->color;
        for (const Color page : pages)
            EXPECT_GE(contrast(ink, plateUnder(*label, page)), 3.0f)
                << what << " \"" << label->getComponent<Text>()->text << "\"";
    };

    openRooms();
    expectReadable(card(0).findChild("Trophy/LossTrohpy"), "a room's trophy loss");

    engine_->loadSceneNow("MenuScene");
    step(30);
    tap(*find("Tournament"));
    expectReadable(at("PromotionZone/Text"), "promotion zone");
    // The lowest division has no demotion; its band's look is the same but for its red.
    if (GameObject* demotion = at("DemotionZone/Text"); demotion && demotion->activeInHierarchy())
        expectReadable(demotion, "demotion zone");

    engine_->loadSceneNow("MenuScene");
    step(30);
    tap(*find("ProfileButton"));
    step(20);
    tap(*find("SettingsButton"));
    GameObject* settings = find("Canvas/SafeArea_/Pages/SettingsPanel/Panel");
    ASSERT_TRUE(settings && settings->activeInHierarchy());
    const Color cardColor = settings->findChild("Plate")->getComponent<Image>()->color;
    for (const char* name : {"SpecialEffects", "Vibration"}) {
        GameObject& toggle = *settings->findChild(name);
        for (bool on : {true, false}) {
            if (toggle.getComponent<Toggle>()->isOn() != on) tap(toggle);
            ASSERT_EQ(toggle.getComponent<Toggle>()->isOn(), on) << name;
            const std::string what = std::string(name) + (on ? " on" : " off");
            GameObject* words = toggle.findChild(on ? "OnText" : "OffText");
            EXPECT_FALSE(toggle.findChild(on ? "OffText" : "OnText")->activeInHierarchy()) << what;
            expectReadable(words, what);
            expectFitsAndClear(words, toggle.findChild("Knob"), what);
            // The track itself, against the card: an "off" once sank into the dark panel.
            const Color track = on ? toggle.findChild("Checkmark")->getComponent<Image>()->color
                                   : toggle.getComponent<Image>()->color;
            EXPECT_GE(contrast(track, cardColor), 3.0f) << what << " track";
        }
    }
    // The volume bars' empty part shows where the bar ends: a see-through track, as it looks
    // laid over the card.
    for (const char* name : {"MusicSlider", "SoundSlider"}) {
        GameObject* bar = settings->findChild(name);
        ASSERT_NE(bar, nullptr) << name;
        const Color t = bar->findChild("Background")->getComponent<Image>()->color;
        const Color seen{t.r * t.a + cardColor.r * (1 - t.a), t.g * t.a + cardColor.g * (1 - t.a),
                         t.b * t.a + cardColor.b * (1 - t.a), 1};
        EXPECT_GE(contrast(seen, cardColor), 3.0f) << name << " track";
    }

    engine_->loadSceneNow("MenuScene");
    step(30);
    PlayerPrefs::SetInt("ITEM_Shirt_1_CARDS", 1);  // rare
    PlayerPrefs::SetInt("ITEM_Shirt_2_CARDS", 30); // a level's cards, not the coins
    PlayerPrefs::SetInt("ITEM_Shirt_3_CARDS", 3);  // the bar's fill under the count
    tap(*find("ItemsTab"));
    const std::string page = "Canvas/SafeArea_/Pages/AllItemsPanel/";
    tap(*find(page + "AllItems/Items/SHIRTS"));
    step(30);
    GameObject* grid = find(page + "ItemsPanel");
    ASSERT_TRUE(grid && grid->activeInHierarchy());
    std::set<int> rarities;
    for (auto& cardObj : grid->findChild("Items/Viewport/Content")->children()) {
        if (!cardObj->activeInHierarchy()) continue;
        const Item* item = cardObj->getComponent<ItemUI>()->item();
        if (!item) continue;
        // The count over the bar: its track, its fill, or its full mark.
        if (GameObject* cards = cardObj->findChild("Progress/CardsText");
            cards->activeInHierarchy())
            expectReadable(cards, item->id() + " cards");
        if (!rarities.insert(int(item->rarity())).second) continue;
        expectReadable(cardObj->findChild("Title"), item->id() + " name");
    }
    EXPECT_EQ(rarities.size(), 3u) << "a shirt of every rarity";
    for (int k : {0, 1, 2}) {
        tap(*grid->findChild("Items/Viewport/Content/Card" + std::to_string(k)));
        GameObject* button = grid->findChild("Details/LevelUpButton");
        for (const char* words : {"TitleText", "DescText", "Price/PriceText"})
            if (GameObject* label = button->findChild(words); label->activeInHierarchy())
                expectReadable(label, "shirt " + std::to_string(k) + " " + words);
    }

    // The balls' prices out of the player's reach (the white on orange of the others is the look
    // of every orange button).
    engine_->loadSceneNow("MenuScene");
    data().UserData.Cash = 300;
    data().SaveUserData();
    step(30);
    ASSERT_TRUE(
        press(find("Canvas/SafeArea_/Pages/MainMenuPanel/MenuCohort/ChangeBallPanel/GuiBall")));
    step(2);
    int dear = 0;
    for (int id = 0; id < 11; ++id) {
        GameObject* price = find("Canvas/SafeArea_/BallsPanel/Scroll View/Viewport/Content/Ball" +
                                 std::to_string(id) + "/Plate/Price/Text");
        if (!price || !price->activeInHierarchy() || BallCollection::canAfford(id)) continue;
        ++dear;
        expectReadable(price, "ball " + std::to_string(id) + " price");
    }
    EXPECT_GT(dear, 0);
}

// Every card of the ball collection, in each of its states, and the purchase dialog of the
// dearest ball: the words stay on one line, within their frames and clear of their icons.
TEST_F(ScreenLayout, BallCollectionTextsFitAndClearTheirIcons) {
    data().UserData.Cash = 2000000000; // the widest balance
    data().SaveUserData();
    ItemsController::addCards(*ItemsController::items().find("Ball_4"), 1); // owned, not chosen
    ASSERT_TRUE(press(find("Canvas/SafeArea_/Pages/MainMenuPanel/MenuCohort/ChangeBallPanel/GuiBall")));
    step(2);
    const std::string page = "Canvas/SafeArea_/BallsPanel/";
    expectFitsAndClear(find(page + "Header/TotalCash/CashText"), find(page + "Header/TotalCash/Icon"),
                       "the coins");
    const IconCase cases[] = {{"Price/Text", "Price/Icon"},
                              {"OpenForAd/Text", "OpenForAd/VideoIcon"},
                              {"Selected/Text", "Selected/Icon"},
                              {"Owned/Text", "Image"},
                              {"Title", "Image"},
                              {"LeagueText", "Title"},
                              {"Progress", "OpenForAd"}};
    int checked = 0;
    for (int id = 0; id < 11; ++id)
        for (const IconCase& c : cases) {
            const std::string card = page + "Scroll View/Viewport/Content/Ball" + std::to_string(id) + "/Plate/";
            GameObject* label = find(card + c.text);
            ASSERT_NE(label, nullptr) << card << c.text;
            if (!label->activeInHierarchy()) continue;
            expectFitsAndClear(label, find(card + c.icon), "ball " + std::to_string(id) + " " + c.text);
            ++checked;
        }
    EXPECT_EQ(checked, 11 * 3 + 2); // title, league and one action each; the two video balls' progress
    ASSERT_TRUE(press(find(page + "Scroll View/Viewport/Content/Ball10")));
    step(20);
    const std::string dialog = page + "DialogsBG/BuyDialog/";
    ASSERT_TRUE(find(dialog)->activeInHierarchy());
    expectFitsAndClear(find(dialog + "BuyButton/Text"), find(dialog + "BuyButton/CoinIcon"),
                       "the price to pay");
    expectFitsAndClear(find(dialog + "ItemTitle"), find(dialog + "ItemImage"), "the ball's name");
}

// The chest slots in every state and the information view of the chest with the most to say:
// each label on one line inside its frame and clear of its icon or neighbour, and the slots'
// row clear of the game modes above it and of the bottom bar below.
TEST_F(ScreenLayout, ChestSlotAndChestInformationTextsFitAndClearTheirNeighbours) {
    PlayerPrefs::SetInt("TutorialChestOpened", 4);
    data().UserData.Coins = 2000000000;
    data().UserData.gifts = {{4, 12, 3}, {4, 12, 1}, {3, 12, 1}, {0, 1, 0}};
    data().SaveUserData();
    ASSERT_TRUE(ChestSlots::startUnlock(1));
    const std::string main = "Canvas/SafeArea_/Pages/MainMenuPanel/MenuCohort/";
    GameObject* row = find(main + "ChestSlots");
    ASSERT_NE(row, nullptr);
    row->getComponent<ChestSlotsView>()->refresh();
    step(1);
    const IconCase slotCases[] = {{"Plate/League", "Plate/Title"},
                                  {"Plate/Price/PriceText", "Plate/Price/GemIcon"},
                                  {"Plate/Start/StartText", "Plate/Lock"},
                                  {"Plate/Timer/TimerText", "Plate/Title"}};
    int checked = 0;
    for (int slot = 0; slot < 3; ++slot)
        for (const IconCase& c : slotCases) {
            const std::string base = main + "ChestSlots/Slot" + std::to_string(slot) + "/";
            GameObject* label = find(base + c.text);
            ASSERT_NE(label, nullptr) << base << c.text;
            if (!label->activeInHierarchy()) continue;
            expectFitsAndClear(label, find(base + c.icon), "slot " + std::to_string(slot) + " " + c.text);
            ++checked;
        }
    EXPECT_EQ(checked, 1 + 3 + 3); // a ready, an unlocking and a locked closed chest
    for (const char* above : {"LeaderBoardButton", "PracticeButton"})
        EXPECT_FALSE(rectOf(*find(main + above)).overlaps(rectOf(*row))) << above;
    EXPECT_FALSE(rectOf(*find("Canvas/SafeArea_/BottomPanel")).overlaps(rectOf(*row)));

    const std::string card = "Canvas/SafeArea_/Dialogs/ChestInfo/Card/";
    for (int slot : {1, 2}) { // the unlocking king bag, then the elite bag waiting its turn
        ASSERT_TRUE(press(find(main + "ChestSlots/Slot" + std::to_string(slot))));
        step(1);
        ASSERT_TRUE(find(card)->activeInHierarchy());
        const IconCase infoCases[] = {{"Title", "Close"},
                                      {"TimeCaption", "Timer"},
                                      {"Timer/TimerText", "Picture"},
                                      {"OpenNow/PriceText", "OpenNow/GemIcon"},
                                      {"OpenNow/Caption", "OpenNow/GemIcon"},
                                      {"SpeedUp/Free", "SpeedUp/VideoIcon"},
                                      {"SpeedUp/Caption", "SpeedUp/VideoIcon"},
                                      {"Note", "OpenNow"}};
        for (const IconCase& c : infoCases)
            if (GameObject* label = find(card + c.text); label && label->activeInHierarchy())
                expectFitsAndClear(label, find(card + c.icon), std::string("info ") + c.text);
        for (const char* oddsRow : {"Cards", "CommonCards", "RareCards", "EpicCards", "Coins", "Gems"}) {
            const std::string r = card + "Odds/" + oddsRow + "/";
            expectFitsAndClear(find(r + "Label"), find(r + "Amount"), std::string(oddsRow) + " label");
            expectFitsAndClear(find(r + "Amount"), find(r + "Chance"), std::string(oddsRow) + " amount");
        }
        ASSERT_TRUE(press(find(card + "Close")));
        step(1);
    }
}

} // namespace
} // namespace swish::test

namespace swish::test {
namespace {

// The chest opening with the widest words it can get: a seven-figure coin reward, the longest
// item names, a summary row full of them.
TEST_F(ScreenLayout, ChestOpeningLabelsStayOnOneLineAndClearOfTheirNeighbours) {
    provideChestOpening();
    PlayerPrefs::SetInt("ITEM_Sneakers_0_CARDS", 1999);
    ChestOpening opening;
    opening.source = "slot";
    opening.giftRarity = 7; // the longest chest title
    opening.rewards = {{"Coins", 1234567}, {"Sneakers_0", 9999}, {"Hat_11", 88}, {"Shorts_14", 7},
                       {"Gems", 12345}};
    PlayerPrefs::SetString(chest_keys::kOpening, toJson(opening));
    relaunch();
    const std::string dialog = std::string(chest_opening::dialogPath) + "/";
    GameObject* tapButton = find(dialog + chest_opening::tapButton);
    ASSERT_NE(tapButton, nullptr);
    auto* chestDialog = find(chest_opening::dialogPath)->getComponent<ChestOpeningDialog>();
    runSeconds(ChestOpeningDialog::kChestSeconds + ChestOpeningDialog::kFlipSeconds + 0.1);
    const std::string face = dialog + "Card/Face/OnFrame/";
    for (int card = 0; card < 5; ++card) {
        const std::string what = "chest card " + std::to_string(card);
        expectFitsAndClear(find(face + "Amount"), find(face + "Icon"), what + " amount");
        expectFitsAndClear(find(dialog + chest_opening::itemName), find(dialog + "Card"), what + " name");
        expectFitsAndClear(find(dialog + chest_opening::title), find(dialog + chest_opening::itemName),
                           what + " chest title");
        if (find(dialog + "Progress")->activeInHierarchy())
            expectFitsAndClear(find(dialog + "Progress/Level"), find(dialog + "Progress/CardsText"),
                               what + " level");
        chestDialog->tap(); // the turn's end
        if (card < 4) chestDialog->tap();
    }
    chestDialog->tap();
    if (chestDialog->phase() == ChestOpeningDialog::Phase::BonusOffer) chestDialog->declineBonus();
    ASSERT_EQ(chestDialog->phase(), ChestOpeningDialog::Phase::Summary);
    GameObject* rewards = find(dialog + "Summary/Rewards");
    ASSERT_EQ(rewards->childCount(), 5u);
    for (std::size_t i = 0; i < rewards->childCount(); ++i) {
        GameObject& tile = *rewards->child(i);
        const std::string what = "summary tile " + std::to_string(i);
        expectFitsAndClear(tile.findChild("OnFrame/Amount"), tile.findChild("OnFrame/Icon"), what + " amount");
        if (i + 1 < rewards->childCount() && (i + 1) % 4 != 0)
            expectFitsAndClear(tile.findChild("Name"), rewards->child(i + 1)->findChild("Name"), what + " name");
    }
}

// The free and goal chests stand beside the game modes' buttons: clear of them, their longest
// words on one line inside their pills, and a tap on a ready one opens it.
TEST_F(ScreenLayout, TheStandingChestsFitBesideTheModeButtonsAndOpenWhenTapped) {
    int openingsShown = 0;
    menuLinks().showChestOpening.provide([&] { ++openingsShown; });
    const std::string chests = "Canvas/SafeArea_/Pages/MainMenuPanel/MenuCohort/StandingChests/";
    for (const char* name : {"FreeGift", "GoalGift"}) {
        SCOPED_TRACE(name);
        GameObject* view = find(chests + name);
        ASSERT_TRUE(view && view->activeInHierarchy());
        for (const char* button :
             {"CareerButton", "OneToOneButton", "PracticeButton", "LeaderBoardButton"})
            EXPECT_FALSE(rectOf(*view).overlaps(rectOf(*find(button)))) << button;
        // Nor do they reach down into the chest slots' row.
        for (int slot = 0; slot < 4; ++slot) {
            GameObject* s = find("Canvas/SafeArea_/Pages/MainMenuPanel/MenuCohort/ChestSlots/Slot" +
                                 std::to_string(slot));
            ASSERT_TRUE(s) << slot;
            EXPECT_FALSE(rectOf(*view).overlaps(rectOf(*s))) << "slot " << slot;
        }
        GameObject* label = view->findChild("Timer/TimerText");
        ASSERT_TRUE(label);
        // The longest countdowns and counts the pill shows.
        for (const char* words : {"3h 59m", "59m 59s", "100/100", "88/100"}) {
            label->getComponent<Text>()->text = words;
            expectFitsAndClear(label, view->findChild("Title"), std::string(name) + " " + words);
        }
        expectFitsAndClear(view->findChild("Title"), view->findChild("Timer"),
                           std::string(name) + " title");
        expectFitsAndClear(view->findChild("OpenRibbon/OpenText"), view->findChild("Title"),
                           std::string(name) + " OPEN");
    }

    data().UserData.freeGiftTimeStart = "01/01/2020 00:00:00";
    step(1);
    tap(*find(chests + "FreeGift"));
    EXPECT_EQ(countEvent("FreeChestOpen"), 1);
    EXPECT_EQ(openingsShown, 1);
    EXPECT_EQ(textOf(chests + "FreeGift/Timer/TimerText"), "3h 59m") << "the wait under way";
    EXPECT_EQ(find(chests + "FreeGift/Picture")->getComponent<Image>()->sprite, "Chest_Free_Open");
    tap(*find(chests + "FreeGift"));
    EXPECT_EQ(countEvent("FreeChestOpen"), 1) << "a waiting chest does not open";
}

// The battle-pass page at the top level, every reward's name or amount on one line inside its
// plate and clear of its picture, the locks' label clear of the lock, and the menu's gauge.
TEST_F(ScreenLayout, BattlePassTextsFitAndClearTheirNeighbours) {
    PlayerPrefs::SetInt("BATTLEPASS_LEVEL", 20);
    tap(*find("BattlePassTab"));
    const std::string page = "Canvas/SafeArea_/Pages/BattlePassPanel/";
    ASSERT_TRUE(find(page + "Header") && find(page + "Header")->activeInHierarchy());
    EXPECT_EQ(find(page + "Header/LevelBadge/LevelText")->getComponent<Text>()->text, "MAX");
    expectFitsAndClear(find(page + "Header/SeasonText"), find(page + "Header/TimerText"), "season");
    expectFitsAndClear(find(page + "Header/TimerText"), find(page + "Header/ActivateButton"),
                       "countdown");
    expectFitsAndClear(find(page + "Header/ActivateButton/Text"), find(page + "Header/Slider"),
                       "pro button");
    expectFitsAndClear(find(page + "Header/LevelBadge/LevelText"), find(page + "Header/Slider"),
                       "level");
    const std::string rows = page + "Track/Viewport/Content/";
    for (int level = 0; level <= 20; ++level)
        for (const char* track : {"Free", "Paid"}) {
            const std::string item = rows + "Level" + std::to_string(level) + "/" + track + "/";
            const std::string what = std::string(track) + " " + std::to_string(level);
            expectFitsAndClear(find(item + "Count"), find(item + "Icon"), what);
            EXPECT_TRUE(rectOf(*find(item.substr(0, item.size() - 1)))
                            .contains(rectOf(*find(item + "Count")).center()))
                << what;
            expectFitsAndClear(find(item + "Claim/Label"), find(item + "Count"), what + " claim");
            expectFitsAndClear(find(item + "Lock/Label"), find(item + "Lock/LockIcon"),
                               what + " lock");
        }
    tap(*find("MainTab"));
    // The gauge's longest texts: the last level's points.
    PlayerPrefs::SetInt("BATTLEPASS_LEVEL", 19);
    PlayerPrefs::SetInt("BATTLEPASS_MAX_VALUE", 2000);
    PlayerPrefs::SetInt("MISSION_0_COUNT", 1999);
    ASSERT_TRUE(BattlePassController::instance());
    BattlePassController::instance()->updateViewSlider();
    const std::string cohort = "Canvas/SafeArea_/Pages/MainMenuPanel/MenuCohort/";
    expectFitsAndClear(find(cohort + "PassSeasonText"), find(cohort + "PassKillsText"), "gauge");
    expectFitsAndClear(find(cohort + "PassKillsText"), find(cohort + "PassLevelBadge"), "gauge");
    expectFitsAndClear(find(cohort + "PassLevelBadge/PassLevelText"), find(cohort + "Slider"),
                       "gauge level");
    // The gauge has its own band between PROFILE and the ball picker.
    for (const char* part : {"PassSeasonText", "PassKillsText", "PassLevelBadge", "Slider"})
        for (const char* other : {"ChangeBallPanel/GuiBall", "ChangeBallPanel/Previous",
                                  "ChangeBallPanel/Next", "ProfileButton", "FBConnect"})
            EXPECT_FALSE(rectOf(*find(cohort + part)).overlaps(rectOf(*find(cohort + other))))
                << part << " over " << other;
}

} // namespace
} // namespace swish::test
