#pragma once
// The parameter types live in the platform layer so that the analytics providers can record them
// without knowing the game; the game keeps including this header.
#include "platform/services/event_params.hpp"
