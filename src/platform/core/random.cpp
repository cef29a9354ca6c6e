/*
 * Draws pseudo-random numbers from one shared four-word state, so a seed and an order of calls
 * together fix the whole sequence. An extra draw anywhere shifts each later result.
 */
#include "platform/core/random.hpp"

namespace swish {
namespace {
// xoshiro256** seeded through splitmix64: small, fast and identical on every platform.
std::uint64_t g_state[4];

std::uint64_t splitmix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

// Its constructor seeds the state during static initialisation, so the generator has a fixed
// sequence even if nothing calls seed.
struct Seeder {
    Seeder() { Random::seed(0x5157'1500ull); }
} g_seeder;
} // namespace

void Random::seed(std::uint64_t seed) {
    for (auto& s : g_state) s = splitmix(seed);
}

std::uint64_t Random::next() {
    const std::uint64_t result = rotl(g_state[1] * 5, 7) * 9;
    const std::uint64_t t = g_state[1] << 17;
    g_state[2] ^= g_state[0];
    g_state[3] ^= g_state[1];
    g_state[1] ^= g_state[2];
    g_state[0] ^= g_state[3];
    g_state[2] ^= t;
    g_state[3] = rotl(g_state[3], 45);
    return result;
}

int Random::range(int minInclusive, int maxExclusive) {
    // An empty or reversed range returns its lower bound without using up a draw.
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened before subtracting because the span can exceed int: -2000000000 to 2000000000 gives
    // 4000000000.
    const std::uint64_t span = std::uint64_t(std::int64_t(maxExclusive) - minInclusive);
    return int(std::int64_t(minInclusive) + std::int64_t(next() % span));
}

float Random::value() {
    // 24 random bits over 2^24 - 1 so that both 0 and 1 can come out.
    return float(next() >> 40) / float((1u << 24) - 1);
}

float Random::range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

} // namespace swish
