#pragma once
// Everything a game script needs from the physics layer.
#include "platform/physics/cloth.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/colliders.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"
