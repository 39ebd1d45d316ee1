# Installs the build into a scratch prefix, then builds and runs the minimal host of the
# embedding guide against the installed package, as a host author would: once through
# find_package, and once, after the installed tree has been moved elsewhere, through
# pkg-config alone.
set(prefix ${WORK_DIR}/prefix)
set(moved ${WORK_DIR}/moved/prefix)
file(REMOVE_RECURSE ${WORK_DIR})

function(run_steps)
  foreach(step IN LISTS ARGN)
    string(REPLACE "|" ";" command "${step}")
    execute_process(COMMAND ${command} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "step failed (${rc}): ${command}\n${out}\n${err}")
    endif()
  endforeach()
endfunction()

function(pkg_config out)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env PKG_CONFIG_PATH=${moved}/lib/pkgconfig
    pkg-config ${ARGN} chartplug RESULT_VARIABLE rc OUTPUT_VARIABLE text ERROR_VARIABLE err
    OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "pkg-config ${ARGN} failed: ${err}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

run_steps(
  "${CMAKE_COMMAND}|--install|${BUILD_DIR}|--prefix|${prefix}"
  "${CMAKE_COMMAND}|-S|${SOURCE_DIR}/examples/minimal-host|-B|${WORK_DIR}/host|-DCMAKE_PREFIX_PATH=${prefix}|-DCMAKE_BUILD_TYPE=Release"
  "${CMAKE_COMMAND}|--build|${WORK_DIR}/host"
  "${WORK_DIR}/host/minimal-host|${WORK_DIR}/minimal.png")
if(NOT EXISTS ${WORK_DIR}/minimal.png)
  message(FATAL_ERROR "the minimal host wrote no image")
endif()

# What a host builds against holds no internals of the plug-in or of the raster backend.
file(GLOB_RECURSE installed_headers RELATIVE ${prefix}/include/chartplug ${prefix}/include/chartplug/*)
foreach(header IN LISTS installed_headers)
  if(header MATCHES "^support/|^backends/raster/(LineRasterWorker|ThinLineRasterizer|MarkerSprites|PixelBlend)")
    message(FATAL_ERROR "an internal header is installed: ${header}")
  endif()
endforeach()

# The same tree elsewhere: the .pc file finds it from its own location.
file(MAKE_DIRECTORY ${WORK_DIR}/moved)
file(RENAME ${prefix} ${moved})
pkg_config(cflags --cflags)
pkg_config(libs --libs)
pkg_config(plugin --variable=plugin)
get_filename_component(plugin_real ${plugin} REALPATH)
get_filename_component(expected_real ${moved}/lib/chartplug/libchartplug.so REALPATH)
if(NOT plugin_real STREQUAL expected_real OR NOT EXISTS ${plugin})
  message(FATAL_ERROR "the moved package names its plug-in as ${plugin}")
endif()
separate_arguments(cflags UNIX_COMMAND "${cflags}")
separate_arguments(libs UNIX_COMMAND "${libs}")
execute_process(COMMAND ${CXX} -std=c++17 -fPIC ${cflags} "-DCHARTPLUG_PLUGIN_PATH=\"${plugin}\""
    ${SOURCE_DIR}/examples/minimal-host/main.cpp -o ${WORK_DIR}/minimal-host-pc ${libs}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "building with pkg-config failed (${rc}):\n${out}\n${err}")
endif()
run_steps("${WORK_DIR}/minimal-host-pc|${WORK_DIR}/minimal-pc.png")
if(NOT EXISTS ${WORK_DIR}/minimal-pc.png)
  message(FATAL_ERROR "the minimal host built with pkg-config wrote no image")
endif()
message(STATUS "minimal host built against ${prefix}, and with pkg-config against ${moved}")
