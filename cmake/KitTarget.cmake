include(GNUInstallDirs)

# Installed, the layers live in a folder of their own rather than among the system's
# libraries, whose generic names (libdrawing, libfoundation) they might otherwise meet.
set(KIT_LIBRARY_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/polygon-kit)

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
  if(kind STREQUAL SHARED)
    set_target_properties(${name} PROPERTIES INSTALL_RPATH "$ORIGIN")
    install(TARGETS ${name} LIBRARY DESTINATION ${KIT_LIBRARY_INSTALL_DIR})
  endif()
endfunction()

# kit_install_program(TARGET): installs a program into bin, finding the layers from there
# wherever the installation is moved.
function(kit_install_program target)
  file(RELATIVE_PATH libraries ${CMAKE_INSTALL_FULL_BINDIR}
    ${CMAKE_INSTALL_PREFIX}/${KIT_LIBRARY_INSTALL_DIR})
  set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN/${libraries}")
  install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endfunction()

# kit_test(NAME SOURCES ... LIBS ...): a GoogleTest program whose cases CTest lists one by one.
function(kit_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  kit_warnings(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 30)
endfunction()
