#include "scenes/scene_table.hpp"

#include "platform/core/engine.hpp"

namespace swish {
void registerGameScenes(Engine&) {}
} // namespace swish
