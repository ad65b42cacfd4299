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
  # The tests start these executables well over a thousand times (a process
  # per test case, the programs again and again in the end-to-end cases).
  # Position-independent, each start spent a third of its CPU time on the
  # dynamic loader's million relative relocations: linked at a fixed
  # address, there are none.
  add_link_options($<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:-no-pie>)
endif()

# The test build runs scripts/unity_names.py over every batch whenever a
# batched file, a target's list of files or the script changes (target
# unity_names, part of "all"), so a local build fails on a clash just as a
# fresh clone's scripts/test.sh does. It reads the batches CMake writes
# (CMakeFiles/*.dir/Unity/), after the configure step.
function(ledgora_unity_checked)
  foreach(source IN LISTS ARGN)
    get_filename_component(source ${source} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    set_property(GLOBAL APPEND PROPERTY LEDGORA_UNITY_SOURCES ${source})
  endforeach()
endfunction()
function(ledgora_unity_check)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  get_property(sources GLOBAL PROPERTY LEDGORA_UNITY_SOURCES)
  # Rewritten only when its content changes: a file added to or taken off a
  # target, or LEDGORA_UNITY_ALONE changed, runs the check again.
  set(listing ${CMAKE_BINARY_DIR}/unity_names/sources.txt)
  string(REPLACE ";" "\n" lines "${sources};${LEDGORA_UNITY_ALONE}")
  file(GENERATE OUTPUT ${listing} CONTENT "${lines}\n")
  set(stamp ${CMAKE_BINARY_DIR}/unity_names/checked)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/unity_names.py ${CMAKE_BINARY_DIR}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${CMAKE_SOURCE_DIR}/scripts/unity_names.py ${listing} ${sources}
    COMMENT "Checking the file-local names of the unity batches"
    VERBATIM)
  add_custom_target(unity_names ALL DEPENDS ${stamp})
endfunction()
if(LEDGORA_TESTS AND NOT LEDGORA_FUZZ AND (LEDGORA_LIBRARY_UNITY OR LEDGORA_TEST_UNITY))
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL ledgora_unity_check)
endif()

# Every build of the tests checks that the C++ files are laid out as
# .clang-format says (target format_check, part of "all"). It runs on every
# build, since a file can be added anywhere; files already found formatted are
# remembered by their hash, so a build that changed nothing runs no formatter.
if(LEDGORA_TESTS AND NOT LEDGORA_FUZZ)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  add_custom_target(format_check ALL
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/format_check.py ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}
    COMMENT "Checking the layout of the C++ files"
    VERBATIM)
  add_test(NAME FormatCheck.FixtureTrees
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/tests/format_check_test.py)
endif()

