#pragma once
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace swish {

class GameObject;

// Holds the scene objects of the design cohort so scene code can reach them; no behaviour.
class DesignCohortManager : public Component {
public:
    Ref<GameObject> designCohort1;
    Ref<GameObject> PlayerPlace;
};

} // namespace swish
