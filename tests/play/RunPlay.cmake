# Runs one play script with a fresh data folder: cmake -DKEYHOLE=... -DSCRIPT=... -DDATA_DIR=...
#   -DSHOTS=... [-DEXTRA="--level;3"] [-DMAY_WARN=ON] -P RunPlay.cmake
# Normal play logs no warning: a "keyhole: warning:" line fails the run unless MAY_WARN is on.
file(REMOVE_RECURSE "${DATA_DIR}")
file(MAKE_DIRECTORY "${DATA_DIR}" "${SHOTS}")
execute_process(
  COMMAND "${KEYHOLE}" --headless --play "${SCRIPT}" --data-dir "${DATA_DIR}" --screenshot-dir "${SHOTS}" ${EXTRA}
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
include(${CMAKE_CURRENT_LIST_DIR}/PlayOutput.cmake)
keyhole_play_output("${SCRIPT}" "${status}" "${out}" "${err}" "${MAY_WARN}")
