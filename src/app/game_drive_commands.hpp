#pragma once
#include <filesystem>

namespace swish {

class DriveProtocol;
class Engine;
struct AppOptions;

// The drive commands that read game state ("profile", "events", ...).
void registerGameDriveCommands(DriveProtocol& drive);
// Installs the platform services and the hooks through which subsystems reach each other.
void installGameServices(Engine& engine, const AppOptions& options,
                         const std::filesystem::path& dataDir);

} // namespace swish
