#pragma once

namespace swish {

// A rectangle in the window system's screen points, top-left origin.
struct ScreenRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const ScreenRect&) const = default;
};

// Room the window system adds around a window's client area: the title bar above, a thin
// border elsewhere. The client rect is what SDL sizes and places.
struct WindowFrame {
    int top = 40;
    int side = 16;
};

// Where the first window goes: the wanted client size if it fits inside the display's usable
// area (the screen less its taskbars) with its frame, else the largest size of the same aspect
// that does; never larger than wanted. Centred in the usable area, title bar included, so
// nothing of the window is off screen or under a taskbar.
ScreenRect fitWindowToDisplay(ScreenRect usable, int wantedWidth, int wantedHeight,
                              WindowFrame frame = {});

} // namespace swish
