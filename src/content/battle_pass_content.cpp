#include "content/battle_pass_content.hpp"

#include "content/row_reader.hpp"
#include "platform/core/log.hpp"

namespace swish {
namespace {

// The chest ids the chest dialog opens at once: 11 to 17 (13 and 14 the free and goal rows).
constexpr int kFirstChestId = 11, kLastChestId = 17;

bool knownReward(int id) {
    return (id >= kFirstChestId && id <= kLastChestId) || id == kBattlePassGemsReward ||
           id == kBattlePassCoinsReward;
}

BattlePassReward readReward(RowReader& r) {
    BattlePassReward reward;
    r.integer("rewardId", reward.rewardId);
    r.integer("count", reward.count, 1);
    // A level whose reward gives nothing would take the player's claim for nothing.
    if (r.fieldOk("rewardId") && !knownReward(reward.rewardId))
        r.fail("rewardId", "expected a chest id 11 to 17, 21 (gems) or 22 (coins), found " +
                               std::to_string(reward.rewardId));
    return reward;
}

Mission readMission(RowReader& r) {
    Mission m;
    r.integer("id", m.id, 0);
    r.text("title", m.title, Need::Optional);
    r.text("desc", m.desc, Need::Optional);
    r.text("sprite", m.sprite, Need::Optional);
    r.integer("count", m.count, 0);
    r.integer("rewardCount", m.rewardCount, 0, std::nullopt, Need::Optional);
    int type = static_cast<int>(m.type);
    r.integer("type", type, 0, static_cast<int>(MissionType::ScoreBall));
    m.type = static_cast<MissionType>(type);
    r.text("rewardSprite", m.rewardSprite, Need::Optional);
    return m;
}

std::vector<BattlePassReward> readTrack(const Json& doc, const char* key, const std::string& file,
                                        std::vector<ContentError>& errors, bool& ok) {
    std::vector<BattlePassReward> rewards;
    const Json* table = requireArray(doc, key, file, errors);
    if (!table) {
        ok = false;
        return rewards;
    }
    for (std::size_t i = 0; i < table->size(); ++i) {
        RowReader r((*table)[i], file, static_cast<int>(i), errors);
        rewards.push_back(readReward(r));
        ok = ok && r.ok();
    }
    if (static_cast<int>(rewards.size()) != kBattlePassLevels) {
        errors.push_back({file, -1, key,
                          "expected " + std::to_string(kBattlePassLevels) +
                              " rewards (levels 0 to 20), found " +
                              std::to_string(rewards.size())});
        ok = false;
    }
    return rewards;
}

} // namespace

std::optional<BattlePassTable> parseBattlePass(const std::string& text,
                                               std::vector<ContentError>& errors,
                                               const std::string& file) {
    auto doc = parseJsonDocument(text, file, errors);
    if (!doc) return std::nullopt;
    bool ok = true;
    BattlePassTable table;
    table.rewardsFree = readTrack(*doc, "rewardsFree", file, errors, ok);
    table.rewardsPaid = readTrack(*doc, "rewardsPaid", file, errors, ok);
    if (!doc->contains("mission") || !(*doc)["mission"].is_object()) {
        errors.push_back({file, -1, "mission", "expected the mission record (an object)"});
        ok = false;
    } else {
        RowReader r((*doc)["mission"], file, -1, errors);
        table.mission = readMission(r);
        ok = ok && r.ok();
    }
    if (!ok) return std::nullopt;
    return table;
}

std::optional<BattlePassTable> loadBattlePass(const std::filesystem::path& dir,
                                              std::vector<ContentError>& errors) {
    auto text = readContentFile(dir / "battle_pass.json", errors);
    return text ? parseBattlePass(*text, errors) : std::nullopt;
}

const BattlePassTable& battlePassTable() {
    // Renewed whenever the content is reloaded (tests switch folders).
    static BattlePassTable table;
    static unsigned loadedGeneration = 0;
    static bool loaded = false;
    if (!loaded || loadedGeneration != ContentLoader::generation()) {
        std::vector<ContentError> errors;
        table = loadBattlePass(ContentLoader::contentDir(), errors).value_or(BattlePassTable{});
        for (const auto& e : errors) Log::warn("content: {}", e.toString());
        if (!errors.empty()) Log::warn("content: the battle pass gives no rewards");
        loadedGeneration = ContentLoader::generation();
        loaded = true;
    }
    return table;
}

} // namespace swish
