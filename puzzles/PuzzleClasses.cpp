/*
 * Ties the class names used in scene files to the C++ types that implement them. Each line gives
 * the registry a type, the name it is looked up by, and a checker built from that type's own
 * paramKeys(), so a family states its accepted params in one place. It has to run before a scene
 * is loaded, since the scene's symbols are bound through these names.
 */
#include "puzzles/PuzzleClasses.h"

#include "platform/timeline/ClassRegistry.h"
#include "puzzles/ClueTiles.h"
#include "puzzles/CursorClip.h"
#include "puzzles/DisplayTwin.h"
#include "puzzles/DragJigsaw.h"
#include "puzzles/DragSlider.h"
#include "puzzles/ExitDoor.h"
#include "puzzles/HotspotReveal.h"
#include "puzzles/LampSelector.h"
#include "puzzles/LatinSquare.h"
#include "puzzles/LoopClip.h"
#include "puzzles/ObjectHolder.h"
#include "puzzles/OneShotAnim.h"
#include "puzzles/OpenerClip.h"
#include "puzzles/PathConnect.h"
#include "puzzles/PathMaze.h"
#include "puzzles/PlainAnim.h"
#include "puzzles/PressCountLock.h"
#include "puzzles/RingRotator.h"
#include "puzzles/ShapeStencil.h"
#include "puzzles/SlidePuzzle.h"
#include "puzzles/SocketClip.h"
#include "puzzles/SpreadGrid.h"
#include "puzzles/TapSequence.h"
#include "puzzles/TapSet.h"
#include "puzzles/TileCycler.h"
#include "puzzles/TrackSlider.h"
#include "puzzles/WheelLock.h"

namespace keyhole {

// A new family needs its header above and a line here. The quoted name is what scene files refer
// to, so changing it breaks their binding even when the type stays the same.
void registerPuzzleClasses(ClassRegistry& classes) {
  classes.add<OpenerClip>("OpenerClip", OpenerClip::paramKeys().checker());
  classes.add<ClueTiles>("ClueTiles", ClueTiles::paramKeys().checker());
  classes.add<ObjectHolder>("ObjectHolder", ObjectHolder::paramKeys().checker());
  classes.add<SocketClip>("SocketClip", SocketClip::paramKeys().checker());
  // paramKeys() returns by value, so the key set is a temporary that ends with this statement; the
  // checker must not point back into it.
  classes.add<PlainAnim>("PlainAnim", PlainAnim::paramKeys().checker());
  classes.add<OneShotAnim>("OneShotAnim", OneShotAnim::paramKeys().checker());
  classes.add<CursorClip>("CursorClip", CursorClip::paramKeys().checker());
  classes.add<LoopClip>("LoopClip", LoopClip::paramKeys().checker());
  classes.add<HotspotReveal>("HotspotReveal", HotspotReveal::paramKeys().checker());
  classes.add<WheelLock>("WheelLock", WheelLock::paramKeys().checker());
  classes.add<TileCycler>("TileCycler", TileCycler::paramKeys().checker());
  classes.add<TapSequence>("TapSequence", TapSequence::paramKeys().checker());
  classes.add<SlidePuzzle>("SlidePuzzle", SlidePuzzle::paramKeys().checker());
  classes.add<ExitDoor>("ExitDoor", ExitDoor::paramKeys().checker());
  classes.add<DisplayTwin>("DisplayTwin", DisplayTwin::paramKeys().checker());
  classes.add<TapSet>("TapSet", TapSet::paramKeys().checker());
  // Here the checker demands "corrarr" and refuses an empty list or a target below 2; the clip's
  // own onCreated() tests the targets again.
  classes.add<PressCountLock>("PressCountLock", PressCountLock::paramKeys().checker());
  classes.add<RingRotator>("RingRotator", RingRotator::paramKeys().checker());
  classes.add<ShapeStencil>("ShapeStencil", ShapeStencil::paramKeys().checker());
  classes.add<PathConnect>("PathConnect", PathConnect::paramKeys().checker());
  classes.add<DragJigsaw>("DragJigsaw", DragJigsaw::paramKeys().checker());
  classes.add<LampSelector>("LampSelector", LampSelector::paramKeys().checker());
  classes.add<SpreadGrid>("SpreadGrid", SpreadGrid::paramKeys().checker());
  classes.add<TrackSlider>("TrackSlider", TrackSlider::paramKeys().checker());
  classes.add<PathMaze>("PathMaze", PathMaze::paramKeys().checker());
  classes.add<DragSlider>("DragSlider", DragSlider::paramKeys().checker());
  classes.add<LatinSquare>("LatinSquare", LatinSquare::paramKeys().checker());
}

}  // namespace keyhole
