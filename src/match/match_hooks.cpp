/*
 * Holds the one MatchHooks object, built with its links unattached on first use.
 */
#include "match/match_hooks.hpp"

namespace swish {

MatchHooks& matchHooks() {
    static MatchHooks hooks;
    return hooks;
}

} // namespace swish
