#pragma once
// Keeps the season going while the menu is up, whatever page is shown: the table and the season
// are made or read back when the menu starts, the "Division" timer ends the season, and a result
// left pending (the season ended while the game was closed) opens the divisions page.
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/scene_instance.hpp"
#include "records/fake_player.hpp"

#include <functional>
#include <vector>

namespace swish {

class GameObject;

class DivisionsHost : public Component, public SceneInstance<DivisionsHost> {
public:
    Ref<GameObject> page; // the divisions page
    Ref<GameObject> tab;  // the bottom bar's tab of that page
    // The made-up players the rivals are named after (given by the builder, which can reach the
    // opponent search's list).
    std::function<std::vector<FakePlayer>()> fakePlayers;

    void awake() override;
    void start() override;

    static std::vector<FakePlayer> players();
    // The "Division" timer, from the stored season start; stopped while a result is pending.
    static void registerTimer();
    // The timer's end action: the result is recorded once and the page, when shown, turns to it.
    static void seasonEnded();
};

} // namespace swish
