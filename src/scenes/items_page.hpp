#pragma once

namespace swish {

class GameObject;

// The menu's items page: the all-items screen, the items screen of one type and its level-up
// dialog, built under the page (see menu/item_screen_names.hpp for the tree).
void makeItemScreens(GameObject& page);

} // namespace swish
