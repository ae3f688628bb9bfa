# How test programs are compiled. Test sources are most of the build's compile time, and most
# of theirs went to two things every one of them repeats: parsing GoogleTest's header and
# writing full debug information for the framework's templates (docs/performance.md, "Building
# and testing").
#
# kit_test_compilation(TARGET): TARGET reads GoogleTest's header precompiled, once for every
# test program. In the default build type its own sources are optimised as for debugging
# (-Og) and carry line tables only (-g1): enough for a debugger's or a sanitizer's backtrace
# to name files and lines, without the local variables that a test's failure message already
# shows. What a test measures runs in the layers it links, which keep the build's -O2; the
# test's own floating-point arithmetic gives the same bits at any level, as no target
# contracts it and x86-64 computes it in SSE registers of its own width.
#
# The precompiled header is made by kit_test_pch, an object library compiled as a test program
# is (position-independent for an executable, not a library: g++ refuses a header
# precompiled with -fPIC for a -fPIE source, and clang fails on it). It holds only what every
# test program sees alike: a macro defined for one test program alone may come on top, but
# none may be missing from it. So every test program is compiled with -pthread, which GTK's
# flags bring to some of them, and which defines _REENTRANT.

function(kit_test_compilation target)
  set(options -pthread "$<$<CONFIG:RelWithDebInfo>:-Og;-g1>")
  if(NOT TARGET kit_test_pch)
    set(source ${CMAKE_BINARY_DIR}/kit_test_pch.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "// The precompiled header's own translation unit.\n")
    add_library(kit_test_pch OBJECT ${source})
    set_target_properties(kit_test_pch PROPERTIES POSITION_INDEPENDENT_CODE OFF)
    target_compile_options(kit_test_pch PRIVATE ${CMAKE_CXX_COMPILE_OPTIONS_PIE} ${options})
    kit_warnings(kit_test_pch)
    target_link_libraries(kit_test_pch PRIVATE GTest::gtest)
    target_precompile_headers(kit_test_pch PRIVATE <gtest/gtest.h>)
  endif()
  target_compile_options(${target} PRIVATE ${options})
  target_precompile_headers(${target} REUSE_FROM kit_test_pch)
endfunction()
