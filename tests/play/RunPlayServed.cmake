# Runs one play script through play_server (a loopback server that fails the first request for a
# remote level) with a fresh data folder:
#   cmake -DSERVER=... -DKEYHOLE=... -DSCRIPT=... -DDATA_DIR=... -DSHOTS=... -DLEVEL=11
#     -DPACKAGE=... -DFIRST=404|stall|trickle -DSETTINGS=... [-DEXPECT_LOG=REGEX] -P RunPlayServed.cmake
# With EXPECT_LOG the game's log must hold a line that matches it (why the fetch failed).
file(REMOVE_RECURSE "${DATA_DIR}")
file(MAKE_DIRECTORY "${DATA_DIR}" "${SHOTS}")
execute_process(
  COMMAND "${SERVER}" --level ${LEVEL} --package "${PACKAGE}" --first ${FIRST} --settings-in "${SETTINGS}"
    --work "${DATA_DIR}-server"
    -- "${KEYHOLE}" --headless --play "${SCRIPT}" --data-dir "${DATA_DIR}" --screenshot-dir "${SHOTS}"
  RESULT_VARIABLE status
  ERROR_VARIABLE log)
message("${log}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "keyhole exited with ${status} on ${SCRIPT}")
endif()
if(DEFINED EXPECT_LOG AND NOT log MATCHES "${EXPECT_LOG}")
  message(FATAL_ERROR "the log of ${SCRIPT} has no line matching \"${EXPECT_LOG}\"")
endif()
