# What a folder's README says it may use: the folder names of its "May use:" paragraph
# (from "May use:" to the next blank line), each taken whole, so "engine/netX" or
# "engine/net/curl" does not stand for engine/net. Used by Layers.cmake at configure
# time and by the layer rules' fixture test.
include_guard(GLOBAL)

# Sets `out` to the folders of `uses` that the README text does not name, or to
# "no-may-use-line" when it has no "May use:" line.
function(cc_readme_unnamed out readme_text)
  string(FIND "${readme_text}" "May use:" at)
  if(at EQUAL -1)
    set(${out} "no-may-use-line" PARENT_SCOPE)
    return()
  endif()
  string(SUBSTRING "${readme_text}" ${at} -1 paragraph)
  string(FIND "${paragraph}" "\n\n" end)
  if(NOT end EQUAL -1)
    string(SUBSTRING "${paragraph}" 0 ${end} paragraph)
  endif()
  # Words of folder-name characters; a sentence's full stop or a trailing "/" is no part of a name.
  string(REGEX REPLACE "[^A-Za-z0-9_/.-]+" ";" words "${paragraph}")
  set(named "")
  foreach(word ${words})
    string(REGEX REPLACE "[./]+$" "" word "${word}")
    list(APPEND named "${word}")
  endforeach()
  set(unnamed "")
  foreach(use ${ARGN})
    if(NOT use IN_LIST named)
      list(APPEND unnamed ${use})
    endif()
  endforeach()
  set(${out} "${unnamed}" PARENT_SCOPE)
endfunction()
