# Writes a C++ source that holds a scene file's bytes. Run as a script:
#   cmake -DSCENE=<scene file or empty> -DOUTPUT=<source to write> -P KeyholeEmbedScene.cmake
if(SCENE)
  file(READ "${SCENE}" hex HEX)
  file(SIZE "${SCENE}" size)
else()
  set(hex "")
  set(size 0)
endif()
# Every byte as its own \x escape: the next escape starts with a backslash, so none runs on.
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" escaped "${hex}")
file(WRITE "${OUTPUT}.tmp"
"// Generated from the package's scene file at build time; do not edit.
#include <cstddef>

namespace keyhole::package_scene {
extern const char kSceneJson[];
extern const std::size_t kSceneSize;
const char kSceneJson[] = \"${escaped}\";
const std::size_t kSceneSize = ${size};
}  // namespace keyhole::package_scene
")
# Unchanged output keeps the package's object file.
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different "${OUTPUT}.tmp" "${OUTPUT}")
file(REMOVE "${OUTPUT}.tmp")
