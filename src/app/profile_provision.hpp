#pragma once
// The profile links that the app provides from the subsystems above the profile (the event
// router, the item catalogue, the divisions, the routing after the logo). The app calls it at
// start-up; test fixtures and harnesses call it too, then replace what they fake.
namespace swish {

void provideProfileLinks();
// The links of the inventory (the equipped gear totals, the leagues' relief); part of the above.
void provideItemLinks();
// The match's goal chest links (its wait, a scored ball); part of the above.
void provideStandingChestLinks();

} // namespace swish
