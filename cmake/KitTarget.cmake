include(GNUInstallDirs)

# Installed, the kit's library and its modules live in a folder of their own rather than among
# the system's libraries, whose generic names (libdrawing_qt) they might otherwise meet. In the
# build they share one folder as well, so that a module finds the kit's library beside itself.
set(KIT_LIBRARY_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/polygon-kit)
set(KIT_LIBRARY_BUILD_DIR ${CMAKE_BINARY_DIR}/lib/polygon-kit)
# What each layer of the kit's library declares and holds, for the layering check.
set(KIT_LAYER_DESCRIPTION_DIR ${CMAKE_BINARY_DIR}/layers)

# kit_layer_runpath(TARGET BUILT_IN INSTALLED_IN): TARGET finds the kit's libraries through a
# RUNPATH relative to itself, both where it is built (BUILT_IN, a folder of the build tree) and
# where it is installed (INSTALLED_IN, relative to the prefix).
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

# The kit's core layers, those that bring no heavy library of their own, ship as one shared
# library, libpolygon-kit.so: the drawing context, the run loop, the screen list, the X error
# trap and the X connection's retry hook are per-process state, which the host program, the
# saver modules it loads and the renderer modules the factory loads must share rather than
# each carry a copy of. One library rather than one a layer, because the loader's cost of a
# start grows with every object it maps and with every symbol it looks up across them.
add_library(polygon_kit SHARED)
set_target_properties(polygon_kit PROPERTIES
  OUTPUT_NAME polygon-kit
  LIBRARY_OUTPUT_DIRECTORY ${KIT_LIBRARY_BUILD_DIR}
  KIT_CORE_PART ON)
install(TARGETS polygon_kit LIBRARY DESTINATION ${KIT_LIBRARY_INSTALL_DIR})
# Its calls to its own functions are bound as it is linked rather than looked up as each
# process starts, which takes a twentieth off the loader's work for a program. That gives up
# replacing a kit function from outside, which nothing does: no program, test or module of
# the build defines one of the library's functions itself (tests/install/LayerCopiesTest.cpp
# would name it), and the programs are position-independent, so a function's address is the
# library's everywhere. Data is still looked up, so an inline function's static variables
# stay one per process.
target_link_options(polygon_kit PRIVATE LINKER:-Bsymbolic-functions)

# kit_library(NAME [SHARED | STATIC] SOURCES ... [PUBLIC ...] [PRIVATE ...]): one layer, with
# its kit:: alias, linked with the PUBLIC libraries, which its users get too, and the PRIVATE
# ones, which they do not.
#
# A layer is part of libpolygon-kit.so unless it is SHARED, a shared object of its own (for a
# layer that brings a heavy library, which a program should load only when it needs it), or
# STATIC, part of the program or module that links it.
#
# A core layer is an object library, NAME, whose objects only libpolygon-kit.so links; its
# users link kit::NAME, which gives them the kit's library, the layer's PUBLIC libraries and
# nothing of its objects, so that no process holds a layer twice. The kit's library is left
# out where the user is a part of it (KIT_CORE_PART), which would otherwise link itself.
function(kit_library name)
  cmake_parse_arguments(ARG "SHARED;STATIC" "" "SOURCES;PUBLIC;PRIVATE" ${ARGN})
  if(ARG_SHARED)
    add_library(${name} SHARED ${ARG_SOURCES})
    set_target_properties(${name} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${KIT_LIBRARY_BUILD_DIR})
    install(TARGETS ${name} LIBRARY DESTINATION ${KIT_LIBRARY_INSTALL_DIR})
    kit_layer_runpath(${name} ${KIT_LIBRARY_BUILD_DIR} ${KIT_LIBRARY_INSTALL_DIR})
  elseif(ARG_STATIC)
    add_library(${name} STATIC ${ARG_SOURCES})
    # A static layer becomes part of the program or module that links it, which exports none
    # of it: a saver module's classes are reached through its registration alone.
    set_target_properties(${name} PROPERTIES
      CXX_VISIBILITY_PRESET hidden
      VISIBILITY_INLINES_HIDDEN ON)
  else()
    add_library(${name} OBJECT ${ARG_SOURCES})
    set_target_properties(${name} PROPERTIES KIT_CORE_PART ON)
    target_link_libraries(polygon_kit PRIVATE ${name})
    # Linked together, the layers resolve each other's symbols whatever they declare; the
    # layering check (tests/layering) reads from this which layers a layer's objects may use.
    set(declared ${ARG_PUBLIC} ${ARG_PRIVATE})
    list(FILTER declared INCLUDE REGEX "^kit::")
    list(TRANSFORM declared REPLACE "^kit::" "")
    list(JOIN declared " " declared)
    file(GENERATE OUTPUT ${KIT_LAYER_DESCRIPTION_DIR}/${name}.layer CONTENT
      "uses ${declared}\nobject $<JOIN:$<TARGET_OBJECTS:${name}>,\nobject >\n")
  endif()
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
  kit_warnings(${name})
  if(ARG_SHARED OR ARG_STATIC)
    add_library(kit::${name} ALIAS ${name})
  else()
    add_library(${name}_users INTERFACE)
    target_link_libraries(${name}_users INTERFACE ${ARG_PUBLIC}
      $<$<NOT:$<BOOL:$<TARGET_PROPERTY:KIT_CORE_PART>>>:polygon_kit>)
    add_library(kit::${name} ALIAS ${name}_users)
  endif()
endfunction()

# kit_system_libraries_first(TARGET): the C++ and C libraries come first among the libraries
# the program TARGET needs. The loader looks each symbol up in that order, and most of what
# every library looks up lies in these two, so a start does a tenth less work.
function(kit_system_libraries_first target)
  target_link_options(${target} PRIVATE
    "LINKER:--push-state,--no-as-needed,-lstdc++,-lm,-lc,--pop-state")
endfunction()

# kit_install_program(TARGET): installs a program into bin, finding the kit's libraries from
# there wherever the installation is moved.
function(kit_install_program target)
  install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  kit_layer_runpath(${target} ${CMAKE_CURRENT_BINARY_DIR} ${CMAKE_INSTALL_BINDIR})
  kit_system_libraries_first(${target})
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
