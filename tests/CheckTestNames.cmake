# Fails when a test of the suite is named with a printout of its parameter (for instance
# "# GetParam() = 40-byte object <...>") instead of a readable name of its own.
# Usage: cmake -DCTEST=<ctest> -DBUILD=<build folder> -P CheckTestNames.cmake
execute_process(COMMAND ${CTEST} --test-dir ${BUILD} -N
  OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "ctest -N failed:\n${listing}")
endif()
string(REGEX MATCHALL "Test +#[0-9]+: [^\n]*(GetParam|byte object|#)[^\n]*" unreadable
       "${listing}")
if(unreadable)
  list(JOIN unreadable "\n" lines)
  message(FATAL_ERROR "Tests named with a printout of their parameter:\n${lines}")
endif()
string(REGEX MATCHALL "Test +#[0-9]+:" named "${listing}")
if(NOT named)
  message(FATAL_ERROR "No tests listed in ${BUILD}")
endif()
