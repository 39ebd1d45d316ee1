# Fuzz.cmake: compile and link options of the libFuzzer build (CHARTPLUG_FUZZ=ON, clang).
#
# Every target of the project is built with coverage instrumentation and the address and
# undefined-behaviour sanitizers, so that findings inside the plug-in, the host library and
# the apps core are all seen. Include this file right after project(), before any target
# exists: either from the root CMakeLists.txt or, without touching it, through
#   -DCMAKE_PROJECT_chartplug_INCLUDE=<source>/cmake/Fuzz.cmake
include_guard(GLOBAL)

if(CHARTPLUG_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "CHARTPLUG_FUZZ needs clang: configure with CC=clang-14 CXX=clang++-14")
  endif()
  # Undefined behaviour must abort, or libFuzzer would not see it as a finding.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined
                      -fno-sanitize-recover=undefined -fno-omit-frame-pointer -g)
  add_link_options(-fsanitize=address,undefined)
  set(CHARTPLUG_FUZZ_INSTRUMENTED ON)
endif()
