# KIT_SANITIZE: the sanitizers that every target of the build is compiled and linked with, as
# -fsanitize takes them ("address,undefined" in the asan preset; a CMake list works too).
# Undefined behaviour ends the program rather than being reported and passed over, so a test
# that meets it fails.
set(KIT_SANITIZE "" CACHE STRING "Sanitizers for every target, e.g. address,undefined")

if(KIT_SANITIZE)
  string(REPLACE ";" "," kit_sanitizers "${KIT_SANITIZE}")
  add_compile_options(-fsanitize=${kit_sanitizers} -fno-sanitize-recover=all
    -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${kit_sanitizers})
  # The instrumentation hides from g++'s flow analysis how std::regex fills its states, and it
  # warns of uninitialised members there (in the standard library's headers); the build
  # without sanitizers keeps the warning.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-maybe-uninitialized)
  endif()
endif()
