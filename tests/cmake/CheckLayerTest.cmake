cmake_minimum_required(VERSION 3.25)
# Runs the include check (cmake/CheckLayer.cmake) over the fixture layer in
# tests/fixtures/layers and checks what it reports. Arguments:
#   CHECK      the check script
#   FIXTURES   the fixture root (holds engine/demo)
#   FORBIDDEN  the platform header patterns, separated by "%%", as the build passes them
#   WORK       a scratch folder
set(layer engine/demo)
set(visible "engine/demo%%engine/base")
set(dir ${FIXTURES}/${layer})

# Runs the check over `files`; sets `code`, `output` and `stamped` in the caller.
function(run_check name files)
  set(list ${WORK}/${name}.files)
  set(stamp ${WORK}/${name}.checked)
  string(REPLACE ";" "\n" lines "${files}")
  file(WRITE ${list} "${lines}\n")
  file(REMOVE ${stamp})
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DLAYER=${layer} -DROOT=${FIXTURES} "-DVISIBLE=${visible}" "-DFORBIDDEN=${FORBIDDEN}"
            -DFILES=${list} -DSTAMP=${stamp} -P ${CHECK}
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  set(code ${result} PARENT_SCOPE)
  set(output "${out}" PARENT_SCOPE)
  if(EXISTS ${stamp})
    set(stamped TRUE PARENT_SCOPE)
  else()
    set(stamped FALSE PARENT_SCOPE)
  endif()
endfunction()

set(failures "")

run_check(clean "${dir}/Clean.h")
if(NOT code EQUAL 0 OR NOT stamped)
  string(APPEND failures "the clean file did not pass (exit ${code}):\n${output}\n")
endif()

# Every rule broken once, each reported at its own line; the clean file beside it is not named.
run_check(bad "${dir}/Clean.h;${dir}/Bad.h")
if(code EQUAL 0 OR stamped)
  string(APPEND failures "the broken file passed (exit ${code})\n")
endif()
set(expected
    "engine/demo/Bad.h:5: includes engine/other/Thing.h, but engine/demo may use only engine/demo, engine/base"
    "engine/demo/Bad.h:6: reaches outside its folder with \"..\""
    "engine/demo/Bad.h:7: includes the platform library header <SDL.h>"
    "engine/demo/Bad.h:8: includes game/x/y.h, but engine/demo may use only"
    "engine/demo/Bad.h:9: includes the platform library header <sqlite3.h>"
    "engine/demo/Bad.h:10: includes tests/support/Fake.h: the engine and the game never include tests or tools")
# CMake wraps long error lines: compare with every run of white space as one space.
string(REGEX REPLACE "[ \t\r\n]+" " " flat "${output}")
foreach(line IN LISTS expected)
  string(FIND "${flat}" "${line}" at)
  if(at EQUAL -1)
    string(APPEND failures "not reported: ${line}\n")
  endif()
endforeach()
string(REGEX MATCHALL "engine/demo/[A-Za-z]+\\.h:[0-9]+:" reported "${flat}")
list(LENGTH reported count)
list(LENGTH expected wanted)
if(NOT count EQUAL wanted)
  string(APPEND failures "${count} lines reported, ${wanted} expected\n")
endif()

if(failures)
  message(FATAL_ERROR "${failures}--- the check said:\n${output}")
endif()
