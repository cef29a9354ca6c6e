#include "chests/chest_links.hpp"

namespace swish {

ChestLinks& chestLinks() {
    static ChestLinks links;
    return links;
}

} // namespace swish
