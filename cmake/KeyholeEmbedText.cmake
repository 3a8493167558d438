# Writes a C++ source that holds a text file's bytes as `const char NAME[]` (NUL-terminated) and
# `const std::size_t NAME_size`, in NAMESPACE. Run as a script:
#   cmake -DINPUT=<file> -DOUTPUT=<source> -DNAMESPACE=<ns> -DNAME=<name> -P KeyholeEmbedText.cmake
file(READ "${INPUT}" hex HEX)
file(SIZE "${INPUT}" size)
# Every byte as its own \x escape: the next escape starts with a backslash, so none runs on.
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" escaped "${hex}")
file(WRITE "${OUTPUT}.tmp"
"// Generated from ${INPUT} at build time; do not edit.
#include <cstddef>

namespace ${NAMESPACE} {
extern const char ${NAME}[];
extern const std::size_t ${NAME}_size;
const char ${NAME}[] = \"${escaped}\";
const std::size_t ${NAME}_size = ${size};
}  // namespace ${NAMESPACE}
")
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different "${OUTPUT}.tmp" "${OUTPUT}")
file(REMOVE "${OUTPUT}.tmp")
