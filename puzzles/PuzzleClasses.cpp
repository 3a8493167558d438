#include "puzzles/PuzzleClasses.h"

#include "platform/timeline/ClassRegistry.h"
#include "puzzles/CursorClip.h"
#include "puzzles/DragSlider.h"
#include "puzzles/ExitDoor.h"
#include "puzzles/HotspotReveal.h"
#include "puzzles/LatinSquare.h"
#include "puzzles/ObjectHolder.h"
#include "puzzles/OneShotAnim.h"
#include "puzzles/OpenerClip.h"
#include "puzzles/PathMaze.h"
#include "puzzles/PlainAnim.h"
#include "puzzles/SlidePuzzle.h"
#include "puzzles/SocketClip.h"
#include "puzzles/SpreadGrid.h"
#include "puzzles/TapSequence.h"
#include "puzzles/TileCycler.h"
#include "puzzles/TrackSlider.h"
#include "puzzles/WheelLock.h"

namespace keyhole {

void registerPuzzleClasses(ClassRegistry& classes) {
  classes.add<OpenerClip>("OpenerClip");
  classes.add<ObjectHolder>("ObjectHolder");
  classes.add<SocketClip>("SocketClip");
  classes.add<PlainAnim>("PlainAnim");
  classes.add<OneShotAnim>("OneShotAnim");
  classes.add<CursorClip>("CursorClip");
  classes.add<HotspotReveal>("HotspotReveal");
  classes.add<WheelLock>("WheelLock");
  classes.add<TileCycler>("TileCycler");
  classes.add<TapSequence>("TapSequence");
  classes.add<SlidePuzzle>("SlidePuzzle");
  classes.add<ExitDoor>("ExitDoor");
  classes.add<SpreadGrid>("SpreadGrid");
  classes.add<TrackSlider>("TrackSlider");
  classes.add<PathMaze>("PathMaze");
  classes.add<DragSlider>("DragSlider");
  classes.add<LatinSquare>("LatinSquare");
}

}  // namespace keyhole