# ledgora_library(NAME SOURCES ... [LIBS ...] [NO_UNITY])
# A static library whose public headers live in <folder>/include.
#
# A library's files are compiled together too, a batch of
# LEDGORA_LIBRARY_UNITY_BATCH at a time: under the sanitizers most of a
# file's compile goes into the headers it shares with its neighbours
# (measured on linkframework, 19 files: one by one 52 CPU-seconds, in
# batches of 16 12). So two files of one library must not declare the same
# file-local name (in an anonymous namespace or static): a compile error at
# best, at worst a call that silently picks the other file's overload.
# scripts/unity_names.py checks it, on every build of the tests (the target
# unity_names above).
#
# The files in LEDGORA_UNITY_ALONE (paths from the top of the tree) still
# declare a file-local name that another file of their library declares too,
# in folders other engineers were changing when this came in: each compiles
# on its own, the rest of its library in batches. Whoever gives such a
# file's names names of their own takes it off the list.
set(LEDGORA_LIBRARY_UNITY_BATCH 16 CACHE STRING "Library files compiled together in one unit (0: all of a library's)")
option(LEDGORA_LIBRARY_UNITY "Compile the files of a library in batches" ON)
set(LEDGORA_UNITY_ALONE
  # ledgora_core: kSource in nine files; Exists, Failed, Record and
  # kShareTaskCode in two each; UM_BMODESTART and kSetKindDataSets as the
  # headers of other files declare them
  mainprogram/app_cmn_files.cpp
  mainprogram/bank_feed_link.cpp
  mainprogram/end_backup_msg_dlg.cpp
  mainprogram/h160_proc.cpp
  mainprogram/lgr_app.cpp
  mainprogram/lgr_app_startup.cpp
  mainprogram/lgr_app_update.cpp
  mainprogram/main_frame_copy_data.cpp
  mainprogram/parallel_link_dlg.cpp
  mainprogram/parallel_link_host.cpp
  mainprogram/service_login.cpp
  # ledgoraservices: kSource and kPathSize
  mainprogram/services/uty_db_accessor.cpp
  mainprogram/services/uty_online_update.cpp
  # statementoverview: Held and kCaption; kKeyBytes as a header of the
  # library declares it
  exports/statements/overview/account_lookup.cpp
  exports/statements/overview/ce_item_pages.cpp
  exports/statements/overview/collect_dlg.cpp
  exports/statements/overview/condition_entry_sheet.cpp
  # win32: Answer, Apply, Change, Classify, Deliver, Find, FoldAscii, IsDigit,
  # Matches, Resources, Table and WriteAll, some of them overloads
  platform/win32/channel_call.cpp
  platform/win32/crt.cpp
  platform/win32/handles.cpp
  platform/win32/memory.cpp
  platform/win32/menu.cpp
  platform/win32/message.cpp
  platform/win32/profile.cpp
  platform/win32/registry.cpp
  platform/win32/write_through.cpp
)
function(ledgora_library name)
  cmake_parse_arguments(ARG "NO_UNITY" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  if(LEDGORA_LIBRARY_UNITY AND NOT ARG_NO_UNITY)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${LEDGORA_LIBRARY_UNITY_BATCH})
    ledgora_unity_checked(${ARG_SOURCES})
    # The fuzz build compiles a folder from its converted copy.
    set(root ${CMAKE_SOURCE_DIR})
    if(LEDGORA_FUZZ)
      set(root ${LEDGORA_CP932_COPY})
    endif()
    foreach(source IN LISTS ARG_SOURCES)
      file(RELATIVE_PATH path ${root} ${CMAKE_CURRENT_SOURCE_DIR}/${source})
      if(path IN_LIST LEDGORA_UNITY_ALONE)
        set_source_files_properties(${source} TARGET_DIRECTORY ${name} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      endif()
    endforeach()
  endif()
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

# ledgora_tests(NAME SOURCES ... [LIBS ...] [ENVIRONMENT NAME=VALUE ...] [NO_UNITY])
# One GoogleTest executable per folder; ctest lists every case by name.
#
# The test files of an executable are compiled together, a batch of
# LEDGORA_TEST_UNITY_BATCH at a time (a unity build): the GoogleTest header
# and the standard headers, most of each file's compile under the sanitizers,
# are then read once per batch instead of once per file. So every test file
# keeps its file-local helpers in a namespace named after the file (see
# README.md, Layout); NO_UNITY, with a comment why, compiles an executable's
# files one by one.
#
# A batch of 16 holds the whole of most executables. Measured on win32_tests
# (32 files): one by one ~250 CPU-seconds, in batches of 8 ~70, all at once
# ~45; a larger batch saves little more and recompiles more files for each
# edit.
set(LEDGORA_TEST_UNITY_BATCH 16 CACHE STRING "Test files compiled together in one unit (0: all of an executable's)")
option(LEDGORA_TEST_UNITY "Compile the test files of an executable in batches" ON)
function(ledgora_tests name)
  if(NOT LEDGORA_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "NO_UNITY" "" "SOURCES;LIBS;ENVIRONMENT" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  if(LEDGORA_TEST_UNITY AND NOT ARG_NO_UNITY)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${LEDGORA_TEST_UNITY_BATCH})
    ledgora_unity_checked(${ARG_SOURCES})
    # g++ warns of a test class whose fixture has internal linkage unless the
    # fixture sits in the file being compiled, which a batch's file never is.
    target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
    # A program's own file that a test executable compiles (its resources)
    # stays a unit of its own: its file-local names are not the tests'.
    foreach(source IN LISTS ARG_SOURCES)
      if(NOT source MATCHES "(^|/)tests/")
        set_source_files_properties(${source} TARGET_DIRECTORY ${name} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      endif()
    endforeach()
  endif()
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
