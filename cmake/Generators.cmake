# One test per generator of checked-in files (tools/regenerate.py): it writes into a
# scratch folder and fails, naming the files, when its output differs from the tree.
execute_process(COMMAND ${CC_FONT_PYTHON} ${CC_ROOT}/tools/regenerate.py --list
                OUTPUT_VARIABLE cc_generators OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CC_ROOT}/tools/regenerate.py)
foreach(generator ${cc_generators})
  add_test(NAME generated.${generator} COMMAND ${CC_FONT_PYTHON} ${CC_ROOT}/tools/regenerate.py --check ${generator})
endforeach()
