# The faces the labels draw with besides the bundled DejaVu, and the browser's cuts.
#
# Chinese (simplified and traditional), Japanese and Korean draw in Noto Sans CJK (SIL
# Open Font License, Debian's fonts-noto-cjk), one face each, cut by tools/fontsubset to
# printable ASCII, their own language's texts, the language names and the characters
# the code writes, so the package carries tens of KB a face instead of 20 MB. Their
# lines are set as tall as DejaVu's (0.93 em up, 0.24 down; their own are 1.16 and 0.29,
# taller than the labels designed for DejaVu), which still holds every ideograph.
#
# The browser cuts DejaVu too (cc_cut_dejavu), to every character of the tables and
# templates and what the code writes; the desktop build cuts the same into
# <build>/web-fonts for the glyph test.
find_program(CC_FONT_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
set(CC_CJK_FONT_DIR /usr/share/fonts/opentype/noto CACHE PATH "Where fonts-noto-cjk puts NotoSansCJK-*.ttc")
set(CC_TABLES ${CC_ROOT}/content/tables)
file(GLOB CC_TABLE_TEXTS CONFIGURE_DEPENDS ${CC_TABLES}/*.csv)
file(GLOB_RECURSE CC_TEMPLATE_TEXTS CONFIGURE_DEPENDS ${CC_ROOT}/assets/*.json)

# The characters of the code's string literals, rewritten only when they change, so
# an edit elsewhere in the code cuts no font again.
file(GLOB_RECURSE CC_CODE_SOURCES CONFIGURE_DEPENDS ${CC_ROOT}/engine/*.cpp ${CC_ROOT}/engine/*.h
     ${CC_ROOT}/game/*.cpp ${CC_ROOT}/game/*.h)
set(CC_CODE_CHARACTERS ${CMAKE_BINARY_DIR}/fonts/code-characters.txt)
add_custom_command(
  OUTPUT ${CC_CODE_CHARACTERS}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/fonts
  COMMAND ${CC_FONT_PYTHON} ${CC_ROOT}/tools/fontsubset/codechars.py ${CC_CODE_CHARACTERS} ${CC_ROOT}/engine ${CC_ROOT}/game
  DEPENDS ${CC_CODE_SOURCES} ${CC_ROOT}/tools/fontsubset/codechars.py
  COMMENT "Listing the characters the code writes"
  VERBATIM)

# name, the face's family in the collection, its texts' column of the comparison table
set(CC_CJK_FACES
  "NotoSansSC|Noto Sans CJK SC|chinese"
  "NotoSansTC|Noto Sans CJK TC|traditionalchinese"
  "NotoSansJP|Noto Sans CJK JP|japanese"
  "NotoSansKR|Noto Sans CJK KR|korean")
# The browser carries the bold weight alone, which its labels take for both (LanguageFont):
# the four faces in two weights would add some 160 KB more to every first load.
set(CC_CJK_WEIGHTS Regular Bold)
if(EMSCRIPTEN)
  set(CC_CJK_WEIGHTS Bold)
endif()
set(CC_CJK_FONT_OUTPUTS)
foreach(face ${CC_CJK_FACES})
  string(REPLACE "|" ";" face "${face}")
  list(GET face 0 name)
  list(GET face 1 family)
  list(GET face 2 column)
  set(texts ${CC_TABLES}/Language_ComparisonTable.csv:${column} ${CC_TABLES}/Language_Config.csv ${CC_CODE_CHARACTERS})
  if(column STREQUAL "chinese")
    list(APPEND texts ${CC_TABLES}/Language_Item.csv:chinese)  # new texts come here first
  endif()
  foreach(weight ${CC_CJK_WEIGHTS})
    set(source ${CC_CJK_FONT_DIR}/NotoSansCJK-${weight}.ttc)
    if(NOT EXISTS ${source})
      message(FATAL_ERROR "${source} is missing: install fonts-noto-cjk (scripts/setup.sh)")
    endif()
    set(output ${CC_ASSETS_DIR}/Font/${name}.otf)
    if(weight STREQUAL Bold)
      set(output ${CC_ASSETS_DIR}/Font/${name}-Bold.otf)
    endif()
    add_custom_command(
      OUTPUT ${output}
      COMMAND ${CC_FONT_PYTHON} ${CC_ROOT}/tools/fontsubset/subset.py --face ${family}
              --lines-like ${CC_ROOT}/assets/Font/DejaVuSans.ttf ${output} ${source} ${texts}
      DEPENDS ${source} ${CC_ROOT}/tools/fontsubset/subset.py ${CC_ROOT}/assets/Font/DejaVuSans.ttf
              ${CC_TABLE_TEXTS} ${CC_CODE_CHARACTERS}
      COMMENT "Cutting ${output} to its language's characters"
      VERBATIM)
    list(APPEND CC_CJK_FONT_OUTPUTS ${output})
  endforeach()
endforeach()
add_custom_target(cc_cjk_fonts ALL DEPENDS ${CC_CJK_FONT_OUTPUTS})

# Cuts every bundled DejaVu face into DIR/Font/ and sets VAR to the files written.
function(cc_cut_dejavu dir var)
  file(GLOB fonts CONFIGURE_DEPENDS ${CC_ROOT}/assets/Font/*.ttf)
  set(outputs)
  foreach(font ${fonts})
    get_filename_component(name ${font} NAME)
    set(output ${dir}/Font/${name})
    add_custom_command(
      OUTPUT ${output}
      COMMAND ${CC_FONT_PYTHON} ${CC_ROOT}/tools/fontsubset/subset.py ${output} ${font} ${CC_TABLE_TEXTS}
              ${CC_TEMPLATE_TEXTS} ${CC_CODE_CHARACTERS}
      DEPENDS ${font} ${CC_ROOT}/tools/fontsubset/subset.py ${CC_TABLE_TEXTS} ${CC_TEMPLATE_TEXTS}
              ${CC_CODE_CHARACTERS}
      COMMENT "Cutting Font/${name} to the game's characters"
      VERBATIM)
    list(APPEND outputs ${output})
  endforeach()
  set(${var} ${outputs} PARENT_SCOPE)
endfunction()
if(NOT EMSCRIPTEN)
  cc_cut_dejavu(${CMAKE_BINARY_DIR}/web-fonts CC_WEB_FONT_CUTS)
  add_custom_target(cc_web_font_cuts ALL DEPENDS ${CC_WEB_FONT_CUTS})
endif()
