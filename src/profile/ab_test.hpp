#pragma once
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/scene_instance.hpp"

#include <optional>
#include <string>

namespace swish {

// Draws the design cohort of the subscription panels and its subscribe-design cohort. Only the
// subscribe-design cohort persists across starts; the design is drawn again at every start.
class ABTest : public Component, public SceneInstance<ABTest> {
public:
    enum class TypeABTestDesign { SelectRandom = 0, Design0 = 1, Design1 = 2 };
    enum class TypeABTestSubscribeDesign {
        SelectRandom = 0,
        Cohort0 = 1,
        Cohort1 = 2,
        Cohort2 = 3,
        Cohort3 = 4,
    };

    static constexpr const char* COHORT_DESIGN = "TypeABTestDesignInPrefs";
    static constexpr const char* COHORT_SUBSCRIBE_DESIGN = "TypeABTestSubDesignInPrefs";


    // Scene settings; SelectRandom lets the component draw.
    TypeABTestDesign CurrentABTestDesign = TypeABTestDesign::SelectRandom;
    TypeABTestSubscribeDesign CurrentABTestSubDesign = TypeABTestSubscribeDesign::SelectRandom;

    int IndexCurrentDesign() const { return int(CurrentABTestDesign) - 1; }
    int IndexCurrentSubscribeDesign() const { return int(CurrentABTestSubDesign) - 1; }

    void awake() override;
    void start() override;

    static std::string nameOf(TypeABTestDesign design);
    static std::string nameOf(TypeABTestSubscribeDesign design);
    static std::optional<TypeABTestSubscribeDesign> parseSubscribeDesign(const std::string& name);

private:
    void chooseDesigns();
};

} // namespace swish
