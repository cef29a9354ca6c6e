/*
 * Keeps one set of links, built at the first call.
 */
#include "profile/profile_links.hpp"

namespace swish {

ProfileLinks& profileLinks() {
    static ProfileLinks links;
    return links;
}

} // namespace swish
