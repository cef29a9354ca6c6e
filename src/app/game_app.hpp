#pragma once
#include <string>
#include <vector>

namespace swish {

// The game binary: parses the options, opens the player's data, loads and checks the content,
// installs the services and scenes, and runs the loop (real time, or driven over stdin).
int runGame(const std::vector<std::string>& args);

} // namespace swish
