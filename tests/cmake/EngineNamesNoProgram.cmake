cmake_minimum_required(VERSION 3.25)
# The engine names no program: the game's name, title and data folder reach it through
# the application's options. Fails naming each engine file that spells one of NAMES
# (separated by "%%", matched without regard to case).
#   ROOT   the source root
#   NAMES  the names to look for
string(REPLACE "%%" ";" names "${NAMES}")
file(GLOB_RECURSE files ${ROOT}/engine/*)
set(found "")
foreach(file ${files})
  file(READ ${file} text)
  string(TOLOWER "${text}" text)
  foreach(name ${names})
    string(TOLOWER "${name}" name)
    string(FIND "${text}" "${name}" at)
    if(NOT at EQUAL -1)
      file(RELATIVE_PATH shown ${ROOT} ${file})
      string(APPEND found "  ${shown} names \"${name}\"\n")
    endif()
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "The engine names the program; pass it in through AppOptions instead:\n${found}")
endif()
