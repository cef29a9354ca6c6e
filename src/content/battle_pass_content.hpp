#pragma once
#include "content/content_loader.hpp"
#include "records/battle_pass_record.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace swish {

// Levels 0 to 20: one free and one pro reward each.
inline constexpr int kBattlePassLevels = 21;

// battle_pass.json. A broken file gives nullopt and its errors; it never throws.
std::optional<BattlePassTable> parseBattlePass(const std::string& text,
                                               std::vector<ContentError>& errors,
                                               const std::string& file = "battle_pass.json");
std::optional<BattlePassTable> loadBattlePass(const std::filesystem::path& dir,
                                              std::vector<ContentError>& errors);

// The table of the content folder, read on first use (again after a reload); problems are
// logged. Empty when the file is broken: the battle pass then counts points but gives nothing.
const BattlePassTable& battlePassTable();

} // namespace swish
