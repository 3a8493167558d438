#include "puzzles/PuzzleClasses.h"

#include "platform/timeline/ClassRegistry.h"
#include "puzzles/CursorClip.h"
#include "puzzles/DisplayTwin.h"
#include "puzzles/DragJigsaw.h"
#include "puzzles/DragSlider.h"
#include "puzzles/ExitDoor.h"
#include "puzzles/HotspotReveal.h"
#include "puzzles/LampSelector.h"
#include "puzzles/LatinSquare.h"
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

void registerPuzzleClasses(ClassRegistry& classes) {
  classes.add<OpenerClip>("OpenerClip", OpenerClip::paramSpec().checker());
  classes.add<ObjectHolder>("ObjectHolder", ObjectHolder::paramSpec().checker());
  classes.add<SocketClip>("SocketClip", SocketClip::paramSpec().checker());
  classes.add<PlainAnim>("PlainAnim", PlainAnim::paramSpec().checker());
  classes.add<OneShotAnim>("OneShotAnim", OneShotAnim::paramSpec().checker());
  classes.add<CursorClip>("CursorClip", CursorClip::paramSpec().checker());
  classes.add<HotspotReveal>("HotspotReveal", HotspotReveal::paramSpec().checker());
  classes.add<WheelLock>("WheelLock", WheelLock::paramSpec().checker());
  classes.add<TileCycler>("TileCycler", TileCycler::paramSpec().checker());
  classes.add<TapSequence>("TapSequence", TapSequence::paramSpec().checker());
  classes.add<SlidePuzzle>("SlidePuzzle", SlidePuzzle::paramSpec().checker());
  classes.add<ExitDoor>("ExitDoor", ExitDoor::paramSpec().checker());
  classes.add<DisplayTwin>("DisplayTwin", DisplayTwin::paramSpec().checker());
  classes.add<TapSet>("TapSet", TapSet::paramSpec().checker());
  classes.add<PressCountLock>("PressCountLock", PressCountLock::paramSpec().checker());
  classes.add<RingRotator>("RingRotator", RingRotator::paramSpec().checker());
  classes.add<ShapeStencil>("ShapeStencil", ShapeStencil::paramSpec().checker());
  classes.add<PathConnect>("PathConnect", PathConnect::paramSpec().checker());
  classes.add<DragJigsaw>("DragJigsaw", DragJigsaw::paramSpec().checker());
  classes.add<LampSelector>("LampSelector", LampSelector::paramSpec().checker());
  classes.add<SpreadGrid>("SpreadGrid", SpreadGrid::paramSpec().checker());
  classes.add<TrackSlider>("TrackSlider", TrackSlider::paramSpec().checker());
  classes.add<PathMaze>("PathMaze", PathMaze::paramSpec().checker());
  classes.add<DragSlider>("DragSlider", DragSlider::paramSpec().checker());
  classes.add<LatinSquare>("LatinSquare", LatinSquare::paramSpec().checker());
}

}  // namespace keyhole
