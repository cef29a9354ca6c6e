#include "economy/currency.hpp"

#include "economy/currency_flight.hpp"
#include "profile/game_data.hpp"
#include "services/fb_manager.hpp"

namespace swish {

namespace {

const BalanceNames kCashNames{"Cash", "CashText", "CashIcon", "DollarsAdd", "DollarsSpend"};
// Gems go under the word Coins here, matching balanceField, which keeps them in UserData.Coins.
const BalanceNames kGemsNames{"Coins", "CoinsText", "CoinsIcon", "CoinsAdd", "CoinsSpend"};

int* balanceField(Balance balance) {
    GameData* data = GameData::instance();
    if (!data) return nullptr;
    return balance == Balance::Cash ? &data->UserData.Cash : &data->UserData.Coins;
}

// Call only after balanceField gave a non-null pointer, since the instance is used unchecked. The
// balance must already be changed, because "All" reports its current value.
void commit(Balance balance, const char* eventName, const char* amountKey, int amount,
            const std::string& from) {
    GameData& data = *GameData::instance();
    data.UpdateGui = true;
    data.SaveUserData();
    FBManager::SendEvent(eventName, {{"All", *balanceField(balance)},
                                     {amountKey, amount},
                                     {"From", from}});
}

} // namespace

const BalanceNames& balanceNames(Balance balance) {
    return balance == Balance::Cash ? kCashNames : kGemsNames;
}

// The item id "Coins" means the cash balance, not the UserData.Coins field. For an unknown id
// `out` stays untouched.
bool balanceOfItemId(const std::string& itemId, Balance& out) {
    if (itemId == "Gems") out = Balance::Gems;
    else if (itemId == "Coins") out = Balance::Cash;
    else return false;
    return true;
}

bool Currencies::add(Balance balance, int amount, const std::string& from) {
    int* field = balanceField(balance);
    if (!field || amount <= 0) return false;
    GameData::UserDataModel::changeCount(*field, amount);
    commit(balance, balanceNames(balance).addEvent, "Add", amount, from);
    CurrencyFlight::fly(balance, amount); // into the chip on screen, if there is one
    return true;
}

// With a balance of 50, spending 50 is allowed and 51 is not; zero and negative amounts are
// refused.
bool Currencies::canSpend(Balance balance, int amount) {
    const int* field = balanceField(balance);
    return field && amount > 0 && *field >= amount;
}

bool Currencies::spend(Balance balance, int amount, const std::string& from) {
    if (!canSpend(balance, amount)) return false;
    // canSpend has ruled out a null field. Only the change is negated; the event carries the
    // positive amount.
    GameData::UserDataModel::changeCount(*balanceField(balance), -(long long)amount);
    commit(balance, balanceNames(balance).spendEvent, "Spend", amount, from);
    return true;
}

int Currencies::amount(Balance balance) {
    const int* field = balanceField(balance);
    return field ? *field : 0;
}

} // namespace swish
