#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "sim.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace swish::sim {
namespace {

constexpr int kW = 900, kH = 500, kMargin = 50;

struct Canvas {
    std::vector<std::uint8_t> px = std::vector<std::uint8_t>(kW * kH * 3, 255);
    void dot(int x, int y, unsigned rgb) {
        if (x < 0 || y < 0 || x >= kW || y >= kH) return;
        const std::size_t i = (static_cast<std::size_t>(y) * kW + x) * 3;
        px[i] = (rgb >> 16) & 0xff;
        px[i + 1] = (rgb >> 8) & 0xff;
        px[i + 2] = rgb & 0xff;
    }
    void line(int x0, int y0, int x1, int y1, unsigned rgb) {
        const int n = std::max(std::abs(x1 - x0), std::abs(y1 - y0)) + 1;
        for (int i = 0; i <= n; ++i) {
            const float t = float(i) / float(n);
            const int x = static_cast<int>(std::lround(x0 + (x1 - x0) * t));
            const int y = static_cast<int>(std::lround(y0 + (y1 - y0) * t));
            dot(x, y, rgb);
            dot(x, y + 1, rgb);
        }
    }
};

} // namespace

bool writeLinePlot(const std::string& path, const std::vector<Series>& series, float xMin,
                   float xMax, float yMin, float yMax) {
    Canvas c;
    auto sx = [&](float x) {
        return kMargin + static_cast<int>((x - xMin) / (xMax - xMin) * (kW - 2 * kMargin));
    };
    auto sy = [&](float y) {
        return kH - kMargin - static_cast<int>((y - yMin) / (yMax - yMin) * (kH - 2 * kMargin));
    };
    for (int g = 0; g <= 10; ++g) { // light grid, tenths of each axis
        const float fx = xMin + (xMax - xMin) * g / 10.0f, fy = yMin + (yMax - yMin) * g / 10.0f;
        c.line(sx(fx), sy(yMin), sx(fx), sy(yMax), 0xe0e0e0);
        c.line(sx(xMin), sy(fy), sx(xMax), sy(fy), 0xe0e0e0);
    }
    c.line(sx(xMin), sy(yMin), sx(xMax), sy(yMin), 0x000000);
    c.line(sx(xMin), sy(yMin), sx(xMin), sy(yMax), 0x000000);
    for (const Series& s : series)
        for (std::size_t i = 1; i < s.x.size(); ++i)
            c.line(sx(s.x[i - 1]), sy(s.y[i - 1]), sx(s.x[i]), sy(s.y[i]), s.rgb);
    return stbi_write_png(path.c_str(), kW, kH, 3, c.px.data(), kW * 3) != 0;
}

} // namespace swish::sim
