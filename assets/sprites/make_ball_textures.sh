#!/bin/bash
# Writes BallTexture<N>.svg, the surface of ball N wrapped round the 3D ball, from ball.svg in the
# colours of BallIcon<N>.svg (its body and its seams). Run it again after changing either.
set -euo pipefail
cd "$(dirname "$0")"
for icon in BallIcon*.svg; do
    n=${icon#BallIcon}
    n=${n%.svg}
    body=$(grep -o "r='56' fill='#[0-9a-fA-F]*'" "$icon" | head -1 | grep -o "#[0-9a-fA-F]*")
    seams=$(grep -o "stroke='#[0-9a-fA-F]*'" "$icon" | head -1 | grep -o "#[0-9a-fA-F]*")
    sed -e "s/#e8702a/$body/g" -e "s/#2a1608/$seams/g" ball.svg > "BallTexture$n.svg"
done
