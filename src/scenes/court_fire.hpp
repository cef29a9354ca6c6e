#pragma once

namespace swish {

class GameObject;

// Fire on the court, drawn as tongues of flame (camera-facing cards) that are born at the ball,
// rise, shrink, redden and fade, over and over: a ball's "FireEffect" burns around the ball
// while the board's bonus is on; a "FireExplosion" bursts outward once and dies down.
void dressFireEffect(GameObject& effect);
void dressFireExplosion(GameObject& explosion);

// Lights the board's "Indicator" (gold) and "IndicatorGreen" (green): the shooter's square
// glowing, sized so that the scale the match pulses it to (0.05) covers the painted square.
void dressBoardIndicators(GameObject& board);

} // namespace swish
