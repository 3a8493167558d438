# Plays levels 1 to N one after another through the shell, from one data folder:
#   cmake -DKEYHOLE=... -DPLAY_DIR=... -DLAST=10 -DDATA_DIR=... -DSHOTS=... -DOUT=... -P RunLevelsInARow.cmake
# The script is put together from each level's own script: the section between "# -- level N --"
# and "# -- end of level N --" of tests/play/levelNN.play (the part a level plays by itself),
# entered from the map and followed by the map's checks. Written to OUT so a failure can be read.
set(script "# Levels 1 to ${LAST} in a row, put together from each level's own play script.\n")
string(APPEND script "wait 5000\ntap continue_btn\nexpect label shell mainpage1\n")
string(APPEND script "tap langpanel.nexttxt\nexpect label shell levelpage1\n")
foreach(n RANGE 1 ${LAST})
  math(EXPR next "${n} + 1")
  if(n LESS 10)
    set(file "${PLAY_DIR}/level0${n}.play")
  else()
    set(file "${PLAY_DIR}/level${n}.play")
  endif()
  file(READ "${file}" text)
  set(open_marker "# -- level ${n} --\n")
  set(close_marker "# -- end of level ${n} --")
  string(FIND "${text}" "${open_marker}" open)
  string(FIND "${text}" "${close_marker}" close)
  if(open EQUAL -1 OR close EQUAL -1 OR close LESS open)
    message(FATAL_ERROR "${file}: no section between '# -- level ${n} --' and '${close_marker}'")
  endif()
  string(LENGTH "${open_marker}" skip)
  math(EXPR from "${open} + ${skip}")
  math(EXPR length "${close} - ${from}")
  string(SUBSTRING "${text}" ${from} ${length} section)
  if(section MATCHES "(^|\n)include ")
    message(FATAL_ERROR "${file}: the level's section includes a file; keep it self-contained")
  endif()
  string(APPEND script "# ---- level ${n}, from the map ----\n")
  string(APPEND script "tap S${n}\nexpect label shell game\nwait 1500\nexpect label start\n")
  string(APPEND script "expect hidden gameMc.continue_btn\n")
  string(APPEND script "${section}")
  string(APPEND script "# ---- level ${n} finished: back on the map with the next one open ----\n")
  string(APPEND script "wait 500\nexpect label shell levelpage1\n")
  string(APPEND script "expect store park flevelopen_${n} true\n")
  string(APPEND script "expect store park Index ${next}\nexpect store park levelopen_${next} true\n")
endforeach()
# The map after the last one: every level finished, none after it, the next one open.
string(APPEND script "# ---- the map ----\n")
# The map marks a finished level's slot with frame 4 of its mark and the next open one with frame 2.
foreach(n RANGE 1 ${LAST})
  string(APPEND script "expect store park flevelopen_${n} true\nexpect frame S${n}.checkl 4\n")
endforeach()
math(EXPR next "${LAST} + 1")
string(APPEND script "expect store park flevelopen_${next} false\nexpect store park Index ${next}\n")
string(APPEND script "expect frame S${next}.checkl 2\n")
file(WRITE "${OUT}" "${script}")

file(REMOVE_RECURSE "${DATA_DIR}")
file(MAKE_DIRECTORY "${DATA_DIR}" "${SHOTS}")
execute_process(
  COMMAND "${KEYHOLE}" --headless --play "${OUT}" --data-dir "${DATA_DIR}" --screenshot-dir "${SHOTS}"
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
include(${CMAKE_CURRENT_LIST_DIR}/PlayOutput.cmake)
keyhole_play_output("${OUT}" "${status}" "${out}" "${err}" "${MAY_WARN}")
