#include "rooms/career_links.hpp"

namespace swish {

CareerLinks& careerLinks() {
    static CareerLinks links;
    return links;
}

} // namespace swish
