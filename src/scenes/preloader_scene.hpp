#pragma once

namespace swish {
// "PreloaderScene": the long-lived holders, in the order they must wake, and the logo.
void buildPreloaderScene();
} // namespace swish
