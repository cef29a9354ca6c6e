#pragma once

namespace swish {
class GameObject;
// "MenuScene": the menu hub with its pages, the bottom bar, the top bar and the room carousel.
void buildMenuScene();
// One room card for room `sceneId`, appended as a page of the carousel.
GameObject& makeRoomCard(GameObject& carousel, int sceneId);
} // namespace swish
