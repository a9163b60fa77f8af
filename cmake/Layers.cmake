# Every folder of engine/ and game/ is one library, declared with cc_layer and the
# folders it may use. Those declarations are the architecture, and the build holds
# every file to them:
# - a file may include headers of its own folder and of the folders its layer may use,
#   directly or through them, and nothing else: no other folder, no "../", and no
#   header of a platform library (SDL, SQLite, curl, Vorbis, Emscripten, stb, GL) unless
#   the layer is that library's backend (checked on every build, CheckLayer.cmake);
# - what the compiler actually opened is held to the same folders (its dependency
#   file, read by CheckOpened.sh, the layer's compiler launcher), so an include through
#   a macro or a path built on disk fails the file's compile; a layer may open the
#   library headers of the backends it uses, since their headers may need them;
# - each layer links only what it may use, and a small program links the whole layer
#   against just that, so a call into a layer above it fails to link, and its linker
#   launcher (CheckLinks.sh) names the layer that defines what was called and the rule;
# - engine layers see only engine/ on their include path, so no engine file can name
#   a game header at all;
# - each folder's README.md says "May use:" and names every folder it uses there, each
#   name exactly (ReadmeUses.cmake);
# - no layer uses a host (engine/hosts/*): only entry points link one.
include_guard(GLOBAL)
include(${CMAKE_CURRENT_LIST_DIR}/ReadmeUses.cmake)

set(CC_LAYER_INCLUDE_ROOT ${CMAKE_BINARY_DIR}/include)
# engine/ alone, for engine layers; engine/ and game/, for the game's.
file(MAKE_DIRECTORY ${CC_LAYER_INCLUDE_ROOT}/engine-only ${CC_LAYER_INCLUDE_ROOT}/game)
foreach(view_and_folder "engine-only/engine" "game/engine" "game/game")
  if(NOT EXISTS ${CC_LAYER_INCLUDE_ROOT}/${view_and_folder})
    get_filename_component(folder ${view_and_folder} NAME)
    file(CREATE_LINK ${CC_ROOT}/${folder} ${CC_LAYER_INCLUDE_ROOT}/${view_and_folder} SYMBOLIC)
  endif()
endforeach()

# Platform libraries whose headers only their backends may include.
set(CC_THIRD_PARTY_SDL "^(SDL|SDL2/)")
set(CC_THIRD_PARTY_SQLITE "^sqlite3")
set(CC_THIRD_PARTY_CURL "^curl/")
set(CC_THIRD_PARTY_VORBIS "^(vorbis|ogg)/")
set(CC_THIRD_PARTY_EMSCRIPTEN "^emscripten")
set(CC_THIRD_PARTY_STB "^stb")
set(CC_THIRD_PARTY_GL "^(GL|GLES[0-9]*|EGL|KHR)/")
set(CC_THIRD_PARTY_NAMES SDL SQLITE CURL VORBIS EMSCRIPTEN STB GL)

set(CC_LAYER_TARGETS "" CACHE INTERNAL "")
set(CC_LAYER_MAP ${CMAKE_BINARY_DIR}/layers.txt)  # "<library file> <folder> <visible file>", for CheckLinks.sh
set_property(GLOBAL PROPERTY CC_LAYER_MAP_LINES "")

function(cc_write_layer_map)
  get_property(lines GLOBAL PROPERTY CC_LAYER_MAP_LINES)
  string(REPLACE ";" "\n" text "${lines}")
  file(GENERATE OUTPUT ${CC_LAYER_MAP} CONTENT "${text}\n")
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL cc_write_layer_map)

# Sets `out` to the header patterns of the platform libraries not named after it.
function(cc_forbidden_patterns out)
  set(patterns "")
  foreach(lib ${CC_THIRD_PARTY_NAMES})
    if(NOT lib IN_LIST ARGN)
      list(APPEND patterns "${CC_THIRD_PARTY_${lib}}")
    endif()
  endforeach()
  set(${out} "${patterns}" PARENT_SCOPE)
endfunction()

# Writes the items after `file` into it, one a line.
function(cc_write_lines file)
  string(REPLACE ";" "\n" lines "${ARGN}")
  file(WRITE ${file} "${lines}\n")
endfunction()

function(cc_layer_target out folder)
  string(REPLACE "/" "_" name "cc_${folder}")
  set(${out} ${name} PARENT_SCOPE)
endfunction()

