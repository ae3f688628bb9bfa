#pragma once

#include <cstdint>

namespace kit::test {

/// How many times operator new has been called in this process so far, from every thread.
/// The test program's operator new is replaced for that (AllocationCount.cpp). Cairo, pixman
/// and Xlib allocate with malloc, which this does not count: what it counts is the C++ code's,
/// the kit's own and the standard library's on its behalf.
std::uint64_t allocationCount();

}  // namespace kit::test
