#pragma once

namespace swish {

class GameObject;

// The ball collection screen, made last under `parent` so that it covers the menu; while one is
// open, that one. It destroys itself when closed.
GameObject& makeBallsPage(GameObject& parent);
// Opens it under the scene canvas's safe area; null in a scene without a "Canvas".
GameObject* openBallsPage();

} // namespace swish
