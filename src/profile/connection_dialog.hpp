#pragma once
#include <functional>
#include <string>

namespace swish {

class GameObject;

// The connection dialog template: a full-screen shade with the child "InternetDialog" holding a
// message and the buttons "OfflineButton" and "ConnectAgain". Made under `parent` (the scene's
// "Canvas"), or at the root when there is none.
GameObject& makeConnectionDialog(GameObject* parent);

// Points the button `name` under `body` at `action` (replacing what it did before); warns when
// there is no such button.
void wireConnectionButton(GameObject& body, const std::string& name, std::function<void()> action);

} // namespace swish
