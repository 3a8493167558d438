# Runs keyhole on a malformed scene file: it must exit with status 2 and say what is wrong in one
# line naming the file. cmake -DKEYHOLE=... -DSCENE=... -DSCRIPT=... -DDATA_DIR=... -P ExpectBadScene.cmake
file(REMOVE_RECURSE "${DATA_DIR}")
file(MAKE_DIRECTORY "${DATA_DIR}")
execute_process(
  COMMAND "${KEYHOLE}" --headless --play "${SCRIPT}" --data-dir "${DATA_DIR}" --shell-scene "${SCENE}"
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 2)
  message(FATAL_ERROR "expected exit status 2, got ${status}\nstdout: ${out}\nstderr: ${err}")
endif()
string(STRIP "${err}" err)
string(FIND "${err}" "\n" newline)
if(NOT newline EQUAL -1)
  message(FATAL_ERROR "expected one line on stderr, got:\n${err}")
endif()
if(NOT err MATCHES "^keyhole: .*bad_scene\\.json: symbol ")
  message(FATAL_ERROR "expected \"keyhole: <file>: symbol ...\", got: ${err}")
endif()
message(STATUS "refused as expected: ${err}")
