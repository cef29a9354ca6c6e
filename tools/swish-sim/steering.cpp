#include "sim.hpp"

namespace swish::sim {

std::vector<SteeringPoint> steering(unsigned, float, int) {
    return {};
}

} // namespace swish::sim
