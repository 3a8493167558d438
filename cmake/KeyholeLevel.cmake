# keyhole_level(<NN>                 two digits, e.g. keyhole_level(01)
#     [SOURCES <files...>]          default: every .cpp of the calling folder
#     [SCENE <scene.json>]          default: scene.json of the calling folder
#     [LINK <static libraries...>]) beyond the puzzles, the engine and the level state
#
# Everything one level needs, from its folder levels/levelNN/ alone:
#   keyhole_levelNN          a static library its tests link (KEYHOLE_LEVELNN_SCENE names the scene
#                            file of the source tree)
#   levelN.khl               the package in the app's level folder; its entry is written here from
#                            keyhole::levelNN::definition() (declared in LevelNNTables.h)
# and the level is registered for the tests: the program of tests/levelNN/*.cpp, the play scripts
# tests/play/levelNN*.play and the content test over every level (tests/CMakeLists.txt reads the
# global property KEYHOLE_LEVELS).

function(keyhole_level nn)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "SCENE" "SOURCES;LINK")
  if(NOT nn MATCHES "^[0-9][0-9]$")
    message(FATAL_ERROR "keyhole_level(${nn}): give the level as two digits, e.g. 01")
  endif()
  string(REGEX REPLACE "^0" "" number "${nn}")
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  if(NOT ARG_SCENE)
    set(ARG_SCENE ${CMAKE_CURRENT_SOURCE_DIR}/scene.json)
  endif()
  get_filename_component(scene ${ARG_SCENE} ABSOLUTE)
  set(lib keyhole_level${nn})

  add_library(${lib} STATIC ${ARG_SOURCES})
  set_target_properties(${lib} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  target_include_directories(${lib} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${lib} PUBLIC ${ARG_LINK} keyhole_puzzles keyhole_engine)
  target_compile_definitions(${lib} PUBLIC KEYHOLE_LEVEL${nn}_SCENE="${scene}")

  if(COMMAND keyhole_level_package)
    set(entry ${CMAKE_CURRENT_BINARY_DIR}/level${nn}_entry.cpp)
    file(CONFIGURE OUTPUT ${entry} CONTENT
"// Written by keyhole_level(${nn}): the package's one export.
#include \"levels/level${nn}/Level${nn}Tables.h\"
#include \"platform/package/LevelEntry.h\"
#include \"platform/package/PackageScene.h\"
#include \"puzzles/LevelPackage.h\"

KEYHOLE_LEVEL_PACKAGE(keyhole::level${nn}::definition, \"level${nn}/scene.json\")
")
    keyhole_level_package(${lib}_package
      OUTPUT_NAME level${number}
      SOURCES ${ARG_SOURCES} ${entry}
      SCENE ${scene}
      LINK ${ARG_LINK} keyhole_puzzles keyhole_engine keyhole_levelstate)
    if(TARGET keyhole_levels)
      add_dependencies(keyhole_levels ${lib}_package)
    endif()
  endif()

  keyhole_register_level_content(level${nn}
    LIBRARY ${lib}
    HEADER levels/level${nn}/Level${nn}Tables.h
    DEFINITION keyhole::level${nn}::definition
    SCENE ${scene}
    PLAY ${CMAKE_SOURCE_DIR}/tests/play/level${nn}.play
    SECTION "level ${number}")
endfunction()

# keyhole_register_level_content(<name> LIBRARY <lib> HEADER <h> DEFINITION <fn> SCENE <json>
#     [PLAY <play script> SECTION <text>])
# Puts a level under the content test over every level: its definition against its scene and,
# when PLAY names a script with a section "# -- <text> --" .. "# -- end of <text> --", that
# section played hostless to "end".
function(keyhole_register_level_content name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "LIBRARY;HEADER;DEFINITION;SCENE;PLAY;SECTION" "")
  set_property(GLOBAL APPEND PROPERTY KEYHOLE_LEVELS ${name})
  set_property(GLOBAL PROPERTY KEYHOLE_LEVEL_${name}_LIBRARY ${ARG_LIBRARY})
  set_property(GLOBAL PROPERTY KEYHOLE_LEVEL_${name}_HEADER ${ARG_HEADER})
  set_property(GLOBAL PROPERTY KEYHOLE_LEVEL_${name}_DEFINITION ${ARG_DEFINITION})
  set_property(GLOBAL PROPERTY KEYHOLE_LEVEL_${name}_SCENE ${ARG_SCENE})
  set_property(GLOBAL PROPERTY KEYHOLE_LEVEL_${name}_PLAY "${ARG_PLAY}")
  set_property(GLOBAL PROPERTY KEYHOLE_LEVEL_${name}_SECTION "${ARG_SECTION}")
endfunction()
