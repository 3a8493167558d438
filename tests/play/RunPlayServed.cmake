# Runs one play script through play_server (a loopback server that fails the first request for a
# remote level) with a fresh data folder:
#   cmake -DSERVER=... -DKEYHOLE=... -DSCRIPT=... -DDATA_DIR=... -DSHOTS=... -DLEVEL=11
#     -DPACKAGE=... -DFIRST=404|stall -DSETTINGS=... -P RunPlayServed.cmake
file(REMOVE_RECURSE "${DATA_DIR}")
file(MAKE_DIRECTORY "${DATA_DIR}" "${SHOTS}")
execute_process(
  COMMAND "${SERVER}" --level ${LEVEL} --package "${PACKAGE}" --first ${FIRST} --settings-in "${SETTINGS}"
    --work "${DATA_DIR}-server"
    -- "${KEYHOLE}" --headless --play "${SCRIPT}" --data-dir "${DATA_DIR}" --screenshot-dir "${SHOTS}"
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "keyhole exited with ${status} on ${SCRIPT}")
endif()
