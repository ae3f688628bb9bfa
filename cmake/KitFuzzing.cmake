# KIT_BUILD_FUZZERS: builds a libFuzzer program, fuzz_NAME, for each fuzz target in
# tests/fuzz, and the target `fuzzers` that builds them all (scripts/fuzz, the fuzz preset).
# libFuzzer comes with clang, so the whole build is clang's then, every target instrumented
# for the coverage that guides the fuzzer. The normal build replays the targets' corpora
# without it.
option(KIT_BUILD_FUZZERS "Build the libFuzzer programs (clang; needs KIT_BUILD_TESTS)" OFF)

if(KIT_BUILD_FUZZERS)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "KIT_BUILD_FUZZERS needs clang (the fuzz preset chooses clang++-14)")
  endif()
  if(NOT KIT_BUILD_TESTS)
    message(FATAL_ERROR "KIT_BUILD_FUZZERS needs KIT_BUILD_TESTS: the targets live among the tests")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
  add_custom_target(fuzzers)
endif()
