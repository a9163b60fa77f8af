# The hardening a Debian package is built with, taken from dpkg-buildflags with every
# feature on (stack protector, FORTIFY, format checks, RELRO and BIND_NOW). Optimised
# builds only (FORTIFY needs the optimiser) and never with the sanitizers, which bring
# their own checks. The optimisation, debug and prefix-map flags are left to the
# build type, so the build's own -O and ccache's shared hits stay as they were.
option(CC_HARDENING "Build optimised programs with dpkg-buildflags' hardening flags" ON)
if(NOT CC_HARDENING OR EMSCRIPTEN OR CC_SANITIZE OR CC_BUILD_FUZZ OR NOT CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
  return()
endif()
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT DPKG_BUILDFLAGS)
  message(STATUS "Hardening: no dpkg-buildflags on this machine, built without its flags")
  return()
endif()

function(cc_hardening_flags area out)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                          ${DPKG_BUILDFLAGS} --get ${area}
                  OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  list(FILTER flags EXCLUDE REGEX "^(-g.*|-O.*|-ffile-prefix-map=.*|-fdebug-prefix-map=.*)$")
  set(${out} ${flags} PARENT_SCOPE)
endfunction()

cc_hardening_flags(CPPFLAGS cppflags)
cc_hardening_flags(CXXFLAGS cxxflags)
cc_hardening_flags(LDFLAGS ldflags)
# The C++ set serves the C sources too (dpkg-buildflags gives both the same).
add_compile_options(${cppflags} ${cxxflags})
add_link_options(${ldflags})
message(STATUS "Hardening (dpkg-buildflags): ${cppflags} ${cxxflags} ${ldflags}")
