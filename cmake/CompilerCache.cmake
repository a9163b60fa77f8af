# Compiles through ccache when it is installed, so a clean build directory (a new
# preset, CI) reuses what any earlier build compiled. A launcher given on the command
# line wins.
find_program(CC_CCACHE ccache)
if(CC_CCACHE)
  foreach(lang C CXX)
    if(NOT CMAKE_${lang}_COMPILER_LAUNCHER)
      set(CMAKE_${lang}_COMPILER_LAUNCHER ${CC_CCACHE})
    endif()
  endforeach()
endif()
