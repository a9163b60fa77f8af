# The browser build with Debian's emscripten (the `web` preset; scripts/web.sh runs it).
# Emscripten's ports cannot be used offline and find_package searches only its sysroot,
# so the three header-only libraries the engine needs are declared here over Debian's
# headers, and stb comes the same way. Never -I/usr/include: glibc's headers would
# shadow emscripten's own C library, so a folder of links to just those libraries is
# put on the include path instead.
include_guard(GLOBAL)

set(CC_WEB_SYSTEM_INCLUDE ${CMAKE_BINARY_DIR}/sysinc)
file(MAKE_DIRECTORY ${CC_WEB_SYSTEM_INCLUDE})
foreach(library fmt spdlog nlohmann stb)
  if(NOT EXISTS /usr/include/${library})
    message(FATAL_ERROR "/usr/include/${library} is missing: scripts/web.sh installs what the browser build needs")
  endif()
  if(NOT EXISTS ${CC_WEB_SYSTEM_INCLUDE}/${library})
    file(CREATE_LINK /usr/include/${library} ${CC_WEB_SYSTEM_INCLUDE}/${library} SYMBOLIC)
  endif()
endforeach()

# Debian's spdlog takes fmt from outside and, without SPDLOG_COMPILED_LIB, is
# header-only; fmt is made header-only too.
add_library(cc_web_headers INTERFACE)
target_include_directories(cc_web_headers SYSTEM INTERFACE ${CC_WEB_SYSTEM_INCLUDE})
target_compile_definitions(cc_web_headers INTERFACE FMT_HEADER_ONLY)
foreach(alias fmt::fmt spdlog::spdlog nlohmann_json::nlohmann_json)
  add_library(${alias} ALIAS cc_web_headers)
endforeach()

# The asset loaders report damaged files by throwing; wasm exceptions keep that cheap.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

# The build's own tools run on this machine, not in a browser: a native build makes
# them first (scripts/web.sh builds the release preset's tablegen).
set(CC_HOST_TOOLS "" CACHE PATH "tools/ folder of a native build, whose tablegen compiles the tables")
if(NOT EXISTS ${CC_HOST_TOOLS}/tablegen/tablegen)
  message(FATAL_ERROR "no native tablegen in CC_HOST_TOOLS (${CC_HOST_TOOLS}): build it first, "
                      "cmake --build --preset release --target tablegen (scripts/web.sh does)")
endif()
add_executable(tablegen IMPORTED GLOBAL)
set_target_properties(tablegen PROPERTIES IMPORTED_LOCATION ${CC_HOST_TOOLS}/tablegen/tablegen)

# The layer link checks take whole archives; wasm-ld reads the same flags as ld.
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE "-Wl,--whole-archive" "<LINK_ITEM>" "-Wl,--no-whole-archive")
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
