#pragma once

namespace swish {

class GameObject;

// The main menu's free chest and goal chest, one at each side of the game modes' buttons.
void makeStandingChests(GameObject& menuCohort);

} // namespace swish
