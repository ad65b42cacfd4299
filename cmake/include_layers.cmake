# The test build runs scripts/include_layers.py whenever a source file of the
# tree changes or one is added (target include_layers, part of "all"): it
# fails on an #include that runs up the layers (README.md, Layout), naming
# the file, the line and the rule, so a local build stops on it just as a
# fresh clone's scripts/test.sh does. Its own test runs the check on fixture
# trees.
if(NOT LEDGORA_TESTS OR LEDGORA_FUZZ)
  return()
endif()
find_package(Python3 REQUIRED COMPONENTS Interpreter)

# The top folders of the tree's folders: the build folder, which may lie in
# the source tree, is none of them.
set(tops)
foreach(folder IN LISTS LEDGORA_FOLDERS)
  string(REGEX REPLACE "/.*" "" top ${folder})
  list(APPEND tops ${top})
endforeach()
list(REMOVE_DUPLICATES tops)
set(patterns)
foreach(top IN LISTS tops)
  foreach(extension h hpp cpp cc cxx inc)
    list(APPEND patterns ${CMAKE_SOURCE_DIR}/${top}/*.${extension})
  endforeach()
endforeach()
file(GLOB_RECURSE layer_sources CONFIGURE_DEPENDS ${patterns})

set(stamp ${CMAKE_BINARY_DIR}/include_layers/checked)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/include_layers)
add_custom_command(OUTPUT ${stamp}
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/include_layers.py ${CMAKE_SOURCE_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
  DEPENDS ${CMAKE_SOURCE_DIR}/scripts/include_layers.py ${CMAKE_SOURCE_DIR}/scripts/tree_walk.py ${layer_sources}
  COMMENT "Checking that the includes run down the layers"
  VERBATIM)
add_custom_target(include_layers ALL DEPENDS ${stamp})

add_test(NAME IncludeLayersCheck.FixtureTrees
         COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/tests/include_layers_test.py)
