#pragma once

namespace swish {

class GameObject;

// The divisions page's contents under `page` (the header, the countdown or the way to the
// season's result, the table of 50), the season popup under `dialogs`, and the root object
// "DivisionsController" that keeps the season; `tab` is the page's tab of the bottom bar. See
// menu/divisions_names.hpp for the tree.
void makeDivisionsScreens(GameObject& page, GameObject& dialogs, GameObject& tab);

} // namespace swish
