#pragma once
// What a hosted level offers the play-script runner: its level state by member name (`expect
// flag`) and the inventory slot holding an item on the page shown (`drag`). Registered under the
// package's domain, so they go with the level's unload. Free function; the runtime's PlayHooks
// own the registrations, the game clip is held weakly.

namespace keyhole {

class GameClip;

// Registers both hooks for `game` when the runtime has play hooks (a play-script run); else nothing.
void registerLevelPlayHooks(GameClip& game);

}  // namespace keyhole
