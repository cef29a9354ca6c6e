#pragma once

namespace swish {
class GameObject;

// The consent dialog of a new player under `canvas`: a text on what the game collects, the
// tracking switch and OK, run by a PrivacyController (shown only while consent is not recorded).
void buildPrivacyDialog(GameObject& canvas);
} // namespace swish
