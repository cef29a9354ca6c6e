#pragma once
#include "platform/core/ref.hpp"
#include "platform/core/transform.hpp"

#include <optional>
#include <string>

namespace swish {

class GameObject;
struct LessonRules;

// What a missed lesson throw should change, read from where the ball came down through the
// rim's height: beside the ring rather than in front of or behind it, straighter; behind it, or
// anywhere after it struck the board (a hard throw bounces back out in front), softer; in front,
// harder.
enum class MissHint { Harder, Softer, Straighter };
MissHint missHintFor(Vec3 cameDownAt, Vec3 hoopCentre, bool hitTheBoard);
const std::string& missHintText(MissHint hint, const LessonRules& rules);

// Follows one thrown ball until it is clearly past the hoop: below the rim's height by more
// than the basket volume reaches (where a goal would have counted) after coming down through
// it, or gone.
class ShotWatch {
public:
    void watch(GameObject& ball);
    bool watching() const { return watching_; }
    // Called every frame; true once, at the frame the throw is over.
    bool over();
    // Where the ball first came down through the rim's height, when it did.
    std::optional<Vec3> cameDownAt() const { return cameDown_; }
    GameObject* ball() const { return ball_.get(); }

private:
    Ref<GameObject> ball_;
    bool watching_ = false;
    float lastY_ = 0;
    std::optional<Vec3> cameDown_;
};

} // namespace swish
