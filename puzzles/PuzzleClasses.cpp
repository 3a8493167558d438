#include "puzzles/PuzzleClasses.h"

#include "platform/timeline/ClassRegistry.h"
#include "puzzles/CursorClip.h"
#include "puzzles/DragJigsaw.h"
#include "puzzles/ExitDoor.h"
#include "puzzles/HotspotReveal.h"
#include "puzzles/LampSelector.h"
#include "puzzles/ObjectHolder.h"
#include "puzzles/OneShotAnim.h"
#include "puzzles/OpenerClip.h"
#include "puzzles/PathConnect.h"
#include "puzzles/PlainAnim.h"
#include "puzzles/ShapeStencil.h"
#include "puzzles/SlidePuzzle.h"
#include "puzzles/SocketClip.h"
#include "puzzles/TapSequence.h"
#include "puzzles/TileCycler.h"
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
  classes.add<ShapeStencil>("ShapeStencil");
  classes.add<PathConnect>("PathConnect");
  classes.add<DragJigsaw>("DragJigsaw");
  classes.add<LampSelector>("LampSelector");
}

}  // namespace keyhole
