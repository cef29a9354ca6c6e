#pragma once
#include "platform/core/component.hpp"
#include "platform/core/transform.hpp"
#include "platform/ui/color.hpp"

#include <optional>

namespace swish {

// How the scene is seen from the object named "Main Camera". The world is left-handed (x right,
// y up, z forward); viewMatrix turns it into the right-handed eye space GL projects, looking
// down -z with +x still to the right of the screen.
class Camera : public Component {
public:
    float fieldOfView = 60; // vertical, degrees
    float nearClip = 0.1f;
    float farClip = 200;
    bool gradientSky = true; // else a flat clear colour
    Color clearColor = Color::fromBytes(40, 44, 52);
    Color skyTop = Color::fromBytes(70, 130, 205);
    Color skyHorizon = Color::fromBytes(200, 225, 245);

    static Mat4 viewMatrix(Vec3 position, Quat rotation);
    Mat4 projectionMatrix(float aspect) const;
};

class GameObject;

// Where `camera` (its Camera, or a default one) draws the point `world` on a screen of `aspect`
// (width / height): screen fractions from the bottom-left corner, as the pointer gives them.
// Nothing for a point at or behind the camera.
std::optional<Vec2> worldToScreenFraction(const GameObject& camera, Vec3 world, float aspect);

// The scene's sun: light travels along the object's forward direction.
class DirectionalLight : public Component {
public:
    Color color = Color::white();
    float intensity = 1.0f;
    Color ambient = Color::fromBytes(95, 100, 115);
};

} // namespace swish
