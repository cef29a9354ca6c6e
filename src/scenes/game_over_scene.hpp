#pragma once

namespace swish {
// "GameOverScene": the match result with its rewards.
void buildGameOverScene();
} // namespace swish
