#pragma once
#include <string>

namespace swish {

// A made-up opponent: the shown name and the avatar sprite. The name is the sprite's name.
struct FakePlayer {
    std::string namePlayer;
    std::string avatarPlayer; // sprite name

    FakePlayer() = default;
    FakePlayer(std::string name, std::string avatar)
        : namePlayer(std::move(name)), avatarPlayer(std::move(avatar)) {}
    bool operator==(const FakePlayer&) const = default;
};

} // namespace swish
