# Run by CPack on the staged Debian package before it is packed (CPACK_PRE_BUILD_SCRIPTS):
# what Debian asks beyond a plain install.
# - A game's program lives in /usr/games; the data stays in /usr/share/cannon-climb,
#   which Assets::FindRoot finds from there too.
# - The fonts the game ships are Debian's own DejaVu files, so the package links to
#   fonts-dejavu-core (which it depends on) in place of a second copy, and drops the
#   copy's licence.
file(GLOB staged LIST_DIRECTORIES true "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/usr" "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr")
if(NOT staged)
  message(FATAL_ERROR "no usr/ under ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
list(GET staged 0 usr)

file(MAKE_DIRECTORY ${usr}/games)
file(RENAME ${usr}/bin/cannon-climb ${usr}/games/cannon-climb)
file(REMOVE_RECURSE ${usr}/bin)

file(GLOB fonts ${usr}/share/cannon-climb/Font/*.ttf)
foreach(font ${fonts})
  get_filename_component(name ${font} NAME)
  set(debian /usr/share/fonts/truetype/dejavu/${name})
  if(NOT EXISTS ${debian})
    message(FATAL_ERROR "${font}: fonts-dejavu-core has no ${name} (is it installed?)")
  endif()
  file(SHA256 ${font} shipped)
  file(SHA256 ${debian} installed)
  if(NOT shipped STREQUAL installed)
    message(FATAL_ERROR "${font} differs from Debian's ${debian}; a link would change the game's text")
  endif()
  file(REMOVE ${font})
  file(CREATE_LINK ../../fonts/truetype/dejavu/${name} ${font} SYMBOLIC)
endforeach()
file(REMOVE ${usr}/share/doc/cannon-climb/LICENSE-DejaVu.txt)
