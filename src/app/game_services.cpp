#include "app/game_drive_commands.hpp"

#include "platform/app/options.hpp"
#include "platform/core/engine.hpp"

namespace swish {

void installGameServices(Engine&, const AppOptions&) {}

} // namespace swish
