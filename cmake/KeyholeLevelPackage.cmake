# keyhole_level_package(<target>
#     OUTPUT_NAME <name>            file name without extension, e.g. level1 -> level1.khl
#     [LEVEL <n>]                   level number; taken from OUTPUT_NAME "level<n>" when absent
#     [OUTPUT_DIR <dir>]            default ${KEYHOLE_LEVEL_DIR}
#     SOURCES <files...>
#     [SCENE <scene.json>]          a scene file or scene source (levels/SCENES.md), expanded and
#                                   embedded as keyhole::package_scene::kSceneJson / kSceneSize
#     [LINK <static libraries...>])
#
# Builds one level package: a loadable module that links the runtime as a shared library and the
# given static libraries into itself, so every load has its own copies of their statics. Built with
# -fno-gnu-unique and a version script exporting only keyhole_level_entry: a unique or exported
# symbol would bind loads together and keep the dynamic loader from ever unloading the package.
# KEYHOLE_PACKAGE_LEVEL is defined to the level number for the package's sources.

set(KEYHOLE_PACKAGE_CMAKE_DIR ${CMAKE_CURRENT_LIST_DIR})

# Compile options a package's code, and every static library linked into a package, needs.
set(KEYHOLE_PACKAGE_COMPILE_OPTIONS -fPIC $<$<CXX_COMPILER_ID:GNU>:-fno-gnu-unique>)

function(keyhole_level_package target)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "OUTPUT_NAME;LEVEL;OUTPUT_DIR;SCENE" "SOURCES;LINK")
  if(NOT ARG_OUTPUT_NAME)
    message(FATAL_ERROR "keyhole_level_package(${target}): OUTPUT_NAME is required")
  endif()
  if(NOT ARG_SOURCES)
    message(FATAL_ERROR "keyhole_level_package(${target}): SOURCES is required")
  endif()
  if(NOT ARG_LEVEL)
    if(ARG_OUTPUT_NAME MATCHES "^level([1-9][0-9]*)$")
      set(ARG_LEVEL ${CMAKE_MATCH_1})
    else()
      message(FATAL_ERROR "keyhole_level_package(${target}): give LEVEL or name the output level<N>")
    endif()
  endif()
  if(NOT ARG_OUTPUT_DIR)
    set(ARG_OUTPUT_DIR ${KEYHOLE_LEVEL_DIR})
  endif()

  # The scene file, as a generated source that is rebuilt whenever the scene changes. A scene source
  # is expanded first by keyhole-scene (its includes and templates resolved, the result checked);
  # the files it includes are dependencies through the depfile, so editing shared chrome rebuilds
  # every level that includes it.
  set(scene_cpp ${CMAKE_CURRENT_BINARY_DIR}/${target}_scene.cpp)
  if(ARG_SCENE)
    get_filename_component(scene_path ${ARG_SCENE} ABSOLUTE)
    set(scene_json ${CMAKE_CURRENT_BINARY_DIR}/${target}_scene.json)
    add_custom_command(
      OUTPUT ${scene_json} ${scene_cpp}
      COMMAND keyhole-scene ${scene_path} ${scene_json} ${scene_json}.d
      COMMAND ${CMAKE_COMMAND} -DSCENE=${scene_json} -DOUTPUT=${scene_cpp}
              -P ${KEYHOLE_PACKAGE_CMAKE_DIR}/KeyholeEmbedScene.cmake
      DEPENDS ${scene_path} keyhole-scene ${KEYHOLE_PACKAGE_CMAKE_DIR}/KeyholeEmbedScene.cmake
      DEPFILE ${scene_json}.d
      COMMENT "Embedding the scene of ${ARG_OUTPUT_NAME}.khl"
      VERBATIM)
  else()
    add_custom_command(
      OUTPUT ${scene_cpp}
      COMMAND ${CMAKE_COMMAND} -DSCENE= -DOUTPUT=${scene_cpp}
              -P ${KEYHOLE_PACKAGE_CMAKE_DIR}/KeyholeEmbedScene.cmake
      DEPENDS ${KEYHOLE_PACKAGE_CMAKE_DIR}/KeyholeEmbedScene.cmake
      COMMENT "Embedding the scene of ${ARG_OUTPUT_NAME}.khl"
      VERBATIM)
  endif()

  add_library(${target} MODULE ${ARG_SOURCES} ${scene_cpp})
  set_target_properties(${target} PROPERTIES
    PREFIX ""
    SUFFIX ".khl"
    OUTPUT_NAME ${ARG_OUTPUT_NAME}
    LIBRARY_OUTPUT_DIRECTORY ${ARG_OUTPUT_DIR}
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    POSITION_INDEPENDENT_CODE ON
    LINK_DEPENDS ${KEYHOLE_PACKAGE_CMAKE_DIR}/KeyholeLevelPackage.map)
  target_compile_options(${target} PRIVATE ${KEYHOLE_PACKAGE_COMPILE_OPTIONS})
  target_compile_definitions(${target} PRIVATE KEYHOLE_PACKAGE_LEVEL=${ARG_LEVEL})
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_options(${target} PRIVATE
    -Wl,--version-script=${KEYHOLE_PACKAGE_CMAKE_DIR}/KeyholeLevelPackage.map
    # A package is fetched and loaded as bytes: outside Debug builds it carries no debug sections
    # (a level shrinks from about 23 MB to about 1 MB). Sanitized builds strip them too: a package
    # is mapped from a memfd, which the sanitizers' symbolizer cannot reopen anyway.
    $<$<OR:$<NOT:$<CONFIG:Debug>>,$<BOOL:${KEYHOLE_SANITIZE}>>:-Wl,--strip-debug>)
  if(NOT KEYHOLE_SANITIZE)
    # Every symbol resolves at link time (the sanitizer runtimes resolve only in the executable).
    target_link_options(${target} PRIVATE -Wl,-z,defs)
  endif()

  foreach(lib ${ARG_LINK})
    if(TARGET ${lib})
      get_target_property(type ${lib} TYPE)
      get_target_property(imported ${lib} IMPORTED)
      if(type STREQUAL "STATIC_LIBRARY" AND NOT imported)
        # Its objects end up inside the package, so they follow the package's rules.
        set_property(TARGET ${lib} PROPERTY POSITION_INDEPENDENT_CODE ON)
        get_target_property(opts ${lib} COMPILE_OPTIONS)
        if(NOT opts OR NOT "$<$<CXX_COMPILER_ID:GNU>:-fno-gnu-unique>" IN_LIST opts)
          set_property(TARGET ${lib} APPEND PROPERTY COMPILE_OPTIONS
                       $<$<CXX_COMPILER_ID:GNU>:-fno-gnu-unique>)
        endif()
      endif()
    endif()
  endforeach()
  target_link_libraries(${target} PRIVATE ${ARG_LINK} keyhole_platform)
endfunction()
