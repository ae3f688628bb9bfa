# What Debian asks of a package's binaries, beyond the position-independent code that every
# target has: every symbol bound as a program or library is loaded, so that the relocations
# can be made read-only (-z relro -z now), and the checked forms of the C library's string and
# memory functions (_FORTIFY_SOURCE). Neither touches arithmetic, so no picture or recording
# changes. The checked forms need the optimiser and hide calls from AddressSanitizer's own
# checks: builds without optimisation and sanitized ones leave them out.
add_link_options(LINKER:-z,relro LINKER:-z,now)
if(NOT KIT_SANITIZE)
  add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
endif()

# A stripped installation (cmake --install --strip, cpack) is stripped as Debian's tools do.
if(CMAKE_STRIP)
  set(kit_strip ${CMAKE_STRIP})
  configure_file(${CMAKE_CURRENT_LIST_DIR}/debian-strip.in ${CMAKE_BINARY_DIR}/debian-strip @ONLY
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
      WORLD_READ WORLD_EXECUTE)
  set(CMAKE_STRIP ${CMAKE_BINARY_DIR}/debian-strip)
endif()
