/*
 * Holds the one MatchLinks object, built on first use.
 */
#include "match/match_links.hpp"

namespace swish {

MatchLinks& matchLinks() {
    static MatchLinks links;
    return links;
}

} // namespace swish