# cc_layer(<folder> [USES <folder>...] [LIBS <target>...] [THIRD_PARTY <name>...])
#   USES         the folders this one may use (their own uses come with them)
#   LIBS         libraries it links; public, as its headers may need theirs
#   THIRD_PARTY  the platform libraries whose headers it may include (it is their backend)
function(cc_layer folder)
  cmake_parse_arguments(PARSE_ARGV 1 L "" "" "USES;LIBS;THIRD_PARTY")
  cc_layer_target(name ${folder})
  file(GLOB sources CONFIGURE_DEPENDS ${CC_ROOT}/${folder}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${CC_ROOT}/${folder}/*.h ${CC_ROOT}/${folder}/*.inl)
  if(folder MATCHES "^engine")
    set(view ${CC_LAYER_INCLUDE_ROOT}/engine-only)
  else()
    set(view ${CC_LAYER_INCLUDE_ROOT}/game)
  endif()

  # What it may see: itself and, transitively, everything its uses may see; and the
  # platform libraries of the backends among them, whose headers theirs may include.
  set(visible ${folder})
  set(libraries ${L_THIRD_PARTY})
  set(deps "")
  foreach(use ${L_USES})
    if(use MATCHES "^engine/hosts/")
      message(FATAL_ERROR "${folder} uses ${use}, a host: hosts are the top of the engine and only entry points link them (engine/hosts/README.md)")
    endif()
    get_property(defined GLOBAL PROPERTY CC_LAYER_VISIBLE_${use} SET)
    if(NOT defined)
      message(FATAL_ERROR "${folder} uses ${use}, which is not declared before it")
    endif()
    get_property(use_visible GLOBAL PROPERTY CC_LAYER_VISIBLE_${use})
    get_property(use_libraries GLOBAL PROPERTY CC_LAYER_LIBRARIES_${use})
    list(APPEND visible ${use_visible})
    list(APPEND libraries ${use_libraries})
    cc_layer_target(dep ${use})
    list(APPEND deps ${dep})
  endforeach()
  list(REMOVE_DUPLICATES visible)
  set_property(GLOBAL PROPERTY CC_LAYER_VISIBLE_${folder} ${visible})
  set_property(GLOBAL PROPERTY CC_LAYER_LIBRARIES_${folder} ${libraries})

  set(visible_file ${CMAKE_CURRENT_BINARY_DIR}/${name}.visible)
  cc_write_lines(${visible_file} ${visible})

  if(sources)
    add_library(${name} STATIC ${sources} ${headers})
    target_include_directories(${name} PUBLIC ${view})
    target_link_libraries(${name} PUBLIC ${deps} ${L_LIBS})
    # The layer links with nothing but what it may use. The browser build checks only
    # its own backends: the desktop build checks the general layers.
    if(NOT EMSCRIPTEN OR folder MATCHES "/(web|stb)$")
      add_executable(${name}_links ${CC_ROOT}/cmake/LinkCheck.cpp)
      target_link_libraries(${name}_links PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${name}>")
      set_target_properties(${name}_links PROPERTIES CXX_LINKER_LAUNCHER
        "sh;${CC_ROOT}/cmake/CheckLinks.sh;${folder};${CC_LAYER_MAP};--")
    endif()
    # What the compiler opens, checked as each file compiles.
    cc_forbidden_patterns(opened_forbidden ${libraries})
    set(forbidden_file ${CMAKE_CURRENT_BINARY_DIR}/${name}.forbidden)
    cc_write_lines(${forbidden_file} ${opened_forbidden})
    set(launcher sh ${CC_ROOT}/cmake/CheckOpened.sh ${folder} ${CC_ROOT} ${visible_file} ${forbidden_file} --)
    get_target_property(cache ${name} CXX_COMPILER_LAUNCHER)
    if(cache)
      list(APPEND launcher ${cache})
    endif()
    set_target_properties(${name} PROPERTIES CXX_COMPILER_LAUNCHER "${launcher}")
    set_property(GLOBAL APPEND PROPERTY CC_LAYER_MAP_LINES "$<TARGET_FILE:${name}> ${folder} ${visible_file}")
  else()
    add_library(${name} INTERFACE ${headers})
    target_include_directories(${name} INTERFACE ${view})
    target_link_libraries(${name} INTERFACE ${deps} ${L_LIBS})
  endif()

  # The include check, run whenever a file of the folder changes.
  cc_forbidden_patterns(patterns ${L_THIRD_PARTY})
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${name}.files)
  set(all_files ${sources} ${headers})
  string(REPLACE ";" "\n" file_lines "${all_files}")
  file(WRITE ${list_file}.in "${file_lines}\n")
  configure_file(${list_file}.in ${list_file} COPYONLY)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${name}.checked)
  string(REPLACE ";" "%%" visible_arg "${visible}")
  string(REPLACE ";" "%%" forbidden_arg "${patterns}")
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DLAYER=${folder} -DROOT=${CC_ROOT} "-DVISIBLE=${visible_arg}"
            "-DFORBIDDEN=${forbidden_arg}" -DFILES=${list_file} -DSTAMP=${stamp}
            -P ${CC_ROOT}/cmake/CheckLayer.cmake
    DEPENDS ${all_files} ${list_file} ${CC_ROOT}/cmake/CheckLayer.cmake
    COMMENT "Checking the includes of ${folder}"
    VERBATIM)
  add_custom_target(${name}_includes DEPENDS ${stamp})
  add_dependencies(${name} ${name}_includes)

  # The folder's README says what it may use.
  set(readme ${CC_ROOT}/${folder}/README.md)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${readme})
  if(NOT EXISTS ${readme})
    message(FATAL_ERROR "${folder}/README.md is missing: every folder says what it is and what it may use")
  endif()
  file(READ ${readme} readme_text)
  cc_readme_unnamed(unnamed "${readme_text}" ${L_USES})
  if(unnamed STREQUAL "no-may-use-line")
    message(FATAL_ERROR "${folder}/README.md has no \"May use:\" line")
  endif()
  foreach(use ${unnamed})
    message(FATAL_ERROR "${folder}/README.md does not name ${use} in its \"May use:\" paragraph, which the build lets it use (cmake: ${CMAKE_CURRENT_LIST_FILE})")
  endforeach()

  set(CC_LAYER_TARGETS ${CC_LAYER_TARGETS} ${name} CACHE INTERNAL "")
endfunction()
