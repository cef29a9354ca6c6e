#pragma once

namespace swish {

class GameData;

// Whether the player may start room `sceneId`: enough trophies, or the membership that opens
// every room.
bool roomIsOpen(const GameData& data, int sceneId);

// Starts a career match in room `sceneId` as its card's start button does: the entry fee is
// paid (and saved) and the opponent search loads at the end of the frame. A room that is not
// open goes to the menu; a fee the player cannot pay charges nothing and goes to the menu,
// which then offers what is missing. Returns whether the search was started.
bool payFeeAndSearch(GameData& data, int sceneId);

} // namespace swish
