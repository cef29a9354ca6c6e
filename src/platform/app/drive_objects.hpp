#pragma once
#include <nlohmann/json.hpp>

#include <string>

namespace swish {

// Object queries of the drive protocol, by "A/B/C" path from a root object.
nlohmann::json describeObject(const std::string& path);
nlohmann::json objectTree(const std::string& path, int depth);
void clickObject(const std::string& path); // throws DriveError

} // namespace swish
