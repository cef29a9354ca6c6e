#pragma once

namespace swish {

class GameObject;

// The four chest slots in a row on the menu's main page (under `cohort`, so they go with the
// game modes when the room selector comes up) and the chest's information view over everything
// (under `dialogs`); names in menu/chest_slot_names.hpp.
void makeChestSlots(GameObject& cohort, GameObject& dialogs);

} // namespace swish
