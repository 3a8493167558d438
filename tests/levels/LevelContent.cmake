# The content test over every level that is built (tests/levels/LevelContentTest.cpp): a catalogue
# of the registered levels (keyhole_register_level_content) is written at configure time, and the
# program links every level's static library.
get_property(content_levels GLOBAL PROPERTY KEYHOLE_LEVELS)
set(content_includes "")
set(content_rows "")
set(content_libs "")
foreach(level ${content_levels})
  foreach(field LIBRARY HEADER DEFINITION SCENE PLAY SECTION)
    get_property(${field} GLOBAL PROPERTY KEYHOLE_LEVEL_${level}_${field})
  endforeach()
  string(APPEND content_includes "#include \"${HEADER}\"\n")
  string(APPEND content_rows
    "      {\"${level}\", &${DEFINITION}, \"${SCENE}\", \"${PLAY}\", \"${SECTION}\"},\n")
  list(APPEND content_libs ${LIBRARY})
endforeach()
set(content_catalogue ${CMAKE_CURRENT_BINARY_DIR}/LevelCatalogue.cpp)
file(CONFIGURE OUTPUT ${content_catalogue} CONTENT
"// Written by tests/levels/LevelContent.cmake: every level that is built.
#include \"levels/LevelCatalogue.h\"
${content_includes}
namespace keyhole::levelcontent {

const std::vector<CatalogueEntry>& catalogue() {
  static const std::vector<CatalogueEntry> all{
${content_rows}  };
  return all;
}

}  // namespace keyhole::levelcontent
")
file(GLOB content_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/levels/*.cpp)
if(content_levels AND content_sources)
  add_executable(keyhole_tests_levels ${content_sources} ${content_catalogue})
  target_link_libraries(keyhole_tests_levels PRIVATE ${content_libs} GTest::gtest GTest::gtest_main)
  target_include_directories(keyhole_tests_levels PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  target_compile_definitions(keyhole_tests_levels PRIVATE KEYHOLE_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  # The shared time limits (tests/CMakeLists.txt): each case gets the default, scaled when sanitized.
  keyhole_gtest(keyhole_tests_levels)
endif()
