cmake_minimum_required(VERSION 3.25)
# Tests mirror the source: the tests of engine/ui live in tests/engine/ui, so every
# folder under tests/engine and tests/game is a folder of the source too. Fails naming
# each test folder that has none.
#   ROOT   the source root
file(GLOB_RECURSE entries LIST_DIRECTORIES true ${ROOT}/tests/engine/* ${ROOT}/tests/game/*)
set(found "")
foreach(entry ${entries})
  if(IS_DIRECTORY ${entry})
    file(RELATIVE_PATH folder ${ROOT}/tests ${entry})
    if(NOT IS_DIRECTORY ${ROOT}/${folder})
      string(APPEND found "  tests/${folder}: there is no ${folder}\n")
    endif()
  endif()
endforeach()
if(found)
  message(FATAL_ERROR "Test folders that mirror no source folder (move them beside what they test):\n${found}")
endif()
