#pragma once
// Starting SDL's video on a driver that shows a window. Left to itself SDL falls back to its
// offscreen or dummy driver when there is no display, and the game would run with no window at
// all; these refuse that unless SDL_VIDEODRIVER asks for such a driver by name (tests do). Free
// functions used by main() and the window front end; the display check's hold is theirs to share.

#include <string>

namespace keyhole {

// Starts SDL's video subsystem (one reference the caller must quit) on a visible driver. False,
// with a one-line reason naming the headless way to run, when there is none.
bool startVideo(std::string* why);

// Whether a window could be opened now: starts the video subsystem and keeps it up for the window
// that usually follows (bringing it up twice costs a good part of a start), until
// releaseDisplayCheck(). Later calls start nothing more.
bool displayAvailable(std::string* why);

// Drops what displayAvailable() kept up (the window front end calls it once it holds its own).
void releaseDisplayCheck();

}  // namespace keyhole
