#pragma once

namespace swish {
// The menu, opponent search and result scenes as plain stand-ins: each shows where the player is
// and moves the career road on (menu → search → court → result → menu) until the real screens
// replace them.
void buildMenuPlaceholder();
void buildOpponentsPlaceholder();
void buildGameOverPlaceholder();
} // namespace swish
