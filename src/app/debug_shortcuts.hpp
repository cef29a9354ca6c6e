#pragma once

namespace swish {

class Engine;

// The developer shortcut keys, installed only for a run with --debug. The window and the drive
// report letter keys only while no text field has the keyboard, so typing never triggers them.
//   Y  finishes the first-throws lesson and the guided steps and opens the menu
//   B  adds 2000 battle-pass points
void installDebugShortcuts(Engine& engine);

} // namespace swish
