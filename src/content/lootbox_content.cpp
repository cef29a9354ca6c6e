// lootboxes.json: the chest rows, with the rows every league needs and the items every row can
// give checked against the catalogue.
#include "content/content_loader.hpp"
#include "content/row_reader.hpp"

#include <set>

namespace swish {

namespace {

template <class Enum, std::size_t N>
void readEnumName(RowReader& r, const char* field, Enum& out,
                  const std::array<const char*, N>& names) {
    std::string name;
    r.text(field, name);
    if (!r.fieldOk(field)) return;
    for (std::size_t i = 0; i < N; ++i)
        if (name == names[i]) {
            out = static_cast<Enum>(i);
            return;
        }
    std::string known;
    for (const char* n : names) known += (known.empty() ? "" : ", ") + std::string(n);
    r.fail(field, "unknown name \"" + name + "\" (known: " + known + ")");
}

LootboxRecord readLootbox(RowReader& r) {
    LootboxRecord b;
    r.integer("id", b.id, 0);
    r.integer("League", b.League, 1);
    readEnumName(r, "Rarity", b.Rarity, kLootboxRarityNames);
    readEnumName(r, "Type", b.Type, kLootboxTypeNames);
    r.text("Description", b.Description, Need::Optional);
    r.integer("Time", b.Time, 0);
    r.integer("Gold", b.Gold, 0);
    r.integer("GoldDelta", b.GoldDelta, 0);
    r.integer("Cards", b.Cards, 0);
    r.number("GemsChance", b.GemsChance, 0.0f, 100.0f);
    r.integer("Gems", b.Gems, 0);
    r.integer("GemsDelta", b.GemsDelta, 0);
    r.integer("Rare", b.Rare, 0);
    r.integer("Epic", b.Epic, 0);
    r.number("RareChance", b.RareChance, 0.0f, 100.0f);
    r.number("EpicChance", b.EpicChance, 0.0f, 100.0f);
    r.integer("Price", b.Price, 0);

    if (r.fieldOk("Cards") && r.fieldOk("Rare") && r.fieldOk("Epic") && b.Cards < b.Rare + b.Epic)
        r.fail("Cards", "expected at least Rare + Epic = " + std::to_string(b.Rare + b.Epic) +
                            " (the guaranteed cards are part of the total), found " +
                            std::to_string(b.Cards));
    // A spread wider than its base could roll a negative amount.
    if (r.fieldOk("GoldDelta") && r.fieldOk("Gold") && b.GoldDelta > b.Gold)
        r.fail("GoldDelta", "expected at most Gold " + std::to_string(b.Gold) + ", found " +
                                std::to_string(b.GoldDelta));
    if (r.fieldOk("GemsDelta") && r.fieldOk("Gems") && b.GemsDelta > b.Gems)
        r.fail("GemsDelta", "expected at most Gems " + std::to_string(b.Gems) + ", found " +
                                std::to_string(b.GemsDelta));
    return b;
}

void checkOrderAndTutorialRows(const LootboxTable& t, const std::string& file,
                               std::vector<ContentError>& errors) {
    for (std::size_t i = 1; i < t.rows.size(); ++i)
        if (t.rows[i].id <= t.rows[i - 1].id)
            errors.push_back({file, int(i), "id",
                              "expected ids in rising order, " + std::to_string(t.rows[i].id) +
                                  " follows " + std::to_string(t.rows[i - 1].id)});
    if (t.rows.size() < std::size_t(LootboxTable::kTutorialRows)) {
        errors.push_back({file, -1, "lootboxes",
                          "expected the four tutorial rows first, found " +
                              std::to_string(t.rows.size()) + " rows in all"});
        return;
    }
    // The first won chests are rolled from positions 2 (classic) and 3 (rare).
    const LootboxRarity expected[LootboxTable::kTutorialRows] = {
        LootboxRarity::Common, LootboxRarity::Common, LootboxRarity::Common, LootboxRarity::Rare};
    for (int i = 0; i < LootboxTable::kTutorialRows; ++i) {
        const LootboxRecord& row = t.rows[std::size_t(i)];
        if (row.Type != LootboxType::Tutorial)
            errors.push_back({file, i, "Type", "expected Tutorial: the first four rows are the "
                                               "tutorial's chests"});
        if (i >= 2 && row.Rarity != expected[i])
            errors.push_back({file, i, "Rarity",
                              std::string("expected ") +
                                  kLootboxRarityNames[std::size_t(expected[i])] +
                                  ": the first won chests of a new player are rolled from it"});
    }
    for (std::size_t i = LootboxTable::kTutorialRows; i < t.rows.size(); ++i)
        if (t.rows[i].Type == LootboxType::Tutorial)
            errors.push_back({file, int(i), "Type",
                              "expected Tutorial rows only at the first four positions"});
}

struct RequiredRow {
    LootboxType type;
    LootboxRarity rarity;
};
constexpr RequiredRow kRequiredRows[] = {
    {LootboxType::Leagues, LootboxRarity::Common}, {LootboxType::Leagues, LootboxRarity::Rare},
    {LootboxType::Leagues, LootboxRarity::Epic},   {LootboxType::Leagues, LootboxRarity::Giant},
    {LootboxType::Leagues, LootboxRarity::Legendary}, {LootboxType::Menu, LootboxRarity::Free},
    {LootboxType::Menu, LootboxRarity::Goal},      {LootboxType::Bank, LootboxRarity::Super},
    {LootboxType::Bank, LootboxRarity::Mega},      {LootboxType::Bank, LootboxRarity::AllStars},
};

std::string rowName(LootboxType type, LootboxRarity rarity) {
    return std::string(kLootboxTypeNames[std::size_t(type)]) + " row of rarity " +
           kLootboxRarityNames[std::size_t(rarity)];
}

// The item rarities a row's card slots can ask for, with the field that asks.
struct AskedRarity {
    ItemRarity rarity;
    const char* field;
};
std::vector<AskedRarity> raritiesAskedBy(const LootboxRecord& row) {
    std::vector<AskedRarity> asked;
    if (row.Cards - row.Rare - row.Epic > 0) asked.push_back({ItemRarity::Common, "Cards"});
    if (row.Rare > 0) asked.push_back({ItemRarity::Rare, "Rare"});
    else if (row.RareChance > 0) asked.push_back({ItemRarity::Rare, "RareChance"});
    if (row.Epic > 0) asked.push_back({ItemRarity::Epic, "Epic"});
    else if (row.EpicChance > 0) asked.push_back({ItemRarity::Epic, "EpicChance"});
    return asked;
}

constexpr const char* kItemRarityNames[kItemRarityCount] = {"Common", "Rare", "Epic"};

} // namespace

LootboxTable ContentLoader::parseLootboxes(const std::string& text,
                                           std::vector<ContentError>& errors,
                                           const std::string& file) {
    LootboxTable table;
    const std::size_t before = errors.size();
    table.rows = readTable<LootboxRecord>(text, file, "lootboxes", errors, readLootbox);
    if (errors.size() == before) checkOrderAndTutorialRows(table, file, errors);
    if (errors.size() != before) table.rows.clear();
    return table;
}

void ContentLoader::checkLootboxes(const LootboxTable& table, const ItemCatalogue& catalogue,
                                   int leagueCount, std::vector<ContentError>& errors,
                                   const std::string& file) {
    for (int league = 1; league <= leagueCount; ++league)
        for (const RequiredRow& need : kRequiredRows)
            if (!table.find(league, need.type, need.rarity))
                errors.push_back({file, -1, "lootboxes",
                                  "expected a " + rowName(need.type, need.rarity) +
                                      " for league " + std::to_string(league) + ", found none"});
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        const LootboxRecord& row = table.rows[i];
        if (row.League > leagueCount) {
            errors.push_back({file, int(i), "League",
                              "expected a league of 1 to " + std::to_string(leagueCount) +
                                  " (one per room), found " + std::to_string(row.League)});
            continue;
        }
        for (const AskedRarity& asked : raritiesAskedBy(row)) {
            bool any = false;
            for (const ItemRecord& item : catalogue.items)
                any = any || (item.rarity == int(asked.rarity) &&
                              dropsInLeague(item, catalogue.config, row.League));
            if (!any)
                errors.push_back({file, int(i), asked.field,
                                  std::string("expected a ") +
                                      kItemRarityNames[int(asked.rarity)] +
                                      " item that a chest of league " +
                                      std::to_string(row.League) + " can give, found none"});
        }
    }
}

} // namespace swish
