# Runs one play script with a fresh data folder: cmake -DKEYHOLE=... -DSCRIPT=... -DDATA_DIR=...
#   -DSHOTS=... [-DEXTRA="--level;3"] -P RunPlay.cmake
file(REMOVE_RECURSE "${DATA_DIR}")
file(MAKE_DIRECTORY "${DATA_DIR}" "${SHOTS}")
execute_process(
  COMMAND "${KEYHOLE}" --headless --play "${SCRIPT}" --data-dir "${DATA_DIR}" --screenshot-dir "${SHOTS}" ${EXTRA}
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "keyhole exited with ${status} on ${SCRIPT}")
endif()
