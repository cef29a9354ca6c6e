#pragma once

namespace swish {
class Engine;
// Registers every scene of the game with its build index.
void registerGameScenes(Engine& engine);
} // namespace swish
