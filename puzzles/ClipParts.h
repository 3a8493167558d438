#pragma once
// Helpers every puzzle and scene clip shares: its numbered parts (`s1`.., `m1`.., `object<N>`) and
// their tap handlers, the solved-end restores (taken objects, spent hotspots, filled slots), the way
// to the game clip (the level root and the shell are chrome::rootOf and chrome::shellOf), flag
// writes in their two steps, and one-shot delays that outlive the clip's view. Free functions; they
// own nothing.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/PendingWrites.h"
#include "platform/display/Events.h"
#include "puzzles/FlagCondition.h"

namespace keyhole {

class Clip;
class Container;
class DisplayObject;
class GameClip;

namespace puzzles {

// The direct children named prefix + number, ordered by that number (the number is
// numberAfter(name, prefix), engine/ViewNumber.h).
std::vector<DisplayObject*> numberedParts(const Container& clip, std::string_view prefix);

// Hides each direct child `object<N>` whose obj_taken<N> is set (solved ends, holders, sockets).
void hideTakenObjects(Container& clip);

// Hides the held part `name` once `spentBy` holds (a hotspot whose content is spent). No name, or
// an empty condition, hides nothing.
void hideSpentPart(Container& clip, const std::string& name, const FlagCondition& spentBy);

// Shows the direct child clip `name` on its last frame (a filled slot); nothing when it is absent.
void showLastFrame(Container& clip, const std::string& name);

// Arms the tap handler `key` of `kind` on `part` with the hand cursor; `fn` runs only while `owner`
// (the clip the part belongs to) is alive and not destroyed.
void armTap(Clip& owner, DisplayObject& part, PointerKind kind, const std::string& key, std::function<void()> fn);
// Takes the handler off again, hand cursor included; a null part is skipped.
void disarmTap(DisplayObject* part, PointerKind kind, const std::string& key);

// The game clip a clip belongs to: its nearest game clip ancestor, else the level root's `gameMc`.
GameClip* gameOf(const DisplayObject& clip);

// The game clip's `playsound`; nothing without a game clip.
void playsound(const DisplayObject& clip, const std::string& sound);

// Writes a flag in its two steps (the Data member, then the store key of the same name) through
// the clip's game clip; without one only the member is set.
void writeFlag(const DisplayObject& clip, const std::string& name);
// The same through a game clip held weakly (a delay that may run after the clip itself is gone).
void writeFlag(const std::weak_ptr<DisplayObject>& game, const std::string& name);
std::weak_ptr<DisplayObject> gameHandle(const DisplayObject& clip);

// True while the clip is alive and shown: not destroyed, and under the stage.
bool onStage(const Clip& clip);

// A one-shot delay that navigation does not cancel (only the level's unload does). When it fires,
// `always` runs first whatever became of the clip (set and store flags there); then `onStageOnly`
// runs with the clip if it is still on the stage, else `whenGone` runs. A delay of 0 or less runs
// both at once. Without a scheduler in the runtime the steps run at once.
void afterDelay(Clip& clip, double ms, std::function<void(Clip&)> onStageOnly, std::function<void()> always = {},
                std::function<void()> whenGone = {});

// A success the clip has earned now whose writes (flags, items used up) are made `ms` later:
// `write` runs when the delay ends, whatever became of the clip, or when the level is unloaded
// first (the game clip keeps it until then, engine/PendingWrites.h); then `onStageOnly` runs with
// the clip if it is still on the stage, else `whenGone`.
void earnLater(Clip& clip, double ms, std::function<void()> write, std::function<void(Clip&)> onStageOnly,
               std::function<void()> whenGone = {});
// The same write earned now and run by the caller when its time comes (after a glide and delays).
EarnedWrite earnNow(const DisplayObject& clip, std::function<void()> write);

// `ms` later puts tiles prefix1 .. prefix<count> of the game clip's instance `board` on frame 1
// (a lit-tile board cleared after a wrong tap); nothing when the game clip holds no such board then.
void darkenTilesLater(const Clip& clip, const std::string& board, const std::string& prefix, int count, double ms);

// Reads a whole number param that must be positive; 0 when absent, logged when present but bad.
int positiveParam(const DisplayObject& clip, const std::string& key);

// The clip's params "last": its last frame L, the clip's own last frame when absent or past it.
int lastFrameParam(const Clip& clip);

// Reads a true/false param; `fallback` when absent, logged when it holds something else.
bool boolParam(const DisplayObject& clip, const std::string& key, bool fallback);

// The clip's name for log lines ("(unnamed) OpenerClip" when it has none).
std::string describe(const DisplayObject& clip, const char* family);

}  // namespace puzzles
}  // namespace keyhole
