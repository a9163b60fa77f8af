# Compiler warnings for every target. The stricter set (implicit conversions that can
# change a value, hidden virtual overloads) is on whenever warnings are errors.
option(CC_STRICT_WARNINGS "Warn about implicit conversions and hidden virtual overloads" OFF)

add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wno-unused-parameter)
if(CC_WERROR OR CC_STRICT_WARNINGS)
  add_compile_options(-Wconversion -Wsign-conversion -Woverloaded-virtual)
endif()
if(CC_WERROR)
  add_compile_options(-Werror)
endif()
