include(GNUInstallDirs)

# Installed, the layers live in a folder of their own rather than among the system's
# libraries, whose generic names (libdrawing, libfoundation) they might otherwise meet. In the
# build they share one folder as well, so that a layer finds the others beside itself.
set(KIT_LIBRARY_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/polygon-kit)
set(KIT_LIBRARY_BUILD_DIR ${CMAKE_BINARY_DIR}/lib/polygon-kit)

# kit_layer_runpath(TARGET BUILT_IN INSTALLED_IN): TARGET finds the layers through a RUNPATH
# relative to itself, both where it is built (BUILT_IN, a folder of the build tree) and where
# it is installed (INSTALLED_IN, relative to the prefix).
#
# CMake's own rewriting of the build RUNPATH at install time needs room for the installed one
# and makes it with empty entries, which the loader takes for the current directory. Here the
# target is linked with its build RUNPATH as the "install" one, which CMake leaves alone, and
# the installed copy is rewritten to its own; the build RUNPATH is padded with slashes where
# it is the shorter one, as the rewriting is done in place.
function(kit_layer_runpath target built installed)
  file(RELATIVE_PATH from_build ${built} ${KIT_LIBRARY_BUILD_DIR})
  file(RELATIVE_PATH from_install ${CMAKE_INSTALL_PREFIX}/${installed}
    ${CMAKE_INSTALL_PREFIX}/${KIT_LIBRARY_INSTALL_DIR})
  string(REGEX REPLACE "/+$" "" build_runpath "$ORIGIN/${from_build}")
  string(REGEX REPLACE "/+$" "" install_runpath "$ORIGIN/${from_install}")
  string(LENGTH "${install_runpath}" room)
  string(LENGTH "${build_runpath}" length)
  while(length LESS room)
    string(APPEND build_runpath "/")
    math(EXPR length "${length} + 1")
  endwhile()
  set_target_properties(${target} PROPERTIES
    BUILD_WITH_INSTALL_RPATH ON
    INSTALL_RPATH "${build_runpath}")
  if(NOT build_runpath STREQUAL install_runpath)
    install(CODE "file(RPATH_CHANGE
  FILE \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${installed}/$<TARGET_FILE_NAME:${target}>\"
  OLD_RPATH [[${build_runpath}]] NEW_RPATH [[${install_runpath}]])")
  endif()
endfunction()

# Off by default: a newer compiler may warn about what this one accepts, and that should not
# stop anyone's build. On, a warning in any of our own targets fails the build.
option(KIT_WERROR "Treat warnings in the kit's own targets as errors" OFF)

# Warnings that every target of ours builds clean with.
function(kit_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(KIT_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# kit_library(NAME [STATIC] SOURCES ...): one layer, with its kit:: alias.
# Layers are shared libraries by default: the drawing context, the run loop and the screen
# list are per-process state, which the host program and the saver modules it loads must
# share rather than each carry a copy of.
function(kit_library name)
  cmake_parse_arguments(ARG "STATIC" "" "SOURCES" ${ARGN})
  set(kind SHARED)
  if(ARG_STATIC)
    set(kind STATIC)
  endif()
  add_library(${name} ${kind} ${ARG_SOURCES})
  add_library(kit::${name} ALIAS ${name})
  kit_warnings(${name})
  if(kind STREQUAL SHARED)
    set_target_properties(${name} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${KIT_LIBRARY_BUILD_DIR})
    install(TARGETS ${name} LIBRARY DESTINATION ${KIT_LIBRARY_INSTALL_DIR})
    kit_layer_runpath(${name} ${KIT_LIBRARY_BUILD_DIR} ${KIT_LIBRARY_INSTALL_DIR})
  else()
    # A static layer becomes part of the program or module that links it, which exports none
    # of it: a saver module's classes are reached through its registration alone.
    set_target_properties(${name} PROPERTIES
      CXX_VISIBILITY_PRESET hidden
      VISIBILITY_INLINES_HIDDEN ON)
  endif()
endfunction()

# kit_install_program(TARGET): installs a program into bin, finding the layers from there
# wherever the installation is moved.
function(kit_install_program target)
  install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  kit_layer_runpath(${target} ${CMAKE_CURRENT_BINARY_DIR} ${CMAKE_INSTALL_BINDIR})
endfunction()

# kit_test(NAME SOURCES ... LIBS ... [PROPERTIES ...]): a GoogleTest program whose cases CTest
# lists one by one, each with the test PROPERTIES given (a resource lock, a fixture).
function(kit_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;PROPERTIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  kit_warnings(${name})
  kit_test_compilation(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 30 PROPERTIES ${ARG_PROPERTIES})
endfunction()
