// The chest rolls against their computed odds: per chest kind, the joint outcome (an extra rare
// card, an extra epic card, gems) counted over a million rolls and compared by a chi-square
// test; the coins and gems amounts against their ranges and means.
#include "chests_mode.hpp"

#include "plot.hpp"

#include "chests/lootbox_odds.hpp"
#include "chests/lootboxes.hpp"
#include "chests/reward_roll.hpp"
#include "items/item_list.hpp"
#include "platform/core/random.hpp"

#include <array>
#include <cmath>
#include <cstdio>
#include <limits>

namespace swish::sim {
namespace {

constexpr int kChests = 1'000'000;
constexpr int kCells = 8; // extra rare x extra epic x gems
constexpr double kFailBelow = 0.001;

// The regularised upper incomplete gamma Q(a, x): the chi-square survival at 2x with 2a degrees.
double upperGamma(double a, double x) {
    if (x <= 0) return 1;
    const double lnFront = -x + a * std::log(x) - std::lgamma(a);
    if (x < a + 1) {
        double term = 1 / a, sum = term;
        for (int n = 1; n < 500; ++n) {
            term *= x / (a + n);
            sum += term;
            if (term < sum * 1e-15) break;
        }
        return 1 - sum * std::exp(lnFront);
    }
    double b = x + 1 - a, c = 1 / std::numeric_limits<double>::min(), d = 1 / b, h = d;
    for (int i = 1; i < 500; ++i) {
        const double an = -i * (i - a);
        b += 2;
        d = an * d + b;
        if (std::abs(d) < 1e-300) d = 1e-300;
        c = b + an / c;
        if (std::abs(c) < 1e-300) c = 1e-300;
        d = 1 / d;
        const double del = d * c;
        h *= del;
        if (std::abs(del - 1) < 1e-15) break;
    }
    return std::exp(lnFront) * h;
}

struct KindResult {
    std::string name;
    std::array<double, kCells> expected{};
    std::array<long long, kCells> observed{};
    double chi2 = 0, p = 1;
    int df = 0;
    bool impossibleSeen = false;
    double coinsMean = 0, gemsMean = 0;
    int coinsLow = std::numeric_limits<int>::max(), coinsHigh = 0, gemsLow = 0, gemsHigh = 0;
    LootboxOdds odds;
};

// A cell's outcome in words, as the plot's axis shows it.
std::string outcomeName(int cell) {
    std::string name;
    for (auto [bit, word] : {std::pair{1, "rare"}, std::pair{2, "epic"}, std::pair{4, "gems"}})
        if (cell & bit) name += (name.empty() ? "" : "+") + std::string(word);
    return name.empty() ? "none" : name;
}

int cellOf(bool rare, bool epic, bool gems) {
    return (rare ? 1 : 0) | (epic ? 2 : 0) | (gems ? 4 : 0);
}

KindResult rollKind(const LootboxRecord& row, const RewardRoller& roller, int cap) {
    KindResult r;
    r.name = std::string(kLootboxTypeNames[std::size_t(row.Type)]) + " " +
             kLootboxRarityNames[std::size_t(row.Rarity)];
    r.odds = lootboxOdds(row, roller.pools(), cap);
    const double pr = r.odds.cards[1].candidates > 0 ? r.odds.cards[1].extraCardChance : 0;
    const double pe = r.odds.cards[2].candidates > 0 ? r.odds.cards[2].extraCardChance : 0;
    const double pg = r.odds.gemsChance;
    for (int c = 0; c < kCells; ++c)
        r.expected[std::size_t(c)] =
            ((c & 1) ? pr : 1 - pr) * ((c & 2) ? pe : 1 - pe) * ((c & 4) ? pg : 1 - pg);
    SharedRandom random;
    long long coins = 0, gems = 0;
    for (int i = 0; i < kChests; ++i) {
        int rare = 0, epic = 0, gem = 0, coin = 0;
        for (const Reward& w : roller.roll(row, cap, random)) {
            if (w.item->id() == "Coins")
                coin = w.amount;
            else if (w.item->id() == "Gems")
                gem = w.amount;
            else if (w.item->rarity() == ItemRarity::Rare)
                rare += w.amount;
            else if (w.item->rarity() == ItemRarity::Epic)
                epic += w.amount;
        }
        ++r.observed[std::size_t(cellOf(rare > r.odds.cards[1].guaranteedCards,
                                        epic > r.odds.cards[2].guaranteedCards, gem > 0))];
        coins += coin;
        gems += gem;
        r.coinsLow = std::min(r.coinsLow, coin);
        r.coinsHigh = std::max(r.coinsHigh, coin);
        if (gem > 0) {
            r.gemsLow = r.gemsLow == 0 ? gem : std::min(r.gemsLow, gem);
            r.gemsHigh = std::max(r.gemsHigh, gem);
        }
    }
    r.coinsMean = double(coins) / kChests;
    r.gemsMean = double(gems) / kChests;
    for (int c = 0; c < kCells; ++c) {
        const double e = r.expected[std::size_t(c)] * kChests;
        const double o = double(r.observed[std::size_t(c)]);
        if (e <= 0) {
            r.impossibleSeen = r.impossibleSeen || o > 0;
            continue;
        }
        r.chi2 += (o - e) * (o - e) / e;
        ++r.df;
    }
    r.df -= 1;
    r.p = r.df > 0 ? upperGamma(r.df / 2.0, r.chi2 / 2.0) : 1.0;
    return r;
}

bool passes(const KindResult& r) {
    const bool coinsInRange = r.coinsLow >= r.odds.coinsMin && r.coinsHigh <= r.odds.coinsMax;
    const bool gemsInRange =
        r.gemsHigh == 0 || (r.gemsLow >= r.odds.gemsMin && r.gemsHigh <= r.odds.gemsMax);
    return !r.impossibleSeen && r.p >= kFailBelow && coinsInRange && gemsInRange;
}

Panel panelOf(const KindResult& r) {
    Panel p;
    p.title = r.name + " (p = " + std::to_string(r.p).substr(0, 5) + ")";
    p.xLabel = "extras rolled: a rare card, an epic card, gems";
    p.yLabel = "share of chests";
    p.xMin = -0.5f;
    p.xMax = kCells - 0.5f;
    p.yMin = 0;
    p.yMax = 1;
    p.legendAt = "top right";
    for (int c = 0; c < kCells; ++c)
        p.xTicks.push_back({float(c), outcomeName(c)});
    Series expected{"computed", Series::Style::Dashed, 0xd62728, {}, {}, {}};
    Series observed{"rolled", Series::Style::Points, 0x1f77b4, {}, {}, {}};
    for (int c = 0; c < kCells; ++c) {
        expected.x.push_back(float(c));
        expected.y.push_back(float(r.expected[std::size_t(c)]));
        observed.x.push_back(float(c));
        observed.y.push_back(float(double(r.observed[std::size_t(c)]) / kChests));
    }
    p.series = {expected, observed};
    return p;
}

} // namespace

int runChests(const Options& o) {
    const int league = o.league.value_or(1);
    const LootboxTable& table = lootboxTable();
    std::vector<const LootboxRecord*> rows;
    for (const LootboxRecord& row : table.rows)
        if (row.League == league && row.Type != LootboxType::Tutorial) rows.push_back(&row);
    if (rows.empty()) {
        std::fprintf(stderr, "swish-sim: the chest table has no rows for league %d\n", league);
        return 2;
    }
    Random::seed(o.seed);
    const RewardRoller roller(ItemList::shared(), league);
    const int cap = commonCapOfLeague(league);
    std::printf("chests of league %d, %d of each kind (seed %u): computed odds against the rolls\n",
                league, kChests, o.seed);
    std::printf("%-18s %8s %8s %8s %8s %4s %8s  %-15s %-9s %-15s %-9s %s\n", "chest", "P(+rare)",
                "P(+epic)", "P(gems)", "chi2", "df", "p", "coins range", "mean", "gems range",
                "mean", "");
    Figure fig;
    fig.title = "Chest rolls against their computed odds, league " + std::to_string(league);
    fig.columns = 5;
    fig.width = 2000;
    fig.height = 880;
    int failed = 0;
    for (const LootboxRecord* row : rows) {
        const KindResult r = rollKind(*row, roller, cap);
        const bool ok = passes(r);
        failed += ok ? 0 : 1;
        char coinsRange[32], gemsRange[32];
        std::snprintf(coinsRange, sizeof coinsRange, "%d-%d (%d-%d)", r.coinsLow, r.coinsHigh,
                      r.odds.coinsMin, r.odds.coinsMax);
        std::snprintf(gemsRange, sizeof gemsRange, "%d-%d (%d-%d)", r.gemsLow, r.gemsHigh,
                      r.odds.gemsMin, r.odds.gemsMax);
        std::printf(
            "%-18s %8.4f %8.4f %8.4f %8.2f %4d %8.4f  %-15s %4.0f/%-4.0f %-15s %4.2f/%-4.2f %s\n",
            r.name.c_str(), r.odds.cards[1].extraCardChance, r.odds.cards[2].extraCardChance,
            r.odds.gemsChance, r.chi2, r.df, r.p, coinsRange, r.coinsMean, r.odds.expectedCoins,
            gemsRange, r.gemsMean, r.odds.expectedGems, ok ? "ok" : "FAIL");
        fig.panels.push_back(panelOf(r));
    }
    const auto png =
        std::filesystem::path(o.out) / ("chests_league" + std::to_string(league) + ".png");
    reportFigure(writeFigure(fig, png), png);
    return failed == 0 ? 0 : 1;
}

} // namespace swish::sim
