# Warnings that every target of ours builds clean with.
function(kit_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
endfunction()

# kit_library(NAME [STATIC|MODULE] SOURCES ...): one layer, with its kit:: alias.
# Layers are shared libraries by default: the drawing context, the run loop and the screen
# list are per-process state, which the host program and the saver modules it loads must
# share rather than each carry a copy of.
function(kit_library name)
  cmake_parse_arguments(ARG "STATIC;MODULE" "" "SOURCES" ${ARGN})
  set(kind SHARED)
  if(ARG_STATIC)
    set(kind STATIC)
  elseif(ARG_MODULE)
    set(kind MODULE)
  endif()
  add_library(${name} ${kind} ${ARG_SOURCES})
  add_library(kit::${name} ALIAS ${name})
  kit_warnings(${name})
endfunction()

# kit_test(NAME SOURCES ... LIBS ...): a GoogleTest program whose cases CTest lists one by one.
function(kit_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  kit_warnings(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 30)
endfunction()
