#pragma once
#include <string>

namespace swish {

// Reserved currency names; only Gem is used by game logic (the piggy-bank gauge).
enum class CurrencyType { Gem = 0, Coins = 1, Exp = 2, CoinsLevel = 3, Token = 4 };

// The two spendable balances of the profile. Their record fields cross over: `Cash` holds the
// soft coins and `Coins` holds the gems.
enum class Balance { Cash, Gems };

// What a balance is called in the profile, on the top bar and in analytics.
struct BalanceNames {
    const char* field;      // "Cash" / "Coins"
    const char* textName;   // top-bar text: "CashText" / "CoinsText"
    const char* iconName;   // top-bar icon: "CashIcon" / "CoinsIcon"
    const char* addEvent;   // "DollarsAdd" / "CoinsAdd"
    const char* spendEvent; // "DollarsSpend" / "CoinsSpend"
};
const BalanceNames& balanceNames(Balance balance);

// The balance that a chest or shop item id credits: "Gems" -> Gems, "Coins" -> Cash.
// False for any other id.
bool balanceOfItemId(const std::string& itemId, Balance& out);

// Every change of a balance goes through here: it changes the profile, saves it, sets
// GameData.UpdateGui and reports the add/spend event with "All" = the balance after the change,
// "Add"/"Spend" = the amount and "From" = `from`. Without a loaded profile nothing happens.
class Currencies {
public:
    // Adds a positive amount (capped at the largest balance a 32-bit field holds); false when
    // nothing was added (no profile, amount not positive).
    static bool add(Balance balance, int amount, const std::string& from);
    // Takes a positive amount if the balance covers it; false (and nothing changes) otherwise.
    static bool spend(Balance balance, int amount, const std::string& from);
    static bool canSpend(Balance balance, int amount);
    // The balance now; 0 without a profile.
    static int amount(Balance balance);

    static bool addCash(int amount, const std::string& from) {
        return add(Balance::Cash, amount, from);
    }
    static bool spendCash(int amount, const std::string& from) {
        return spend(Balance::Cash, amount, from);
    }
    static bool addGems(int amount, const std::string& from) {
        return add(Balance::Gems, amount, from);
    }
    static bool spendGems(int amount, const std::string& from) {
        return spend(Balance::Gems, amount, from);
    }
};

} // namespace swish
