# The fuzz build (preset "fuzz"): clang 14 with libFuzzer, AddressSanitizer
# and UndefinedBehaviorSanitizer over the libraries, and the fuzz targets that
# each folder declares with ledgora_fuzz (fuzz/README.md). The programs and
# the tests stay built with g++.
#
# clang has no -fexec-charset=CP932, so the folders are compiled from a copy
# in the build folder whose narrow literals carry their Shift_JIS bytes as
# escapes (fuzz/cp932_literals.cpp). The copy is refreshed whenever CMake
# runs, and any change to a file of a folder makes it run again.

option(LEDGORA_FUZZ "Build the fuzz targets (clang only)" OFF)

if(LEDGORA_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "The fuzz build needs clang: cmake --preset fuzz")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)

  # Every target, for building them all at once.
  add_custom_target(ledgora_fuzzers)
  # One line per target, "name folder-of-its-source", for scripts/fuzz.sh.
  set(LEDGORA_FUZZ_LIST ${CMAKE_BINARY_DIR}/fuzz/targets.txt)
  file(WRITE ${LEDGORA_FUZZ_LIST} "")

  # Most of a file's compile time goes into the standard headers: every
  # library of the fuzz build reuses one precompiled set of them.
  file(WRITE ${CMAKE_BINARY_DIR}/fuzz/pch.cpp "")
  add_library(ledgora_fuzz_pch STATIC ${CMAKE_BINARY_DIR}/fuzz/pch.cpp)
  target_precompile_headers(ledgora_fuzz_pch PRIVATE
    <algorithm> <cstdint> <cstdio> <cstdlib> <cstring> <filesystem> <functional> <map> <memory>
    <mutex> <optional> <set> <string> <string_view> <unordered_map> <vector>)

  set(LEDGORA_CP932_COPY ${CMAKE_BINARY_DIR}/cp932-src)
  set(LEDGORA_CP932_TOOL ${CMAKE_BINARY_DIR}/cp932-literals)
  set(tool_source ${CMAKE_SOURCE_DIR}/fuzz/cp932_literals.cpp)
  if(NOT EXISTS ${LEDGORA_CP932_TOOL} OR ${tool_source} IS_NEWER_THAN ${LEDGORA_CP932_TOOL})
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -O1 ${tool_source} -o ${LEDGORA_CP932_TOOL}
                    RESULT_VARIABLE built)
    if(NOT built EQUAL 0)
      message(FATAL_ERROR "The literal converter did not build")
    endif()
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${tool_source})
endif()

# ledgora_add_folder(FOLDER)
# Adds a folder of the tree: as it is, or in the fuzz build its converted copy.
# The fuzz build leaves out the end-to-end cases, the benchmarks and the Qt
# host with its pictures, which read no outside input of their own.
set(LEDGORA_FUZZ_SKIPPED tests/e2e bench platform/ui/qt tools/pictures)
function(ledgora_add_folder folder)
  if(NOT LEDGORA_FUZZ)
    add_subdirectory(${folder})
    return()
  endif()
  if(folder IN_LIST LEDGORA_FUZZ_SKIPPED)
    return()
  endif()
  execute_process(COMMAND ${LEDGORA_CP932_TOOL} ${CMAKE_SOURCE_DIR} ${LEDGORA_CP932_COPY} ${folder}
                  RESULT_VARIABLE converted)
  if(NOT converted EQUAL 0)
    message(FATAL_ERROR "The folder ${folder} could not be copied for the fuzz build")
  endif()
  file(GLOB_RECURSE files ${CMAKE_SOURCE_DIR}/${folder}/*)
  list(FILTER files EXCLUDE REGEX "/fuzz/corpus/")
  set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${files})
  add_subdirectory(${LEDGORA_CP932_COPY}/${folder} ${CMAKE_BINARY_DIR}/${folder})
endfunction()

# ledgora_fuzz(NAME SOURCES ... [LIBS ...])
# A libFuzzer target, built only in the fuzz build, into build/fuzz/fuzz/.
# Its seed corpus is fuzz/corpus/NAME/ beside its source, and
# fuzz/NAME.dict, when there is one, its dictionary.
function(ledgora_fuzz name)
  if(NOT LEDGORA_FUZZ)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_precompile_headers(${name} REUSE_FROM ledgora_fuzz_pch)
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} ledgora_fuzz_support)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  add_dependencies(ledgora_fuzzers ${name})
  file(RELATIVE_PATH folder ${LEDGORA_CP932_COPY} ${CMAKE_CURRENT_SOURCE_DIR})
  file(APPEND ${LEDGORA_FUZZ_LIST} "${name} ${CMAKE_SOURCE_DIR}/${folder}/fuzz\n")
endfunction()
