#pragma once

namespace swish {
// "OpponentsScene": the made-up search for an online rival before a match.
void buildOpponentsScene();
} // namespace swish
