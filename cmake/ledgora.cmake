# Compiler settings shared by every target, and the helpers each folder uses
# to declare its library, its programs and its test executable.

include(${CMAKE_CURRENT_LIST_DIR}/fuzz.cmake)

# Sources stay UTF-8; narrow literals become Shift_JIS bytes, as the system
# handles all of its text in code page 932 (the fuzz build has them
# converted before, see fuzz.cmake).
if(NOT LEDGORA_FUZZ)
  add_compile_options(-fexec-charset=CP932)
endif()
add_compile_options(-Wall -Wextra)
if(LEDGORA_FUZZ)
  # clang's -Wall also warns of a Create that hides the base's overloads,
  # which the layer's controls do on purpose, as their originals did.
  add_compile_options(-Wno-overloaded-virtual)
endif()

# The linker the compiler drives (-fuse-ld=NAME), empty for its default. The
# test and fuzz presets take lld: their executables carry full debug
# information and the sanitizers' runtime, which the default linker takes
# several times longer to write.
set(LEDGORA_LINKER "" CACHE STRING "Linker for -fuse-ld= (lld, gold, ...), empty for the compiler's default")
if(LEDGORA_LINKER)
  add_link_options(-fuse-ld=${LEDGORA_LINKER})
endif()

if(LEDGORA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# ledgora_library(NAME SOURCES ... [LIBS ...])
# A static library whose public headers live in <folder>/include.
function(ledgora_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  if(LEDGORA_FUZZ)
    target_precompile_headers(${name} REUSE_FROM ledgora_fuzz_pch)
  endif()
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/include)
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include)
  endif()
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  if(ARG_LIBS)
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  endif()
endfunction()

# ledgora_tests(NAME SOURCES ... [LIBS ...] [ENVIRONMENT NAME=VALUE ...])
# One GoogleTest executable per folder; ctest lists every case by name.
function(ledgora_tests name)
  if(NOT LEDGORA_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;ENVIRONMENT" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} ledgora_test_support
                        GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1;${ARG_ENVIRONMENT}")
endfunction()

# ledgora_program(NAME SOURCES ... [LIBS ...])
# A deliverable. Every program lands in one folder, ${LEDGORA_PROGRAM_DIR},
# beside the files an installed filing program leaves there.
set(LEDGORA_PROGRAM_DIR ${CMAKE_BINARY_DIR}/bin)
function(ledgora_program name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${LEDGORA_PROGRAM_DIR})
endfunction()
