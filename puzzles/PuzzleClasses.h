#pragma once
// What a level package registers before loading its scene so that the scene file can bind symbols
// to the puzzle and scene-clip families by class name.

namespace keyhole {

class ClassRegistry;

// "OpenerClip", "ObjectHolder", "SocketClip", "PlainAnim", "OneShotAnim", "CursorClip",
// "HotspotReveal" and the puzzle families (each family adds its line here), among them the later
// levels' "ShapeStencil", "PathConnect", "DragJigsaw", "LampSelector", "SpreadGrid", "TrackSlider",
// "PathMaze", "DragSlider" and "LatinSquare".
void registerPuzzleClasses(ClassRegistry& classes);

}  // namespace keyhole
