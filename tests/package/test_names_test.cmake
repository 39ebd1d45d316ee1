# Keeps ctest's log readable: ctest pads every line to the longest test name, so one long
# name (a parameter printed as a byte dump, say) widens all of them. Fails on any name
# longer than MAX, listing it.
# Arguments: -DCTEST=<ctest> -DBUILD_DIR=<build tree> -DMAX=<characters>
execute_process(COMMAND ${CTEST} --test-dir ${BUILD_DIR} -N
  OUTPUT_VARIABLE listing RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "ctest -N failed in ${BUILD_DIR}")
endif()
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(long)
foreach(line IN LISTS lines)
  if(line MATCHES "Test +#[0-9]+: (.+)$")
    string(LENGTH "${CMAKE_MATCH_1}" length)
    if(length GREATER MAX)
      list(APPEND long "${CMAKE_MATCH_1}")
    endif()
  endif()
endforeach()
if(long)
  list(JOIN long "\n  " shown)
  message(FATAL_ERROR "test names longer than ${MAX} characters (give the case a short name):\n  ${shown}")
endif()
