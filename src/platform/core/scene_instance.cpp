#include "platform/core/scene_instance.hpp"

#include <vector>

namespace swish {
namespace {

// One entry per kind that has ever claimed its place; kinds are few and never leave.
std::vector<void (*)()>& kinds() {
    static std::vector<void (*)()> list;
    return list;
}

} // namespace

void scene_instance_detail::remember(void (*forget)()) {
    kinds().push_back(forget);
}

void forgetSceneInstances() {
    for (void (*forget)() : kinds())
        forget();
}

} // namespace swish
