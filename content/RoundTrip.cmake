# cmake -DTABLE=.. -DCSV=.. -DTABLEGEN=.. -DTABLEDUMP=.. -DWORK_DIR=.. -P RoundTrip.cmake
# Compiles CSV, dumps the result as CSV and fails unless the two texts are identical
# (the CSV's leading comment lines aside).
file(MAKE_DIRECTORY ${WORK_DIR})
set(bytes ${WORK_DIR}/${TABLE}.bytes)
execute_process(COMMAND ${TABLEGEN} ${TABLE} ${CSV} ${bytes} RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "tablegen failed (${rc}): ${err}")
endif()
execute_process(COMMAND ${TABLEDUMP} ${TABLE} ${bytes} --csv RESULT_VARIABLE rc OUTPUT_VARIABLE dumped ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "tabledump failed (${rc}): ${err}")
endif()
file(READ ${CSV} original)
# The comment lines above the header (a generated table names its generator) are not data.
string(REGEX REPLACE "^(#[^\n]*\n)+" "" original "${original}")
if(NOT dumped STREQUAL original)
  file(WRITE ${WORK_DIR}/${TABLE}.dumped.csv "${dumped}")
  message(FATAL_ERROR "${CSV} does not survive tablegen + tabledump; the dump is in ${WORK_DIR}/${TABLE}.dumped.csv")
endif()
