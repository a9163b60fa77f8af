cmake_minimum_required(VERSION 3.25)
# The layer rules the include check cannot see, on the fixture layers in
# tests/fixtures/layers (engine/demo may use engine/base, not engine/other):
# what the compiler opened (CheckOpened.sh), a call no include shows (CheckLinks.sh),
# and the README's folder names taken exactly (ReadmeUses.cmake). Arguments:
#   SCRIPTS   the folder of the rules' scripts (cmake/)
#   FIXTURES  the fixture root
#   CXX, AR   the compiler and the archiver
#   WORK      a scratch folder
set(work ${WORK}/layer-rules)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work}/sys/include/fakelib)
file(WRITE ${work}/sys/include/fakelib/fake.h "#pragma once\ninline constexpr int kFake = 1;\n")
file(WRITE ${work}/demo.visible "engine/demo\nengine/base\n")
file(WRITE ${work}/other.visible "engine/other\n")
file(WRITE ${work}/demo.forbidden "^fakelib/\n")
set(demo ${FIXTURES}/engine/demo)
set(failures "")

# Runs `command`; sets `code` and `output` (stdout and stderr, white space runs as one space).
function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  string(REGEX REPLACE "[ \t\r\n]+" " " flat "${out}")
  set(code ${result} PARENT_SCOPE)
  set(output "${flat}" PARENT_SCOPE)
endfunction()

macro(expect_failure what text)
  if(code EQUAL 0)
    string(APPEND failures "${what}: passed\n")
  else()
    string(FIND "${output}" "${text}" at)
    if(at EQUAL -1)
      string(APPEND failures "${what}: not reported as \"${text}\"; said: ${output}\n")
    endif()
  endif()
endmacro()

# Compiles one fixture file through the layer's compiler launcher.
function(compile name)
  run(sh ${SCRIPTS}/CheckOpened.sh engine/demo ${FIXTURES} ${work}/demo.visible ${work}/demo.forbidden --
      ${CXX} -std=c++20 -I${FIXTURES} -isystem ${work}/sys/include -MD -MT ${work}/${name}.o -MF ${work}/${name}.d
      -o ${work}/${name}.o -c ${demo}/${name}.cpp)
  set(code ${code} PARENT_SCOPE)
  set(output "${output}" PARENT_SCOPE)
endfunction()

compile(Compiles)
if(NOT code EQUAL 0)
  string(APPEND failures "a file that keeps to its rule failed: ${output}\n")
endif()
compile(MacroInclude)
expect_failure("an include through a macro"
  "engine/demo/MacroInclude.cpp: the compiler opened engine/other/Thing.h, but engine/demo may use only engine/demo, engine/base")
if(EXISTS ${work}/MacroInclude.o)
  string(APPEND failures "the object of a broken file was kept, so the next build would not try it again\n")
endif()
compile(MacroLibrary)
expect_failure("a platform library's header through a macro"
  "engine/demo/MacroLibrary.cpp: the compiler opened the platform library header <fakelib/fake.h>")

# A call no include shows: engine/demo's archive, linked whole on its own.
foreach(layer_and_file "demo:HiddenCall" "other:Thing")
  string(REPLACE ":" ";" parts ${layer_and_file})
  list(GET parts 0 layer)
  list(GET parts 1 file)
  run(${CXX} -std=c++20 -I${FIXTURES} -o ${work}/${file}.cpp.o -c ${FIXTURES}/engine/${layer}/${file}.cpp)
  run(${AR} qc ${work}/libcc_engine_${layer}.a ${work}/${file}.cpp.o)
endforeach()
file(WRITE ${work}/layers.txt
  "${work}/libcc_engine_demo.a engine/demo ${work}/demo.visible\n${work}/libcc_engine_other.a engine/other ${work}/other.visible\n")
run(${CXX} -o ${work}/LinkCheck.o -c ${SCRIPTS}/LinkCheck.cpp)
run(sh ${SCRIPTS}/CheckLinks.sh engine/demo ${work}/layers.txt --
    ${CXX} ${work}/LinkCheck.o -Wl,--whole-archive ${work}/libcc_engine_demo.a -Wl,--no-whole-archive -o ${work}/links)
expect_failure("a hidden call into a layer it may not use"
  "Layering broken in engine/demo: HiddenCall.cpp.o calls OtherThing(), which engine/other defines, but engine/demo may use only engine/demo, engine/base")
run(sh ${SCRIPTS}/CheckLinks.sh engine/demo ${work}/layers.txt --
    ${CXX} ${work}/LinkCheck.o -Wl,--whole-archive ${work}/libcc_engine_demo.a -Wl,--no-whole-archive
    ${work}/libcc_engine_other.a -o ${work}/links)
if(NOT code EQUAL 0)
  string(APPEND failures "a link with everything it calls failed: ${output}\n")
endif()

# README names, exactly.
include(${SCRIPTS}/ReadmeUses.cmake)
set(cases
  "May use: engine/net, engine/base.|"
  "May use: `engine/net` and\nengine/base (and what they use).|"
  "May use: engine/netX, engine/base.|engine/net"
  "May use: engine/net/curl, engine/base.|engine/net"
  "May use: xengine/net, engine/base.|engine/net"
  "The log uses engine/net.\n\nMay use: engine/base.|engine/net"
  "May use: engine/base.\n\nSee engine/net.|engine/net"
  "Uses engine/net and engine/base.|no-may-use-line")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 text)
  list(LENGTH parts n)
  set(wanted "")
  if(n GREATER 1)
    list(GET parts 1 wanted)
  endif()
  string(REPLACE "\\n" "\n" text "${text}")
  cc_readme_unnamed(unnamed "${text}" engine/net engine/base)
  if(NOT "${unnamed}" STREQUAL "${wanted}")
    string(APPEND failures "README \"${text}\": unnamed \"${unnamed}\", expected \"${wanted}\"\n")
  endif()
endforeach()

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
