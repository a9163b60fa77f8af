# The Chinese texts' font: Noto Sans CJK SC (SIL Open Font License, Debian's
# fonts-noto-cjk), cut by tools/fontsubset to printable ASCII and the tables'
# characters, so the package carries some 40 KB a face instead of 20 MB. Its lines are
# set as tall as DejaVu's (0.93 em up, 0.24 down; its own are 1.16 and 0.29, taller than
# the labels designed for DejaVu), which still holds every ideograph (0.88 and 0.12).
find_program(CC_FONT_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
set(CC_CJK_FONT_DIR /usr/share/fonts/opentype/noto CACHE PATH "Where fonts-noto-cjk puts NotoSansCJK-*.ttc")
file(GLOB CC_CJK_TABLE_TEXTS CONFIGURE_DEPENDS ${CC_ROOT}/content/tables/*.csv)
set(CC_CJK_FONT_OUTPUTS)
# Named as the bundled faces are: Font/NotoSansSC and Font/NotoSansSC-Bold.
foreach(weight Regular Bold)
  set(source ${CC_CJK_FONT_DIR}/NotoSansCJK-${weight}.ttc)
  set(name NotoSansSC-${weight})
  if(weight STREQUAL Regular)
    set(name NotoSansSC)
  endif()
  if(NOT EXISTS ${source})
    message(FATAL_ERROR "${source} is missing: install fonts-noto-cjk (scripts/setup.sh)")
  endif()
  set(output ${CC_ASSETS_DIR}/Font/${name}.otf)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CC_FONT_PYTHON} ${CC_ROOT}/tools/fontsubset/subset.py --face "Noto Sans CJK SC"
            --lines-like ${CC_ROOT}/assets/Font/DejaVuSans.ttf ${output} ${source} ${CC_CJK_TABLE_TEXTS}
    DEPENDS ${source} ${CC_ROOT}/tools/fontsubset/subset.py ${CC_ROOT}/assets/Font/DejaVuSans.ttf ${CC_CJK_TABLE_TEXTS}
    COMMENT "Cutting Font/${name}.otf to the tables' characters"
    VERBATIM)
  list(APPEND CC_CJK_FONT_OUTPUTS ${output})
endforeach()
add_custom_target(cc_cjk_fonts ALL DEPENDS ${CC_CJK_FONT_OUTPUTS})
