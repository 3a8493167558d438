# Starts keyhole for a window on a machine with no display to show it (the display variables
# unset, no driver chosen): it must exit with status 1 within seconds and say so in one line that
# names the headless way to run, with nothing else on the terminal (no sound library noise).
# cmake -DKEYHOLE=... -DDATA_DIR=... -P ExpectNoDisplay.cmake
file(REMOVE_RECURSE "${DATA_DIR}")
file(MAKE_DIRECTORY "${DATA_DIR}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=XDG_RUNTIME_DIR
          --unset=SDL_VIDEODRIVER --unset=KEYHOLE_DEBUG "${KEYHOLE}" --data-dir "${DATA_DIR}"
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 20)
if(NOT status STREQUAL "1")
  message(FATAL_ERROR "expected exit status 1, got ${status}\nstdout: ${out}\nstderr: ${err}")
endif()
string(STRIP "${err}" line)
string(FIND "${line}" "\n" newline)
if(NOT newline EQUAL -1 OR NOT out STREQUAL "")
  message(FATAL_ERROR "expected one line on stderr and nothing on stdout, got:\nstdout: ${out}\nstderr: ${err}")
endif()
if(NOT line MATCHES "^keyhole: no display found .*--headless --play FILE")
  message(FATAL_ERROR "expected \"keyhole: no display found ... --headless --play FILE\", got: ${line}")
endif()
message(STATUS "refused as expected: ${line}")
