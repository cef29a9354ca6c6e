#pragma once
// The profile declares what it needs of the inventory; the inventory implements it.
#include <string>

namespace swish {

// What the profile's legacy migration needs from the inventory.
class BallItemLookup {
public:
    virtual ~BallItemLookup() = default;
    // False while the ball items are not known (content missing): the migration then waits.
    virtual bool available() const = 0;
    // Gives the ball item `itemId` one more card; false (and nothing changes) when there is no
    // ball item of that id.
    virtual bool addCardToBall(const std::string& itemId) = 0;
};

} // namespace swish
