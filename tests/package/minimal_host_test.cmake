# Installs the build into a scratch prefix, then builds and runs the minimal host of the
# embedding guide against the installed package, as a host author would.
set(prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${WORK_DIR})
foreach(step
    "${CMAKE_COMMAND};--install;${BUILD_DIR};--prefix;${prefix}"
    "${CMAKE_COMMAND};-S;${SOURCE_DIR}/examples/minimal-host;-B;${WORK_DIR}/host;-DCMAKE_PREFIX_PATH=${prefix};-DCMAKE_BUILD_TYPE=Release"
    "${CMAKE_COMMAND};--build;${WORK_DIR}/host"
    "${WORK_DIR}/host/minimal-host;${WORK_DIR}/minimal.png")
  execute_process(COMMAND ${step} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "step failed (${rc}): ${step}\n${out}\n${err}")
  endif()
endforeach()
if(NOT EXISTS ${WORK_DIR}/minimal.png)
  message(FATAL_ERROR "the minimal host wrote no image")
endif()
message(STATUS "minimal host built against ${prefix} and wrote ${WORK_DIR}/minimal.png")
