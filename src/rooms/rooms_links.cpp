/*
 * Holds the one RoomsLinks instance, built on the first call.
 */
#include "rooms/rooms_links.hpp"

namespace swish {

RoomsLinks& roomsLinks() {
    static RoomsLinks links;
    return links;
}

} // namespace swish
