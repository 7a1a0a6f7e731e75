# Fuzz targets of the plain-C++ readers.
#
#   vornel_add_fuzz_target(NAME SOURCES <folder>/fuzz/<name>_fuzz.cpp ... LIBS ...)
#
# The source defines LLVMFuzzerTestOneInput. Seeds live in
# <folder>/fuzz/corpus/<NAME>/ and every input that ever failed in
# <folder>/fuzz/regressions/<NAME>/ (both beside the calling CMakeLists.txt).
#
# Ordinary build: a replay program `<NAME>_fuzz_replay`, registered in ctest
# as `fuzz_replay.<NAME>`, feeds every file of both folders to the target.
# With -DVORNEL_FUZZ=ON and clang: the libFuzzer program `<NAME>_fuzz` in
# <build>/fuzz/, instrumented with AddressSanitizer and
# UndefinedBehaviorSanitizer; `<build>/fuzz/targets.txt` lists each target as
# "NAME CORPUS REGRESSIONS" for scripts/test-fuzz and scripts/fuzz, and the
# target `vornel_fuzz_all` builds them all. Fuzz targets link no Qt.

option(VORNEL_FUZZ "Build the fuzz targets as libFuzzer programs (needs clang)" OFF)

set(VORNEL_FUZZ_DIR ${CMAKE_BINARY_DIR}/fuzz)
set(VORNEL_FUZZ_REPLAY_MAIN ${CMAKE_CURRENT_LIST_DIR}/FuzzReplayMain.cpp)
set(VORNEL_FUZZ_INCLUDE ${CMAKE_CURRENT_LIST_DIR})

if(VORNEL_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "VORNEL_FUZZ needs clang (-DCMAKE_CXX_COMPILER=clang++)")
  endif()
  # Every library is instrumented; only the fuzz programs get libFuzzer's main.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  file(MAKE_DIRECTORY ${VORNEL_FUZZ_DIR})
  file(WRITE ${VORNEL_FUZZ_DIR}/targets.txt "")
  add_custom_target(vornel_fuzz_all)
endif()

function(vornel_add_fuzz_target name)
  cmake_parse_arguments(F "" "" "SOURCES;LIBS" ${ARGN})
  set(corpus ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/corpus/${name})
  set(regressions ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/regressions/${name})
  if(VORNEL_FUZZ)
    set(target ${name}_fuzz)
    add_executable(${target} ${F_SOURCES})
    target_link_options(${target} PRIVATE -fsanitize=fuzzer)
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${VORNEL_FUZZ_DIR})
    add_dependencies(vornel_fuzz_all ${target})
    file(APPEND ${VORNEL_FUZZ_DIR}/targets.txt "${name} ${corpus} ${regressions}\n")
  else()
    set(target ${name}_fuzz_replay)
    add_executable(${target} ${F_SOURCES} ${VORNEL_FUZZ_REPLAY_MAIN})
    add_test(NAME fuzz_replay.${name} COMMAND ${target} ${corpus} ${regressions})
  endif()
  target_include_directories(${target} PRIVATE ${VORNEL_FUZZ_INCLUDE})
  target_link_libraries(${target} PRIVATE ${F_LIBS})
endfunction()
