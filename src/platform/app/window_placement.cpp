#include "platform/app/window_placement.hpp"

#include <algorithm>
#include <cmath>

namespace swish {

ScreenRect fitWindowToDisplay(ScreenRect usable, int wantedWidth, int wantedHeight,
                              WindowFrame frame) {
    const int w0 = std::max(wantedWidth, 1), h0 = std::max(wantedHeight, 1);
    const int roomW = std::max(usable.width - 2 * frame.side, 1);
    const int roomH = std::max(usable.height - frame.top - frame.side, 1);
    const double scale = std::min({1.0, double(roomW) / w0, double(roomH) / h0});
    // The height is the one rounded down; the width follows it so the aspect holds to a pixel.
    const int h = std::max(1, int(std::floor(h0 * scale)));
    const int w = std::clamp(int(std::lround(double(h) * w0 / h0)), 1, roomW);
    const int outerH = h + frame.top + frame.side;
    ScreenRect placed{usable.x + (usable.width - w) / 2,
                      usable.y + frame.top + std::max(0, (usable.height - outerH) / 2), w, h};
    return placed;
}

} // namespace swish
